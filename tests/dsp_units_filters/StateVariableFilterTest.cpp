/*
 * Checks the state variable filter's four responses against fixed numbers. It covers how cutoff,
 * resonance and sample rate are clamped and mapped, and that non-finite settings are dropped. It
 * also covers how Reset and empty blocks treat the filter's memory, and the measured gains at set
 * frequencies. Gains come from Magnitude, which runs a filter's ProcessBlock through
 * ImpulseResponse and reads one frequency's level with MagnitudeAt. Each test builds fresh
 * filters, so unless it sets others, its numbers rest on the defaults of 44100 Hz and the lowest
 * resonance.
 */
#include "dsp/units/filters/StateVariableFilter.h"
#include "tests/dsp_units_filters/ImpulseResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Wezmark::StateVariableFilter;

namespace
{

using LowPass = StateVariableFilter<0, 2>;
using HighPass = StateVariableFilter<1, 2>;
using BandPass = StateVariableFilter<2, 2>;
using BandStop = StateVariableFilter<3, 2>;

// 1/√2 is the Q a lowest-resonance low pass takes, and also that filter's gain at its cutoff.
constexpr double kButterworthQ = 0.7071067811865476;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

template <typename Filter>
double Magnitude(Filter& filter, double hz, double rate)
{
    // The lambda captures the filter by reference, so the response uses its current settings and
    // memory; 1 << 15 is 32768 frames. The rate goes only to MagnitudeAt, never to the filter, so
    // it must match the filter's own rate.
    return MagnitudeAt(ImpulseResponse([&](double* const* io, int n) { filter.ProcessBlock(io, n); }, 1 << 15), hz,
                       rate);
}

template <typename Filter>
double MagnitudeWith1kHzCutoff(double hz, double rate)
{
    // A fresh filter keeps the default 44100 Hz and the lowest resonance; as a plain function it
    // fits the case table's pointer.
    Filter filter;
    filter.SetCutoff(1000.0);
    return Magnitude(filter, hz, rate);
}

} // namespace

TEST(StateVariableFilter, CutoffIsClampedToAudibleRangeAndSampleRate)
{
    struct Case
    {
        double rate;
        double hz;
        double expected;
    };
    // Cutoffs are held within 20 to 20000 Hz and at most 0.49 times the rate: 0.49 × 22050 =
    // 10804.5 and 0.49 × 8000 = 3920.
    const Case cases[] = {
        {44100.0, 25000.0, 20000.0}, {22050.0, 25000.0, 10804.5}, {44100.0, 5.0, 20.0},
        {44100.0, 1234.5, 1234.5},   {8000.0, 5000.0, 3920.0},
    };
    for (const Case& c : cases)
    {
        LowPass filter;
        filter.SetSampleRate(c.rate);
        filter.SetCutoff(c.hz);
        EXPECT_DOUBLE_EQ(filter.GetCutoff(), c.expected) << c.rate << " Hz, " << c.hz;
        // The normalised cutoff is the clamped Hz over the rate, e.g. 10804.5 / 22050 = 0.49.
        EXPECT_DOUBLE_EQ(filter.GetNormalisedCutoff(), c.expected / c.rate);
    }
}

TEST(StateVariableFilter, RateDropLowersCutoffAndRateRiseRestoresIt)
{
    LowPass filter;
    filter.SetCutoff(15000.0);
    filter.SetSampleRate(22050.0);
    EXPECT_DOUBLE_EQ(filter.GetCutoff(), 10804.5);
    // The requested 15000 Hz is kept apart from the clamped value, so raising the rate again lifts
    // the cutoff back to it.
    filter.SetSampleRate(44100.0);
    EXPECT_DOUBLE_EQ(filter.GetCutoff(), 15000.0);
}

TEST(StateVariableFilter, ResonanceMapsToQ)
{
    struct Case
    {
        double r;
        double lowPassQ;
        double bandStopQ;
    };
    // Resonance is clamped to 0..1 and spans each type's Q from its own floor up to 20; r = 0.5
    // lands a quarter of the way, not halfway.
    const Case cases[] = {
        {0.0, kButterworthQ, 0.3},
        {1.0, 20.0, 20.0},
        {7.0, 20.0, 20.0},
        {-1.0, kButterworthQ, 0.3},
        {0.5, kButterworthQ + (20.0 - kButterworthQ) / 4.0, 0.3 + (20.0 - 0.3) / 4.0},
    };
    for (const Case& c : cases)
    {
        LowPass lowPass;
        BandStop bandStop;
        lowPass.SetResonance(c.r);
        bandStop.SetResonance(c.r);
        EXPECT_DOUBLE_EQ(lowPass.GetQ(), c.lowPassQ) << c.r;
        EXPECT_DOUBLE_EQ(bandStop.GetQ(), c.bandStopQ) << c.r;
    }
}

TEST(StateVariableFilter, NonFiniteSettingsAreIgnored)
{
    const double values[] = {kNaN, kInfinity, -kInfinity};
    for (double value : values)
    {
        LowPass filter;
        filter.SetCutoff(3000.0);
        filter.SetResonance(0.5);
        filter.SetCutoff(value);
        filter.SetResonance(value);
        filter.SetSampleRate(value);
        EXPECT_DOUBLE_EQ(filter.GetCutoff(), 3000.0) << value;
        EXPECT_DOUBLE_EQ(filter.GetSampleRate(), 44100.0) << value;
        EXPECT_DOUBLE_EQ(filter.GetQ(), kButterworthQ + (20.0 - kButterworthQ) / 4.0) << value;
        // ProcessSample also takes non-finite control arguments without letting them reach its
        // output.
        EXPECT_TRUE(std::isfinite(filter.ProcessSample(0.5, value, value))) << value;
    }
}

TEST(StateVariableFilter, ResetRecoversFromNonFiniteInput)
{
    LowPass filter;
    double left[4] = {kNaN, 0.0, 0.0, 0.0};
    double right[4] = {0.0, 0.0, 0.0, 0.0};
    double* io[2] = {left, right};
    filter.ProcessBlock(io, 4);
    // A NaN sample stays in the filter's memory and still shows three frames later, after zeros.
    ASSERT_TRUE(std::isnan(left[3]));
    // Reset clears that memory, so the following impulse gives finite output.
    filter.Reset();
    left[0] = 1.0;
    left[1] = left[2] = left[3] = 0.0;
    filter.ProcessBlock(io, 4);
    for (double sample : left)
        EXPECT_TRUE(std::isfinite(sample));
}

TEST(StateVariableFilter, ResponsesAtFixedFrequencies)
{
    // 1 kHz cutoff at 44.1 kHz with the lowest resonance.
    struct Case
    {
        const char* type;
        double (*magnitude)(double hz, double rate);
        double hz;
        double expected;
        double tolerance;
    };
    // At the cutoff the low and high pass give Q, the band pass 1 and the band stop a notch of 0;
    // a decade below, the high pass falls to about 1/100.
    const Case cases[] = {
        {"low pass", MagnitudeWith1kHzCutoff<LowPass>, 20.0, 1.0, 1e-3},
        {"low pass", MagnitudeWith1kHzCutoff<LowPass>, 1000.0, kButterworthQ, 1e-3},
        {"low pass", MagnitudeWith1kHzCutoff<LowPass>, 10000.0, 0.0068, 1e-3},
        {"high pass", MagnitudeWith1kHzCutoff<HighPass>, 100.0, 0.01, 1e-3},
        {"high pass", MagnitudeWith1kHzCutoff<HighPass>, 1000.0, kButterworthQ, 1e-3},
        {"high pass", MagnitudeWith1kHzCutoff<HighPass>, 10000.0, 1.0, 1e-3},
        {"band pass", MagnitudeWith1kHzCutoff<BandPass>, 100.0, 0.1412, 1e-3},
        {"band pass", MagnitudeWith1kHzCutoff<BandPass>, 1000.0, 1.0, 1e-3},
        {"band pass", MagnitudeWith1kHzCutoff<BandPass>, 10000.0, 0.1168, 1e-3},
        {"band stop", MagnitudeWith1kHzCutoff<BandStop>, 20.0, 0.9978, 1e-3},
        {"band stop", MagnitudeWith1kHzCutoff<BandStop>, 1000.0, 0.0, 1e-3},
        {"band stop", MagnitudeWith1kHzCutoff<BandStop>, 10000.0, 0.9636, 1e-3},
    };
    const double rate = 44100.0;
    for (const Case& c : cases)
        EXPECT_NEAR(c.magnitude(c.hz, rate), c.expected, c.tolerance) << c.type << " at " << c.hz << " Hz";
}

TEST(StateVariableFilter, ResonancePeaksLowPassAtCutoff)
{
    LowPass filter;
    filter.SetCutoff(1000.0);
    filter.SetResonance(1.0);
    // With resonance 1 the Q is 20, and the low pass gain at the cutoff equals Q, as 0.7071 did
    // above.
    EXPECT_NEAR(Magnitude(filter, 1000.0, 44100.0), 20.0, 0.05);
}

TEST(StateVariableFilter, ProcessSampleTunesAndAdvancesOnlyChannelZero)
{
    struct Case
    {
        double rate;
        double cutoff01;
        double expectedHz;
    };
    // The 0..1 cutoff argument is squared onto 20..20000 Hz: 20 + 19980 × 0.5² = 5015. The rate
    // clamp then holds 1.0 at 22050 Hz to 10804.5.
    const Case cases[] = {
        {44100.0, 0.0, 20.0}, {44100.0, 1.0, 20000.0}, {22050.0, 1.0, 10804.5}, {44100.0, 0.5, 5015.0}};
    for (const Case& c : cases)
    {
        LowPass probed;
        LowPass untouched;
        probed.SetSampleRate(c.rate);
        untouched.SetSampleRate(c.rate);
        // The 1.0 input moves only the left channel's memory, while the new cutoff applies to both
        // channels.
        probed.ProcessSample(1.0, c.cutoff01, 0.0);
        EXPECT_DOUBLE_EQ(probed.GetCutoff(), c.expectedHz) << c.cutoff01;
        untouched.SetCutoff(c.expectedHz);

        double probedLeft[1] = {0.5}, probedRight[1] = {0.5};
        double untouchedLeft[1] = {0.5}, untouchedRight[1] = {0.5};
        double* probedIo[2] = {probedLeft, probedRight};
        double* untouchedIo[2] = {untouchedLeft, untouchedRight};
        probed.ProcessBlock(probedIo, 1);
        untouched.ProcessBlock(untouchedIo, 1);
        // Both filters now share a cutoff, so the right channels match and the left channels
        // differ only by the sample ProcessSample fed in.
        EXPECT_DOUBLE_EQ(probedRight[0], untouchedRight[0]);
        EXPECT_NE(probedLeft[0], untouchedLeft[0]);
    }
}

TEST(StateVariableFilter, EmptyBlockChangesNoMemory)
{
    LowPass filter;
    LowPass reference;
    double none[1] = {0.0};
    double* empty[2] = {none, none};
    // A zero-length block must leave the memory as it was, so the next outputs equal a fresh
    // filter's bit for bit.
    filter.ProcessBlock(empty, 0);

    double left[2] = {1.0, 0.0}, right[2] = {1.0, 0.0};
    double referenceLeft[2] = {1.0, 0.0}, referenceRight[2] = {1.0, 0.0};
    double* io[2] = {left, right};
    double* referenceIo[2] = {referenceLeft, referenceRight};
    filter.ProcessBlock(io, 2);
    reference.ProcessBlock(referenceIo, 2);
    EXPECT_EQ(left[1], referenceLeft[1]);
    EXPECT_EQ(right[1], referenceRight[1]);
}
