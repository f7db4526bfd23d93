#pragma once

#include "dsp/units/TimeConstants.h"
#include "dsp/units/filters/OutputLimiter.h"
#include "framework/SampleArray.h"

#include <cstdint>

// Holds the oversampled limiter's result at the host rate to the peaks that the limiter gave
// before the down-sampling, wherever it pulled peaks down: the down-sampling filter rings on the
// limited waveform and would let its overshoot through. The peaks are the highest of the last
// 20 ms, so that ringing below a tone's own peaks passes. A gain that drops at once to what
// holds a frame, stays while frames reach the peaks and then lets go does it: a steady tone is
// scaled rather than clipped at the host rate. Where the limiter leaves the signal alone,
// nothing is held.
struct LimiterCeiling
{
    // Host frames after one in which the limiter pulled a peak down that are held too: the
    // down-sampling delays a peak by about two and a half host frames and rings on after it.
    static constexpr int32_t kReach = 8;
    // Host frames whose highest peak one entry of the recent peaks keeps.
    static constexpr int32_t kStretchFrames = 32;

    // Blocks of up to `maxFrames` host frames at the host rate `rate`, each `framesPerHostFrame`
    // frames at the limiter's rate.
    void Prepare(double rate, int32_t maxFrames, int32_t framesPerHostFrame);
    // Nothing limited so far: the next frames are held only by the peaks the limiter gives them.
    void Reset();
    // The hold has let go.
    void EndGlides();

    // The limiter on whole host frames of the block in order, in place, taking their peaks.
    void Limit(OutputLimiter& limiter, double* const io[2], int32_t frames);
    // The block's `frames` host frames after the down-sampling, once the limiter has run on all
    // of them; their peaks are used up.
    void Hold(double* const io[2], int32_t frames);

private:
    struct ChannelHold
    {
        // The holding gain, and the frames it stays before it lets go.
        double gain = 1.0;
        int32_t gainStays = 0;
        // The highest peak of the stretch under way, and of the recent stretches.
        double stretchPeak = 0.0;
        double recentPeak = 0.0;
    };

    // Each channel's largest magnitude in each host frame of `io`, from the block's next frame on.
    void TakePeaks(const double* const io[2], int32_t hostFrames, ChannelPair& peaks) const;
    // One channel of Hold, from the stretch under way at the block's start.
    void HoldChannel(double* io, int c, int32_t frames);

    int32_t mFramesPerHostFrame = 1;
    double mLetGoKeep = TimeConstants::kLimiterCeilingLetGoKeep;
    int32_t mGainStayFrames = 0;
    // For each channel and host frame, the reach before the block and then the block's: the
    // limiter's output peak, and that peak where the limiter pulled it down (else 0).
    ChannelPair mPeaks;
    ChannelPair mLimitedPeaks;
    int32_t mTaken = 0;
    // Each channel's highest peak of each of the last stretches, a ring.
    ChannelPair mStretchPeaks;
    int32_t mStretches = 1;
    int32_t mStretchFrame = 0;
    int32_t mNextStretch = 0;
    ChannelHold mChannels[2];
};
