/*
 * Feeds an audio buffer through a loaded effect's processor block by block, in 32- or 64-bit
 * samples. It builds one input and one output bus, a fixed 120 bpm 4/4 transport context and a
 * process record. Then for each block it converts the input, calls process and copies the block
 * into the whole-length output. Queued parameter changes go only with the first block.
 */
#include "tools/vst3host/Vst3Renderer.h"

#include "tools/vst3host/ComTypes.h"
#include "tools/vst3host/EffectInstance.h"
#include "tools/vst3host/ParameterChanges.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr double kTempo = 120.0;
constexpr int32_t kBeatsPerBar = 4;
constexpr int32_t kBeatUnit = 4;
constexpr double kSecondsPerMinute = 60.0;
}

Vst3Renderer::Vst3Renderer(const EffectInstance& effect, Layout layout, double sampleRate)
    : effect_(effect),
      layout_(layout),
      sampleRate_(sampleRate)
{
}

AudioBuffer Vst3Renderer::PluginInputs(const AudioBuffer& input) const
{
    // Channels are fitted to the plug-in's input count by wrapping. A mono input on a two-channel
    // bus fills both channels with the same samples, and the third channel of a three-channel
    // input on a two-channel bus is dropped.
    AudioBuffer fed(layout_.inputChannels, input.FrameCount());
    // An input with no channels returns the buffer as constructed, which also avoids a modulo by
    // zero below.
    if (input.ChannelCount() == 0)
        return fed;
    for (int32_t channel = 0; channel < layout_.inputChannels; ++channel)
        fed.channels[static_cast<size_t>(channel)] =
            input.channels[static_cast<size_t>(channel % input.ChannelCount())];
    return fed;
}

bool Vst3Renderer::Render(const AudioBuffer& input, int32_t sampleSize, int32_t blockSize, ParameterChanges* changes,
                          AudioBuffer& output, std::string& error)
{
    if (sampleSize == kSample64)
        return RenderBlocks<double>(input, sampleSize, blockSize, changes, output, error);
    return RenderBlocks<float>(input, sampleSize, blockSize, changes, output, error);
}

template <typename Sample>
bool Vst3Renderer::RenderBlocks(const AudioBuffer& input, int32_t sampleSize, int32_t blockSize,
                                ParameterChanges* changes, AudioBuffer& output, std::string& error)
{
    const AudioBuffer fed = PluginInputs(input);
    const int32_t frames = input.FrameCount();
    output = AudioBuffer(layout_.outputChannels, frames);

    // The scratch blocks are allocated once at the full block size and reused. A short final block
    // uses only its first count samples.
    std::vector<std::vector<Sample>> inputBlocks(static_cast<size_t>(layout_.inputChannels),
                                                 std::vector<Sample>(static_cast<size_t>(blockSize)));
    std::vector<std::vector<Sample>> outputBlocks(static_cast<size_t>(layout_.outputChannels),
                                                  std::vector<Sample>(static_cast<size_t>(blockSize)));
    std::vector<void*> inputPointers;
    std::vector<void*> outputPointers;
    for (auto& block : inputBlocks)
        inputPointers.push_back(block.data());
    for (auto& block : outputBlocks)
        outputPointers.push_back(block.data());

    BusBuffersRecord inputBus{layout_.inputChannels, 0, inputPointers.data()};
    BusBuffersRecord outputBus{layout_.outputChannels, 0, outputPointers.data()};
    ProcessContextRecord context{};
    context.state = kContextTempoValid | kContextTimeSigValid;
    context.sampleRate = sampleRate_;
    context.tempo = kTempo;
    context.timeSigNumerator = kBeatsPerBar;
    context.timeSigDenominator = kBeatUnit;

    ProcessDataRecord data{};
    data.processMode = kRealtimeMode;
    data.symbolicSampleSize = sampleSize;
    // A side with no channels announces no bus, although its bus pointer is still set.
    data.numInputs = layout_.inputChannels > 0 ? 1 : 0;
    data.numOutputs = layout_.outputChannels > 0 ? 1 : 0;
    data.inputs = &inputBus;
    data.outputs = &outputBus;
    data.processContext = &context;

    const auto& processor = effect_.Processor();
    for (int32_t offset = 0; offset < frames; offset += blockSize)
    {
        // The last block may be short: 1000 frames in blocks of 512 give 512, then 488.
        const int32_t count = std::min(blockSize, frames - offset);
        for (int32_t channel = 0; channel < layout_.inputChannels; ++channel)
        {
            const auto& source = fed.channels[static_cast<size_t>(channel)];
            std::transform(source.begin() + offset, source.begin() + offset + count,
                           inputBlocks[static_cast<size_t>(channel)].begin(),
                           [](double sample) { return static_cast<Sample>(sample); });
        }
        data.numSamples = count;
        // Changes ride only on the block at frame 0, so each is applied once per render.
        data.inputParameterChanges = offset == 0 && changes ? changes->Object() : nullptr;
        context.projectTimeSamples = offset;
        // Musical time is counted in quarter notes: at 44100 Hz, offset 22050 is half a second,
        // which is 1.0 beat at 120 bpm.
        context.projectTimeMusic = offset / sampleRate_ * kTempo / kSecondsPerMinute;
        if (processor.process(effect_.ProcessorObject(), &data) != kComOk)
        {
            error = "process failed at frame " + std::to_string(offset);
            return false;
        }
        for (int32_t channel = 0; channel < layout_.outputChannels; ++channel)
        {
            const auto& block = outputBlocks[static_cast<size_t>(channel)];
            std::copy(block.begin(), block.begin() + count,
                      output.channels[static_cast<size_t>(channel)].begin() + offset);
        }
    }
    return true;
}
