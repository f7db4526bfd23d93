// Low host rates: at every rate the effect takes, every factory program sounds.

#include "framework/SupportedSampleRate.h"
#include "framework/vst2/Vst2Constants.h"
#include "plugin/FactoryBank.h"
#include "tests/plugin/PluginRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// -60 dBFS: far below any program's output of the test sine.
constexpr double kSilence = 1e-3;

// A sine of a twentieth of the rate at -6 dBFS, a second long (at least the frames of a second
// at the lowest rate); the output's second half must be heard in every frame.
void ExpectHeard(int program, double rate)
{
    SCOPED_TRACE(testing::Message() << "program " << program << " at " << rate << " Hz");
    PluginRig rig(PluginRig::kBlock, nullptr, rate);
    rig.Dispatch(effSetProgram, 0, program);
    const int frames = static_cast<int>(std::max(rate, kLowestSampleRate));
    StereoSignal input{Signal(static_cast<size_t>(frames)), Signal(static_cast<size_t>(frames))};
    for (int i = 0; i < frames; ++i)
        input.left[static_cast<size_t>(i)] = input.right[static_cast<size_t>(i)] =
            0.5 * std::sin(2.0 * std::numbers::pi * i / 20.0);
    const StereoSignal output = rig.Render(input, PluginRig::kBlock);
    for (const Signal* channel : {&output.left, &output.right})
    {
        double energy = 0.0;
        int silentFrames = 0;
        for (size_t i = channel->size() / 2; i < channel->size(); ++i)
        {
            energy += (*channel)[i] * (*channel)[i];
            // The output guard turns a sample that is no number into exact silence.
            silentFrames += (*channel)[i] == 0.0;
        }
        EXPECT_GT(std::sqrt(energy / static_cast<double>(channel->size() / 2)), kSilence);
        EXPECT_EQ(silentFrames, 0);
    }
}

TEST(LowSampleRate, EveryProgramSoundsAtTheLowestRatesTaken)
{
    const auto programs = static_cast<int>(CreateFactoryPrograms().size());
    for (const double rate : {kLowestSampleRate, 11025.0})
        for (int program = 0; program < programs; ++program)
            ExpectHeard(program, rate);
}

// At 1 kHz these fell silent, their equaliser bands above the Nyquist frequency; the rate is
// not taken now, and the effect runs on at the rate it had.
TEST(LowSampleRate, ProgramsSoundWhereTheHostSetsARateTooLow)
{
    for (const int program : {32, 64, 80})
        ExpectHeard(program, 1000.0);
}
} // namespace
