#include "framework/GuardedSample.h"
#include "framework/RaisedCosine.h"
#include "vst3/HostBypassFade.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
constexpr int32_t kFade = 4;
constexpr int32_t kWarmUp = 4;
constexpr int32_t kSlice = 2;
// The fade's weights a quarter, half and three quarters of the way.
const double kQuarter = RaisedCosine(0.25);
const double kHalf = RaisedCosine(0.5);
const double kThreeQuarters = RaisedCosine(0.75);
// A slice in which the effect did not run, its input passing through.
constexpr double kPassedBy = -1.0;

// The bypassed signal's weight at every frame of slices of kSlice frames, with the host's
// switch as given at the start of each slice.
std::vector<double> Play(const std::vector<bool>& switches)
{
    HostBypassFade fade;
    fade.Prepare(kFade, kWarmUp, kSlice);
    std::vector<double> weights;
    for (const bool bypassed : switches)
    {
        fade.Follow(bypassed);
        if (!fade.EffectRuns())
            weights.insert(weights.end(), kSlice, kPassedBy);
        else if (fade.EffectOnly())
            weights.insert(weights.end(), kSlice, 0.0);
        else
            for (const double weight : fade.Advance(kSlice))
                weights.push_back(weight);
    }
    return weights;
}

TEST(HostBypassFade, FadesOutAtOnceAndInAfterAWarmUp)
{
    struct Case
    {
        const char* name;
        std::vector<bool> switches;
        std::vector<double> weights;
    };
    const Case cases[] = {
        {"on", {false, true, true, true}, {0.0, 0.0, kQuarter, kHalf, kThreeQuarters, 1.0, kPassedBy, kPassedBy}},
        {"off",
         {false, true, true, true, false, false, false, false, false},
         {0.0, 0.0, kQuarter, kHalf, kThreeQuarters, 1.0, kPassedBy, kPassedBy, 1.0, 1.0, 1.0, 1.0, 1.0 - kQuarter,
          1.0 - kHalf, 1.0 - kThreeQuarters, 0.0, 0.0, 0.0}},
        // Switched off in the slice after its fade out ended, the effect warms up first.
        {"off as soon as faded out",
         {false, true, true, false, false, false},
         {0.0, 0.0, kQuarter, kHalf, kThreeQuarters, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0 - kQuarter, 1.0 - kHalf}},
        // Nothing of the effect was heard yet: it stops at once and warms up afresh next time.
        {"back during the warm-up",
         {true, false, true, false, false, false},
         {kPassedBy, kPassedBy, 1.0, 1.0, kPassedBy, kPassedBy, 1.0, 1.0, 1.0, 1.0, 1.0 - kQuarter, 1.0 - kHalf}},
        // A fade turns round where it stands.
        {"back during the fade out", {false, true, false, false}, {0.0, 0.0, kQuarter, kHalf, kQuarter, 0.0, 0.0, 0.0}},
        {"back during the fade in",
         {true, false, false, false, true, true},
         {kPassedBy, kPassedBy, 1.0, 1.0, 1.0, 1.0, 1.0 - kQuarter, kHalf, kThreeQuarters, 1.0, kPassedBy, kPassedBy}},
        // Before anything was heard the switch is taken at once.
        {"bypassed from the start", {true, true}, {kPassedBy, kPassedBy, kPassedBy, kPassedBy}},
    };
    for (const Case& c : cases)
        EXPECT_THAT(Play(c.switches), testing::Pointwise(testing::DoubleNear(1e-12), c.weights)) << c.name;
}

// Where the effect has a share, the blend is guarded as the effect's own output is; the effect
// alone is left as it is, and the input of a fully bypassed frame passes unchanged, whatever it is.
TEST(HostBypassFade, BlendIsGuardedWhereTheEffectIsHeard)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr double kClamp = OutputGuard::kClamp;
    struct Frame
    {
        double effect;
        double input;
        double weight;
        double heard;
    };
    const Frame frames[] = {
        {0.5, 0.25, 0.0, 0.5},       {0.5, kNaN, 0.0, 0.5},     {0.5, 0.25, 0.5, 0.375},       {0.5, kNaN, 0.5, 0.0},
        {0.5, -kInfinity, 0.5, 0.0}, {0.5, 1e300, 0.5, kClamp}, {-0.5, -100.0, 0.25, -kClamp}, {0.3, 1e-20, 1.0, 1e-20},
        {0.5, 1e300, 1.0, 1e300},    {0.5, kNaN, 1.0, kNaN},
    };
    std::vector<double> io;
    std::vector<double> input;
    std::vector<double> weights;
    for (const Frame& f : frames)
    {
        io.push_back(f.effect);
        input.push_back(f.input);
        weights.push_back(f.weight);
    }
    BlendBypassed(io.data(), input.data(), weights);
    for (size_t i = 0; i < std::size(frames); ++i)
        EXPECT_EQ(std::memcmp(&io[i], &frames[i].heard, sizeof(double)), 0)
            << "effect " << frames[i].effect << ", input " << frames[i].input << ", weight " << frames[i].weight << ": "
            << io[i];

    // A further output, whose bypassed signal is silence.
    std::vector<double> alone = {0.5, 0.5, 0.5};
    BlendBypassed(alone.data(), nullptr, std::vector<double>{0.0, 0.5, 1.0});
    EXPECT_EQ(alone, (std::vector<double>{0.5, 0.25, 0.0}));
}
} // namespace
