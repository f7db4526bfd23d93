/*
 * Holds one transfer curve that either owns its arrays (points, alternative, effective, scratch)
 * or reads tables shared with other curves through a stored pointer. While shared, every edit
 * (SetIdentity, SetPoints, Normalize, LowPass, Filter, BuildEffective) returns without effect.
 * Share hands the owned arrays back to the caller, and Own copies the shared tables into supplied
 * arrays and switches back to owning them. The polarity decides which table ReadTable gives: the
 * points alone, or a table whose one half comes from the alternative points. Lookup and
 * LookupBlock read any given table through WithReading.
 */
#include "dsp/units/curves/DistortionCurve.h"

#include "dsp/units/curves/CurvePoints.h"
#include "dsp/units/curves/CurveReading.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// One-pole smoothing across neighbouring points: each step keeps this share of the running state
// and takes the rest from the point.
constexpr double kFilterKeep = 0.88777;
constexpr double kFilterTake = 1.0 - kFilterKeep;
// In Normalize, a peak magnitude at or below this leaves the points unscaled.
constexpr double kNormalizeFloor = 2.220446049250313e-16;
}

// An owning curve starts as the identity ramp; with 5 points that is -1, -0.5, 0, 0.5, 1.
DistortionCurve::DistortionCurve(uint16_t pointCount)
    : count(pointCount),
      lastIndex(static_cast<double>(pointCount) - 1.0)
{
    Allocate();
    SetIdentity();
}

// Stores the address of the shared tables and allocates nothing, so those tables must outlive the
// curve, or at least last until its next Share or Own.
DistortionCurve::DistortionCurve(const SharedCurveTables& shared)
    : count(shared.count),
      lastIndex(static_cast<double>(shared.count) - 1.0),
      mShared(&shared)
{
}

void DistortionCurve::Allocate()
{
    mOwn = CurveArrays::Sized(count);
}

const double* DistortionCurve::Points() const
{
    return mShared ? mShared->points.data() : mOwn.points.data;
}

const double* DistortionCurve::Alternative() const
{
    return mShared ? mShared->identity : mOwn.alternative.data;
}

const double* DistortionCurve::Effective() const
{
    return mShared ? ReadTable() : mOwn.effective.data;
}

CurveArrays* DistortionCurve::OwnArrays()
{
    return mShared ? nullptr : &mOwn;
}

double* DistortionCurve::EditablePoints()
{
    return mShared ? nullptr : mOwn.points.data;
}

// Returns the arrays this curve owned, so a caller can keep them and hand them back to Own later;
// afterwards the curve holds empty arrays.
CurveArrays DistortionCurve::Share(const SharedCurveTables& shared)
{
    mShared = &shared;
    count = shared.count;
    lastIndex = static_cast<double>(count) - 1.0;
    return std::exchange(mOwn, CurveArrays{});
}

// The supplied arrays must hold count values each. The read table is fetched before Adopt clears
// the shared pointer, so effective receives the shared table that matches the polarity.
void DistortionCurve::Own(CurveArrays&& arrays)
{
    if (!mShared)
        return;
    const double* table = ReadTable();
    std::copy(mShared->points.begin(), mShared->points.end(), arrays.points.data);
    std::copy(mShared->identity, mShared->identity + count, arrays.alternative.data);
    std::copy(table, table + count, arrays.effective.data);
    Adopt(std::move(arrays));
}

void DistortionCurve::Adopt(CurveArrays&& arrays)
{
    mOwn = std::move(arrays);
    mShared = nullptr;
}

void DistortionCurve::SetIdentity()
{
    if (mShared)
        return;
    // A single point has no spacing; it sits at the left end.
    const double step = count > 1 ? 2.0 / (count - 1) : 0.0;
    for (int32_t i = 0; i < count; ++i)
    {
        const double value = i * step - 1.0;
        mOwn.points.data[i] = value;
        mOwn.alternative.data[i] = value;
        mOwn.effective.data[i] = value;
    }
}

// Takes exactly count values or none: a null pointer, a different length or a shared curve leaves
// the points unchanged.
void DistortionCurve::SetPoints(const double* values, int32_t n)
{
    if (values == nullptr || n != count || mShared)
        return;
    double* points = mOwn.points.data;
    for (int32_t i = 0; i < count; ++i)
        points[i] = FiniteOrZero(values[i]);
    ClampCurvePoints(points, count);
}

void DistortionCurve::SetPoints(const std::vector<double>& values)
{
    if (values.size() != count)
        return;
    SetPoints(values.data(), count);
}

double DistortionCurve::Lookup(double x, const double* table) const
{
    // Returns 0 for a null table or an empty curve instead of reading.
    if (table == nullptr || count == 0)
        return 0.0;
    double y = 0.0;
    WithReading(table, [&](const auto& reading) { y = reading.At(x); });
    return y;
}

void DistortionCurve::LookupBlock(const double* in, double* out, int32_t n, const double* table) const
{
    if (table == nullptr || count == 0)
    {
        // An n below zero fills nothing.
        std::fill(out, out + std::max(n, 0), 0.0);
        return;
    }
    WithReading(table, [&](const auto& reading) { reading.Each(in, out, n); });
}

void DistortionCurve::Normalize()
{
    double* points = EditablePoints();
    if (points == nullptr)
        return;
    // Scales so that the largest magnitude becomes 1; for example, a peak of 0.5 doubles every
    // point.
    const double largest = PeakMagnitude(points, count);
    if (largest <= kNormalizeFloor)
        return;
    const double scale = 1.0 / largest;
    for (int32_t i = 0; i < count; ++i)
        points[i] = ClampToUnit(points[i] * scale);
}

void DistortionCurve::LowPass()
{
    double* points = EditablePoints();
    if (points == nullptr || count == 0)
        return;
    // The state starts on the first point, so the forward pass leaves that point unchanged and
    // only the later points lag.
    double state = points[0];
    for (int32_t i = 0; i < count; ++i)
    {
        state = points[i] * kFilterTake + state * kFilterKeep;
        points[i] = ClampToUnit(state);
    }
    // A second pass runs backward from the end over the forward result, so the lag of the first
    // pass is met by an equal lag the other way.
    state = points[count - 1];
    for (int32_t i = count - 1; i >= 0; --i)
    {
        state = state * kFilterKeep + points[i] * kFilterTake;
        points[i] = ClampToUnit(state);
    }
}

void DistortionCurve::Filter(bool emphasise)
{
    double* points = EditablePoints();
    if (points == nullptr)
        return;
    // Scratch keeps the unsmoothed points, because LowPass overwrites them in place.
    double* aside = mOwn.scratch.data;
    std::copy(points, points + count, aside);
    LowPass();
    for (int32_t i = 0; i < count; ++i)
    {
        const double difference = aside[i] - points[i];
        // difference is the original minus its smoothed form; emphasise adds it to the original,
        // and otherwise the difference alone stays.
        points[i] = emphasise ? aside[i] + difference : difference;
    }
}

void DistortionCurve::BuildEffective()
{
    if (mShared)
        return;
    const double* points = mOwn.points.data;
    const double* alternative = mOwn.alternative.data;
    double* effective = mOwn.effective.data;
    std::copy(points, points + count, effective);
    // Index 0 stands for input -1, so the first half of the table covers inputs below zero. With 5
    // points half is 2: below zero takes indices 0 and 1 from the alternative, above zero takes
    // indices 2 and 3, and index 4 keeps its point.
    const int32_t half = count / 2;
    if (polarity == kLinearBelowZero)
        std::copy(alternative, alternative + half, effective);
    else if (polarity == kLinearAboveZero)
        std::copy(alternative + half, alternative + 2 * half, effective + half);
}

namespace
{
bool TakesAlternativeHalf(uint32_t polarity)
{
    return polarity == DistortionCurve::kLinearBelowZero || polarity == DistortionCurve::kLinearAboveZero;
}
}

// Only these polarities read the effective table, so it is rebuilt only for them. For an owning
// curve, this must run after the points or polarity change and before the table is read.
void DistortionCurve::PrepareTable()
{
    if (TakesAlternativeHalf(polarity))
        BuildEffective();
}

const double* DistortionCurve::ReadTable() const
{
    // Shared tables already hold both half-swapped versions, so a shared curve needs no
    // PrepareTable.
    if (mShared)
    {
        if (polarity == kLinearBelowZero)
            return mShared->linearBelowZero.data();
        if (polarity == kLinearAboveZero)
            return mShared->linearAboveZero.data();
        return mShared->points.data();
    }
    return TakesAlternativeHalf(polarity) ? mOwn.effective.data : mOwn.points.data;
}

void DistortionCurve::CopyFrom(const DistortionCurve& other)
{
    // Copying onto itself is skipped, and so is a shared curve taking an owning curve's arrays.
    if (&other == this || (mShared && !other.mShared))
        return;
    interpolation = other.interpolation;
    polarity = other.polarity;
    name = other.name;
    if (mShared)
    {
        // Both read shared tables, which hold nothing to copy.
        (void)Share(*other.mShared);
        return;
    }
    if (other.count != count)
    {
        count = other.count;
        lastIndex = other.lastIndex;
        Allocate();
    }
    // An owning curve copies from a shared one the same way; in that case Effective gives the
    // shared table for the other curve's polarity.
    for (auto [from, to] :
         {std::pair{other.Points(), mOwn.points.data}, std::pair{other.Alternative(), mOwn.alternative.data},
          std::pair{other.Effective(), mOwn.effective.data}})
        std::copy(from, from + count, to);
}
