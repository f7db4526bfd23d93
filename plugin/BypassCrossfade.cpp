#include "plugin/BypassCrossfade.h"

void BypassCrossfade::SetWarmUpFrames(int32_t frames)
{
    // The bypassed signal is always at hand; only the effect path warms up.
    mFade.SetWarmUpFrames(frames, 0);
}

void BypassCrossfade::Restart()
{
    mSmoother.value = 0.0;
    mFade.Settle(kEffect);
}

bool BypassCrossfade::Follow(double target)
{
    // The weight glides to any target; only the bypassed end is a place the fade reaches.
    mFade.Follow(target >= kFadedOut, [this](bool path) { return path == kBypassed && mSmoother.value >= kFadedOut; });
    return mFade.Runs(kEffect);
}
