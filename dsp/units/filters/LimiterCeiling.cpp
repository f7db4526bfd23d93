#include "dsp/units/filters/LimiterCeiling.h"

#include "dsp/units/GlideTimes.h"

#include <algorithm>
#include <cmath>

namespace
{
// A limiter's crossfade rounds a sample it leaves alone by a few units in the last place.
constexpr double kPassedAlone = 1.0 - 1e-9;
}

void LimiterCeiling::Prepare(double rate, int32_t maxFrames, int32_t framesPerHostFrame)
{
    mLetGoKeep = GlideTimes::Keep(TimeConstants::kLimiterCeilingLetGoKeep, rate);
    mFramesPerHostFrame = std::max(framesPerHostFrame, 1);
    ResizeChannelPair(mPeaks, kReach + std::max(maxFrames, 1));
    ResizeChannelPair(mLimitedPeaks, kReach + std::max(maxFrames, 1));
    Reset();
}

void LimiterCeiling::Reset()
{
    for (double* peaks : {mPeaks.left, mPeaks.right, mLimitedPeaks.left, mLimitedPeaks.right})
        std::fill(peaks, peaks + kReach, 0.0);
    mTaken = 0;
    EndGlides();
}

void LimiterCeiling::EndGlides()
{
    mGain[0] = mGain[1] = 1.0;
}

void LimiterCeiling::TakePeaks(const double* const io[2], int32_t hostFrames, ChannelPair& peaks) const
{
    double* const to[2] = {peaks.left + kReach + mTaken, peaks.right + kReach + mTaken};
    for (int c = 0; c < 2; ++c)
        for (int32_t i = 0; i < hostFrames; ++i)
        {
            const double* frame = io[c] + static_cast<size_t>(i) * mFramesPerHostFrame;
            double peak = 0.0;
            for (int32_t k = 0; k < mFramesPerHostFrame; ++k)
                peak = std::max(peak, std::fabs(frame[k]));
            to[c][i] = peak;
        }
}

void LimiterCeiling::Limit(OutputLimiter& limiter, double* const io[2], int32_t frames)
{
    const int32_t hostFrames = std::min(frames / mFramesPerHostFrame, mPeaks.capacity - kReach - mTaken);
    TakePeaks(io, hostFrames, mLimitedPeaks);
    limiter.Process(io, io, frames);
    TakePeaks(io, hostFrames, mPeaks);
    // A sample below the knee leaves with the pass gain; a peak that leaves lower was limited.
    const double passGain = limiter.PassGain() * kPassedAlone;
    for (int c = 0; c < 2; ++c)
    {
        const double* output = (c == 0 ? mPeaks.left : mPeaks.right) + kReach + mTaken;
        double* limited = (c == 0 ? mLimitedPeaks.left : mLimitedPeaks.right) + kReach + mTaken;
        for (int32_t i = 0; i < hostFrames; ++i)
            limited[i] = output[i] < limited[i] * passGain ? output[i] : 0.0;
    }
    mTaken += hostFrames;
}

void LimiterCeiling::Hold(double* const io[2], int32_t frames)
{
    // Frames whose peaks were not taken stay as they are.
    const int32_t held = std::min(frames, mTaken);
    double* const peaks[2] = {mPeaks.left, mPeaks.right};
    double* const limited[2] = {mLimitedPeaks.left, mLimitedPeaks.right};
    for (int c = 0; c < 2; ++c)
    {
        double gain = mGain[c];
        for (int32_t i = 0; i < held; ++i)
        {
            gain = 1.0 - mLetGoKeep * (1.0 - gain);
            if (*std::max_element(limited[c] + i, limited[c] + i + kReach + 1) != 0.0)
            {
                const double ceiling = *std::max_element(peaks[c] + i, peaks[c] + i + kReach + 1);
                if (std::fabs(io[c][i]) * gain > ceiling)
                    gain = ceiling / std::fabs(io[c][i]);
            }
            io[c][i] *= gain;
        }
        mGain[c] = gain;
        std::copy(peaks[c] + held, peaks[c] + held + kReach, peaks[c]);
        std::copy(limited[c] + held, limited[c] + held + kReach, limited[c]);
    }
    mTaken = 0;
}
