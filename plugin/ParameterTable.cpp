/*
 * Holds kDefinitions, one constexpr row per working parameter. Each row gives its host name,
 * group, program-file key and place, its default and new-program values, and whether a change
 * glides or crossfades. It also gives the stage bits that read the parameter, the apply function
 * that writes the plain value into ProcessingUnits, its text rule and the editor read-outs it
 * drives. Apply functions fan a value out to both rate copies through EachRate, or through
 * EachChain to the distortion chains a stage mask names. Static asserts tie the rows to ParamIndex
 * and ProgramParameters at compile time.
 */
#include "plugin/ParameterTable.h"

#include "dsp/units/curves/CurveId.h"
#include "dsp/units/curves/InterpolationNames.h"
#include "dsp/units/path/RoundedIndex.h"
#include "framework/SharedConstants.h"
#include "plugin/CaptionNumber.h"
#include "plugin/ParamConversions.h"
#include "plugin/ParamDisplayText.h"
#include "plugin/ProcessingUnits.h"
#include "plugin/ProgramParameters.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

using namespace ParamConversions;
using namespace ParamTextRule;

namespace
{
using Units = ProcessingUnits;
using Displays = ParamDisplayControls;
// kThird serves as a step and as the default of the four-entry slope and limiter-mode lists. There
// Steps(1/3, 3) = round(1.0) = 1 picks the second name, "12 dB" or "SOFT". kTwoThirds likewise
// gives 2, "24 dB".
constexpr double kThird = 1.0 / 3.0;
constexpr double kTwoThirds = 2.0 / 3.0;
// kNinth and kThirtyFirst are the steps of the waveform and filter-type lists. kFine, 0.001, is
// the step of the continuous controls.
constexpr double kNinth = 1.0 / 9.0;
constexpr double kThirtyFirst = 1.0 / 31.0;
constexpr double kFine = 0.001;
// The stored control value of a 200 Hz band split.
constexpr double kSplitDefault = 0.38915574457972946;
// These are amplitude ratios: 10^(-3/20) ≈ 0.708, 10^(-12/20) ≈ 0.251 and 10^(-48/20) ≈ 0.00398.
// They serve as the limiter level's default and floor and the output volume's default.
constexpr double kMinus3dB = 0.7079457843841379;
constexpr double kMinus12dB = 0.251188643150958;
constexpr double kMinus48dB = 0.003981071705534;

// kNoLabel keeps a row's label pointer non-null, which RowsNameEverything below requires. kNoGroup
// fills the group of the bypass row, the one row outside the named groups.
constexpr char kNoLabel[] = "";
constexpr char kNoGroup[] = "";

// These are the stage bits that rows put in .stages and StagesReading returns. Each is one
// BlockStage's bit from StageBit, so a row may OR several together, as kBothChains does.
constexpr uint32_t kInputStage = StageBit(BlockStage::kInput);
// The chains' shared settings reach the sub-band path's chain too, but that path runs only the
// chain's distortion, whose amount is a parameter of its own.
constexpr uint32_t kBothChains = StageBit(BlockStage::kPreFilterChain) | StageBit(BlockStage::kPostFilterChain);
constexpr uint32_t kFilterStage = StageBit(BlockStage::kFilterSection);
constexpr uint32_t kDistoEqStage = StageBit(BlockStage::kDistoBandEq);
constexpr uint32_t kSubBandStage = StageBit(BlockStage::kSubBand);
constexpr uint32_t kOutputSaturatorStage = StageBit(BlockStage::kOutputSaturator);
constexpr uint32_t kOutputSweepStage = StageBit(BlockStage::kOutputSweep);
constexpr uint32_t kMixStage = StageBit(BlockStage::kMix);
constexpr uint32_t kLimiterStage = StageBit(BlockStage::kLimiter);

// A control of the editor's read-outs, and one of an array of them.
template <auto Member>
auto Field(const Displays& displays)
{
    // Reads the member that the pointer `Member` names out of `displays`. Because the pointer is a
    // template argument, a row can hold a plain function, fixed at compile time, and fetch the
    // control from whatever ParamDisplayControls it is later handed.
    return displays.*Member;
}

template <auto Member, size_t Index>
auto Slot(const Displays& displays)
{
    // Same as Field, for an array member, taking element `Index`. For example,
    // Slot<&Displays::distoEqTexts, 2> is the row of the high-mid EQ gain.
    return (displays.*Member)[Index];
}

// The band-split page draws both cutoffs, both slopes and the link.
constexpr ReadOut::ControlOf kBandDisplay = Field<&Displays::bandDisplay>;

// Stages held at both rates take every setting alike.
template <class Set>
void EachRate(Units& u, Set set)
{
    // Runs `set` on each RateStages that BothRates returns. The rows' lambdas capture the plain
    // value by copy, so every pass writes the same number.
    for (RateStages* stages : u.BothRates())
        set(*stages);
}

// The chains of `stages`: the pre-filter and the post-filter chain at both rates, and the one
// that lends the sub-band path its distortion.
template <class Set>
void EachChain(Units& u, uint32_t stages, Set set)
{
    // Lists five chains, each tagged with the stage bit it answers to. chain1 and chain2 at both
    // rates answer to the pre- and post-filter bits, and chain3 to the sub-band bit. With stages =
    // kBothChains four chains are set and chain3 is left alone; with kSubBandStage alone only
    // chain3 is set.
    const std::array<std::pair<DistortionChain*, uint32_t>, 5> owned = {{
        {&u.hostRate.chain1, StageBit(BlockStage::kPreFilterChain)},
        {&u.hostRate.chain2, StageBit(BlockStage::kPostFilterChain)},
        {&u.chain3, kSubBandStage},
        {&u.oversampled.chain1, StageBit(BlockStage::kPreFilterChain)},
        {&u.oversampled.chain2, StageBit(BlockStage::kPostFilterChain)},
    }};
    // A chain is set only when its bit is in `stages`, so stages 0 sets none.
    for (const auto& [chain, stage] : owned)
        if ((stages & stage) != 0)
            set(*chain);
}

void SwitchDistortion(Units& u, uint32_t stages, double p)
{
    // Off is worked out once, when the lambda is made, so each chain chosen gets the same answer.
    // IsOff turns the four units off only at exactly 0, so a value such as 0.2 leaves them on. The
    // quantizer and distortion take a bypassed flag, while the shaper and reducer take a SetBypass
    // call.
    EachChain(u, stages, [off = IsOff(p)](DistortionChain& c) {
        c.quantizer.bypassed = off;
        c.distortion.bypassed = off;
        c.shaper.SetBypass(off);
        c.reducer.SetBypass(off);
    });
}

// Linked, the band-split cutoffs move together; the handler moves the partner parameter.
void SetLowSplit(Units& u, uint32_t, double p)
{
    // The link flag read here is the one the kParamBandLink row's apply last stored. Linking
    // therefore acts on this unit only once that row has been applied, and then both cutoffs get
    // the same value p.
    u.subBand.splitter.SetLowSplit(p);
    if (u.subBand.splitter.link)
        u.subBand.splitter.SetHighSplit(p);
}

void SetHighSplit(Units& u, uint32_t, double p)
{
    // Mirrors SetLowSplit: it sets the high split, and the low one too while linked.
    u.subBand.splitter.SetHighSplit(p);
    if (u.subBand.splitter.link)
        u.subBand.splitter.SetLowSplit(p);
}

// One row per working parameter, in index order; a row's fields stay grouped by hand.
// clang-format off
constexpr auto kDefinitions = std::to_array<ParameterDefinition>({
    {.index = kParamInputVolume, .name = "Input Volume", .group = kGroupInput, .label = kNoLabel,
     .fileKey = "InputVolume", .fileOrder = 0,
     .defaultValue = 1.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kInputStage,
     .apply = [](Units& u, uint32_t, double p) { EachRate(u, [p](RateStages& s) { s.input.gainTarget = p; }); },
     .text = Caption(CaptionNumber::kDecibels)},
    {.index = kParamInputDcOffset, .name = "Input DC Offset", .group = kGroupInput, .label = kNoLabel,
     .fileKey = "InputDCOffset", .fileOrder = 1,
     .defaultValue = 0.5, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kInputStage,
     .apply = [](Units& u, uint32_t, double p) { EachRate(u, [p](RateStages& s) { s.input.offsetSetting = p; }); },
     .text = Caption(CaptionNumber::kCentredDoubled)},
    {.index = kParamInputSaturation, .name = "Input Saturation", .group = kGroupInput, .label = kNoLabel,
     .fileKey = "InputSaturation", .fileOrder = 2,
     .defaultValue = 0.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kInputStage,
     .apply = [](Units& u, uint32_t, double p) { EachRate(u, [p](RateStages& s) { s.input.saturator.amount = p; }); },
     .text = Caption(CaptionNumber::kPercent)},
    {.index = kParamInputSaturationMode, .name = "Input Saturation Mode", .group = kGroupInput, .label = kNoLabel,
     .fileKey = "InputSaturationMode", .fileOrder = 3,
     .defaultValue = 0.5, .minimum = 0.0, .step = kThird,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) { EachRate(u, [p](RateStages& s) { s.input.saturator.SetMode(p); }); },
     .text = ListedRounded<kSaturationModes>()},
    {.index = kParamInputChannelMode, .name = "Input Mono/Stereo Mode", .group = kGroupInput, .label = kNoLabel,
     .fileKey = "InputMode", .fileOrder = 4,
     .defaultValue = 0.0, .minimum = 0.0, .step = 0.2,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) {
         // Steps(p, 4) = round(4p) gives 0 to 4 for p in 0..1, which fits the 0.2 step and the
         // five channel-mode names. For example, p = 0.6 rounds 2.4 to 2, "Mono Mix (L+R)".
         EachRate(u, [p](RateStages& s) { s.input.channelMode = Steps(p, kChannelModeSteps); });
     },
     .text = NamedRounded<kChannelModeSteps, ParamDisplayText::ChannelModeName>(),
     .readOut = {.tooltip = Field<&Displays::inputChannelSwitch>, .tooltipPrefix = "Input Channel Mode"}},
    {.index = kParamQuantization, .name = "Bit-Crash Quantization", .group = kGroupDistortion, .label = kNoLabel,
     .fileKey = "Quantization", .fileOrder = 12,
     .defaultValue = 1.0, .newProgramValue = 0.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t stages, double p) {
         // This row sets no .stages, so StagesReading reports 0 for it. The chains written are
         // still those whose bits are in the `stages` handed to apply.
         EachChain(u, stages, [p](DistortionChain& c) { c.quantizer.SetQuantization(p); });
     },
     .text = Of(Kind::kBits),
     .readOut = {.text = Field<&Displays::bitCrushText>}},
    {.index = kParamSampleRateReduction, .name = "Sample-Rate Reduction", .group = kGroupDistortion, .label = kNoLabel,
     .fileKey = "SampleRate", .fileOrder = 13,
     .defaultValue = 1.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kBothChains,
     .apply = [](Units& u, uint32_t stages, double p) {
         // The row glides over the two filter chains' stage bits, but the chains actually written
         // are those whose bits the caller passes in.
         EachChain(u, stages, [p](DistortionChain& c) { c.reducer.SetReduction(p); });
     },
     .text = Of(Kind::kReducedRate),
     .readOut = {.text = Field<&Displays::sampleRateText>}},
    {.index = kParamGateLevel, .name = "Noise-Gate Level", .group = kGroupDistortion, .label = kNoLabel,
     .fileKey = "Gate", .fileOrder = 14,
     .defaultValue = 0.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kBothChains,
     .apply = [](Units& u, uint32_t stages, double p) {
         EachChain(u, stages, [p](DistortionChain& c) { c.gate.SetLevel(p); });
     },
     .text = Of(Kind::kGate),
     .readOut = {.text = Field<&Displays::gateText>}},
    {.index = kParamDistortionOn, .name = "Distortion Unit On/Off", .group = kGroupDistortion, .label = kNoLabel,
     .fileKey = "DistortionOnOff", .fileOrder = 19,
     .defaultValue = 1.0, .minimum = 0.0, .step = 1.0,
     .change = ChangeKind::kCrossfades,
     .apply = SwitchDistortion,
     .text = OnOff()},
    {.index = kParamDistortionAmount, .name = "Distortion Amount", .group = kGroupDistortion, .label = kNoLabel,
     .fileKey = "Distortion", .fileOrder = 15,
     .defaultValue = 0.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kBothChains,
     // The sub-band path's chain has an amount of its own.
     .apply = [](Units& u, uint32_t stages, double p) {
         // Masking with kBothChains drops the sub-band bit. chain3 therefore keeps the amount that
         // kParamSubBandDistortion sets, even when that bit is passed in.
         EachChain(u, stages & kBothChains, [p](DistortionChain& c) { c.distortion.amount = p; });
     },
     .readOut = {.view = ReadOut::UnitView::kDistortionPreviews}},
    {.index = kParamDistortionType, .name = "Distortion Type", .group = kGroupDistortion, .label = kNoLabel,
     .fileKey = "DistortionType", .fileOrder = 16, .fileValue = FileValue::kCurveName,
     .defaultValue = 0.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t stages, double p) {
         // SelectCurve takes the raw value. The text side names the shown curve through CurveOf,
         // which is Distortion::CurveIdOf, over kLastCurveId steps rather than through Steps.
         EachChain(u, stages, [p](DistortionChain& c) { c.distortion.SelectCurve(p); });
     },
     .text = Chosen(static_cast<int>(kLastCurveId), WriteCurve, CurveOf),
     .readOut = {.view = ReadOut::UnitView::kDistortionPageCurve}},
    {.index = kParamDistortionMode, .name = "Distortion Mode", .group = kGroupDistortion, .label = kNoLabel,
     .fileKey = "DistortionLoudness", .fileOrder = 17,
     .defaultValue = 0.5, .newProgramValue = 0.0, .minimum = 0.0, .step = kThird,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t stages, double p) {
         // Steps(p, 2) gives 0, 1 or 2 for MIX, DRIVE and SINE. The default 0.5 rounds to 1,
         // DRIVE, and a new program's 0.0 gives MIX.
         EachChain(u, stages, [p](DistortionChain& c) { c.distortion.mode = Steps(p, kThreeWaySteps); });
     },
     .text = ListedRounded<kDistortionModes>()},
    {.index = kParamCurveInterpolation,
     .name = "Distortion Curve Interpolation", .group = kGroupDistortion, .label = kNoLabel,
     .fileKey = "DistortionInterpMode", .fileOrder = 18,
     .defaultValue = 1.0, .newProgramValue = 0.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t stages, double p) {
         // The interpolation text likewise picks through Distortion::InterpolationOf over
         // kInterpolationSteps, not Steps. The default 1.0 and a new program's 0.0 sit at the two
         // ends of the range.
         EachChain(u, stages, [p](DistortionChain& c) { c.distortion.SetInterpolation(p); });
     },
     .text = Chosen(static_cast<int>(Wezmark::Distortion::kInterpolationSteps), WriteNamed<GetInterpolationName>,
                    Wezmark::Distortion::InterpolationOf),
     .readOut = {.text = Field<&Displays::interpolationText>, .view = ReadOut::UnitView::kDistortionPagePreviews}},
    {.index = kParamDistortionPolarity, .name = "Distortion Polarity", .group = kGroupDistortion, .label = kNoLabel,
     .fileKey = "DistortionPosNegBoth", .fileOrder = 20,
     .defaultValue = 0.0, .minimum = 0.0, .step = kThird,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t stages, double p) {
         // The distortion's polarity gets the raw value here. Its text clamps to 0..1 first,
         // through PolarityOf.
         EachChain(u, stages, [p](DistortionChain& c) { c.distortion.SetPolarity(p); });
     },
     .text = Listed<kPolarities>(PolarityOf),
     .readOut = {.view = ReadOut::UnitView::kDistortionPagePreviews}},
    {.index = kParamPreFilterProcess,
     .name = "Distortion Pre-Filter Process", .group = kGroupDistortion, .label = kNoLabel,
     .fileKey = "DistortionPreProcess", .fileOrder = 21,
     .defaultValue = 0.0, .minimum = 0.0, .step = kThird,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) {
         // Only chain1 at each rate is written, and `stages` is ignored. The post-filter row below
         // does the same for chain2, and neither row reaches chain3.
         EachRate(u, [p](RateStages& s) { s.chain1.distortion.filterMode = Steps(p, kThreeWaySteps); });
     },
     .text = ListedRounded<kPreFilter>()},
    {.index = kParamPostFilterProcess,
     .name = "Distortion Post-Filter Process", .group = kGroupDistortion, .label = kNoLabel,
     .fileKey = "DistortionPostProcess", .fileOrder = 22,
     .defaultValue = 1.0, .minimum = 0.0, .step = kThird,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) {
         EachRate(u, [p](RateStages& s) { s.chain2.distortion.filterMode = Steps(p, kThreeWaySteps); });
     },
     .text = ListedRounded<kPostFilter>()},
    {.index = kParamShaperAmount, .name = "Dynamic Shaper Amount", .group = kGroupDistortion, .label = kNoLabel,
     .fileKey = "DynShaper", .fileOrder = 23,
     .defaultValue = 0.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kBothChains,
     .apply = [](Units& u, uint32_t stages, double p) {
         // Unlike the distortion amount, the shaper rows do not mask `stages`. chain3's shaper is
         // written too when the sub-band bit is passed.
         EachChain(u, stages, [p](DistortionChain& c) { c.shaper.SetAmount(p); });
     },
     .readOut = {.view = ReadOut::UnitView::kShaperPreviews}},
    {.index = kParamShaperWidth, .name = "Dynamic Shaper Width", .group = kGroupDistortion, .label = kNoLabel,
     .fileKey = "DynShaperWidth", .fileOrder = 24,
     .defaultValue = 0.25, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kBothChains,
     .apply = [](Units& u, uint32_t stages, double p) {
         EachChain(u, stages, [p](DistortionChain& c) { c.shaper.SetWidth(p); });
     },
     .readOut = {.view = ReadOut::UnitView::kShaperPreviews}},
    {.index = kParamShaperInvert, .name = "Dynamic Shaper Invert Shape", .group = kGroupDistortion, .label = kNoLabel,
     .fileKey = "DynShaperInvert", .fileOrder = 25,
     .defaultValue = 0.0, .minimum = 0.0, .step = 1.0,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t stages, double p) {
         // Any non-zero value inverts. This matches OnOff's text, which reads ON everywhere except
         // exactly 0.
         EachChain(u, stages, [p](DistortionChain& c) { c.shaper.invert = p != 0.0; });
     },
     .text = OnOff(),
     .readOut = {.view = ReadOut::UnitView::kShaperPreviews}},
    {.index = kParamShaperWaveform, .name = "Dynamic Shaper Waveform", .group = kGroupDistortion, .label = kNoLabel,
     .fileKey = "DynShaperType", .fileOrder = 26,
     .defaultValue = 0.0, .minimum = 0.0, .step = kNinth,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t stages, double p) {
         // Steps(p, 8) gives 0 to 8, one for each of the nine waveform names. For example, p = 0.5
         // gives 4, "Sine2".
         EachChain(u, stages, [p](DistortionChain& c) { c.shaper.waveform = Steps(p, kShaperWaveformSteps); });
     },
     .text = NamedRounded<kShaperWaveformSteps, ParamDisplayText::ShaperWaveformName>(),
     .readOut = {.text = Field<&Displays::shapeText>, .view = ReadOut::UnitView::kShaperPreviews}},
    {.index = kParamShaperMode, .name = "Dynamic Shaper Mode", .group = kGroupDistortion, .label = kNoLabel,
     .fileKey = "DynShaperMode", .fileOrder = 27,
     .defaultValue = 0.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t stages, double p) {
         // Steps(p, 3) gives 0 to 3 for the four shaper-mode names. For example, p = 0.4 rounds
         // 1.2 to 1, "Sat.Shaper".
         EachChain(u, stages, [p](DistortionChain& c) { c.shaper.mode = Steps(p, kShaperModeSteps); });
     },
     .text = NamedRounded<kShaperModeSteps, ParamDisplayText::ShaperModeName>(),
     .readOut = {.text = Field<&Displays::shaperModeText>, .view = ReadOut::UnitView::kShaperPreviews}},
    {.index = kParamShaperPolarity, .name = "Dynamic Shaper Polarity", .group = kGroupDistortion, .label = kNoLabel,
     .fileKey = "DynShaperPosNegBoth", .fileOrder = 28,
     .defaultValue = 0.0, .minimum = 0.0, .step = kThird,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t stages, double p) {
         // The shaper's polarity is rounded with Steps and stored as a number, while the
         // distortion polarity row hands its raw value to SetPolarity.
         EachChain(u, stages, [p](DistortionChain& c) { c.shaper.polarity = Steps(p, kThreeWaySteps); });
     },
     .text = ListedRounded<kPolarities>(),
     .readOut = {.view = ReadOut::UnitView::kShaperPreviews}},
    {.index = kParamFilterOn, .name = "Filter Unit On/Off", .group = kGroupDistoBandFilter, .label = kNoLabel,
     .fileKey = "FilterOnOff", .fileOrder = 29,
     .defaultValue = 1.0, .minimum = 0.0, .step = 1.0,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) { u.filter.SetBypass(IsOff(p)); },
     .text = OnOff()},
    {.index = kParamFilterDrive, .name = "Filter Input Drive", .group = kGroupDistoBandFilter, .label = kNoLabel,
     .fileKey = "FilterInputDrive", .fileOrder = 35,
     .defaultValue = 0.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kFilterStage,
     .apply = [](Units& u, uint32_t, double p) { u.filter.saturator.amount = p; }},
    {.index = kParamFilterBalance, .name = "Filter 1/2 Balance", .group = kGroupDistoBandFilter, .label = kNoLabel,
     .fileKey = "FilterType", .fileOrder = 30,
     .defaultValue = 0.5, .newProgramValue = 1.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kFilterStage,
     .apply = [](Units& u, uint32_t, double p) { u.filter.SetBalance(p); },
     .text = Of(Kind::kBalance),
     .readOut = {.text = Field<&Displays::balanceText>}},
    {.index = kParamFilterCutoff, .name = "Filter Cutoff Frequency", .group = kGroupDistoBandFilter, .label = "Hz",
     .fileKey = "FilterCutoff", .fileOrder = 31,
     .defaultValue = 1.0, .newProgramValue = 0.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kFilterStage, .repeatRestartsGlide = true,
     .apply = [](Units& u, uint32_t, double p) { u.filter.SetCutoff(CutoffHz(p)); },
     .text = Of(Kind::kCutoff),
     .readOut = {.text = Field<&Displays::cutoffText>}},
    {.index = kParamFilterResonance,
     .name = "Filter Resonance/Band-Width", .group = kGroupDistoBandFilter, .label = kNoLabel,
     .fileKey = "FilterResonance", .fileOrder = 32,
     .defaultValue = 0.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kFilterStage, .repeatRestartsGlide = true,
     .apply = [](Units& u, uint32_t, double p) { u.filter.SetResonance(p); }},
    {.index = kParamFilter1Type, .name = "Filter 1 Type", .group = kGroupDistoBandFilter, .label = kNoLabel,
     .fileKey = "FilterMode1", .fileOrder = 33, .fileValue = FileValue::kFilterTypeName,
     .defaultValue = 0.0, .minimum = 0.0, .step = kThirtyFirst,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) {
         // Steps(p, 30) gives 0 to 30, that is 31 filter types, for the unit's first filter slot,
         // 0. For example, p = 0.5 selects type 15 there.
         u.filter.SelectFilterType(0, static_cast<int>(Steps(p, kFilterTypeSteps)));
     },
     .text = NamedRounded<kFilterTypeSteps, FilterTypeOf>(),
     .readOut = {.redraw = Slot<&Displays::filterTypeMenus, 0>}},
    {.index = kParamFilter2Type, .name = "Filter 2 Type", .group = kGroupDistoBandFilter, .label = kNoLabel,
     .fileKey = "FilterMode2", .fileOrder = 34, .fileValue = FileValue::kFilterTypeName,
     .defaultValue = 0.0, .minimum = 0.0, .step = kThirtyFirst,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) {
         // Uses the same mapping as the first filter type, for the second filter slot, 1.
         u.filter.SelectFilterType(1, static_cast<int>(Steps(p, kFilterTypeSteps)));
     },
     .text = NamedRounded<kFilterTypeSteps, FilterTypeOf>(),
     .readOut = {.redraw = Slot<&Displays::filterTypeMenus, 1>}},
    {.index = kParamFilterTransition,
     .name = "Filter Transition Speed", .group = kGroupDistoBandFilter, .label = kNoLabel,
     .fileKey = "FilterTransition", .fileOrder = 36,
     .defaultValue = 1.0, .minimum = 0.0, .step = kThird,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) {
         // 0, 1 and 2 map to the transition names Slow, Medium and Fast. The default 1.0 gives 2,
         // Fast.
         u.filter.SetTransitionSpeed(static_cast<int>(Steps(p, kThreeWaySteps)));
     },
     .text = NamedRounded<kThreeWaySteps, TransitionOf>(),
     .readOut = {.text = Field<&Displays::transitionText>}},
    {.index = kParamDistoEqOn, .name = "Disto-Band EQ On/Off", .group = kGroupDistoBandEq, .label = kNoLabel,
     .fileKey = "EqOnOff", .fileOrder = 5,
     .defaultValue = 1.0, .minimum = 0.0, .step = 1.0,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) { u.distoEq.SetBypass(IsOff(p)); },
     .text = OnOff()},
    {.index = kParamDistoEqBass, .name = "Disto-Band EQ Bass Range", .group = kGroupDistoBandEq, .label = kNoLabel,
     .fileKey = "BassAmount", .fileOrder = 6,
     .defaultValue = 0.5, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kDistoEqStage, .repeatRestartsGlide = true,
     .apply = [](Units& u, uint32_t, double p) { u.distoEq.SetBassGain(p); },
     .text = Of(Kind::kEqGain),
     .readOut = {.text = Slot<&Displays::distoEqTexts, 0>}},
    {.index = kParamDistoEqLowMid, .name = "Disto-Band EQ Low Mid Range", .group = kGroupDistoBandEq, .label = kNoLabel,
     .fileKey = "LowMidAmount", .fileOrder = 7,
     .defaultValue = 0.5, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kDistoEqStage, .repeatRestartsGlide = true,
     .apply = [](Units& u, uint32_t, double p) { u.distoEq.SetLowMidGain(p); },
     .text = Of(Kind::kEqGain),
     .readOut = {.text = Slot<&Displays::distoEqTexts, 1>}},
    {.index = kParamDistoEqHighMid,
     .name = "Disto-Band EQ High Mid Range", .group = kGroupDistoBandEq, .label = kNoLabel,
     .fileKey = "HighMidAmount", .fileOrder = 8,
     .defaultValue = 0.5, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kDistoEqStage, .repeatRestartsGlide = true,
     .apply = [](Units& u, uint32_t, double p) { u.distoEq.SetHighMidGain(p); },
     .text = Of(Kind::kEqGain),
     .readOut = {.text = Slot<&Displays::distoEqTexts, 2>}},
    {.index = kParamDistoEqHigh, .name = "Disto-Band EQ High Range", .group = kGroupDistoBandEq, .label = kNoLabel,
     .fileKey = "HighAmount", .fileOrder = 9,
     .defaultValue = 0.5, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kDistoEqStage, .repeatRestartsGlide = true,
     .apply = [](Units& u, uint32_t, double p) { u.distoEq.SetHighGain(p); },
     .text = Of(Kind::kEqGain),
     .readOut = {.text = Slot<&Displays::distoEqTexts, 3>}},
    {.index = kParamSubBandOn, .name = "Sub-Band/Disto-Band On/Off", .group = kGroupSubBandProcessor, .label = kNoLabel,
     .fileKey = "SubBandProcOnOff", .fileOrder = 37,
     .defaultValue = 1.0, .minimum = 0.0, .step = 1.0,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) { u.subBand.SetBypass(IsOff(p)); },
     .text = OnOff()},
    {.index = kParamSubBandChannelMode,
     .name = "Sub-Band Mono/Stereo Mode", .group = kGroupSubBandProcessor, .label = kNoLabel,
     .fileKey = "SubBandChannelMode", .fileOrder = 38,
     .defaultValue = 0.0, .minimum = 0.0, .step = 0.2,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) { u.subBand.channelMode = Steps(p, kChannelModeSteps); },
     .text = NamedRounded<kChannelModeSteps, ParamDisplayText::ChannelModeName>(),
     .readOut = {.tooltip = Field<&Displays::subBandChannelSwitch>, .tooltipPrefix = "Sub-Band Channel Mode"}},
    {.index = kParamSubBandGain, .name = "Sub-Band Gain Amount", .group = kGroupSubBandProcessor, .label = kNoLabel,
     .fileKey = "SubBandGain", .fileOrder = 39,
     .defaultValue = 1.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kSubBandStage,
     .apply = [](Units& u, uint32_t, double p) { u.subBand.subGain = p; },
     .text = Caption(CaptionNumber::kDecibels)},
    {.index = kParamSubBandSaturation,
     .name = "Sub-Band Saturation", .group = kGroupSubBandProcessor, .label = kNoLabel,
     .fileKey = "SubBandSaturation", .fileOrder = 40,
     .defaultValue = 0.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kSubBandStage,
     .apply = [](Units& u, uint32_t, double p) { u.subBand.saturator.amount = p; },
     .text = Caption(CaptionNumber::kPercent)},
    {.index = kParamSubBandSaturationMode,
     .name = "Sub-Band Saturation Mode", .group = kGroupSubBandProcessor, .label = kNoLabel,
     .fileKey = "SubBandSaturationMode", .fileOrder = 41,
     .defaultValue = 0.5, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) { u.subBand.saturator.SetMode(p); },
     .text = ListedRounded<kSaturationModes>()},
    {.index = kParamSubBandDistortion,
     .name = "Sub-Band Distortion", .group = kGroupSubBandProcessor, .label = kNoLabel,
     .fileKey = "SubBandDistortion", .fileOrder = 42,
     .defaultValue = 0.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kSubBandStage,
     .apply = [](Units& u, uint32_t, double p) { u.chain3.distortion.amount = p; }},
    {.index = kParamSubBandEqOn, .name = "Sub-Band EQ On/Off", .group = kGroupSubBandEq, .label = kNoLabel,
     .fileKey = "SubBandEqOnOff", .fileOrder = 43,
     .defaultValue = 1.0, .minimum = 0.0, .step = 1.0,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) { u.subBand.equaliser.SetBypass(IsOff(p)); },
     .text = OnOff()},
    {.index = kParamSubBandEqBass, .name = "Sub-Band EQ Bass Amount", .group = kGroupSubBandEq, .label = kNoLabel,
     .fileKey = "SubBandBassAmount", .fileOrder = 44,
     .defaultValue = 0.5, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kSubBandStage, .repeatRestartsGlide = true,
     .apply = [](Units& u, uint32_t, double p) { u.subBand.equaliser.SetBassGain(p); },
     .text = Of(Kind::kEqGain),
     .readOut = {.text = Slot<&Displays::subEqTexts, 0>}},
    {.index = kParamSubBandEqMid, .name = "Sub-Band EQ Mid Amount", .group = kGroupSubBandEq, .label = kNoLabel,
     .fileKey = "SubBandLowMidAmount", .fileOrder = 45,
     .defaultValue = 0.5, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kSubBandStage, .repeatRestartsGlide = true,
     .apply = [](Units& u, uint32_t, double p) { u.subBand.equaliser.SetLowMidGain(p); },
     .text = Of(Kind::kEqGain),
     .readOut = {.text = Slot<&Displays::subEqTexts, 1>}},
    {.index = kParamSubBandEqHighMid,
     .name = "Sub-Band EQ High Mid Amount", .group = kGroupSubBandEq, .label = kNoLabel,
     .fileKey = "SubBandHighMidAmount", .fileOrder = 46,
     .defaultValue = 0.5, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kSubBandStage, .repeatRestartsGlide = true,
     .apply = [](Units& u, uint32_t, double p) { u.subBand.equaliser.SetHighMidGain(p); },
     .text = Of(Kind::kEqGain),
     .readOut = {.text = Slot<&Displays::subEqTexts, 2>}},
    {.index = kParamSubBandEqHigh, .name = "Sub-Band EQ High Amount", .group = kGroupSubBandEq, .label = kNoLabel,
     .fileKey = "SubBandHighAmount", .fileOrder = 47,
     .defaultValue = 0.5, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kSubBandStage, .repeatRestartsGlide = true,
     .apply = [](Units& u, uint32_t, double p) { u.subBand.equaliser.SetHighGain(p); },
     .text = Of(Kind::kEqGain),
     .readOut = {.text = Slot<&Displays::subEqTexts, 3>}},
    {.index = kParamBandLink,
     .name = "Sub-Band/Disto-Band Filter Link", .group = kGroupSubBandProcessor, .label = kNoLabel,
     .fileKey = "FilterLink", .fileOrder = 52,
     .defaultValue = 1.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) { u.subBand.splitter.link = IsAboveHalf(p); },
     .text = Listed<kLink>(OnAboveHalf),
     .readOut = {.redraw = kBandDisplay}},
    {.index = kParamSubBandCutoff,
     .name = "Sub-Band Cutoff Frequency", .group = kGroupSubBandProcessor, .label = kNoLabel,
     .fileKey = "SubBandCutoff", .fileOrder = 48,
     .defaultValue = kSplitDefault, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides,
     .apply = SetLowSplit,
     .text = Of(Kind::kSplit),
     .readOut = {.text = Field<&Displays::lowSplitText>, .redraw = kBandDisplay}},
    {.index = kParamSubBandSlope, .name = "Sub-Band Filter Slope", .group = kGroupSubBandProcessor, .label = kNoLabel,
     .fileKey = "SubBandFilterSlope", .fileOrder = 50,
     .defaultValue = kThird, .minimum = 0.0, .step = 0.25,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) { u.subBand.splitter.lowSlope = Steps(p, kSlopeSteps); },
     .text = ListedRounded<kBandSlopes>(),
     .readOut = {.redraw = kBandDisplay}},
    {.index = kParamDistoBandCutoff,
     .name = "Disto-Band Cutoff Frequency", .group = kGroupSubBandProcessor, .label = kNoLabel,
     .fileKey = "DistoBandCutoff", .fileOrder = 49,
     .defaultValue = kSplitDefault, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides,
     .apply = SetHighSplit,
     .text = Of(Kind::kSplit),
     .readOut = {.text = Field<&Displays::highSplitText>, .redraw = kBandDisplay}},
    {.index = kParamDistoBandSlope,
     .name = "Disto-Band Filter Slope", .group = kGroupSubBandProcessor, .label = kNoLabel,
     .fileKey = "DistoBandFilterSlope", .fileOrder = 51,
     .defaultValue = kTwoThirds, .minimum = 0.0, .step = 1.0,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) { u.subBand.splitter.highSlope = Steps(p, kSlopeSteps); },
     .text = ListedRounded<kBandSlopes>(),
     .readOut = {.redraw = kBandDisplay}},
    {.index = kParamDistoBandGain, .name = "Disto-Band Gain Amount", .group = kGroupSubBandProcessor, .label = kNoLabel,
     .fileKey = "DistoBandGain", .fileOrder = 53,
     .defaultValue = 1.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kSubBandStage,
     .apply = [](Units& u, uint32_t, double p) { u.subBand.distoGain = p; },
     .text = Caption(CaptionNumber::kDecibels)},
    {.index = kParamBypassAll, .name = "Bypass All Effect Units", .group = kNoGroup, .label = kNoLabel,
     .fileKey = "BypassFX", .fileOrder = 54,
     .defaultValue = 0.0, .minimum = 0.0, .step = 1.0,
     .change = ChangeKind::kCrossfades,
     .text = Of(Kind::kBypass)},
    {.index = kParamPan, .name = "Output Stereo Panning", .group = kGroupOutput, .label = kNoLabel,
     .fileKey = "Pan", .fileOrder = 55,
     .defaultValue = 0.5, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kMixStage,
     .text = Caption(CaptionNumber::kBipolar)},
    {.index = kParamOutputSaturation, .name = "Output Saturation", .group = kGroupOutput, .label = kNoLabel,
     .fileKey = "Saturation", .fileOrder = 56,
     .defaultValue = 0.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kOutputSaturatorStage,
     .apply = [](Units& u, uint32_t, double p) { EachRate(u, [p](RateStages& s) { s.outputSaturator.amount = p; }); },
     .text = Caption(CaptionNumber::kPercent)},
    {.index = kParamOutputSaturationMode, .name = "Output Saturation Mode", .group = kGroupOutput, .label = kNoLabel,
     .fileKey = "SaturationMode", .fileOrder = 57,
     .defaultValue = 0.5, .minimum = 0.0, .step = kThird,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) { EachRate(u, [p](RateStages& s) { s.outputSaturator.SetMode(p); }); },
     .text = ListedRounded<kSaturationModes>()},
    {.index = kParamHqFilter, .name = "High-Quality Output Filter", .group = kGroupOutput, .label = kNoLabel,
     .fileKey = "HqFilter", .fileOrder = 59,
     .defaultValue = 0.0, .minimum = 0.0, .step = kThird,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) { u.outputFilter.SetMode(Steps(p, kThreeWaySteps)); },
     .text = Chosen(kThreeWaySteps, WriteOutputFilter, Rounded<kThreeWaySteps>),
     .readOut = {.tooltip = Field<&Displays::outputFilterSwitch>,
                 .tooltipPrefix = "High-Quality Output Filter",
                 .resetsMeter = true}},
    {.index = kParamOutputSweep, .name = "Output Low-Pass/High-Pass Filter", .group = kGroupOutput, .label = kNoLabel,
     .fileKey = "DumpExpand", .fileOrder = 10,
     .defaultValue = 0.5, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kOutputSweepStage,
     .apply = [](Units& u, uint32_t, double p) { u.outputSweep.GlideAmountTo(p); },
     .text = Of(Kind::kOutputSweep),
     .readOut = {.text = Field<&Displays::sweepText>}},
    {.index = kParamOutputSweepSlope,
     .name = "Output Low-Pass/High-Pass Filter Slope", .group = kGroupOutput, .label = kNoLabel,
     .fileKey = "DumpExpandSlope", .fileOrder = 11,
     .defaultValue = 0.0, .minimum = 0.0, .step = 1.0,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) { u.outputSweep.SetSlope(RoundedIndex(p)); },
     .text = ListedRounded<kOutputSweepSlopes>()},
    {.index = kParamLimiterLevel, .name = "Output Limiter Level", .group = kGroupOutput, .label = kNoLabel,
     .fileKey = "LimiterLevel", .fileOrder = 61, .recordName = "Output Limiter Level",
     .defaultValue = kMinus3dB, .minimum = kMinus48dB, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kLimiterStage,
     .apply = [](Units& u, uint32_t, double p) { EachRate(u, [p](RateStages& s) { s.limiter.SetThreshold(p); }); },
     .text = Caption(CaptionNumber::kDecibels)},
    {.index = kParamLimiterMode, .name = "Output Limiter Mode", .group = kGroupOutput, .label = kNoLabel,
     .fileKey = "LimiterMode", .fileOrder = 60, .recordName = "Output Limiter Mode",
     .defaultValue = kThird, .minimum = 0.0, .step = 0.25,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) {
         // Steps(p, 3) gives the four limiter modes. The default kThird gives 1, SOFT, and p = 0
         // gives 0, OFF.
         EachRate(u, [p](RateStages& s) { s.limiter.SetMode(Steps(p, kSlopeSteps)); });
     },
     .text = ListedRounded<kLimiterModes>(),
     .readOut = {.view = ReadOut::UnitView::kLimiterLevelKnob, .resetsMeter = true}},
    {.index = kParamOversampling, .name = "Oversampling", .group = kGroupOutput, .label = kNoLabel,
     .fileKey = "Oversampling", .fileOrder = 63, .recordName = "Oversampling Mode",
     .defaultValue = 0.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kCrossfades,
     .text = Listed<kOversampling>(OnAboveHalf)},
    {.index = kParamDryWet, .name = "Output Dry/Wet Mix", .group = kGroupOutput, .label = kNoLabel,
     .fileKey = "DryWet", .fileOrder = 58,
     .defaultValue = 1.0, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kMixStage,
     .text = Caption(CaptionNumber::kPercent)},
    {.index = kParamVolume, .name = "Output Volume", .group = kGroupOutput, .label = kNoLabel,
     .fileKey = "Volume", .fileOrder = 64, .recordName = "Output Volume",
     .defaultValue = kMinus12dB, .newProgramValue = 0.5, .minimum = 0.0, .step = kFine,
     .change = ChangeKind::kGlides, .stages = kMixStage,
     .text = Caption(CaptionNumber::kDecibels),
     .readOut = {.resetsMeter = true}},
    {.index = kParamAutoMakeUp, .name = "Auto Make-Up", .group = kGroupOutput, .label = kNoLabel,
     .fileKey = "AutoMakeUp", .fileOrder = 62, .recordName = "Auto Make-Up",
     .defaultValue = 0.0, .minimum = 0.0, .step = 0.5,
     .change = ChangeKind::kCrossfades,
     .apply = [](Units& u, uint32_t, double p) {
         // Make-up is on only above 0.5. With its step of 0.5, the value 0.5 itself still acts and
         // reads as off, and only 1.0 turns it on.
         EachRate(u, [p](RateStages& s) { s.limiter.SetMakeUp(IsAboveHalf(p)); });
     },
     .text = Listed<kOnOff>(OnAboveHalf)},
});
// clang-format on

constexpr char kReservedNameFormat[] = "Reserved Parameter %2.2d";
// %2.2d pads to at least two digits, so reserved slot 3 becomes "03" in both the name and the key.
constexpr char kReservedKeyFormat[] = "Reserved_%2.2d";

// Counts rows against ParamIndex. A row added without moving kFirstReservedParam, or the reverse,
// stops the build here.
static_assert(kDefinitions.size() == kWorkingParamCount,
              "a row per working parameter: a new one takes index kFirstReservedParam, which moves up by one "
              "(README, Adding a parameter, steps 1 and 2)");

// Walks every row at compile time and fails at the first row whose index differs from its
// position, as with a repeated or skipped index.
constexpr bool RowsInIndexOrder()
{
    for (size_t row = 0; row < kDefinitions.size(); ++row)
        if (kDefinitions[row].index != static_cast<int>(row))
            return false;
    return true;
}
// With this check passed, kDefinitions[i] is the row of parameter i. The lookups below index the
// array directly on the strength of it.
static_assert(RowsInIndexOrder(), "each row stands at its parameter's index");

// Hosts, programs and files read these texts of every row.
constexpr bool RowsNameEverything()
{
    // A null name, label or fileKey fails the check. kNoLabel passes, since only the pointers are
    // tested.
    for (const ParameterDefinition& row : kDefinitions)
        if (!row.name || !row.label || !row.fileKey)
            return false;
    return true;
}
static_assert(RowsNameEverything(), "every row has a name, label and program-file key (README, Adding a parameter, "
                                    "step 2)");

// A program text file lists the working parameters in the order of their places.
constexpr bool EachRowHasAFilePlaceOfItsOwn()
{
    // A row too many or too few is the count's failure above, not this one's.
    if (kDefinitions.size() != kWorkingParamCount)
        return true;
    // places[i] is row i's fileOrder. The guard above keeps transform from writing past this array
    // when the row count is off.
    std::array<int, kWorkingParamCount> places{};
    std::transform(kDefinitions.begin(), kDefinitions.end(), places.begin(),
                   [](const ParameterDefinition& row) { return row.fileOrder; });
    // Passes only if the places are 0 to kWorkingParamCount - 1, each once, in any order. For
    // example, two rows both at place 12 fail, since some other place is then left empty.
    return HoldsEachWorkingNumberOnce(places);
}
static_assert(EachRowHasAFilePlaceOfItsOwn(), "each row's fileOrder is a place of its own, 0 to kWorkingParamCount "
                                              "- 1: a new parameter's is its index (README, Adding a parameter, "
                                              "step 2)");

// A program's named records carry their rows' record names.
constexpr bool RecordNamesAreTheNamedRecords()
{
    // A row's record name and the row's index being in kNamedSlotParams must go together. Today
    // the rows with a record name are the limiter level and mode, oversampling, output volume and
    // auto make-up.
    const auto& named = ProgramParameters::kNamedSlotParams;
    for (const ParameterDefinition& row : kDefinitions)
        if ((row.recordName != nullptr) != (std::find(named.begin(), named.end(), row.index) != named.end()))
            return false;
    return true;
}
static_assert(RecordNamesAreTheNamedRecords(), "a row has a record name exactly where a named record holds it "
                                               "(ProgramParameters::kNamedSlotParams): a new parameter has none");
}

const ParameterDefinition& GetParameterDefinition(int index)
{
    // at() throws std::out_of_range for any index without a row, whether reserved or negative,
    // since a negative index turns into a huge size_t. The lookups below guard with IsWorkingParam
    // instead and fall back on a neutral answer.
    return kDefinitions.at(static_cast<size_t>(index));
}

bool IsWorkingParam(int index)
{
    // True for 0 to kWorkingParamCount - 1, that is, for each index that has a row.
    return index >= 0 && index < kWorkingParamCount;
}

double NewProgramValue(int index)
{
    const ParameterDefinition& row = GetParameterDefinition(index);
    // A row without its own newProgramValue uses its default. For example, the output volume
    // starts new programs at 0.5 while its default is kMinus12dB. A reserved index throws through
    // GetParameterDefinition.
    return row.newProgramValue.value_or(row.defaultValue);
}

ChangeKind ChangeKindOf(int index)
{
    // Reserved and out-of-range indexes read as feeding nothing.
    return IsWorkingParam(index) ? kDefinitions[static_cast<size_t>(index)].change : ChangeKind::kFeedsNothing;
}

uint32_t StagesReading(int index)
{
    // No stage reads an index outside the rows, so those give 0.
    return IsWorkingParam(index) ? kDefinitions[static_cast<size_t>(index)].stages : 0;
}

FileValue FileValueOf(int index)
{
    // An index outside the rows is kept in files as a plain number.
    return IsWorkingParam(index) ? kDefinitions[static_cast<size_t>(index)].fileValue : FileValue::kNumber;
}

bool RepeatRestartsGlide(int index)
{
    // Only the EQ gain, filter cutoff and filter resonance rows set this flag. Every other index,
    // reserved ones included, gives false.
    return IsWorkingParam(index) && kDefinitions[static_cast<size_t>(index)].repeatRestartsGlide;
}

void FormatReservedParamName(int index, char* out, int size)
{
    // Numbering counts from kFirstReleaseReservedParam, not kFirstReservedParam. Index 65 gives
    // "Reserved Parameter 00" and 84 gives "Reserved Parameter 19", and each reserved slot keeps
    // its number when working parameters are added.
    std::snprintf(out, static_cast<size_t>(size), kReservedNameFormat, index - kFirstReleaseReservedParam);
}

void FormatReservedParamKey(int index, char* out, int size)
{
    // Keys count from 1, one above the name's number. For example, index 65 gives "Reserved_01".
    std::snprintf(out, static_cast<size_t>(size), kReservedKeyFormat, index - kFirstReleaseReservedParam + 1);
}
