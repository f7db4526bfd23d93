/*
 * Carries out WarmUpFade's out-of-line steps: setting warm-up lengths, settling, choosing the next
 * phase when the wanted path changes, and counting warm-up frames across slices.
 */
#include "framework/WarmUpFade.h"

#include <algorithm>

void WarmUpFade::SetWarmUpFrames(int32_t first, int32_t second)
{
    mWarmUpFrames = {std::max(first, 0), std::max(second, 0)};
}

void WarmUpFade::Settle(bool second)
{
    mPhase = Phase::kSettled;
    mSecond = second;
}

WarmUpFade::Turn WarmUpFade::Switch(bool second)
{
    mSecond = second;
    switch (mPhase)
    {
    case Phase::kSettled:
        mWarmFrames = 0;
        mPhase = mWarmUpFrames[second] > 0 ? Phase::kWarmingUp : Phase::kFading;
        return Turn::kNone;
    case Phase::kWarmingUp:
        // Nothing of the incoming path was heard yet.
        mPhase = Phase::kSettled;
        return Turn::kNone;
    case Phase::kFading:
        return Turn::kTurnedRound;
    }
    return Turn::kNone;
}

int32_t WarmUpFade::WarmUp(int32_t n)
{
    if (mPhase != Phase::kWarmingUp)
        return 0;
    // The warm-up may have been shortened meanwhile, by a new rate.
    const int32_t held = std::clamp(mWarmUpFrames[mSecond] - mWarmFrames, 0, n);
    mWarmFrames += held;
    if (mWarmFrames >= mWarmUpFrames[mSecond])
        mPhase = Phase::kFading;
    return held;
}
