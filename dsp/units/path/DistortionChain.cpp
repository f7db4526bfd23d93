/*
 * Runs five stages in place on a stereo block: quantizer, reducer, gate, distortion, then shaper,
 * behind an on/off switch that crossfades between the processed and the unprocessed signal.
 * Prepare, Reset and EndGlides pass through to every stage. Switch comes before BeginBlock, then
 * Process runs once or more per block. The previews work on the chain's own curve copy and signal
 * buffer.
 */
#include "dsp/units/path/DistortionChain.h"

#include "dsp/units/curves/LcgRandom.h"

#include <cmath>
#include <cstring>

namespace
{

constexpr double kTwoPi = 6.283185307179586;
// With 133 points, i * step - 1 runs from -1 at i = 0 to 132/66 - 1 = 1 at i = 132.
constexpr double kCurvePreviewStep = 1.0 / 66.0;
constexpr int32_t kShortTableSpan = 4000;
constexpr int32_t kLongTableSpan = 40000;

// Negative steps in [-1, 0) for the stepped shaper waveforms.
template <size_t Size>
void FillSteps(std::array<double, Size>& table, LcgRandom& random, int32_t span)
{
    for (double& step : table)
        step = static_cast<double>(random.Next() % span - span) / span;
}

double PreviewSine(int32_t i)
{
    // One full period over the preview frames: i = 30 gives sin(pi / 2) = 1.
    return std::sin(kTwoPi * i / DistortionChain::kSignalPreviewFrames);
}

} // namespace

namespace
{
constexpr size_t kPreviewNameCapacity = 256;
}

DistortionChain::DistortionChain(const Wezmark::BuiltinCurves& builtins)
    : distortion(builtins),
      mPreviewCurve(Wezmark::Distortion::kCurvePoints)
{
    FillShaperTables();
    ResizeChannelPair(mPreviewSignal, kSignalPreviewFrames);
    // The preview copies the current curve's name; room made here keeps that copy from
    // allocating when a block refreshes the preview after a curve action.
    mPreviewCurve.name.reserve(kPreviewNameCapacity);
    // The chain starts switched on with no crossfade pending.
    mSwitch.TakeAtOnce(true);
}

void DistortionChain::FillShaperTables()
{
    // A generator of the chain's own, so every chain gets the same tables whatever other
    // instances are doing.
    LcgRandom random(kShaperTableSeed);
    // Both tables draw from one sequence, so the 16-step table must be filled first for the
    // 64-step table to get the same values.
    FillSteps(shaper.steps16, random, kShortTableSpan);
    FillSteps(shaper.steps64, random, kLongTableSpan);
}

void DistortionChain::Prepare(double rate, int32_t maxFrames, int32_t framesPerHostFrame)
{
    mSwitch.SetBlockSize(maxFrames);
    quantizer.Prepare(rate, maxFrames, framesPerHostFrame);
    reducer.Prepare(rate, maxFrames, framesPerHostFrame);
    gate.Prepare(rate, maxFrames, framesPerHostFrame);
    distortion.Prepare(rate, maxFrames, framesPerHostFrame);
    shaper.Prepare(rate, maxFrames, framesPerHostFrame);
}

void DistortionChain::Reset()
{
    quantizer.Reset();
    reducer.Reset();
    gate.Reset();
    distortion.Reset();
    shaper.Reset();
}

void DistortionChain::EndGlides()
{
    quantizer.EndGlides();
    reducer.EndGlides();
    gate.EndGlides();
    distortion.EndGlides();
    shaper.EndGlides();
}

void DistortionChain::BeginBlock()
{
    distortion.BeginBlock();
}

bool DistortionChain::Switch(bool on)
{
    // Nothing heard since the buffers were sized: nothing to crossfade from.
    if (!mSwitch.HeardYet())
        mSwitch.TakeAtOnce(on);
    // The chain keeps working while switched off for as long as Follow answers true.
    return mSwitch.Follow(on) || on;
}

void DistortionChain::TakeGlidesFrom(const DistortionChain& heard)
{
    gate.TakeGlidesFrom(heard.gate);
    distortion.TakeGlidesFrom(heard.distortion);
    shaper.TakeGlidesFrom(heard.shaper);
    mSwitch.TakeAtOnce(heard.mSwitch.Heard());
}

void DistortionChain::Process(double* const io[2], int32_t frames)
{
    // A block too long for the switch to copy ends any fade at once, at the state being heard.
    if (mSwitch.Fading() && !mSwitch.Fits(frames))
        mSwitch.TakeAtOnce(mSwitch.Heard());
    if (!mSwitch.Fading())
    {
        if (mSwitch.Heard())
            ProcessUnits(io, frames);
        return;
    }
    // The leaving copy is the signal as the chain was switched before.
    double* leaving[2];
    mSwitch.CopyForLeaving(io, frames, leaving);
    // Switched on, io is processed and the leaving copy keeps the dry input. Switched off, the
    // copy is processed and io stays dry. Blend then mixes the two at the distortion stage's glide
    // rate.
    ProcessUnits(mSwitch.Heard() ? io : leaving, frames);
    mSwitch.Blend(io, frames, distortion.smoothKeep, distortion.smoothTake, distortion.framesPerHostFrame);
}

void DistortionChain::ProcessUnits(double* const io[2], int32_t frames)
{
    quantizer.Process(io, frames);
    reducer.Process(io, frames);
    gate.Process(io, frames);
    distortion.Process(io, frames);
    shaper.Process(io, frames);
}

void DistortionChain::ComputeCurvePreview(CurvePreview curve, SignalPreview signal)
{
    // With no current curve, both previews stay as the caller passed them.
    const DistortionCurve* current = distortion.current;
    if (current == nullptr)
        return;
    mPreviewCurve.CopyFrom(*current);
    mPreviewCurve.BuildEffective();
    const double* table = mPreviewCurve.Effective();
    for (int32_t i = 0; i < kCurvePreviewPoints; ++i)
        curve[i] = mPreviewCurve.Lookup(i * kCurvePreviewStep - 1.0, table);

    for (int32_t i = 0; i < kSignalPreviewFrames; ++i)
    {
        mPreviewSignal.left[i] = PreviewSine(i);
        mPreviewSignal.right[i] = mPreviewSignal.left[i];
    }
    double* io[2] = {mPreviewSignal.left, mPreviewSignal.right};
    // The preview is no oversampled stage: its amount steps every frame.
    double smoothed = distortion.smoothedAmount;
    distortion.ProcessDetached(io, kSignalPreviewFrames, distortion.ShapingOf(&mPreviewCurve), table,
                               kSignalPreviewFrames, smoothed, 1);
    // Both channels carry the same sine, so the left one alone is returned.
    std::memcpy(signal.data(), mPreviewSignal.left, sizeof(double) * kSignalPreviewFrames);
}

void DistortionChain::ComputeShaperPreview(CurvePreview curve, SignalPreview signal) const
{
    const double amount = shaper.amount;
    for (int32_t i = 0; i < kCurvePreviewPoints; ++i)
        curve[i] = shaper.Shape(2.0 * (static_cast<double>(i) / kCurvePreviewPoints - 0.5), amount);
    for (int32_t i = 0; i < kSignalPreviewFrames; ++i)
        signal[i] = shaper.Shape(PreviewSine(i), amount);
}
