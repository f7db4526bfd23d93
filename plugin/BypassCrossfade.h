#pragma once

#include "framework/WarmUpFade.h"
#include "plugin/Smoother.h"

#include <cstdint>

// The crossfade between the effect path and the signal that bypasses it. The path runs
// whenever its signal is heard or about to be; coming back from a full bypass it first runs
// for a warm-up time while its weight is held at 0, so that its filters and glides have heard
// the signal before anyone hears them.
class BypassCrossfade
{
public:
    // The smoother's value from which the effect path counts as faded out.
    static constexpr double kFadedOut = 0.9999999777;

    void SetCoefficient(double keep) { mSmoother.SetCoefficient(keep); }
    void SetWarmUpFrames(int32_t frames);
    // Fully processed, the path warm.
    void Restart();

    // Takes the bypass weight's target (1 fully bypassed) at the start of a block: whether
    // the effect path runs in it.
    bool Follow(double target);
    // Steps the bypass weight once per frame and calls mix(first, weights, count) as
    // GlideInChunks does.
    template <class Mix>
    void Glide(double target, int32_t n, Mix mix);

    double Value() const { return mSmoother.value; }

private:
    // The fade's paths: the effect path, and the bypassed signal alone.
    static constexpr bool kEffect = false;
    static constexpr bool kBypassed = true;

    Smoother mSmoother;
    WarmUpFade mFade;
};

template <class Mix>
void BypassCrossfade::Glide(double target, int32_t n, Mix mix)
{
    // The path warming up is held out.
    const int32_t held = mFade.WarmUp(n);
    mSmoother.Glide(1.0, held, mix);
    mSmoother.Glide(target, n - held,
                    [&](int32_t first, auto weights, int32_t count) { mix(held + first, weights, count); });
}
