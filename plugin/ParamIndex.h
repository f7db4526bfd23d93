#pragma once

#include <algorithm>
#include <array>
#include <numeric>

// The plug-in's parameter indexes. Hosts, presets, program files and controls refer to
// parameters by these numbers, so they never change.
enum ParamIndex : int
{
    kParamInputVolume = 0,
    kParamInputDcOffset = 1,
    kParamInputSaturation = 2,
    kParamInputSaturationMode = 3,
    kParamInputChannelMode = 4,
    kParamQuantization = 5,
    kParamSampleRateReduction = 6,
    kParamGateLevel = 7,
    kParamDistortionOn = 8,
    kParamDistortionAmount = 9,
    kParamDistortionType = 10,
    kParamDistortionMode = 11,
    kParamCurveInterpolation = 12,
    kParamDistortionPolarity = 13,
    kParamPreFilterProcess = 14,
    kParamPostFilterProcess = 15,
    kParamShaperAmount = 16,
    kParamShaperWidth = 17,
    kParamShaperInvert = 18,
    kParamShaperWaveform = 19,
    kParamShaperMode = 20,
    kParamShaperPolarity = 21,
    kParamFilterOn = 22,
    kParamFilterDrive = 23,
    kParamFilterBalance = 24,
    kParamFilterCutoff = 25,
    kParamFilterResonance = 26,
    kParamFilter1Type = 27,
    kParamFilter2Type = 28,
    kParamFilterTransition = 29,
    kParamDistoEqOn = 30,
    kParamDistoEqBass = 31,
    kParamDistoEqLowMid = 32,
    kParamDistoEqHighMid = 33,
    kParamDistoEqHigh = 34,
    kParamSubBandOn = 35,
    kParamSubBandChannelMode = 36,
    kParamSubBandGain = 37,
    kParamSubBandSaturation = 38,
    kParamSubBandSaturationMode = 39,
    kParamSubBandDistortion = 40,
    kParamSubBandEqOn = 41,
    kParamSubBandEqBass = 42,
    kParamSubBandEqMid = 43,
    kParamSubBandEqHighMid = 44,
    kParamSubBandEqHigh = 45,
    kParamBandLink = 46,
    kParamSubBandCutoff = 47,
    kParamSubBandSlope = 48,
    kParamDistoBandCutoff = 49,
    kParamDistoBandSlope = 50,
    kParamDistoBandGain = 51,
    kParamBypassAll = 52,
    kParamPan = 53,
    kParamOutputSaturation = 54,
    kParamOutputSaturationMode = 55,
    kParamHqFilter = 56,
    kParamOutputSweep = 57,
    kParamOutputSweepSlope = 58,
    kParamLimiterLevel = 59,
    kParamLimiterMode = 60,
    kParamOversampling = 61,
    kParamDryWet = 62,
    kParamVolume = 63,
    kParamAutoMakeUp = 64,
    // 65 to 84 are reserved: defined and stored, but they feed nothing. A new parameter takes
    // the first of them, and this moves up by one.
    kFirstReservedParam = 65,
    kTotalParamCount = 85,
};

// The parameters that programs hold and units use: those below the first reserved one.
inline constexpr int kWorkingParamCount = kFirstReservedParam;
// Where the reserved parameters began in the first release, which never moves: their names and
// program-file keys count from here, so each keeps its own whatever parameters are added, and
// the states and files saved then hold 0.0 from here on.
inline constexpr int kFirstReleaseReservedParam = 65;

// Whether `numbers` holds each of 0 to kWorkingParamCount - 1 once: the tables over working
// parameters (program slots, file places) check themselves with it where they are built.
constexpr bool HoldsEachWorkingNumberOnce(const std::array<int, kWorkingParamCount>& numbers)
{
    std::array<int, kWorkingParamCount> each{};
    std::iota(each.begin(), each.end(), 0);
    return std::is_permutation(numbers.begin(), numbers.end(), each.begin());
}
