/*
 * Checks DumpExpand, a stereo unit whose single amount setting moves either a low-pass pair or a
 * high-pass pair of cutoffs. Below 0.5 the low-pass cutoffs fall, above 0.5 the high-pass cutoffs
 * rise, and at 0.5 both sit at their open ends. The tests read the designs' parameters through
 * DesignParams and measure responses with the impulse helpers. They cover the amount clamp, the
 * rate-dependent cutoff limits, the slope that picks order 2 or 4, oversized blocks, bypass fading
 * and the start of a fresh unit.
 */
#include "dsp/filters/Filter.h"
#include "dsp/units/filters/DesignParams.h"
#include "dsp/units/filters/DumpExpand.h"
#include "tests/dsp_units_filters/ImpulseResponse.h"
#include "tests/support/StereoBuffer.h"
#include "tests/support/TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Wezmark::DumpExpand;

namespace
{

// Reads a design's frequency parameter, with 0.0 as the fallback DesignParams::Get is given.
double Cutoff(const Dsp::Filter& design)
{
    return DesignParams::Get(design, Dsp::kFrequencyId, 0.0);
}

} // namespace

TEST(DumpExpand, AmountMovesOneCutoffAndIsClampedAtLowRates)
{
    // Halfway between 10 and 22040 Hz on a logarithmic scale, 10 × sqrt(2204) ≈ 469.5 Hz. It is
    // the low pass at amount 0.25 and the high pass at 0.75, each halfway along its sweep.
    const double halfway = 10.0 * std::sqrt(2204.0);
    // One row per run: the rate, the amount passed in, the amount it is stored as, the expected
    // low- and high-pass cutoffs, and the value GetAmount must show.
    struct Case
    {
        double rate;
        double amount;
        double stored;
        double lowPass;
        double highPass;
        double shown;
    };
    // At 44100 and 22050 Hz the cutoffs stay within 20..21000 Hz; at 96000 and 192000 Hz they stay
    // within 10..22040 Hz. Amounts outside 0..1 are stored clamped, so 1.3 acts as 1 and -0.2 as
    // 0.
    const Case cases[] = {
        {44100.0, 0.5, 0.5, 21000.0, 20.0, 20.0},         {44100.0, 0.25, 0.25, halfway, 20.0, halfway},
        {44100.0, 0.75, 0.75, 21000.0, halfway, halfway}, {44100.0, 0.0, 0.0, 20.0, 20.0, 20.0},
        {44100.0, 1.3, 1.0, 21000.0, 21000.0, 21000.0},   {44100.0, -0.2, 0.0, 20.0, 20.0, 20.0},
        {22050.0, 0.5, 0.5, 21000.0, 20.0, 20.0},         {96000.0, 0.5, 0.5, 22040.0, 10.0, 10.0},
        {192000.0, 0.0, 0.0, 10.0, 10.0, 10.0},
    };
    for (const Case& c : cases)
    {
        DumpExpand sweep;
        sweep.Prepare(c.rate, DumpExpand::kInitialFrames);
        sweep.SetAmount(c.amount);
        EXPECT_EQ(sweep.amount, c.stored);
        for (const Dsp::Filter* lowPass : {sweep.lowPass2.get(), sweep.lowPass4.get()})
            EXPECT_NEAR(Cutoff(*lowPass), c.lowPass, 1e-9) << c.rate << ", " << c.amount;
        for (const Dsp::Filter* highPass : {sweep.highPass2.get(), sweep.highPass4.get()})
            EXPECT_NEAR(Cutoff(*highPass), c.highPass, 1e-9) << c.rate << ", " << c.amount;
        // GetAmount reports the low-pass cutoff below 0.5 and the high-pass cutoff from 0.5 up.
        // Slope 0 and slope 1 must show the same value.
        for (uint32_t slope : {0u, 1u})
        {
            sweep.slope = slope;
            EXPECT_NEAR(sweep.GetAmount(), c.shown, 1e-9) << c.rate << ", " << c.amount;
        }
    }
}

TEST(DumpExpand, RateDropReappliesTheClamp)
{
    DumpExpand sweep;
    // At 96000 Hz, amount 0.5 opens the low pass to 22040 Hz. Preparing again at 44100 Hz must
    // pull it to 21000 Hz without a new SetAmount, and must pass the new rate into the designs.
    sweep.Prepare(96000.0, DumpExpand::kInitialFrames);
    sweep.SetAmount(0.5);
    EXPECT_EQ(Cutoff(*sweep.lowPass2), 22040.0);
    sweep.Prepare(44100.0, DumpExpand::kInitialFrames);
    EXPECT_EQ(Cutoff(*sweep.lowPass2), 21000.0);
    EXPECT_EQ(Cutoff(*sweep.highPass4), 20.0);
    EXPECT_EQ(DesignParams::Get(*sweep.highPass4, Dsp::kSampleRateId, 0.0), 44100.0);
}

TEST(DumpExpand, NonFiniteAmountIsIgnored)
{
    DumpExpand sweep;
    sweep.SetAmount(0.25);
    // A NaN amount is dropped and the last stored amount stays.
    sweep.SetAmount(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(sweep.amount, 0.25);
}

TEST(DumpExpand, SlopeChoosesTheOrder)
{
    // At amount 0.25 the low pass sits near 469 Hz; four octaves up the Chebyshev curve
    // (0.01 dB ripple) of order 2 is down to about 0.04, that of order 4 to about 4e-5.
    struct Case
    {
        uint32_t slope;
        double minimum;
        double maximum;
    };
    const Case cases[] = {{0, 0.02, 0.08}, {1, 0.0, 1e-3}};
    for (const Case& c : cases)
    {
        DumpExpand sweep;
        sweep.slope = c.slope;
        sweep.SetAmount(0.25);
        // Holds sweep by reference, so it must not outlive the loop body.
        const StereoProcess process = [&sweep](double* const* io, int n) { sweep.Process(io, n); };
        Settle(process, 1024);
        // 7500 Hz is about four octaves above the 469 Hz cutoff (469 × 16 ≈ 7500).
        const double magnitude = MagnitudeAt(ImpulseResponse(process, 1 << 14), 7500.0, 44100.0);
        EXPECT_LT(magnitude, c.maximum) << c.slope;
        EXPECT_GT(magnitude, c.minimum) << c.slope;
    }
}

TEST(DumpExpand, LongBlockPassesUnchanged)
{
    DumpExpand sweep;
    sweep.SetAmount(0.1);
    // A 1025-frame block is more than the unprepared unit is set up for, so it passes unchanged.
    // After Prepare with 1025 frames the same block is filtered.
    const std::vector<double> noise = WhiteNoise(1025, 0.5, 41);
    StereoBuffer block(noise, noise);
    sweep.Process(block.Io(), 1025);
    EXPECT_EQ(block.left, noise);
    sweep.Prepare(44100.0, 1025);
    sweep.Process(block.Io(), 1025);
    EXPECT_NE(block.left, noise);
}

TEST(DumpExpand, BypassedAndFadedOutPassesUnchanged)
{
    DumpExpand sweep;
    sweep.SetAmount(0.1);
    sweep.SetBypass(true);
    // 500 frames of bypass run the fade to exactly 0. Separate seeds per channel keep the channels
    // different.
    StereoBuffer fading(WhiteNoise(500, 0.5, 43), WhiteNoise(500, 0.5, 44));
    sweep.Process(fading.Io(), 500);
    EXPECT_EQ(sweep.fade, 0.0);
    // Once the fade has run out, a bypassed block comes back bit for bit.
    const std::vector<double> noise = WhiteNoise(256, 0.5, 45);
    StereoBuffer block(noise, noise);
    sweep.Process(block.Io(), 256);
    EXPECT_EQ(block.left, noise);
}

TEST(DumpExpand, FreshUnitStartsOnItsOwnCutoffsWithoutABurst)
{
    struct Case
    {
        double rate;
        uint32_t slope;
    };
    // Each case prepares at its rate, clears the filter state and runs eight 512-frame noise
    // blocks without any SetAmount. The left channel's peak must stay below 1, so the filters must
    // not burst at the start.
    const Case cases[] = {{44100.0, 0}, {44100.0, 1}, {48000.0, 1}, {96000.0, 1}};
    for (const Case& c : cases)
    {
        DumpExpand sweep;
        sweep.Prepare(c.rate, DumpExpand::kInitialFrames);
        sweep.Reset();
        sweep.slope = c.slope;
        double peak = 0.0;
        for (uint32_t block = 0; block < 8; ++block)
        {
            StereoBuffer noise(WhiteNoise(512, 0.5, 90 + block), WhiteNoise(512, 0.5, 190 + block));
            sweep.Process(noise.Io(), 512);
            for (double sample : noise.left)
                peak = std::max(peak, std::fabs(sample));
        }
        EXPECT_LT(peak, 1.0) << c.rate << " Hz, slope " << c.slope;
    }
}
