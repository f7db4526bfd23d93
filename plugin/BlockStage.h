#pragma once

#include "plugin/ParamIndex.h"

#include <cstdint>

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
};

inline constexpr uint32_t StageBit(BlockStage stage)
{
    return uint32_t{1} << static_cast<uint32_t>(stage);
}

// The stages that read parameter `index`'s glide target, one bit (StageBit) each; 0 for a
// parameter whose change is taken only between two runs of the whole chain: a crossfaded one,
// and the linked band-split cutoffs, which move their partner with them.
inline constexpr uint32_t StagesReading(int index)
{
    // The chains' shared settings reach the sub-band path's chain too, but that path runs only
    // the chain's distortion, whose amount is a parameter of its own.
    constexpr uint32_t kBothChains = StageBit(BlockStage::kPreFilterChain) | StageBit(BlockStage::kPostFilterChain);
    switch (index)
    {
    case kParamInputVolume:
    case kParamInputDcOffset:
    case kParamInputSaturation:
        return StageBit(BlockStage::kInput);
    case kParamSampleRateReduction:
    case kParamGateLevel:
    case kParamDistortionAmount:
    case kParamShaperAmount:
    case kParamShaperWidth:
        return kBothChains;
    case kParamFilterDrive:
    case kParamFilterBalance:
    case kParamFilterCutoff:
    case kParamFilterResonance:
        return StageBit(BlockStage::kFilterSection);
    case kParamDistoEqBass:
    case kParamDistoEqLowMid:
    case kParamDistoEqHighMid:
    case kParamDistoEqHigh:
        return StageBit(BlockStage::kDistoBandEq);
    case kParamSubBandGain:
    case kParamSubBandSaturation:
    case kParamSubBandDistortion:
    case kParamSubBandEqBass:
    case kParamSubBandEqMid:
    case kParamSubBandEqHighMid:
    case kParamSubBandEqHigh:
    case kParamDistoBandGain:
        return StageBit(BlockStage::kSubBand);
    case kParamOutputSaturation:
        return StageBit(BlockStage::kOutputSaturator);
    case kParamOutputSweep:
        return StageBit(BlockStage::kOutputSweep);
    case kParamPan:
    case kParamDryWet:
    case kParamVolume:
        return StageBit(BlockStage::kMix);
    case kParamLimiterLevel:
        return StageBit(BlockStage::kLimiter);
    default:
        return 0;
    }
}

// Whether a change to the value parameter `index` already holds still acts: the filters and
// equalisers glide through their designs, and every new target, the same one included, starts
// such a glide over from where it stands. For the other glides a repeated value is no change.
inline constexpr bool RepeatRestartsGlide(int index)
{
    switch (index)
    {
    case kParamFilterCutoff:
    case kParamFilterResonance:
    case kParamDistoEqBass:
    case kParamDistoEqLowMid:
    case kParamDistoEqHighMid:
    case kParamDistoEqHigh:
    case kParamSubBandEqBass:
    case kParamSubBandEqMid:
    case kParamSubBandEqHighMid:
    case kParamSubBandEqHigh:
        return true;
    default:
        return false;
    }
}
