/*
 * Plays a 440 Hz sine through a plug-in's processReplacing on a thread of its own, at one block
 * per block length of real time. The constructor resumes the plug-in at 32-bit precision before
 * starting the thread. The destructor sets the stop flag, joins the thread and only then suspends,
 * so processing happens only between Resume and Suspend. The optional callback runs before each
 * block with that block's index, and the count of finished blocks goes into blocks_ after each
 * processing call.
 */
#include "tools/vsthost/PacedAudio.h"

#include "framework/vst2/Vst2Constants.h"
#include "tools/vsthost/PluginInstance.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr double kSineHz = 440.0;
constexpr double kSineLevel = 0.5;
}

PacedAudio::PacedAudio(PluginInstance& plugin, double sampleRate, int32_t blockSize,
                       std::function<void(int64_t block)> beforeBlock)
    : plugin_(plugin),
      sampleRate_(sampleRate),
      blockSize_(blockSize),
      beforeBlock_(std::move(beforeBlock))
{
    // Resume comes before the thread starts, so the first processReplacing call finds the plug-in
    // switched on.
    plugin_.Resume(kVstProcessPrecision32);
    thread_ = std::thread([this] { Play(); });
}

PacedAudio::~PacedAudio()
{
    // The loop reads the flag once per block, so the join can wait up to one period plus one
    // processing call; Suspend follows the join so that no block is processed after it.
    stop_.store(true);
    thread_.join();
    plugin_.Suspend();
}

void PacedAudio::Play()
{
    AEffect* effect = plugin_.Effect();
    const auto frames = static_cast<size_t>(blockSize_);
    // A negative channel count from the plug-in counts as none.
    const auto inputCount = static_cast<size_t>(std::max(effect->numInputs, 0));
    const auto outputCount = static_cast<size_t>(std::max(effect->numOutputs, 0));
    std::vector<std::vector<float>> inputs(inputCount, std::vector<float>(frames));
    std::vector<std::vector<float>> outputs(outputCount, std::vector<float>(frames));
    // At least one entry, so data() is a real pointer even with no channels; that spare entry
    // stays null.
    std::vector<float*> inputPointers(std::max<size_t>(inputCount, 1));
    std::vector<float*> outputPointers(std::max<size_t>(outputCount, 1));
    for (size_t channel = 0; channel < inputCount; ++channel)
        inputPointers[channel] = inputs[channel].data();
    for (size_t channel = 0; channel < outputCount; ++channel)
        outputPointers[channel] = outputs[channel].data();

    using Clock = std::chrono::steady_clock;
    // For example, 512 frames at 48000 Hz gives about 10.67 ms per block.
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(blockSize_ / sampleRate_));
    // Phase advance per sample: 2π·440/48000 ≈ 0.0576 radians at 48 kHz.
    const double step = 2.0 * std::numbers::pi * kSineHz / sampleRate_;
    int64_t frame = 0;
    // The deadline moves by a fixed period rather than from the time of waking, so a late block is
    // followed by blocks without sleep until the pace is caught up.
    Clock::time_point next = Clock::now();
    for (int64_t block = 0; !stop_.load(); ++block)
    {
        for (size_t i = 0; i < frames; ++i)
        {
            // The phase comes from the running frame count, so the sine carries on across blocks;
            // every input channel gets the same sample.
            const auto sample = static_cast<float>(kSineLevel * std::sin(step * static_cast<double>(frame + i)));
            for (auto& input : inputs)
                input[i] = sample;
        }
        frame += blockSize_;
        if (beforeBlock_)
            beforeBlock_(block);
        effect->processReplacing(effect, inputPointers.data(), outputPointers.data(), blockSize_);
        blocks_.store(block + 1);
        next += period;
        std::this_thread::sleep_until(next);
    }
}
