/*
 * Shapes a stereo signal through one of a set of transfer curves, with the drive and the dry/wet
 * mix both following one smoothed amount. Process gives the wanted shaping (curve, mode and gain
 * scale) to a SettingCrossfade. When no fade runs it shapes in place; otherwise it shapes a copy
 * with the leaving shaping and the signal with the heard one, then blends them. ProcessDetached
 * builds the glide and picks a reading of the curve's table, plus a wide variant where AVX2 is
 * chosen; ShapeFrames then picks a mode-specific ShapeFramesIn. The editing methods keep curves on
 * shared built-in tables until a write, and one curve uses up the spare arrays until
 * ReserveStorage refills them.
 */
#include "dsp/units/path/Distortion.h"

#include "dsp/units/GlideTimes.h"
#include "dsp/units/TimeConstants.h"
#include "dsp/units/SinPiPolynomial.h"
#include "dsp/units/SmootherStep.h"
#include "dsp/units/curves/BuiltinCurves.h"
#include "dsp/units/curves/CurveActions.h"
#include "dsp/units/curves/CurvePoints.h"
#include "dsp/units/curves/CurveReading.h"
#include "dsp/units/curves/ShapeCatalogue.h"
#include "dsp/units/files/CurveArrayFile.h"
#include "dsp/units/files/CurveCsvFile.h"
#include "dsp/units/files/CurveText.h"
#include "dsp/units/files/CurveWavFile.h"
#include "dsp/units/path/DistortionWide.h"
#include "dsp/units/path/RoundedIndex.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace Wezmark
{

namespace
{

// SetPolarity maps the clamped value onto 0..2, so 0 gives 0 and 1 gives 2.
constexpr uint32_t kPolaritySteps = 2;

// Curves that drive hard on their own get less gain in the driving modes.
double CurveGainFactor(CurveId id)
{
    // GainScale multiplies this by 0.25 in quarter-drive mode, so id 3 there gives 0.777 × 0.25 =
    // 0.19425. Ids not listed keep a factor of 1.
    switch (id)
    {
    case 1:
    case 2:
    case 4:
        return 0.5;
    case 3:
    case 5:
    case 6:
    case 10:
        return 0.777;
    default:
        return 1.0;
    }
}

constexpr double kQuarterDriveFactor = 0.25;

// A pair that was never sized has nothing to clear.
void ClearChannelPair(ChannelPair& pair)
{
    if (pair.capacity <= 0)
        return;
    std::memset(pair.left, 0, sizeof(double) * static_cast<size_t>(pair.capacity));
    std::memset(pair.right, 0, sizeof(double) * static_cast<size_t>(pair.capacity));
}

template <size_t... Index>
std::array<DistortionCurve, sizeof...(Index)> MakeCurves(const SharedCurveTables& tables, std::index_sequence<Index...>)
{
    // The comma expression discards each index, so every element is a curve built on the same
    // tables.
    return {((void)Index, DistortionCurve(tables))...};
}

// Whether the n points of `state`, cleaned as SetPoints cleans them, are exactly `clean`.
bool CleansTo(const double* state, const double* clean, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
    {
        const double cleaned = ClampToUnit(FiniteOrZero(state[i]));
        // Compared bit for bit rather than with ==, so a stored -0.0 does not match a clean 0.0.
        if (std::memcmp(&cleaned, &clean[i], sizeof cleaned) != 0)
            return false;
    }
    return true;
}

// A curve without points reads 0 everywhere.
struct ZeroReading
{
    SamplePair AtPair(SamplePair) const { return SamplePair{}; }
};

// One pass over the block: each frame is cleaned, looked up, driven and mixed while its
// values are in registers, the mode decided once for the block. The wide passes, where the
// processor has them (`wide` not null), take the block whether its amount glides or not.
template <bool kDriving, bool kFolding, class Reading>
void ShapeFramesIn(double* const io[2], int32_t frames, double gain, double scale, const Reading& reading,
                   const AmountGlide& glide, const WideCurve* wide, double& smoothed)
{
    double* left = io[0];
    double* right = io[1];
    // A settled amount is stepped once, not per frame: the later steps change nothing.
    const bool settled = SmootherStep(smoothed, glide.keep, glide.take, glide.target) == smoothed;
    double s = smoothed;
    double g = 0.0;
    double h = 0.0;
    // step advances the amount and derives the drive g and the wet share h. When driving with s
    // 0.5, gain 22 and scale 1, g = (0.5 × 22 + 1) × 1 = 12 and h = 0.25. When blending, s 1 gives
    // g = 2 and h = 0.5.
    const auto step = [&] {
        s = GlideOutStep(s, glide.keep, glide.take, glide.target);
        g = kDriving ? (s * gain + 1.0) * scale : 2.0 * s;
        h = s * 0.5;
        // Glided out: from here on the block passes as it came.
        return s != 0.0;
    };
    const auto shape = [&](int32_t i) {
        // The sample pair is cleaned before the look-up, and the driven reading is clamped to [-1,
        // 1] before any fold.
        const SamplePair dry = FiniteOrZero(SamplePair{left[i], right[i]});
        SamplePair wet = g * reading.AtPair(dry);
        wet = wet < -1.0 ? SamplePair{-1.0, -1.0} : wet;
        wet = wet > 1.0 ? SamplePair{1.0, 1.0} : wet;
        if constexpr (kFolding)
        {
            // Reaches up to 2 in magnitude before the mix: 2 sin(wet pi / 2).
            SinPiNear(wet * 0.5, wet);
            wet = 2.0 * wet;
        }
        const SamplePair out = h * wet + (1.0 - h) * dry;
        left[i] = out[0];
        right[i] = out[1];
    };
    int32_t i = 0;
    // When settled, one step sets g and h for the whole block. If the amount sits at 0, no frame
    // is shaped and the block is only cleaned below.
    if (settled)
    {
        if (step())
        {
            // The wide pass shapes every frame, which leaves nothing for the portable loop after
            // it.
            if (wide != nullptr)
            {
                ShapeSettledWide(io, frames, *wide, g, h, kFolding);
                i = frames;
            }
            for (; i < frames; ++i)
                shape(i);
        }
    }
    else if (wide != nullptr)
    {
        // The same look-ups as a settled block's, so that a block sounds the same whether its
        // amount settles at its start or within it.
        i = ShapeGlidingWide(io, frames, *wide, glide, AmountDrive{kDriving, gain, scale}, kFolding, s);
    }
    else
    {
        for (; i < frames; ++i)
        {
            // Without wide loops, the gliding amount steps only on frames where StepsAt holds, so
            // the glide keeps its time when oversampled. Reaching 0 stops shaping at that frame.
            if (StepsAt(i, glide.framesPerHostFrame) && !step())
                break;
            shape(i);
        }
    }
    // Frames left unshaped, after a glide out or at a zero amount, still have non-finite samples
    // replaced.
    for (; i < frames; ++i)
    {
        left[i] = FiniteOrZero(left[i]);
        right[i] = FiniteOrZero(right[i]);
    }
    // The caller's smoothing state carries on from the last step into the next block.
    smoothed = s;
}

template <class Reading>
void ShapeFrames(double* const io[2], int32_t frames, const Distortion::Shaping& shaping, double drive,
                 const Reading& reading, const AmountGlide& glide, const WideCurve* wide, double& smoothed)
{
    // Any mode other than kDrive and kDriveAndFold, kBlend among them, uses the blend formula
    // without a fold.
    switch (shaping.mode)
    {
    case Distortion::kDrive:
        ShapeFramesIn<true, false>(io, frames, drive, shaping.scale, reading, glide, wide, smoothed);
        break;
    case Distortion::kDriveAndFold:
        ShapeFramesIn<true, true>(io, frames, drive, shaping.scale, reading, glide, wide, smoothed);
        break;
    default:
        ShapeFramesIn<false, false>(io, frames, drive, shaping.scale, reading, glide, wide, smoothed);
        break;
    }
}

} // namespace

// Until Init, every curve reads the tables of id 0, curveById stays null and the smoothing uses
// the unprepared pace. The constructor's own Prepare sizes the work pair for kInitialFrames at the
// tuned rate.
Distortion::Distortion(const BuiltinCurves& builtinCurves)
    : builtins(builtinCurves),
      curves(MakeCurves(builtins.ForId(0), std::make_index_sequence<kCurveIdCount>())),
      current(&curves[0]),
      compressorCurve(builtins.Compressor()),
      storedCurve(builtins.ForId(0)),
      smoothKeep(TimeConstants::kUnpreparedKeep),
      smoothTake(1.0 - TimeConstants::kUnpreparedKeep),
      tunedKeep(TimeConstants::kUnpreparedKeep),
      sampleRate(GlideTimes::kTunedRate)
{
    Prepare(sampleRate, kInitialFrames);
}

void Distortion::Prepare(double rate, int32_t maxFrames, int32_t framesPerHostFrame)
{
    // The rate is stored first, because ApplyPace paces tunedKeep for it.
    sampleRate = rate;
    ApplyPace();
    mWide = AvailableSimdLevel() == SimdLevel::kAvx2Fma;
    // Its capacity is the longest block that Process lets ProcessDetached shape.
    ResizeChannelPair(work, maxFrames);
    ClearChannelPair(work);
    shapingCrossfade.SetBlockSize(maxFrames);
    this->framesPerHostFrame = framesPerHostFrame;
}

void Distortion::ApplyPace()
{
    smoothKeep = GlideTimes::Keep(tunedKeep, sampleRate);
    smoothTake = 1.0 - smoothKeep;
}

void Distortion::EndGlides()
{
    // The amount jumps onto its target, which is 0 while bypassed, and any shaping crossfade ends
    // on the current curve's shaping. With no current curve, only the amount jumps.
    smoothedAmount = TargetAmount();
    if (current != nullptr)
        shapingCrossfade.TakeAtOnce(ShapingOf(current));
}

void Distortion::Init()
{
    LoadBuiltinCurves();
    current = &curves[0];
    // Switches from the unprepared pace to the normal one and re-derives the coefficients at the
    // current rate.
    tunedKeep = TimeConstants::kDistortionKeep;
    ApplyPace();
    // curveById is filled only here, so before Init SelectCurve falls back to curve 0 and the
    // interpolation and polarity setters change nothing.
    for (CurveId id = 0; id < kCurveIdCount; ++id)
    {
        curveById[id] = &curves[id];
        curves[id].name = GetDistortionShapeName(id);
    }
}

void Distortion::LoadBuiltinCurves()
{
    // Edits are dropped with the arrays that held them.
    for (CurveId id = 0; id < kCurveIdCount; ++id)
        (void)curves[id].Share(builtins.ForId(id));
}

const double* Distortion::GetBuiltinCurveData(CurveId id) const
{
    // The id is mapped to its library slot, and an empty slot answers null rather than a pointer
    // into an empty vector.
    const std::vector<double>& points = builtins.Library().slots[BuiltinCurves::LibrarySlotOf(id)].points;
    return points.empty() ? nullptr : points.data();
}

CurveId Distortion::CurveIdOf(double v)
{
    // v is clamped to [0, 1] and scaled onto 0..kLastCurveId, so 0 selects id 0 and 1 selects
    // kLastCurveId. An id the array cannot hold falls back to 0.
    const CurveId id = RoundedIndex(std::clamp(v, 0.0, 1.0) * kLastCurveId);
    return id < kCurveIdCount ? id : 0;
}

void Distortion::SelectCurve(double v)
{
    currentId = CurveIdOf(v);
    DistortionCurve* selected = curveById[currentId];
    // A null slot, as before Init, selects curve 0 while currentId keeps the chosen id for
    // GainScale.
    current = selected != nullptr ? selected : &curves[0];
}

uint32_t Distortion::InterpolationOf(double v)
{
    // Not clamped: 0 gives 0, 0.5 gives 2 and 1 gives 4.
    return RoundedIndex(kInterpolationSteps * v);
}

// Both modes are read before they are written: dense automation gives the same mode again at
// every piece, and reading every curve costs less than writing to each of them.
void Distortion::SetInterpolation(double v)
{
    const uint32_t interpolation = InterpolationOf(v);
    for (DistortionCurve* curve : curveById)
        if (curve != nullptr && curve->interpolation != interpolation)
            curve->interpolation = interpolation;
}

void Distortion::SetPolarity(double v)
{
    const uint32_t polarity = RoundedIndex(kPolaritySteps * std::clamp(v, 0.0, 1.0));
    for (DistortionCurve* curve : curveById)
        if (curve != nullptr && curve->polarity != polarity)
            curve->polarity = polarity;
}

double Distortion::GainScale() const
{
    // The curve's factor is used in full in any filter mode other than quarter drive.
    return CurveGainFactor(currentId) * (filterMode == kQuarterDrive ? kQuarterDriveFactor : 1.0);
}

double Distortion::TargetAmount() const
{
    return bypassed ? 0.0 : amount;
}

void Distortion::BeginBlock()
{
    // A glided-out unit reads no table this block, so none is prepared. During a fade the leaving
    // curve's table is prepared too, since Process reads it.
    if ((TargetAmount() == 0.0 && smoothedAmount == 0.0) || current == nullptr)
        return;
    current->PrepareTable();
    if (shapingCrossfade.Fading() && shapingCrossfade.Leaving().curve != current)
        shapingCrossfade.Leaving().curve->PrepareTable();
}

Distortion::Shaping Distortion::ShapingOf(DistortionCurve* curve) const
{
    return Shaping{curve, mode, GainScale()};
}

void Distortion::Process(double* const io[2], int32_t frames)
{
    if (current == nullptr)
        return;
    const Shaping wanted = ShapingOf(current);
    // Glided out, nothing processed since the buffers were sized, or too long a block to copy:
    // nothing to crossfade from.
    if (!shapingCrossfade.HeardYet() || (TargetAmount() == 0.0 && smoothedAmount == 0.0) ||
        !shapingCrossfade.Fits(frames))
        shapingCrossfade.TakeAtOnce(wanted);
    // Read before Follow, which may start a fade; a fade that starts in this call had no leaving
    // table prepared by BeginBlock.
    const bool fadeStarts = !shapingCrossfade.Fading();
    if (!shapingCrossfade.Follow(wanted))
    {
        // With no fade, the current shaping works in place on the live smoothed amount.
        ProcessDetached(io, frames, wanted, current->ReadTable(), work.capacity, smoothedAmount, framesPerHostFrame);
        return;
    }
    const Shaping& leavingShaping = shapingCrossfade.Leaving();
    if (fadeStarts)
        leavingShaping.curve->PrepareTable();
    double* leaving[2];
    // The leaving shaping works on a copy of the block and the heard one on io itself, and Blend
    // then mixes the two into io.
    shapingCrossfade.CopyForLeaving(io, frames, leaving);
    // Both shapings follow the same amount.
    double leavingSmoothed = smoothedAmount;
    // leavingSmoothed is discarded after the call, so the live amount is stepped only through the
    // heard shaping.
    ProcessDetached(leaving, frames, leavingShaping, leavingShaping.curve->ReadTable(), work.capacity, leavingSmoothed,
                    framesPerHostFrame);
    const Shaping& heardShaping = shapingCrossfade.Heard();
    ProcessDetached(io, frames, heardShaping, heardShaping.curve->ReadTable(), work.capacity, smoothedAmount,
                    framesPerHostFrame);
    shapingCrossfade.Blend(io, frames, smoothKeep, smoothTake, framesPerHostFrame);
}

void Distortion::ProcessDetached(double* const io[2], int32_t frames, const Shaping& shaping, const double* table,
                                 int32_t longest, double& smoothed, int32_t framesPerHostFrame) const
{
    // Switched off or at an amount of exactly 0, the unit glides out and then stops.
    const double target = TargetAmount();
    // Process passes the work pair's capacity as longest, so longer blocks are left unchanged.
    if ((target == 0.0 && smoothed == 0.0) || frames < 1 || frames > longest)
        return;
    const AmountGlide glide{smoothKeep, smoothTake, target, framesPerHostFrame};
    const DistortionCurve& curve = *shaping.curve;
    if (table == nullptr || curve.count == 0)
    {
        // With no table or no points, each frame's wet part is 0, leaving the dry sample weighted
        // by 1 − h.
        ShapeFrames(io, frames, shaping, drive, ZeroReading{}, glide, nullptr, smoothed);
        return;
    }
    // If AVX2 is chosen but WideCurveOf gives no wide form of this curve, the portable loops run.
    const std::optional<WideCurve> wide = mWide ? WideCurveOf(curve, table) : std::nullopt;
    const WideCurve* wideOrNone = wide ? &*wide : nullptr;
    // WithReading hands a reading suited to the curve to the generic lambda, so ShapeFrames is
    // instantiated once per reading type.
    curve.WithReading(table, [&](const auto& reading) {
        ShapeFrames(io, frames, shaping, drive, reading, glide, wideOrNone, smoothed);
    });
}

void Distortion::ReserveStorage()
{
    // Each allocation happens only when it is missing, so calling this again does nothing once
    // both exist.
    if (!mSpare.Holds())
        mSpare = CurveArrays::Sized(kCurvePoints);
    if (storedCurve.Shares())
        storedCurve.Own(CurveArrays::Sized(kCurvePoints));
}

bool Distortion::CanEditCurrent() const
{
    return current != nullptr && (!current->Shares() || mSpare.Holds());
}

bool Distortion::CanEditCurrentAndStored() const
{
    const int spares = mSpare.Holds() ? 1 : 0;
    // Each sharing curve needs one spare and at most one exists. If both curves share, 2 are
    // needed against at most 1, so this answers false even when a spare is held.
    return current != nullptr && (current->Shares() ? 1 : 0) + (storedCurve.Shares() ? 1 : 0) <= spares;
}

DistortionCurve* Distortion::GivePointsOfItsOwn(DistortionCurve& curve)
{
    if (curve.Shares())
    {
        if (!mSpare.Holds())
            return nullptr;
        // The spare moves into the curve and mSpare is left empty, so no other curve can take
        // points this way until ReserveStorage runs again.
        curve.Own(std::exchange(mSpare, CurveArrays{}));
    }
    return &curve;
}

DistortionCurve* Distortion::EditableCurrent()
{
    return current != nullptr ? GivePointsOfItsOwn(*current) : nullptr;
}

DistortionCurve* Distortion::EditableStored()
{
    return GivePointsOfItsOwn(storedCurve);
}

bool Distortion::CanHoldLoadedCurve(const double* points, CurveId loadedId) const
{
    return !storedCurve.Shares() || mSpare.Holds() || builtins.AreBuiltIn(points, loadedId);
}

bool Distortion::HoldLoadedCurve(const double* points, CurveId loadedId)
{
    // Past CanHoldLoadedCurve, the stored curve either owns points, shares and gets built-in
    // points, or has a spare to take. So EditableStored below is not null.
    if (storedCurve.count != kCurvePoints || !CanHoldLoadedCurve(points, loadedId))
        return false;
    if (storedCurve.Shares() && builtins.AreBuiltIn(points, loadedId))
    {
        (void)storedCurve.Share(builtins.ForId(loadedId));
        return true;
    }
    double* const stored = EditableStored()->EditablePoints();
    std::copy(points, points + kCurvePoints, stored);
    return true;
}

void Distortion::ApplyCurveAction(uint32_t action)
{
    // Values at or above kNoCurveAction are not actions and change nothing.
    if (action >= kNoCurveAction)
        return;
    DistortionCurve* curve = EditableCurrent();
    if (curve == nullptr)
        return;
    CurveActionSources sources;
    sources.compressor = &compressorCurve;
    sources.builtinPoints = GetBuiltinCurveData(currentId);
    // Where the id's library slot has no points, the action sees a count of 0.
    sources.builtinCount = sources.builtinPoints != nullptr ? kCurvePoints : 0;
    RunCurveAction(*curve, action, sources);
}

void Distortion::RestoreCurve()
{
    // Both curves must hold the full kCurvePoints; otherwise nothing changes.
    if (current == nullptr || current->count != kCurvePoints || storedCurve.count != kCurvePoints)
        return;
    const double* stored = storedCurve.Points();
    // A current curve with points of its own is overwritten in place and needs no spare.
    if (!current->Shares())
    {
        current->SetPoints(stored, kCurvePoints);
        return;
    }
    // A stored curve that reads shared tables is restored by sharing the same tables.
    if (const SharedCurveTables* tables = storedCurve.SharedTables())
    {
        (void)current->Share(*tables);
        return;
    }
    // Points of its own only where they differ from the tables it reads.
    if (CleansTo(stored, current->Points(), kCurvePoints))
        return;
    if (!mSpare.Holds())
    {
        // The stored points become the current curve's; the stored curve holds the identity
        // ramp until the next state.
        current->Adopt(storedCurve.Share(builtins.ForId(0)));
        // Setting the adopted points onto themselves cleans them as SetPoints cleans.
        current->SetPoints(current->Points(), kCurvePoints);
        return;
    }
    // With a spare, the current curve takes it and then gets the stored points.
    current->Own(std::exchange(mSpare, CurveArrays{}));
    current->SetPoints(stored, kCurvePoints);
}

void Distortion::CopyCurveFrom(const Distortion& other)
{
    if (current == nullptr || other.current == nullptr || current == other.current)
        return;
    // When both read shared tables, the copy needs no spare. Otherwise it goes through
    // EditableCurrent and is skipped where no spare is available.
    if (current->Shares() && other.current->Shares())
    {
        current->CopyFrom(*other.current);
        return;
    }
    if (DistortionCurve* curve = EditableCurrent())
        curve->CopyFrom(*other.current);
}

std::string& Distortion::CurveToText(std::string& text) const
{
    // No current curve gives empty text.
    if (current == nullptr)
    {
        text.clear();
        return text;
    }
    return CurveText::Write(*current, text);
}

bool Distortion::CurveFromText(std::string_view text)
{
    // Fails without touching anything where the current curve cannot get points of its own.
    DistortionCurve* curve = EditableCurrent();
    return curve != nullptr && CurveText::Read(*curve, text);
}

bool Distortion::ImportCsv(const std::string& path)
{
    return CurveCsvFile::Import(EditableCurrent(), path);
}

bool Distortion::ImportWav(const std::string& path)
{
    return CurveWavFile::Import(EditableCurrent(), path);
}

bool Distortion::ExportWav(const std::string& path) const
{
    return CurveWavFile::Export(current, path);
}

bool Distortion::ExportCArray(const std::string& path) const
{
    return CurveArrayFile::Export(current, path);
}

} // namespace Wezmark
