// Low host rates at the VST3 process call: a setup takes the rate a host sets, however low, as
// hosts' own checks expect, and every factory program sounds there. The same at the VST2 entry
// is in LowSampleRateTest.cpp.

#include "plugin/FactoryBank.h"
#include "tests/plugin/LowRateHearing.h"
#include "tests/plugin/Vst3ProcessRig.h"
#include "tests/vst3/TestParameterChanges.h"
#include "vst3/abi/ResultCodes.h"
#include "vst3/abi/Vst3Constants.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace
{
using Channels = std::vector<std::vector<double>>;

constexpr int kBlock = 512;
constexpr int kPresetCount = 128;

class Vst3FactoryProgramsAtLowRates : public testing::TestWithParam<double>
{
};

// Each program chosen in the first block's queue, as a host chooses it, then the tone in whole
// blocks for a second or a little more.
TEST_P(Vst3FactoryProgramsAtLowRates, EverySoundsAtTheProcessCall)
{
    const double rate = GetParam();
    const auto programs = static_cast<int>(CreateFactoryPrograms().size());
    for (int program = 0; program < programs; ++program)
    {
        SCOPED_TRACE(testing::Message() << "program " << program << " at " << rate << " Hz");
        Vst3ProcessRig rig(kBlock, rate);
        ASSERT_EQ(rig.plugin.GetSampleRate(), rate);
        TestParameterChanges choice;
        choice.Add(IEffectVST3::kProgramParamId, static_cast<double>(program) / kPresetCount);
        Channels output(2);
        for (size_t start = 0; start < LowRateFrames(rate); start += kBlock)
        {
            for (int c = 0; c < 2; ++c)
                for (size_t i = 0; i < kBlock; ++i)
                    rig.Input(c)[i] = LowRateTone(start + i);
            ASSERT_EQ(rig.Process(start == 0 ? &choice : nullptr), Vst3::kResultOk);
            for (int c = 0; c < 2; ++c)
                output[c].insert(output[c].end(), rig.Output(c).begin(), rig.Output(c).end());
        }
        EXPECT_EQ(rig.plugin.GetCurrentPreset(), program);
        for (const std::vector<double>& channel : output)
            ExpectHeard(channel);
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, Vst3FactoryProgramsAtLowRates, testing::ValuesIn(kLowRates));

// A second of the tone through a new instance set up for samples of type `Sample` at `rate`,
// with every result the host gets checked.
template <typename Sample>
Channels ProcessToneAt(double rate)
{
    constexpr bool kSingle = std::is_same_v<Sample, float>;
    Zarvotone& plugin = *new Zarvotone(nullptr);
    plugin.initialize(nullptr);
    for (const Vst3::int32 direction : {Vst3::kDirectionInput, Vst3::kDirectionOutput})
        plugin.activateBus(Vst3::kMediaTypeAudio, direction, 0, 1);
    const Vst3::int32 sampleSize = kSingle ? Vst3::kSampleSize32 : Vst3::kSampleSize64;
    Vst3::ProcessSetup setup{Vst3::kProcessModeRealtime, sampleSize, kBlock, rate};
    EXPECT_EQ(plugin.setupProcessing(setup), Vst3::kResultOk);
    EXPECT_EQ(plugin.setActive(true), Vst3::kResultOk);

    std::vector<std::vector<Sample>> in(2, std::vector<Sample>(kBlock));
    std::vector<std::vector<Sample>> out(2, std::vector<Sample>(kBlock));
    Sample* inChannels[2] = {in[0].data(), in[1].data()};
    Sample* outChannels[2] = {out[0].data(), out[1].data()};
    Vst3::AudioBusBuffers inBus{};
    Vst3::AudioBusBuffers outBus{};
    inBus.numChannels = outBus.numChannels = 2;
    if constexpr (kSingle)
    {
        inBus.channelBuffers32 = inChannels;
        outBus.channelBuffers32 = outChannels;
    }
    else
    {
        inBus.channelBuffers64 = inChannels;
        outBus.channelBuffers64 = outChannels;
    }
    Vst3::ProcessData data{};
    data.processMode = Vst3::kProcessModeRealtime;
    data.symbolicSampleSize = sampleSize;
    data.numSamples = kBlock;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;

    Channels output(2);
    for (size_t start = 0; start < LowRateFrames(rate); start += kBlock)
    {
        for (auto& channel : in)
            for (size_t i = 0; i < kBlock; ++i)
                channel[i] = static_cast<Sample>(LowRateTone(start + i));
        EXPECT_EQ(plugin.process(data), Vst3::kResultOk);
        for (int c = 0; c < 2; ++c)
            output[c].insert(output[c].end(), out[c].begin(), out[c].end());
    }
    EXPECT_EQ(plugin.GetSampleRate(), rate);
    plugin.setActive(false);
    plugin.terminate();
    plugin.release();
    return output;
}

// As hosts check a plug-in: a setup at a rate far below any usual one succeeds, and the effect
// processes 32-bit and 64-bit blocks there.
TEST(Vst3LowSampleRate, SetupAt1234HzSucceedsAndProcessesBothSampleSizes)
{
    constexpr double kOddRate = 1234.568;
    for (const Channels& output : {ProcessToneAt<float>(kOddRate), ProcessToneAt<double>(kOddRate)})
        for (const std::vector<double>& channel : output)
            ExpectHeard(channel);
}
} // namespace
