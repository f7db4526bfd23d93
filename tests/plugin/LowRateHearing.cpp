/*
 * Builds the low-rate test tone and checks whether a rendered channel is heard in its second half.
 */
#include "tests/plugin/LowRateHearing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr double kAmplitude = 0.5;
constexpr double kPeriodFrames = 20.0;
// -60 dBFS: far below any program's output of the tone.
constexpr double kSilence = 1e-3;
} // namespace

size_t LowRateFrames(double rate)
{
    // One second of frames: a rate of 11025 Hz gives 11025 frames.
    return static_cast<size_t>(std::lround(rate));
}

double LowRateTone(size_t i)
{
    // The period is 20 frames, so at a rate of 1000 Hz the tone is at 50 Hz.
    return kAmplitude * std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / kPeriodFrames);
}

void ExpectHeard(const std::vector<double>& channel)
{
    // Frames before the midpoint are skipped; the RMS is taken over the rest.
    const size_t from = channel.size() / 2;
    double energy = 0.0;
    int silentFrames = 0;
    for (size_t i = from; i < channel.size(); ++i)
    {
        energy += channel[i] * channel[i];
        silentFrames += channel[i] == 0.0;
    }
    EXPECT_GT(std::sqrt(energy / static_cast<double>(channel.size() - from)), kSilence);
    EXPECT_EQ(silentFrames, 0);
}
