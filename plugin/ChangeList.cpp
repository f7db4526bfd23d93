/*
 * Stores a block's parameter changes with per-parameter bookkeeping: Add records each change and,
 * on a parameter's first, its prior value and the stages reading it; AnyBelow and Last answer from
 * that, and Clear resets it for the next block.
 */
#include "plugin/ChangeList.h"

#include <algorithm>

ChangeList::ChangeList()
{
    mChanges.reserve(kCapacity);
    mListed.reserve(kWorkingParamCount);
}

void ChangeList::Add(int32_t frame, int index, double value, double before)
{
    // A full list or an out-of-range index drops the change silently.
    if (!HasRoom() || index < 0 || index >= kWorkingParamCount)
        return;
    const auto slot = static_cast<size_t>(index);
    const uint32_t stages = StagesReading(index);
    if (!mIsListed[slot])
    {
        mIsListed[slot] = true;
        mListed.push_back(index);
        // mStages gathers the stages of every listed parameter, letting Walk skip a stage that
        // none of them reads.
        mStages |= stages;
        mBefore[slot] = before;
    }
    mLastChange[slot] = mChanges.size();
    mChanges.push_back({frame, index, value, stages});
}

bool ChangeList::AnyBelow(int index, double level) const
{
    if (index < 0 || index >= kWorkingParamCount || !mIsListed[static_cast<size_t>(index)])
        return false;
    if (mBefore[static_cast<size_t>(index)] < level)
        return true;
    return std::any_of(mChanges.begin(), mChanges.end(),
                       [&](const Change& change) { return change.index == index && change.value < level; });
}

double ChangeList::Last(int index, double inForce) const
{
    if (index < 0 || index >= kWorkingParamCount || !mIsListed[static_cast<size_t>(index)])
        return inForce;
    return mChanges[mLastChange[static_cast<size_t>(index)]].value;
}

void ChangeList::Clear()
{
    // Only the listed flags are reset; stale mBefore and mLastChange entries stay but are ignored,
    // because mIsListed guards every read of them.
    for (int index : mListed)
        mIsListed[static_cast<size_t>(index)] = false;
    mChanges.clear();
    mListed.clear();
    mNext.fill(0);
    mStages = 0;
}
