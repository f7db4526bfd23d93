#pragma once

#include "plugin/BlockStage.h"
#include "plugin/ParameterTable.h"
#include "plugin/ParamIndex.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Glide targets that change inside one block, each at a frame of its own. Instead of the whole
// chain being cut where a target changes, each stage runs in parts that end where a target it
// reads changes. A target that several stages read is a plain setting of theirs: the stage that
// runs first leaves it at its last value, and a later one puts it back to where the block part
// it runs began (Rewind) before taking the same changes again.
//
// Room is made at construction; nothing here allocates afterwards.
class GlideSchedule
{
public:
    struct Change
    {
        int32_t frame;
        int32_t index;
        double value;
    };

    // Changes one block can hold.
    static constexpr size_t kCapacity = 1024;

    GlideSchedule();

    // Whether `stage` reads a parameter with changes in this block.
    bool Reaches(BlockStage stage) const { return (mStages & StageBit(stage)) != 0; }
    // Whether further points are to be refused, and taken between two runs of the chain
    // instead. Points handed out together are all accepted before the first of them is added,
    // so room stays for one change of every parameter.
    bool Full() const { return mChanges.size() + kWorkingParamCount > kCapacity; }
    bool HasRoom() const { return mChanges.size() < kCapacity; }
    // `value` of parameter `index` from `frame` of the block on; `before` is the value in force
    // until then. Frames come in order.
    void Add(int32_t frame, int index, double value, double before);

    // Puts back, through apply(index, value), the value in force at `frame` of every scheduled
    // parameter that `stage` reads and an earlier stage reads too.
    template <class Apply>
    void Rewind(BlockStage stage, int32_t frame, Apply apply)
    {
        const uint32_t earlier = StageBit(stage) - 1;
        for (int index : mScheduled)
        {
            const uint32_t readers = StagesReading(index);
            if ((readers & StageBit(stage)) == 0 || (readers & earlier) == 0)
                continue;
            apply(index, ValueBefore(index, frame));
            mLastTaken[static_cast<size_t>(index)] = false;
        }
    }

    // take(change) for each change at a frame in [begin, end) of a parameter that `stage` reads,
    // in frame order.
    template <class Take>
    void ForEachChange(BlockStage stage, int32_t begin, int32_t end, Take take)
    {
        for (size_t k = 0; k < mChanges.size() && mChanges[k].frame < end; ++k)
        {
            const Change& change = mChanges[k];
            if (change.frame < begin || (StagesReading(change.index) & StageBit(stage)) == 0)
                continue;
            take(change);
            const auto index = static_cast<size_t>(change.index);
            mLastTaken[index] = k == mLastChange[index];
        }
    }

    // apply(index, last value) for every parameter whose last change no stage has taken since
    // it was last put back (a block part that failed, a stage that never ran); then the
    // schedule is empty.
    template <class Apply>
    void Finish(Apply apply)
    {
        for (int index : mScheduled)
            if (!mLastTaken[static_cast<size_t>(index)])
                apply(index, mChanges[mLastChange[static_cast<size_t>(index)]].value);
        Clear();
    }

    // Whether parameter `index` stands below `level` at any time of the block.
    bool AnyBelow(int index, double level) const;
    // The value that parameter `index` ends the block on: its last change, or `inForce` where
    // it has none.
    double Last(int index, double inForce) const;

private:
    void Clear();
    double ValueBefore(int index, int32_t frame) const;

    std::vector<Change> mChanges;
    // The parameters with changes, in the order of their first, and the stages that read them.
    std::vector<int> mScheduled;
    uint32_t mStages = 0;
    std::array<double, kWorkingParamCount> mBefore{};
    std::array<size_t, kWorkingParamCount> mLastChange{};
    std::array<bool, kWorkingParamCount> mLastTaken{};
    std::array<bool, kWorkingParamCount> mIsScheduled{};
};
