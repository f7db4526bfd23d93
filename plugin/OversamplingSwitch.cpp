/*
 * Drives a WarmUpFade between the plain and oversampled paths and turns its progress into the
 * oversampled path's weight at each frame. Each slice needs Begin before Runs, Starts, Both or
 * Weights are read.
 */
#include "plugin/OversamplingSwitch.h"

#include <algorithm>

void OversamplingSwitch::SetFrames(int32_t warmUpFrames, int32_t crossfadeFrames)
{
    mFade.SetWarmUpFrames(warmUpFrames, warmUpFrames);
    // A crossfade of 0 frames or fewer counts as 1, which moves the weight fully in one frame; 256
    // frames give a step of 1/256.
    mStep = 1.0 / std::max(crossfadeFrames, 1);
}

void OversamplingSwitch::Prepare(int32_t frames)
{
    // Must cover the largest n given to Begin, which writes mWeights.data[0..n).
    ResizeSampleArray(mWeights, frames);
}

void OversamplingSwitch::Adopt(bool wanted)
{
    mFade.Settle(wanted);
    mFade.Restart();
    TakeAtOnce(wanted);
}

void OversamplingSwitch::TakeAtOnce(bool wanted)
{
    mWeight = wanted ? 1.0 : 0.0;
    mRan = {Runs(false), Runs(true)};
}

void OversamplingSwitch::Begin(bool wanted, int32_t n)
{
    // Recorded before the fade moves, so that Starts can compare this slice with the last.
    mRan = {Runs(false), Runs(true)};
    const auto reached = [this](bool oversampled) { return mWeight == (oversampled ? 1.0 : 0.0); };
    if (mFade.Follow(wanted, reached) == WarmUpFade::Turn::kTakenAtOnce)
        TakeAtOnce(wanted);
    // Weights are only written when both paths run.
    if (!Both())
        return;
    const int32_t held = mFade.WarmUp(n);
    const double step = wanted ? mStep : -mStep;
    for (int32_t i = 0; i < n; ++i)
    {
        // The first `held` frames keep the weight while the incoming path warms up.
        if (i >= held)
            mWeight = std::clamp(mWeight + step, 0.0, 1.0);
        mWeights.data[i] = mWeight;
    }
}
