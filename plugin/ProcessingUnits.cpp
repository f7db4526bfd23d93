/*
 * Builds, prepares and resets the signal chain's units. RateStages groups the stages that run at
 * one rate, so ProcessingUnits can hold one group at the host rate and one oversampled group.
 * Every chain shares one set of built-in curves, and the sub-band path holds a pointer to chain3's
 * distortion. Prepare sizes each unit for its rate and block length, then ends with Reset. The
 * oversamplers are cleared through their own call, ResetOversamplers.
 */
#include "plugin/ProcessingUnits.h"

#include <cmath>

// Both chains use the same built-in curves, and the output saturator is fixed to soft saturation.
RateStages::RateStages(const Wezmark::BuiltinCurves& builtins)
    : chain1(builtins),
      chain2(builtins),
      outputSaturator(Wezmark::Saturator::kSoftSaturation)
{
}

void RateStages::Prepare(double rate, int32_t frames, int32_t framesPerHostFrame)
{
    input.Prepare(rate, frames, framesPerHostFrame);
    chain1.Prepare(rate, frames, framesPerHostFrame);
    chain2.Prepare(rate, frames, framesPerHostFrame);
    outputSaturator.Prepare(rate, frames, framesPerHostFrame);
    limiter.Prepare(rate, frames, framesPerHostFrame);
    // The limiter is the only stage in this group that is reset as part of preparing.
    limiter.Reset();
}

// Copies glide state stage by stage from a group of the same shape.
void RateStages::TakeGlidesFrom(const RateStages& heard)
{
    input.TakeGlidesFrom(heard.input);
    chain1.TakeGlidesFrom(heard.chain1);
    chain2.TakeGlidesFrom(heard.chain2);
    outputSaturator.TakeGlidesFrom(heard.outputSaturator);
    limiter.TakeGlidesFrom(heard.limiter);
}

void RateStages::Reset()
{
    input.Reset();
    chain1.Reset();
    chain2.Reset();
    outputSaturator.Reset();
    limiter.Reset();
}

void RateStages::EndGlides()
{
    // Only the input and the limiter finish their glides here; the chains and the saturator keep
    // theirs.
    input.EndGlides();
    limiter.EndGlides();
}

ProcessingUnits::ProcessingUnits()
    : builtinCurves(Wezmark::BuiltinCurves::Shared()),
      hostRate(*builtinCurves),
      oversampled(*builtinCurves),
      chain3(*builtinCurves),
      subBand(&chain3.distortion)
{
}

// The third argument is ignored; each unit below is given its own frames-per-host-frame.
void ProcessingUnits::Prepare(double rate, int32_t frames, int32_t)
{
    for (Oversampler* oversampler : Oversamplers())
        oversampler->Prepare(rate, frames);
    limiterCeiling.Prepare(rate, frames, kOversampling);
    hostRate.Prepare(rate, frames, 1);
    // The oversampled stages run on the pieces of a block that the oversamplers hand them, not
    // on the whole block; the sub-band path runs its chain at the host rate.
    oversampled.Prepare(rate, Oversampler::LongestPiece(frames), kOversampling);
    chain3.Prepare(rate, frames);

    filter.Prepare(rate, frames);
    distoEq.Prepare(rate, frames);
    outputSweep.Prepare(rate, frames);
    levelMeter.Prepare(rate, frames);
    outputFilter.Prepare(rate, frames);
    subBand.Prepare(rate, frames);
    Reset();
}

void ProcessingUnits::Reset()
{
    filter.Reset();
    // Callers can use this to clear the downstream units while the filter section keeps its state.
    ResetAllButFilterSection();
}

void ProcessingUnits::ResetAllButFilterSection()
{
    distoEq.Reset();
    outputSweep.Reset();
    outputFilter.Reset();
    subBand.Reset();
}

void ProcessingUnits::EndGlides()
{
    for (RateStages* stages : BothRates())
        stages->EndGlides();
    limiterCeiling.EndGlides();
    subBand.EndGlides();
}

void ProcessingUnits::ResetOversamplers()
{
    for (Oversampler* oversampler : Oversamplers())
        oversampler->Reset();
    limiterCeiling.Reset();
}

int32_t ProcessingUnits::OversampledLatency() const
{
    constexpr int kRoundTrips = 5;
    // Example: an input oversampler latency of 2.3 gives 5 × 2.3 = 11.5, which lround rounds to
    // 12.
    return static_cast<int32_t>(std::lround(kRoundTrips * inputOversampler.Latency()));
}

std::array<Oversampler*, 11> ProcessingUnits::Oversamplers()
{
    // The eleven oversamplers are: input, output, two chains, limiter, four dry and two bypass.
    // The Prepare and ResetOversamplers loops reach every one of them through this list.
    return {&inputOversampler,   &outputOversampler,     &chain1Oversampler,    &chain2Oversampler,
            &limiterOversampler, &dryOversamplers[0],    &dryOversamplers[1],   &dryOversamplers[2],
            &dryOversamplers[3], &bypassOversamplers[0], &bypassOversamplers[1]};
}
