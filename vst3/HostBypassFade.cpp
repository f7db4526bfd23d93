#include "vst3/HostBypassFade.h"

#include "framework/GuardedSample.h"
#include "framework/RaisedCosine.h"

#include <algorithm>

void HostBypassFade::Prepare(int32_t fadeFrames, int32_t warmUpFrames, int32_t maxFrames)
{
    mWeights.assign(static_cast<size_t>(std::max(maxFrames, 0)), 0.0);
    mFadeFrames = std::max(fadeFrames, 1);
    // The bypassed signal is always at hand; only the effect warms up.
    mFade.SetWarmUpFrames(warmUpFrames, 0);
    mFade.Restart();
    mPosition = 0;
}

void HostBypassFade::Follow(bool bypassed)
{
    // A fade turned round starts where the other one stands: both have the same weight there.
    if (mFade.Follow(bypassed) == WarmUpFade::Turn::kTurnedRound)
        mPosition = mFadeFrames - mPosition;
}

double HostBypassFade::NextWeight()
{
    if (mFade.CurrentPhase() != WarmUpFade::Phase::kFading)
        return mFade.Heading() == kBypassed ? 1.0 : 0.0;
    mPosition = std::min(mPosition + 1, mFadeFrames);
    const double faded = RaisedCosine(static_cast<double>(mPosition) / mFadeFrames);
    const double weight = mFade.Heading() == kBypassed ? faded : 1.0 - faded;
    if (mPosition == mFadeFrames)
    {
        mFade.Arrive();
        mPosition = 0;
    }
    return weight;
}

std::span<const double> HostBypassFade::Advance(int32_t frames)
{
    const std::span<double> weights(mWeights.data(),
                                    std::min(static_cast<size_t>(std::max(frames, 0)), mWeights.size()));
    const auto held = static_cast<size_t>(mFade.WarmUp(static_cast<int32_t>(weights.size())));
    // The effect warming up is not heard.
    std::fill_n(weights.begin(), held, 1.0);
    for (double& weight : weights.subspan(held))
        weight = NextWeight();
    return weights;
}

void BlendBypassed(double* io, const double* bypassed, std::span<const double> weights)
{
    for (size_t i = 0; i < weights.size(); ++i)
    {
        // The effect's output alone, guarded already.
        if (weights[i] == 0.0)
            continue;
        const double input = bypassed ? bypassed[i] : 0.0;
        // Where the effect is heard at all, the frame is the effect's output and guarded as
        // such; fully bypassed, the input passes unchanged.
        io[i] = weights[i] < 1.0 ? OutputGuard::Guarded(io[i] + weights[i] * (input - io[i])) : input;
    }
}
