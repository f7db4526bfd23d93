/*
 * Stress-tests each filter unit for stability across sample rates and parameter extremes. Every
 * test builds a unit, prepares it where it has Prepare, and applies the settings. It then runs
 * Settle to reach them and clear the memories. Finally ExpectBounded feeds fixed-seed stereo noise
 * and fails on any non-finite sample or a peak of 10 or more. Process takes input and output
 * pointers so that the in-place units and SubBandProcessor share one harness. The in-place units
 * ignore the input and work on the output buffer.
 */
#include "dsp/units/filters/DumpExpand.h"
#include "dsp/units/filters/Eq4Band.h"
#include "dsp/units/filters/FilterType.h"
#include "dsp/units/filters/FilterUnit.h"
#include "dsp/units/filters/HqFilterUnit.h"
#include "dsp/units/filters/OutputLimiter.h"
#include "dsp/units/filters/SubBandProcessor.h"
#include "tests/support/StereoBuffer.h"
#include "tests/support/TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

// White noise through every unit at sample rates from 1 kHz up, at default and extreme
// settings, must stay finite and bounded: an unstable design shows up as a runaway. At the
// lowest rates most bands and cutoffs lie at or above the Nyquist frequency. Each setting is
// first reached (glides run out on silence), then the filter memories are cleared.
namespace
{

// Nine rates, from 1 kHz, where most edges lie past Nyquist, up to 192 kHz.
constexpr double kRates[] = {1000.0, 4000.0, 8000.0, 11025.0, 22050.0, 32000.0, 44100.0, 96000.0, 192000.0};
constexpr int kBlock = 512;
// Eight 512-frame blocks: 4096 frames for settling and again for the noise.
constexpr int kBlocks = 8;
constexpr double kNoiseAmplitude = 0.25;
// Forty times the noise amplitude; a stable design stays far below this, while a runaway passes it
// quickly.
constexpr double kBound = 10.0;

using Process = std::function<void(double* const*, double* const*, int)>;

// Runs silence through `process` until every glide has run out, then calls `clear`.
void Settle(const Process& process, const std::function<void()>& clear)
{
    // One silent input is reused for every block; each block's output is thrown away.
    StereoBuffer silence(kBlock);
    for (int block = 0; block < kBlocks; ++block)
    {
        StereoBuffer out(kBlock);
        process(silence.Io(), out.Io(), kBlock);
    }
    // Clears only after all silent blocks, so the settings stay reached but the filter memories
    // start from zero.
    clear();
}

void ExpectBounded(const std::string& what, const Process& process)
{
    // Different seeds per channel keep the two sides uncorrelated, while the fixed seeds make
    // every run identical.
    const std::vector<double> left = WhiteNoise(kBlock * kBlocks, kNoiseAmplitude, 101);
    const std::vector<double> right = WhiteNoise(kBlock * kBlocks, kNoiseAmplitude, 202);
    double peak = 0.0;
    for (int block = 0; block < kBlocks; ++block)
    {
        // Slices block `block` out of the long noise, e.g. block 2 covers samples 1024–1535.
        StereoBuffer in(std::vector<double>(left.begin() + block * kBlock, left.begin() + (block + 1) * kBlock),
                        std::vector<double>(right.begin() + block * kBlock, right.begin() + (block + 1) * kBlock));
        // Output starts as a copy of the input, because the in-place units only read and write the
        // output buffer.
        StereoBuffer out = in;
        process(in.Io(), out.Io(), kBlock);
        for (int i = 0; i < kBlock; ++i)
        {
            if (!std::isfinite(out.left[i]) || !std::isfinite(out.right[i]))
            {
                // Stops at the first non-finite sample so one bad setting reports a single
                // failure.
                ADD_FAILURE() << what << ": non-finite output in block " << block;
                return;
            }
            // The peak is taken over both channels and all blocks, not per block.
            peak = std::max({peak, std::fabs(out.left[i]), std::fabs(out.right[i])});
        }
    }
    EXPECT_LT(peak, kBound) << what;
}

std::string At(double rate)
{
    // Truncates the rate for the label, e.g. 11025.0 gives " at 11025 Hz".
    return " at " + std::to_string(static_cast<int>(rate)) + " Hz";
}

} // namespace

// Every rate × filter type × both extreme cutoffs × both extreme resonances.
TEST(Stability, FilterUnitEveryTypeAtExtremeCutoffAndResonance)
{
    for (double rate : kRates)
        for (int type = 0; type < kFilterTypeCount; ++type)
            for (double cutoff : {20.0, 21000.0})
                for (double resonance : {0.0, 1.0})
                {
                    Wezmark::FilterUnit unit;
                    unit.Prepare(rate, Wezmark::FilterUnit::kInitialFrames);
                    // Both filter slots get the same type, so each type is tested in each slot.
                    unit.SelectFilterType(0, type);
                    unit.SelectFilterType(1, type);
                    unit.SetResonance(resonance);
                    unit.SetCutoff(cutoff);
                    // The input pointer is ignored; the unit filters the output buffer in place.
                    const Process process = [&](double* const*, double* const* io, int n) { unit.Process(io, n); };
                    Settle(process, [&] { unit.Reset(); });
                    ExpectBounded(std::string(GetFilterTypeName(type)) + ", " + std::to_string(cutoff) +
                                      " Hz, resonance " + std::to_string(resonance) + At(rate),
                                  process);
                }
}

TEST(Stability, FilterUnitAtConstructionDefaults)
{
    for (double rate : kRates)
    {
        Wezmark::FilterUnit unit;
        unit.Prepare(rate, Wezmark::FilterUnit::kInitialFrames);
        // No Settle or Reset here: construction defaults are tested exactly as a freshly prepared
        // unit starts.
        ExpectBounded("defaults" + At(rate), [&](double* const*, double* const* io, int n) { unit.Process(io, n); });
    }
}

TEST(Stability, EqualiserAtFlatAndExtremeGains)
{
    for (double rate : kRates)
        for (double gain : {0.0, 0.5, 1.0})
        {
            Wezmark::Eq4Band eq;
            eq.Prepare(rate, Wezmark::Eq4Band::kInitialFrames);
            // Walks the four band setters through pointers to members so all bands take the same
            // gain.
            for (auto set : {&Wezmark::Eq4Band::SetBassGain, &Wezmark::Eq4Band::SetLowMidGain,
                             &Wezmark::Eq4Band::SetHighMidGain, &Wezmark::Eq4Band::SetHighGain})
                (eq.*set)(gain);
            const Process process = [&](double* const*, double* const* io, int n) { eq.Process(io, n); };
            Settle(process, [&] { eq.Reset(); });
            ExpectBounded("gain " + std::to_string(gain) + At(rate), process);
        }
}

TEST(Stability, OutputSweepAcrossAmountAndSlope)
{
    for (double rate : kRates)
        for (uint32_t slope : {0u, 1u})
            for (double amount : {0.0, 0.5, 1.0})
            {
                Wezmark::DumpExpand sweep;
                sweep.Prepare(rate, Wezmark::DumpExpand::kInitialFrames);
                // The slope is written straight to the field before SetAmount is applied.
                sweep.slope = slope;
                sweep.SetAmount(amount);
                const Process process = [&](double* const*, double* const* io, int n) { sweep.Process(io, n); };
                Settle(process, [&] { sweep.Reset(); });
                ExpectBounded("amount " + std::to_string(amount) + ", slope " + std::to_string(slope) + At(rate),
                              process);
            }
}

TEST(Stability, BandLimitInEveryMode)
{
    for (double rate : kRates)
        for (uint32_t mode : {0u, 1u, 2u})
        {
            Wezmark::HqFilterUnit unit;
            unit.Prepare(rate, Wezmark::HqFilterUnit::kInitialFrames);
            unit.SetMode(mode);
            const Process process = [&](double* const*, double* const* io, int n) { unit.Process(io, n); };
            Settle(process, [&] { unit.Reset(); });
            ExpectBounded("mode " + std::to_string(mode) + At(rate), process);
        }
}

TEST(Stability, SubBandProcessorAcrossSlopesAndSplits)
{
    for (double rate : kRates)
        for (uint32_t slope = 0; slope < 4; ++slope)
            for (double split : {0.0, 1.0})
            {
                Wezmark::SubBandProcessor unit(nullptr);
                unit.Prepare(rate, Wezmark::SubBandProcessor::kInitialFrames);
                unit.splitter.lowSlope = slope;
                unit.splitter.highSlope = slope;
                // Split values 0 and 1 are the two extremes of the high split.
                unit.splitter.SetHighSplit(split);
                unit.equaliser.SetBassGain(1.0);
                // The only unit here that reads a separate input buffer and writes to the output.
                const Process process = [&](double* const* in, double* const* out, int n) { unit.Process(in, out, n); };
                Settle(process, [&] { unit.Reset(); });
                ExpectBounded("slope " + std::to_string(slope) + ", split " + std::to_string(split) + At(rate),
                              process);
            }
}

// No rate loop or Prepare: the limiter is tested at its construction rate.
TEST(Stability, LimiterInEveryModeWithMakeUp)
{
    for (uint32_t mode = 0; mode < 4; ++mode)
        for (double threshold : {0.003981071705534, OutputLimiter::kDefaultThreshold, 1.0})
        {
            OutputLimiter limiter;
            limiter.mode = mode;
            limiter.threshold = threshold;
            // Setting smoothedThreshold to the target means there is no threshold glide left to
            // settle.
            limiter.smoothedThreshold = threshold;
            limiter.makeUpOn = true;
            // Make-up gain is computed after the threshold is set, so it matches the curve at this
            // threshold.
            limiter.makeUpGain = limiter.MakeUpGainForTarget();
            ExpectBounded("mode " + std::to_string(mode) + ", threshold " + std::to_string(threshold),
                          [&](double* const*, double* const* io, int n) { limiter.Process(io, io, n); });
        }
}
