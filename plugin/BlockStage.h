#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

// The stages of the block routine that glide to targets, in the order they run. A target that
// changes inside a block splits the run of each stage that reads it, and only those, at the
// frame of the change.
enum class BlockStage : uint8_t
{
    kInput,
    kPreFilterChain,
    kFilterSection,
    kPostFilterChain,
    kDistoBandEq,
    kSubBand,
    kOutputSaturator,
    kOutputSweep,
    // Panning, the dry/wet mix and the output volume.
    kMix,
    kLimiter,
    // Not a stage: the count of those above, so a stage added before it is counted.
    kCount,
};

inline constexpr size_t kBlockStageCount = static_cast<size_t>(BlockStage::kCount);
// Each stage has a bit of a uint32_t, and kEveryStage shifts by the count.
static_assert(kBlockStageCount < std::numeric_limits<uint32_t>::digits, "the stage bits fit a uint32_t");

inline constexpr uint32_t StageBit(BlockStage stage)
{
    return uint32_t{1} << static_cast<uint32_t>(stage);
}

// A change made between two runs of the chain reaches the units of every stage at once.
inline constexpr uint32_t kEveryStage = (uint32_t{1} << kBlockStageCount) - 1;
