/*
 * Checks Eq4Band, a four-band stereo equaliser whose gain settings 0..1 map linearly to -24..+24
 * dB per band. Tests compare processed noise and impulse magnitudes with the input and read the
 * bands' designs through DesignParams. A reference that drives every design directly shows that
 * flat bands may sit out without a trace. Further tests show that bypass crossfades to the dry
 * signal and that oversized blocks pass untouched. Bands near or above the Nyquist frequency are
 * trimmed or left out, and a usual rate restores them.
 */
#include "dsp/filters/Filter.h"
#include "dsp/units/filters/DesignParams.h"
#include "dsp/units/filters/Eq4Band.h"
#include "tests/dsp_units_filters/ImpulseResponse.h"
#include "tests/support/Decibels.h"
#include "tests/support/StereoBuffer.h"
#include "tests/support/TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using Wezmark::Eq4Band;

namespace
{

constexpr double kRate = 44100.0;

// Captures eq by reference; eq must outlive the returned function.
StereoProcess ProcessOf(Eq4Band& eq)
{
    return [&eq](double* const* io, int n) { eq.Process(io, n); };
}

} // namespace

TEST(Eq4Band, FlatGainsPassTheSignal)
{
    Eq4Band eq;
    eq.Prepare(kRate, Eq4Band::kInitialFrames);
    // 0.5 is 0 dB on every band.
    eq.SetBassGain(0.5);
    eq.SetLowMidGain(0.5);
    eq.SetHighMidGain(0.5);
    eq.SetHighGain(0.5);
    Settle(ProcessOf(eq), 1024);
    const std::vector<double> noise = WhiteNoise(1024, 0.5, 21);
    StereoBuffer block(noise, noise);
    eq.Process(block.Io(), 1024);
    for (size_t i = 0; i < noise.size(); ++i)
    {
        // Only the filters' alternating denormal guard remains.
        EXPECT_NEAR(block.left[i], noise[i], 1e-7) << i;
        EXPECT_NEAR(block.right[i], noise[i], 1e-7) << i;
    }
}

TEST(Eq4Band, EachBandBoostsItsOwnRegion)
{
    struct Case
    {
        const char* band;
        // The setter under test, raised to 1.0 (+24 dB) while the other three bands stay at 0 dB.
        void (Eq4Band::*set)(double);
        double boostedHz;
        double untouchedHz;
    };
    // Bass boosts at DC and leaves Nyquist alone, and the high band does the reverse. The two
    // middle bands boost near 350 and 1600 Hz and must leave the far end flat within 2e-3.
    const Case cases[] = {
        {"bass", &Eq4Band::SetBassGain, 0.0, kRate / 2.0},
        {"low mid", &Eq4Band::SetLowMidGain, 350.0, kRate / 2.0},
        {"high mid", &Eq4Band::SetHighMidGain, 1600.0, 0.0},
        {"high", &Eq4Band::SetHighGain, kRate / 2.0, 0.0},
    };
    for (const Case& c : cases)
    {
        Eq4Band eq;
        eq.Prepare(kRate, Eq4Band::kInitialFrames);
        // All four bands go to 0 dB first, so only the chosen band differs from flat.
        for (auto set :
             {&Eq4Band::SetBassGain, &Eq4Band::SetLowMidGain, &Eq4Band::SetHighMidGain, &Eq4Band::SetHighGain})
            (eq.*set)(0.5);
        (eq.*c.set)(1.0);
        Settle(ProcessOf(eq), 1024);
        const std::vector<double> impulse = ImpulseResponse(ProcessOf(eq), 1 << 15);
        // The band shelves peak close to, not exactly at, their centre frequency.
        EXPECT_NEAR(MagnitudeAt(impulse, c.boostedHz, kRate), GainOfDecibels(24.0), 0.3) << c.band;
        EXPECT_NEAR(MagnitudeAt(impulse, c.untouchedHz, kRate), 1.0, 2e-3) << c.band;
    }
}

TEST(Eq4Band, GainsReadBackInDecibels)
{
    struct Case
    {
        double v;
        double db;
    };
    // The mapping is -24 + 48 × v, so 0.75 gives +12 dB. 1.5 and -1.0 clamp to +24 and -24 dB.
    const Case cases[] = {{0.0, -24.0}, {0.5, 0.0}, {1.0, 24.0}, {0.75, 12.0}, {1.5, 24.0}, {-1.0, -24.0}};
    for (const Case& c : cases)
    {
        Eq4Band eq;
        eq.SetBassGain(c.v);
        eq.SetLowMidGain(c.v);
        eq.SetHighMidGain(c.v);
        eq.SetHighGain(c.v);
        EXPECT_DOUBLE_EQ(eq.GetBassGain(), c.db) << c.v;
        EXPECT_DOUBLE_EQ(eq.GetLowMidGain(), c.db) << c.v;
        EXPECT_DOUBLE_EQ(eq.GetHighMidGain(), c.db) << c.v;
        EXPECT_DOUBLE_EQ(eq.GetHighGain(), c.db) << c.v;
        // The bass design holds the same dB value as its gain parameter.
        EXPECT_DOUBLE_EQ(DesignParams::Get(*eq.designs[Eq4Band::kBass], Dsp::kGainId, 0.0), c.db) << c.v;
    }
}

TEST(Eq4Band, FreshDesignsStartOnTheirBandsWithoutGlide)
{
    Eq4Band eq;
    eq.Prepare(48000.0, Eq4Band::kInitialFrames);
    struct Case
    {
        Eq4Band::Band band;
        double hz;
        double width;
    };
    // Bass at 150 Hz and high at 4000 Hz carry no bandwidth. The low mid spans 300 Hz around 350
    // Hz and the high mid 1000 Hz around 1600 Hz. All are second order and already hold the
    // prepared 48000 Hz, so none starts from another value.
    const Case cases[] = {
        {Eq4Band::kBass, 150.0, 0.0},
        {Eq4Band::kLowMid, 350.0, 300.0},
        {Eq4Band::kHighMid, 1600.0, 1000.0},
        {Eq4Band::kHigh, 4000.0, 0.0},
    };
    for (const Case& c : cases)
    {
        const Dsp::Filter& design = *eq.designs[c.band];
        EXPECT_EQ(DesignParams::Get(design, Dsp::kFrequencyId, 0.0), c.hz);
        EXPECT_EQ(DesignParams::Get(design, Dsp::kBandwidthHzId, 0.0), c.width);
        EXPECT_EQ(DesignParams::Get(design, Dsp::kOrderId, 0.0), 2.0);
        EXPECT_EQ(DesignParams::Get(design, Dsp::kSampleRateId, 0.0), 48000.0);
    }
}

TEST(Eq4Band, LongBlockPassesAndKeepsTheFade)
{
    Eq4Band eq;
    eq.SetBassGain(1.0);
    eq.SetBypass(true);
    const std::vector<double> noise = WhiteNoise(1025, 0.5, 23);
    StereoBuffer block(noise, noise);
    eq.Process(block.Io(), 1025);
    EXPECT_EQ(block.left, noise);
    // The fade stays at 0.998, because the oversized block did not advance it.
    EXPECT_EQ(eq.fade, 0.998);
}

TEST(Eq4Band, SwitchingOffCrossfadesToTheDrySignal)
{
    Eq4Band eq;
    eq.Prepare(kRate, Eq4Band::kInitialFrames);
    eq.SetBassGain(1.0);
    Settle(ProcessOf(eq), 1024);
    // The twin is never bypassed and supplies the wet signal that the crossfade mixes with.
    Eq4Band twin;
    twin.Prepare(kRate, Eq4Band::kInitialFrames);
    twin.SetBassGain(1.0);
    Settle(ProcessOf(twin), 1024);

    eq.SetBypass(true);
    const std::vector<double> noise = WhiteNoise(600, 0.5, 29);
    StereoBuffer faded(noise, noise);
    StereoBuffer processed(noise, noise);
    eq.Process(faded.Io(), 600);
    twin.Process(processed.Io(), 600);
    for (int i = 0; i < 600; ++i)
    {
        // The wet share starts at 0.998 and drops by 0.002 per frame, reaching 0 at frame 499.
        // Frame 100, for example, mixes 0.798 wet with 0.202 dry.
        const double g = std::max(0.998 - 0.002 * i, 0.0);
        EXPECT_NEAR(faded.left[i], (1.0 - g) * noise[i] + g * processed.left[i], 1e-9) << i;
    }
    // After the fade the bypassed unit returns its input unchanged.
    StereoBuffer after(noise, noise);
    eq.Process(after.Io(), 600);
    EXPECT_EQ(after.left, noise);
}

// Flat bands at the front sit out; one that comes back in, to glide to a new gain or because a
// band before it left 0 dB, must continue as if it had run all along. The reference runs every
// band on every block.
TEST(Eq4Band, BandsThatSatOutComeBackAsIfTheyHadRunAllAlong)
{
    constexpr int kBlock = 512;
    constexpr int kBlocks = 24;
    struct Change
    {
        int block;
        void (Eq4Band::*set)(double);
        double value;
    };
    struct Case
    {
        const char* name;
        std::vector<Change> changes;
    };
    // Each change is applied to both units at the start of its block. In the third case bass
    // leaves 0 dB at block 0, returns to flat at block 5 and is lowered at block 12. So bass sits
    // out in between and then has to come back.
    const Case cases[] = {
        {"bass leaves 0 dB", {{10, &Eq4Band::SetBassGain, 1.0}}},
        {"low mid leaves 0 dB behind a flat bass", {{10, &Eq4Band::SetLowMidGain, 0.2}}},
        {"bass back to flat, then out again",
         {{0, &Eq4Band::SetHighGain, 0.8},
          {0, &Eq4Band::SetBassGain, 0.9},
          {5, &Eq4Band::SetBassGain, 0.5},
          {12, &Eq4Band::SetBassGain, 0.1}}},
        {"a change in the first block", {{1, &Eq4Band::SetHighMidGain, 0.0}}},
    };
    // Noise plus a slow sine of 0.01 rad per frame, about 70 Hz at 44100 Hz, so the low bands have
    // content to shape.
    std::vector<double> signal = WhiteNoise(kBlock * kBlocks, 0.3, 5);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] += 0.5 * std::sin(0.01 * static_cast<double>(i));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Eq4Band eq;
        Eq4Band reference;
        for (Eq4Band* unit : {&eq, &reference})
            unit->Prepare(kRate, Eq4Band::kInitialFrames);
        double worst = 0.0;
        for (int b = 0; b < kBlocks; ++b)
        {
            for (const Change& change : c.changes)
                if (change.block == b)
                    for (Eq4Band* unit : {&eq, &reference})
                        (unit->*change.set)(change.value);
            const std::vector<double> part(signal.begin() + b * kBlock, signal.begin() + (b + 1) * kBlock);
            StereoBuffer skipping(part, part);
            StereoBuffer running(part, part);
            eq.Process(skipping.Io(), kBlock);
            // The reference skips Eq4Band's own processing and runs all four designs in series
            // over the block, in the order of designs.
            for (const auto& design : reference.designs)
                design->ProcessDouble(kBlock, running.Io());
            for (int i = 0; i < kBlock; ++i)
                worst = std::max({worst, std::fabs(skipping.left[i] - running.left[i]),
                                  std::fabs(skipping.right[i] - running.right[i])});
        }
        // The skipped bands' alternating denormal guards, and rounding.
        EXPECT_LT(worst, 1e-7);
    }
}

// At a low rate a band whose upper corner lies at or above the Nyquist frequency is designed up
// to just below it, and boosts there; at a usual rate again it has its whole band back.
TEST(Eq4Band, BandsReachingPastTheNyquistFrequencyEndJustBelowIt)
{
    struct Case
    {
        const char* band;
        void (Eq4Band::*set)(double);
        Eq4Band::Band index;
        double rate;
        double lower;
        double upper;
    };
    // At 1000 Hz the low mid's nominal 200..500 Hz reaches Nyquist (500 Hz). At 4000 Hz the high
    // mid's 1100..2100 Hz passes Nyquist (2000 Hz). In both, the lower corner stays and the upper
    // ends at 0.98 of Nyquist: 490 and 1960 Hz.
    const Case cases[] = {
        {"low mid", &Eq4Band::SetLowMidGain, Eq4Band::kLowMid, 1000.0, 200.0, 490.0},
        {"high mid", &Eq4Band::SetHighMidGain, Eq4Band::kHighMid, 4000.0, 1100.0, 1960.0},
    };
    for (const Case& c : cases)
    {
        Eq4Band eq;
        eq.Prepare(c.rate, Eq4Band::kInitialFrames);
        for (auto set :
             {&Eq4Band::SetBassGain, &Eq4Band::SetLowMidGain, &Eq4Band::SetHighMidGain, &Eq4Band::SetHighGain})
            (eq.*set)(0.5);
        (eq.*c.set)(1.0);
        Settle(ProcessOf(eq), 1024);
        const Dsp::Filter& design = *eq.designs[c.index];
        const double centre = DesignParams::Get(design, Dsp::kFrequencyId, 0.0);
        const double width = DesignParams::Get(design, Dsp::kBandwidthHzId, 0.0);
        EXPECT_NEAR(centre - width / 2.0, c.lower, 1e-9) << c.band;
        EXPECT_NEAR(centre + width / 2.0, c.upper, 1e-9) << c.band;
        const std::vector<double> impulse = ImpulseResponse(ProcessOf(eq), 1 << 14);
        // More than 20 dB at the trimmed centre shows the band still boosts, while DC stays flat.
        EXPECT_GT(MagnitudeAt(impulse, centre, c.rate), GainOfDecibels(20.0)) << c.band;
        EXPECT_NEAR(MagnitudeAt(impulse, 0.0, c.rate), 1.0, 2e-3) << c.band;

        // An unprepared unit's designs hold the values that preparing again at 44100 Hz must
        // restore.
        const Eq4Band fresh;
        eq.Prepare(kRate, Eq4Band::kInitialFrames);
        for (int index = 0; index < Eq4Band::kBandCount; ++index)
            for (const int32_t id : {Dsp::kSampleRateId, Dsp::kFrequencyId, Dsp::kBandwidthHzId})
                EXPECT_EQ(DesignParams::Get(*eq.designs[index], id, 0.0),
                          DesignParams::Get(*fresh.designs[index], id, 0.0))
                    << c.band << ": band " << index << ", parameter " << id;
    }
}

// A band wholly above the Nyquist frequency shapes nothing the rate carries: at its highest gain
// the signal passes as it came.
TEST(Eq4Band, BandsWhollyAboveTheNyquistFrequencySitOut)
{
    // At 1000 and 2000 Hz the high mid band, 1100..2100 Hz, lies wholly above Nyquist (500 and
    // 1000 Hz). So even at +24 dB the output must equal the input exactly.
    for (const double rate : {1000.0, 2000.0})
    {
        Eq4Band eq;
        eq.Prepare(rate, Eq4Band::kInitialFrames);
        for (auto set :
             {&Eq4Band::SetBassGain, &Eq4Band::SetLowMidGain, &Eq4Band::SetHighMidGain, &Eq4Band::SetHighGain})
            (eq.*set)(0.5);
        eq.SetHighMidGain(1.0);
        Settle(ProcessOf(eq), 1024);
        const std::vector<double> noise = WhiteNoise(1024, 0.5, 31);
        StereoBuffer block(noise, noise);
        eq.Process(block.Io(), 1024);
        EXPECT_EQ(block.left, noise) << rate;
        EXPECT_EQ(block.right, noise) << rate;
    }
}
