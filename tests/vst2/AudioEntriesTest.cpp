/*
 * Drives a hosted product effect through its three VST2 audio entries (replacing, accumulating and
 * double) and through setParameter and getParameter. Run builds host buffers, calls one entry and
 * copies the inputs and outputs out as doubles, so each test compares samples with a single
 * expression. The entries must pass audio through unchanged in any block length. A channel the
 * speaker arrangement disconnects must read as silence on input, and its host output pointer must
 * never be written. Parameter tests use a recording effect, which lists the indexes it was told
 * have changed.
 */
#include "framework/vst2/Vst2Constants.h"
#include "tests/vst2/FakeHost.h"
#include "tests/vst2/HostedPlugin.h"
#include "tests/vst2/RecordingEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Inputs are small positive ramps, so no passed-through sample can equal this fill. An output that
// still holds it was never written.
constexpr float kHostPoison = -7.0f;

enum class Entry
{
    Replacing,
    Accumulating,
    Double
};

// Labels failure messages. The final return covers a value outside the enum.
const char* Name(Entry entry)
{
    switch (entry)
    {
    case Entry::Replacing:
        return "replacing";
    case Entry::Accumulating:
        return "accumulating";
    case Entry::Double:
        return "double";
    }
    return "";
}

// Two channels of host audio with a distinct ramp per channel.
template <typename Sample>
struct HostBuffers
{
    // The ramp is (channel + 1) * 0.001 * (frame + 1): channel 0 starts 0.001, 0.002 and channel 1
    // starts 0.002, 0.004. Every sample is nonzero and differs between channels, so a silenced or
    // swapped channel fails.
    HostBuffers(size_t frames, Sample outputFill)
        : in(2, std::vector<Sample>(frames)),
          out(2, std::vector<Sample>(frames, outputFill))
    {
        for (size_t c = 0; c < 2; ++c)
        {
            for (size_t i = 0; i < frames; ++i)
                in[c][i] = static_cast<Sample>((c + 1) * 0.001 * static_cast<double>(i + 1));
        }
        // The pointers are taken after the vectors are sized. The vectors never change size
        // afterwards, so the pointers stay valid for the call.
        inPointers = {in[0].data(), in[1].data()};
        outPointers = {out[0].data(), out[1].data()};
    }

    std::vector<std::vector<Sample>> in;
    std::vector<std::vector<Sample>> out;
    std::vector<Sample*> inPointers;
    std::vector<Sample*> outPointers;
};

class AudioEntries : public testing::Test
{
protected:
    // Runs one host block through an entry and returns the outputs widened to double; the
    // inputs as sent are kept in `inputs`. A negative frame count gets empty buffers.
    std::vector<std::vector<double>> Run(Entry entry, int frames, float outputFill = kHostPoison)
    {
        // A negative count gives empty buffers, but the raw count is still passed to the entry.
        // That lets the -5 case check that nothing is written.
        const size_t size = static_cast<size_t>(std::max(frames, 0));
        if (entry == Entry::Double)
            return RunWith<double>(size, outputFill, [&](auto& b) {
                plugin.Effect()->processDoubleReplacing(plugin.Effect(), b.inPointers.data(), b.outPointers.data(),
                                                        frames);
            });
        // process and processReplacing share one signature, so a single float lambda serves both.
        auto process = entry == Entry::Accumulating ? plugin.Effect()->process : plugin.Effect()->processReplacing;
        return RunWith<float>(size, outputFill, [&](auto& b) {
            process(plugin.Effect(), b.inPointers.data(), b.outPointers.data(), frames);
        });
    }

    template <typename Sample, typename Call>
    std::vector<std::vector<double>> RunWith(size_t frames, float outputFill, Call call)
    {
        HostBuffers<Sample> buffers(frames, static_cast<Sample>(outputFill));
        call(buffers);
        std::vector<std::vector<double>> result;
        // Cleared on every run, so `inputs` always matches the result just returned.
        inputs.clear();
        for (size_t c = 0; c < 2; ++c)
        {
            inputs.emplace_back(buffers.in[c].begin(), buffers.in[c].end());
            result.emplace_back(buffers.out[c].begin(), buffers.out[c].end());
        }
        return result;
    }

    FakeHost host;
    HostedPlugin plugin{HostedPlugin::CreateProduct(&FakeHost::Callback)};
    std::vector<std::vector<double>> inputs;
};

TEST_F(AudioEntries, EachEntryPassesAudioThroughInBlocksOfAnySize)
{
    struct Case
    {
        Entry entry;
        int frames;
        float outputFill;
    };
    const Case cases[] = {
        {Entry::Replacing, 100, kHostPoison},
        {Entry::Double, 100, kHostPoison},
        // The accumulating entry adds to what the host's outputs hold.
        {Entry::Accumulating, 100, 0.0f},
        {Entry::Accumulating, 100, 0.5f},
        // Longer than the announced block: processed in slices, never past a buffer.
        {Entry::Replacing, 200, kHostPoison},
        {Entry::Double, 200, kHostPoison},
        {Entry::Accumulating, 200, 0.25f},
        {Entry::Replacing, 0, kHostPoison},
        {Entry::Replacing, -5, kHostPoison},
    };
    // Announces 64-frame blocks, so the 100- and 200-frame cases are longer than the announced
    // block.
    plugin.Dispatch(effSetBlockSize, 0, 64);
    for (const Case& c : cases)
    {
        const auto out = Run(c.entry, c.frames, c.outputFill);
        for (size_t channel = 0; channel < 2; ++channel)
        {
            for (size_t i = 0; i < out[channel].size(); ++i)
            {
                // The accumulating entry adds in single precision.
                const auto input = inputs[channel][i];
                // With a fill of 0.5, frame 0 of channel 0 expects 0.5f + 0.001f, a float sum
                // widened to double.
                const double expected =
                    c.entry == Entry::Accumulating ? c.outputFill + static_cast<float>(input) : input;
                // ASSERT ends the test at the first wrong sample, so a broken case reports one
                // frame instead of hundreds.
                ASSERT_EQ(out[channel][i], expected)
                    << Name(c.entry) << " " << c.frames << " frames, channel " << channel << " frame " << i;
            }
        }
    }
}

TEST_F(AudioEntries, BlockBeforeAnyAnnouncementUsesTheDefaultBlockSize)
{
    // No block size was announced. Checking the last frame of a 3000-frame call shows the call
    // reached the end of the buffer.
    const auto out = Run(Entry::Replacing, 3000);
    EXPECT_EQ(out[1][2999], inputs[1][2999]);
}

TEST_F(AudioEntries, DisconnectedInputPlaysSilenceNotItsLastBlock)
{
    // Each round first plays a stereo block so the effect holds earlier input. It then declares a
    // mono input (value) with no output arrangement (ptr). The right output must then be 0.0
    // rather than that earlier block.
    for (Entry entry : {Entry::Replacing, Entry::Accumulating, Entry::Double})
    {
        VstSpeakerArrangement stereo{};
        stereo.numChannels = 2;
        plugin.Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&stereo), &stereo);
        Run(Entry::Replacing, 64);

        VstSpeakerArrangement mono{};
        mono.numChannels = 1;
        plugin.Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&mono), nullptr);
        // A zero fill lets the accumulating entry's output equal the input exactly, since adding a
        // float sample to 0.0f leaves it unchanged.
        const auto out = Run(entry, 64, 0.0f);
        for (size_t i = 0; i < 64; ++i)
        {
            ASSERT_EQ(out[0][i], inputs[0][i]) << Name(entry) << " frame " << i;
            ASSERT_EQ(out[1][i], 0.0) << Name(entry) << " frame " << i;
        }
    }
}

TEST_F(AudioEntries, DisconnectedOutputTakesNoHostPointer)
{
    VstSpeakerArrangement mono{};
    mono.numChannels = 1;
    // Here only the output arrangement (ptr) is mono. The right output must keep the host's
    // poison, proving its pointer was not written.
    plugin.Dispatch(effSetSpeakerArrangement, 0, 0, &mono);
    for (Entry entry : {Entry::Replacing, Entry::Double})
    {
        const auto out = Run(entry, 32);
        for (size_t i = 0; i < 32; ++i)
        {
            ASSERT_EQ(out[0][i], inputs[0][i]) << Name(entry) << " frame " << i;
            ASSERT_EQ(out[1][i], kHostPoison) << Name(entry) << " frame " << i;
        }
    }
}

// Before each case, parameter 0 is reset to 0.5. Values outside 0..1, infinity included, are
// clamped and reported as changes. NaN and the out-of-range indexes 85 and -1 leave 0.5 and report
// nothing. No case calls back to the host.
TEST(ParameterEntries, SetParameterMapsClampsAndIgnores)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        VstInt32 index;
        float value;
        double expected; // normalised value of the parameter afterwards
        bool changed;
    };
    const Case cases[] = {
        {0, 0.25f, 0.25, true},
        {0, 1.0f, 1.0, true},
        {0, -3.0f, 0.0, true},
        {0, 7.0f, 1.0, true},
        {0, std::numeric_limits<float>::infinity(), 1.0, true},
        {0, kNaN, 0.5, false},
        {85, 0.25f, 0.5, false},
        {-1, 0.25f, 0.5, false},
    };
    FakeHost host;
    HostedPlugin plugin(HostedPlugin::CreateRecording(&FakeHost::Callback));
    auto& product = plugin.Object<RecordingEffect>();
    AEffect* effect = plugin.Effect();
    for (const Case& c : cases)
    {
        product.GetParam(0)->SetPlain(0.5);
        product.changedParams.clear();
        host.calls.clear();
        effect->setParameter(effect, c.index, c.value);
        EXPECT_DOUBLE_EQ(product.GetParam(0)->GetNormalized(), c.expected) << c.index << " " << c.value;
        // A change lists exactly the one index set, and an ignored call lists none.
        EXPECT_EQ(product.changedParams, c.changed ? std::vector<int>{c.index} : std::vector<int>{});
        EXPECT_TRUE(host.calls.empty());
    }
}

TEST(ParameterEntries, GetParameterGivesNormalisedValues)
{
    FakeHost host;
    HostedPlugin plugin(HostedPlugin::CreateRecording(&FakeHost::Callback));
    AEffect* effect = plugin.Effect();
    // 0.75f is exactly representable, so it reads back equal. Out-of-range indexes read 0.0.
    effect->setParameter(effect, 3, 0.75f);
    EXPECT_EQ(effect->getParameter(effect, 3), 0.75f);
    EXPECT_EQ(effect->getParameter(effect, 85), 0.0f);
    EXPECT_EQ(effect->getParameter(effect, -1), 0.0f);
}
}
