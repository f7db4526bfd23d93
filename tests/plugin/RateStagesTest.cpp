// The copy of the rate stages that starts to run on a switch of oversampling goes on from where
// the heard copy's glides stand, not from where its own stopped.

#include "tests/plugin/PluginRig.h"
#include "tests/support/StereoBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
constexpr int32_t kFrames = 64;
constexpr double kLevel = 0.25;

// Every rate stage on a block, both chains switched on.
void RunStages(RateStages& stages, double* const io[2], int32_t n)
{
    stages.input.BeginBlock();
    stages.input.Process(io, n);
    for (DistortionChain* chain : {&stages.chain1, &stages.chain2})
        if (chain->Switch(true))
        {
            chain->BeginBlock();
            chain->Process(io, n);
        }
    stages.outputSaturator.BeginBlock();
    stages.outputSaturator.Process(io, n);
    stages.limiter.Process(io, io, n);
}

TEST(RateStages, StartingCopyGoesOnFromTheHeardGlides)
{
    struct Case
    {
        const char* name;
        // A new setting, made on both copies as the plugin makes it.
        std::function<void(RateStages&)> set;
    };
    const Case cases[] = {
        {"input gain", [](RateStages& s) { s.input.gainTarget = 0.3; }},
        {"input offset", [](RateStages& s) { s.input.offsetSetting = 0.7; }},
        {"input saturation", [](RateStages& s) { s.input.saturator.amount = 0.8; }},
        {"dead zone", [](RateStages& s) { s.chain1.gate.target = 0.3; }},
        {"distortion", [](RateStages& s) { s.chain2.distortion.amount = 0.8; }},
        {"dynamic shaper", [](RateStages& s) { s.chain1.shaper.amount = 0.8; }},
        {"output saturation", [](RateStages& s) { s.outputSaturator.amount = 0.8; }},
        {"limiter threshold", [](RateStages& s) { s.limiter.threshold = 0.1; }},
        {"limiter mode", [](RateStages& s) { s.limiter.mode = OutputLimiter::kModeHard; }},
        {"limiter make-up", [](RateStages& s) { s.limiter.makeUpOn = true; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PluginRig rig;
        ProcessingUnits& units = rig.plugin.Units();
        StereoBuffer heard(kFrames, kLevel);
        StereoBuffer starting(ProcessingUnits::kOversampling * kFrames, kLevel);
        // Both copies have run on the old settings; then only the heard one glides part way.
        RunStages(units.hostRate, heard.Io(), kFrames);
        RunStages(units.oversampled, starting.Io(), starting.Frames());
        for (RateStages* stages : units.BothRates())
            c.set(*stages);
        heard = StereoBuffer(kFrames, kLevel);
        RunStages(units.hostRate, heard.Io(), kFrames);

        units.oversampled.TakeGlidesFrom(units.hostRate);
        heard = StereoBuffer(kFrames, kLevel);
        starting = StereoBuffer(starting.Frames(), kLevel);
        RunStages(units.hostRate, heard.Io(), kFrames);
        RunStages(units.oversampled, starting.Io(), starting.Frames());
        // On a steady level every stage is without memory: each host frame's output is the same
        // at both rates while the glides step alike.
        double largest = 0.0;
        for (size_t i = 0; i < heard.left.size(); ++i)
            largest = std::max(largest, std::fabs(starting.left[ProcessingUnits::kOversampling * i] - heard.left[i]));
        EXPECT_LT(largest, 1e-12);
    }
}
} // namespace
