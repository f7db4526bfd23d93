/*
 * Keeps one block's glide changes in the order they arrive, and per-parameter state that Add fills
 * on each parameter's first change. The queries scan that list, and Clear resets only the
 * parameters that were scheduled.
 */
#include "plugin/GlideSchedule.h"

#include <algorithm>

GlideSchedule::GlideSchedule()
{
    // With both reserved up front, Add's push_backs never reallocate: HasRoom caps the changes,
    // and each parameter enters mScheduled at most once.
    mChanges.reserve(kCapacity);
    mScheduled.reserve(kWorkingParamCount);
}

void GlideSchedule::Add(int32_t frame, int index, double value, double before)
{
    // Changes past capacity, or with a bad index, are dropped silently.
    if (!HasRoom() || index < 0 || index >= kWorkingParamCount)
        return;
    const auto slot = static_cast<size_t>(index);
    // Only the first change of a block records `before` and the reading stages; later changes keep
    // the first `before`.
    if (!mIsScheduled[slot])
    {
        mIsScheduled[slot] = true;
        mScheduled.push_back(index);
        mStages |= StagesReading(index);
        mBefore[slot] = before;
    }
    // Points at the entry about to be pushed, which no stage has taken yet.
    mLastChange[slot] = mChanges.size();
    mLastTaken[slot] = false;
    mChanges.push_back({frame, index, value});
}

bool GlideSchedule::AnyBelow(int index, double level) const
{
    if (index < 0 || index >= kWorkingParamCount || !mIsScheduled[static_cast<size_t>(index)])
        return false;
    if (mBefore[static_cast<size_t>(index)] < level)
        return true;
    return std::any_of(mChanges.begin(), mChanges.end(),
                       [&](const Change& change) { return change.index == index && change.value < level; });
}

double GlideSchedule::Last(int index, double inForce) const
{
    if (index < 0 || index >= kWorkingParamCount || !mIsScheduled[static_cast<size_t>(index)])
        return inForce;
    return mChanges[mLastChange[static_cast<size_t>(index)]].value;
}

// Relies on changes being in frame order: changes at frames 10 (0.3) and 20 (0.5) give 0.3 for
// frame 20, because a change at the frame itself is not yet in force.
double GlideSchedule::ValueBefore(int index, int32_t frame) const
{
    double value = mBefore[static_cast<size_t>(index)];
    for (const Change& change : mChanges)
    {
        if (change.frame >= frame)
            break;
        if (change.index == index)
            value = change.value;
    }
    return value;
}

void GlideSchedule::Clear()
{
    // Only the flags are reset; the stale mBefore and mLastChange entries are read only for
    // scheduled parameters, and each first Add sets them anew.
    for (int index : mScheduled)
        mIsScheduled[static_cast<size_t>(index)] = false;
    mChanges.clear();
    mScheduled.clear();
    mStages = 0;
}
