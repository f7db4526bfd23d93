#pragma once

#include "plugin/BlockStage.h"
#include "plugin/ParameterTable.h"
#include "plugin/ParamIndex.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The value changes of one block, in frame order: (frame, parameter, value). Each stage walks
// the list once, from where it last stopped, and takes only the changes of the parameters it
// reads (the stages of the parameter's row), so a change reaches a stage's units exactly once.
//
// Room is made at construction; nothing here allocates afterwards.
class ChangeList
{
public:
    struct Change
    {
        int32_t frame;
        int32_t index;
        double value;
        // The stages that read the parameter, from its row.
        uint32_t stages;
    };

    // Changes one block can hold.
    static constexpr size_t kCapacity = 1024;

    ChangeList();

    bool HasRoom() const { return mChanges.size() < kCapacity; }
    bool Empty() const { return mChanges.empty(); }
    // `value` of parameter `index` from `frame` of the block on; `before` is the value in force
    // until then. Frames come in order.
    void Add(int32_t frame, int index, double value, double before);

    // take(change) for each change before `end` of a parameter that `stage` reads and that the
    // stage has not taken yet, in frame order.
    template <class Take>
    void Walk(BlockStage stage, int32_t end, Take take)
    {
        const uint32_t bit = StageBit(stage);
        size_t& next = mNext[static_cast<size_t>(stage)];
        if ((mStages & bit) == 0)
            return;
        for (; next < mChanges.size() && mChanges[next].frame < end; ++next)
            if ((mChanges[next].stages & bit) != 0)
                take(mChanges[next]);
    }

    // Whether parameter `index` stands below `level` at any time of the block.
    bool AnyBelow(int index, double level) const;
    // The value that parameter `index` ends the block on: its last change, or `inForce` where
    // it has none.
    double Last(int index, double inForce) const;

    // For the next block; every stage has walked the whole list.
    void Clear();

private:
    std::vector<Change> mChanges;
    // Each stage's place in the list: the first change it has not passed.
    std::array<size_t, kBlockStageCount> mNext{};
    // The parameters with changes, in the order of their first, and the stages that read them.
    std::vector<int> mListed;
    uint32_t mStages = 0;
    std::array<double, kWorkingParamCount> mBefore{};
    std::array<size_t, kWorkingParamCount> mLastChange{};
    std::array<bool, kWorkingParamCount> mIsListed{};
};
