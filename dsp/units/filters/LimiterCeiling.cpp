/*
 * Keeps the host-rate output of an oversampled limiter under the peaks the limiter itself
 * produced, in frames where it pulled peaks down. Prepare sizes the buffers and Reset clears them.
 * Within each block, Limit runs the limiter on whole host frames, possibly over several calls, and
 * records each host frame's peak before and after limiting, at offset kReach + mTaken. After the
 * down-sampling, Hold scales each channel with a hold-and-release gain against the highest recent
 * output peak. Hold then carries the last kReach frames' peaks forward and sets mTaken to 0, so
 * Limit must come before Hold in every block.
 */
#include "dsp/units/filters/LimiterCeiling.h"

#include "dsp/units/GlideTimes.h"

#include <algorithm>
#include <cmath>

namespace
{
// A limiter's crossfade rounds a sample it leaves alone by a few units in the last place.
constexpr double kPassedAlone = 1.0 - 1e-9;
// A frame held this close to the peaks still needs the gain: the peaks of a steady tone's
// periods differ by a few tenths of a percent as the samples fall.
constexpr double kStillHeld = 0.99;
} // namespace

void LimiterCeiling::Prepare(double rate, int32_t maxFrames, int32_t framesPerHostFrame)
{
    mLetGoKeep = GlideTimes::Keep(TimeConstants::kLimiterCeilingLetGoKeep, rate);
    mGainStayFrames = GlideTimes::Frames(TimeConstants::kLimiterCeilingHoldSeconds, rate);
    // The stretches needed to cover the hold time, rounded up: 100 hold frames give (100 + 31) /
    // 32 = 4. The count is at least 1, so the ring and its modulo never have size 0.
    mStretches = std::max(1, (mGainStayFrames + kStretchFrames - 1) / kStretchFrames);
    mFramesPerHostFrame = std::max(framesPerHostFrame, 1);
    // Room for the kReach frames carried over from the previous block plus a whole block of host
    // frames.
    ResizeChannelPair(mPeaks, kReach + std::max(maxFrames, 1));
    ResizeChannelPair(mLimitedPeaks, kReach + std::max(maxFrames, 1));
    ResizeChannelPair(mStretchPeaks, mStretches);
    Reset();
}

void LimiterCeiling::Reset()
{
    // Only the carried reach is cleared here; TakePeaks writes the block entries before anything
    // reads them.
    for (double* peaks : {mPeaks.left, mPeaks.right, mLimitedPeaks.left, mLimitedPeaks.right})
        std::fill(peaks, peaks + kReach, 0.0);
    for (double* peaks : {mStretchPeaks.left, mStretchPeaks.right})
        std::fill(peaks, peaks + mStretches, 0.0);
    mTaken = 0;
    mStretchFrame = 0;
    mNextStretch = 0;
    for (ChannelHold& channel : mChannels)
        channel = ChannelHold{};
}

void LimiterCeiling::EndGlides()
{
    for (ChannelHold& channel : mChannels)
    {
        channel.gain = 1.0;
        channel.gainStays = 0;
    }
}

void LimiterCeiling::TakePeaks(const double* const io[2], int32_t hostFrames, ChannelPair& peaks) const
{
    // Writes start after the reach and after the host frames that earlier Limit calls in this
    // block already took.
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
    // Clamped to the room left, so repeated calls within one block stay inside the buffers. The
    // samples of a trailing partial host frame are limited, but their peaks are not taken.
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

void LimiterCeiling::HoldChannel(double* io, int c, int32_t frames)
{
    // Both channels start from the shared stretch position; Hold advances that position once for
    // both.
    int32_t stretchFrame = mStretchFrame;
    int32_t nextStretch = mNextStretch;
    const double* peaks = c == 0 ? mPeaks.left : mPeaks.right;
    const double* limited = c == 0 ? mLimitedPeaks.left : mLimitedPeaks.right;
    double* stretchPeaks = c == 0 ? mStretchPeaks.left : mStretchPeaks.right;
    ChannelHold hold = mChannels[c];
    for (int32_t i = 0; i < frames; ++i)
    {
        // While the stay counts down, the gain is kept. After that it glides back toward 1 each
        // frame: with keep 0.99, a gain of 0.5 becomes 0.505.
        if (hold.gainStays > 0)
            --hold.gainStays;
        else
            hold.gain = 1.0 - mLetGoKeep * (1.0 - hold.gain);
        hold.stretchPeak = std::max(hold.stretchPeak, peaks[i + kReach]);
        const double ceiling = std::max(hold.stretchPeak, hold.recentPeak);
        if (++stretchFrame == kStretchFrames)
        {
            stretchPeaks[nextStretch] = hold.stretchPeak;
            nextStretch = (nextStretch + 1) % mStretches;
            // Once a stretch completes, the ring's maximum becomes the recent peak that later
            // frames are held to.
            hold.recentPeak = *std::max_element(stretchPeaks, stretchPeaks + mStretches);
            hold.stretchPeak = 0.0;
            stretchFrame = 0;
        }
        // The window covers the kReach frames before this one plus this one. If none of them was
        // limited, the frame only gets the gliding gain.
        if (*std::max_element(limited + i, limited + i + kReach + 1) == 0.0)
        {
            io[i] *= hold.gain;
            continue;
        }
        const double magnitude = std::fabs(io[i]);
        if (magnitude * hold.gain > ceiling * kStillHeld && hold.gain < 1.0)
            hold.gainStays = mGainStayFrames;
        if (magnitude * hold.gain > ceiling)
        {
            // The gain drops at once to put this sample exactly on the ceiling: a ceiling of 0.8
            // and a sample of 1.0 give a gain of 0.8.
            hold.gain = ceiling / magnitude;
            hold.gainStays = mGainStayFrames;
        }
        io[i] *= hold.gain;
    }
    mChannels[c] = hold;
}

void LimiterCeiling::Hold(double* const io[2], int32_t frames)
{
    // Frames whose peaks were not taken stay as they are.
    const int32_t held = std::min(frames, mTaken);
    for (int c = 0; c < 2; ++c)
        HoldChannel(io[c], c, held);
    // Both channels went through the same stretches.
    const int32_t stretchFrames = mStretchFrame + held;
    mStretchFrame = stretchFrames % kStretchFrames;
    mNextStretch = (mNextStretch + stretchFrames / kStretchFrames) % mStretches;
    if (held > 0)
        for (ChannelPair* pair : {&mPeaks, &mLimitedPeaks})
            for (double* peaks : {pair->left, pair->right})
                std::copy(peaks + held, peaks + held + kReach, peaks);
    mTaken = 0;
}
