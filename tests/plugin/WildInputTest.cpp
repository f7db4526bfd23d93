// One wild but finite sample from upstream, through the host's float and double entries: every
// factory program is soon back to the output of an instance that never heard it.

#include "dsp/units/curves/SharedRandom.h"
#include "framework/vst2/Vst2Constants.h"
#include "plugin/FactoryBank.h"
#include "tests/plugin/PluginRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr int kBlock = 512;
// Mid-block, where the sine is near its peak, so that the wild sample replaces one that counts.
constexpr int kWildFrame = 4500;
// 0.1 s at the rig's rate.
constexpr int kRecoveryFrames = 4410;
// The frames compared after the recovery.
constexpr int kComparedFrames = 4410;
constexpr int kFrames = kWildFrame + kRecoveryFrames + kComparedFrames;
constexpr double kTolerance = 0.1;

enum class Entry
{
    kFloat,
    kDouble,
};

struct WildSample
{
    double value;
    Entry entry;
};

constexpr WildSample kWildSamples[] = {
    {1e6, Entry::kFloat},
    {1e30, Entry::kFloat},
    {FLT_MAX, Entry::kFloat},
    {1e300, Entry::kDouble},
};

// A 440 Hz sine at -6 dBFS, in values that a float holds exactly, so that both entries hear
// the same signal.
std::vector<double> Sine()
{
    std::vector<double> samples(kFrames);
    for (int i = 0; i < kFrames; ++i)
        samples[static_cast<size_t>(i)] =
            static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * i / PluginRig::kRate));
    return samples;
}

// The left and right output of `program` on `input` in both channels, through `entry`. The
// shared noise generator starts each block from the same state in every render, so that noise
// drawn after the wild sample is the noise an undisturbed instance draws.
std::vector<double> Render(int program, const std::vector<double>& input, Entry entry)
{
    PluginRig rig(kBlock);
    rig.Dispatch(effSetProgram, 0, program);
    AEffect* effect = rig.plugin.GetEffect();
    std::vector<double> output(2 * kFrames);
    std::vector<float> floatIn(kBlock);
    std::vector<float> floatOut[2] = {std::vector<float>(kBlock), std::vector<float>(kBlock)};
    std::vector<double> doubleIn(kBlock);
    for (int offset = 0, block = 0; offset < kFrames; offset += kBlock, ++block)
    {
        const int frames = std::min(kBlock, kFrames - offset);
        double* left = output.data() + offset;
        double* right = left + kFrames;
        SharedRandom::Seed(static_cast<uint32_t>(block));
        if (entry == Entry::kFloat)
        {
            for (int i = 0; i < frames; ++i)
                floatIn[static_cast<size_t>(i)] = static_cast<float>(input[static_cast<size_t>(offset + i)]);
            float* in[2] = {floatIn.data(), floatIn.data()};
            float* out[2] = {floatOut[0].data(), floatOut[1].data()};
            effect->processReplacing(effect, in, out, frames);
            std::copy_n(floatOut[0].begin(), frames, left);
            std::copy_n(floatOut[1].begin(), frames, right);
        }
        else
        {
            std::copy_n(input.begin() + offset, frames, doubleIn.begin());
            double* in[2] = {doubleIn.data(), doubleIn.data()};
            double* out[2] = {left, right};
            effect->processDoubleReplacing(effect, in, out, frames);
        }
    }
    return output;
}

class WildInputTest : public testing::TestWithParam<int>
{
};

TEST_P(WildInputTest, OneWildSampleIsForgottenWithinATenthOfASecond)
{
    const int program = GetParam();
    const std::vector<double> sine = Sine();
    const std::vector<double> undisturbed = Render(program, sine, Entry::kDouble);
    for (const WildSample& wild : kWildSamples)
    {
        SCOPED_TRACE(testing::Message() << "a sample of " << wild.value << " through the "
                                        << (wild.entry == Entry::kFloat ? "float" : "double") << " entry");
        std::vector<double> input = sine;
        input[kWildFrame] = wild.value;
        const std::vector<double> output = Render(program, input, wild.entry);
        double worst = 0.0;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = kWildFrame + kRecoveryFrames; i < kFrames; ++i)
            {
                const auto at = static_cast<size_t>(channel * kFrames + i);
                const double difference = std::fabs(output[at] - undisturbed[at]);
                // Also where the difference is no number.
                if (!(difference <= worst))
                    worst = difference;
            }
        EXPECT_LE(worst, kTolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(FactoryPrograms, WildInputTest,
                         testing::Range(0, static_cast<int>(CreateFactoryPrograms().size())));
} // namespace
