#include "plugin/Zarvotone.h"

#include "framework/ScopedLock.h"
#include "plugin/ParamConversions.h"
#include "plugin/ParameterTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace ParamConversions;

void Zarvotone::ParamChanged(int index)
{
    ScopedLock lock(mLock);
    ApplyParamChange(index);
}

bool Zarvotone::ParamChangedAt(int index, int frame, double normalised)
{
    // Switches, modes and crossfaded settings act between two runs of the chain, as does every
    // change while a program change is under way or once the block's list is full.
    if (StagesReading(index) == 0 || mProgramFade.Pending() || mProgramFade.Applying() || !mChanges.HasRoom())
        return false;
    IParameter* param = GetParam(index);
    param->SetNormalized(normalised);
    // A host may send the same value at every frame of a flat stretch: mostly nothing changes,
    // and no stage needs to split its run for it.
    const double inForce = mCurrentValues.Get(index);
    if (!RepeatRestartsGlide(index) && param->Value() == mChanges.Last(index, inForce))
        return true;
    mChanges.Add(frame, index, param->Value(), inForce);
    UpdateParamDisplays(index);
    return true;
}

void Zarvotone::TakeChange(BlockStage stage, const ChangeList::Change& change)
{
    const uint32_t earlier = StageBit(stage) - 1;
    if ((change.stages & earlier) == 0)
        mCurrentValues.Store(change.index, change.value);
    if (const UnitSetter apply = GetParameterDefinition(change.index).apply)
        apply(mUnits, StageBit(stage), change.value);
}

void Zarvotone::TakeChangesBefore(int32_t frame)
{
    // Most blocks bring no change.
    if (mChanges.Empty())
        return;
    for (size_t k = 0; k < kBlockStageCount; ++k)
    {
        const auto stage = static_cast<BlockStage>(k);
        mChanges.Walk(stage, frame, [&](const ChangeList::Change& change) { TakeChange(stage, change); });
    }
}

void Zarvotone::EndChangeList()
{
    TakeChangesBefore(std::numeric_limits<int32_t>::max());
    mChanges.Clear();
}

void Zarvotone::ApplyParamChange(int index)
{
    // A loaded state waits for the quiet point of its fade, and so does every change made
    // meanwhile; the host hears of a new delay at once all the same.
    if (mProgramFade.ValuesWait())
    {
        if (index == kParamOversampling)
            ReportLatency();
        MarkDisplayDue(index);
        return;
    }
    if (index >= 0 && index < kWorkingParamCount)
    {
        IParameter* param = GetParam(index);
        // A value that is no number never reaches a unit; the parameter falls back to its default.
        if (!std::isfinite(param->Value()))
            param->SetPlain(param->Default());
        const double p = param->Value();
        mCurrentValues.Store(index, p);
        ApplyToUnits(index, p);
        if (index == kParamOversampling)
            ReportLatency();
    }
    UpdateParamDisplays(index);
}

// The row says how the value reaches its units: as a target they glide to or a setting they
// crossfade to, which the row's setter hands over alike.
void Zarvotone::ApplyToUnits(int index, double p)
{
    if (!IsWorkingParam(index))
        return;
    if (const UnitSetter apply = GetParameterDefinition(index).apply)
        apply(mUnits, kEveryStage, p);
    FollowBandLink(index, p);
}

// Linked, each band-split cutoff moves its partner parameter with it, and switching the link on
// moves both to the sub-band cutoff.
void Zarvotone::FollowBandLink(int index, double p)
{
    if (!mUnits.subBand.splitter.link)
        return;
    if (index == kParamSubBandCutoff)
        MirrorParam(kParamDistoBandCutoff, p);
    else if (index == kParamDistoBandCutoff)
        MirrorParam(kParamSubBandCutoff, p);
    else if (index == kParamBandLink)
        ApplyToUnits(kParamSubBandCutoff, mCurrentValues.Get(kParamSubBandCutoff));
}

// The linked cutoff moves with its partner: program value, controls, parameter and host,
// without a parameter change of its own.
void Zarvotone::MirrorParam(int index, double value)
{
    IParameter* param = GetParam(index);
    // A partner that holds the value already has no news for the host; a host that answers
    // with the same value therefore ends the exchange.
    const bool moved = param->FromNormalized(value) != param->Value();
    mCurrentValues.Store(index, value);
    param->SetNormalized(value);
    MarkDisplayDue(index);
    // A load tells the host of all its values at once when it is done.
    if (moved && !mLoadingValues)
        TellHostOfLinkedParam(index, value);
}

// Applying the values mirrors the sub-band cutoff into the disto-band cutoff, then that one back.
void Zarvotone::LinkBandCutoffs(std::array<double, kTotalParamCount>& values) const
{
    if (!IsAboveHalf(values[kParamBandLink]))
        return;
    values[kParamDistoBandCutoff] = GetParam(kParamDistoBandCutoff)->FromNormalized(values[kParamSubBandCutoff]);
    values[kParamSubBandCutoff] = GetParam(kParamSubBandCutoff)->FromNormalized(values[kParamDistoBandCutoff]);
}

int Zarvotone::LatencyAtMost() const
{
    return mUnits.OversampledLatency();
}

// Oversampled, the output comes later by the round trips' delay, which hosts make up for on
// other tracks once told. Told only on a change: a VST3 host restarts the component for it.
void Zarvotone::ReportLatency()
{
    const int latency = OversamplingSet() ? mUnits.OversampledLatency() : 0;
    if (latency != mLatency)
        SetLatency(latency);
}
