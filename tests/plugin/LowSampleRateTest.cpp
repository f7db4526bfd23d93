// Low host rates at the VST2 entry: the effect takes the rate a host sets, however low, and
// every factory program sounds there. The same through the VST3 process call is in
// Vst3LowSampleRateTest.cpp.

#include "framework/vst2/Vst2Constants.h"
#include "plugin/FactoryBank.h"
#include "tests/plugin/LowRateHearing.h"
#include "tests/plugin/PluginRig.h"
#include "tests/support/Decibels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
using Channels = std::vector<std::vector<double>>;

// The same signal in both channels through the plug-in's 32-bit process entry, as VST2 hosts
// call it, in blocks of the size the rig announced.
Channels ProcessReplacing(PluginRig& rig, const std::vector<double>& signal)
{
    AEffect* effect = rig.plugin.GetEffect();
    std::vector<std::vector<float>> inputs(2, std::vector<float>(signal.size()));
    for (auto& input : inputs)
        std::transform(signal.begin(), signal.end(), input.begin(), [](double x) { return static_cast<float>(x); });
    std::vector<std::vector<float>> outputs(2, std::vector<float>(signal.size()));
    for (size_t offset = 0; offset < signal.size(); offset += PluginRig::kBlock)
    {
        const auto count = static_cast<VstInt32>(std::min<size_t>(PluginRig::kBlock, signal.size() - offset));
        float* in[2] = {inputs[0].data() + offset, inputs[1].data() + offset};
        float* out[2] = {outputs[0].data() + offset, outputs[1].data() + offset};
        effect->processReplacing(effect, in, out, count);
    }
    return {{outputs[0].begin(), outputs[0].end()}, {outputs[1].begin(), outputs[1].end()}};
}

class FactoryProgramsAtLowRates : public testing::TestWithParam<double>
{
};

TEST_P(FactoryProgramsAtLowRates, EverySoundsAtTheVst2Entry)
{
    const double rate = GetParam();
    const auto programs = static_cast<int>(CreateFactoryPrograms().size());
    std::vector<double> tone(LowRateFrames(rate));
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = LowRateTone(i);
    for (int program = 0; program < programs; ++program)
    {
        SCOPED_TRACE(testing::Message() << "program " << program << " at " << rate << " Hz");
        PluginRig rig(PluginRig::kBlock, nullptr, rate);
        ASSERT_EQ(rig.plugin.GetSampleRate(), rate);
        rig.Dispatch(effSetProgram, 0, program);
        for (const std::vector<double>& channel : ProcessReplacing(rig, tone))
            ExpectHeard(channel);
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, FactoryProgramsAtLowRates, testing::ValuesIn(kLowRates));

// Settled level in dBFS of a sine of `hz` at the rig's rate through the rig.
double LevelOfTone(PluginRig& rig, double rate, double hz)
{
    constexpr double kAmplitude = 0.5;
    std::vector<double> tone(static_cast<size_t>(2.0 * rate));
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = kAmplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate);
    const std::vector<double> left = ProcessReplacing(rig, tone)[0];
    double energy = 0.0;
    for (size_t i = left.size() / 2; i < left.size(); ++i)
        energy += left[i] * left[i];
    return PowerDecibels(energy / static_cast<double>(left.size() - left.size() / 2));
}

// At 1 kHz the band limit's 40 Hz high pass, a gentle Bessel, cuts a 10 Hz tone by 12 dB and
// passes one of 100 Hz. Had the effect gone on at its old rate, both tones would lie far above
// 40 Hz there and pass alike.
TEST(LowSampleRate, AVst2RateOf1kHzIsTakenAndFrequenciesFollowIt)
{
    constexpr double kRate = 1000.0;
    // The band limit from 40 Hz.
    constexpr double kFrom40Hz = 1.0;
    constexpr double kLowTone = 10.0;
    constexpr double kHighTone = 100.0;
    constexpr double kLeastCut = 10.0;
    const auto level = [&](double hz) {
        PluginRig rig(PluginRig::kBlock, nullptr, kRate);
        EXPECT_EQ(rig.plugin.GetSampleRate(), kRate);
        rig.SetIdentity();
        rig.Set(kParamHqFilter, kFrom40Hz);
        return LevelOfTone(rig, kRate, hz);
    };
    EXPECT_LT(level(kLowTone), level(kHighTone) - kLeastCut);
}
} // namespace
