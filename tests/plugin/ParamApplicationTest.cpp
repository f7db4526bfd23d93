/*
 * Checks that every plug-in parameter reaches the right place. UnitCases sets one parameter on a
 * fresh PluginRig and reads the unit field it should change, at both the host-rate and the
 * oversampled stages. Other tests check that the parameter table's change kinds, setters and stage
 * masks agree with those rows, and that reserved or non-finite values change nothing. The BandLink
 * fixture records every host callback through FakeHost. With it, tests check that linked
 * band-split cutoffs mirror each other, and that news of the partner, like a latency change,
 * reaches the host once: after a later block or idle call, or at once after an editor edit.
 */
#include "framework/vst2/Vst2Constants.h"
#include "plugin/ParameterTable.h"
#include "tests/plugin/ParamRows.h"
#include "tests/plugin/PluginRig.h"
#include "tests/vst2/FakeHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace
{
using Reader = std::function<double(Zarvotone&)>;

// One row of the table: setting parameter index to value must leave read(plugin) within 1e-12 of
// expected, and field names the row in failure messages.
struct Case
{
    int index;
    // Value handed to PluginRig::Set; several rows reuse an index with different values to check
    // both ends of a range or either side of a threshold.
    double value;
    const char* field;
    Reader read;
    // Compared as a double, so enum reads are cast with double() and bool reads go through Flag
    // first.
    double expected;
};

// Lets flag fields be compared with the same double expected value and tolerance as every other
// row.
double Flag(bool value)
{
    return value ? 1.0 : 0.0;
}

// Reads the units directly, for rows whose field is not taken through one rate's stages (chain3,
// filter, sub-band, EQs, output filter and sweep).
ProcessingUnits& U(Zarvotone& z)
{
    return z.Units();
}

// A silent stereo input and an output of kFrames frames, in the sample type of a host call.
template <class Sample>
struct SilentBlock
{
    static constexpr int kFrames = 64;
    // Defaulted, because the in and out arrays are filled by their member initialisers below.
    SilentBlock() = default;
    // Copying is deleted because in and out point into this object's own vectors, and a copy would
    // keep pointing into the source's buffers.
    SilentBlock(const SilentBlock&) = delete;
    SilentBlock& operator=(const SilentBlock&) = delete;

    // Each vector holds 2 * 64 = 128 samples, both channels back to back; the input stays all
    // zeros.
    std::vector<Sample> input = std::vector<Sample>(2 * kFrames);
    std::vector<Sample> output = std::vector<Sample>(2 * kFrames);
    // Members are initialised in declaration order, so input and output already exist here. in[0]
    // points at sample 0 and in[1] at sample 64, giving each channel its own 64-frame half.
    Sample* in[2] = {input.data(), input.data() + kFrames};
    Sample* out[2] = {output.data(), output.data() + kFrames};
};

// The stages held at both rates must take every setting alike: the cases read through R run
// once for each rate.
bool gReadOversampled = false;

// Picks the host-rate or oversampled stages by gReadOversampled, so one Reader checks either rate.
// EachParameterSetsItsUnitField flips the flag between its two reads.
RateStages& R(Zarvotone& z)
{
    return z.Units().Stages(gReadOversampled);
}

// Parameters that the block routine reads from the program values itself.
constexpr int kBlockRoutineParams[] = {kParamBypassAll, kParamPan, kParamOversampling, kParamDryWet, kParamVolume};

// What each parameter sets in the units, with the conversions of each row: every parameter that
// a unit takes has a row, so one that the parameter table lists under the wrong change kind,
// and that the handler therefore hands to no unit, fails its row.
std::vector<Case> UnitCases()
{
    // Rows whose reader looks at the other path and expect 0.0 (parameter 9 on chain 3, parameter
    // 40 on chain 1) check that the field keeps the value a new rig gives it. Pairs such as 46 at
    // 0.5 and 0.51, 8 at 0.0 and 1e-9, and 22 at 0.0 and 0.001 pin where a switch turns.
    return {
        {0, 0.3, "input gain", [](Zarvotone& z) { return R(z).input.gainTarget; }, 0.3},
        {1, 0.7, "input offset", [](Zarvotone& z) { return R(z).input.offsetSetting; }, 0.7},
        {2, 0.4, "input saturation", [](Zarvotone& z) { return R(z).input.saturator.amount; }, 0.4},
        {3, 1.0, "input saturation drive", [](Zarvotone& z) { return R(z).input.saturator.drive; }, 10.777},
        {3, 0.0, "input saturation drive", [](Zarvotone& z) { return R(z).input.saturator.drive; }, 2.5},
        {4, 0.5, "input channel mode", [](Zarvotone& z) { return double(R(z).input.channelMode); }, 2},
        {4, 1.0, "input channel mode", [](Zarvotone& z) { return double(R(z).input.channelMode); }, 4},
        {5, 0.0, "bits, chain 1", [](Zarvotone& z) { return R(z).chain1.quantizer.bits; }, 1.0},
        {5, 0.0, "levels, chain 3", [](Zarvotone& z) { return U(z).chain3.quantizer.factor; }, 2.0},
        {5, 0.5, "amount, chain 2", [](Zarvotone& z) { return R(z).chain2.quantizer.amount; }, 0.25},
        {5, 0.5, "bits, chain 2", [](Zarvotone& z) { return R(z).chain2.quantizer.bits; }, 16.75},
        {5, 1.0, "amount, chain 1", [](Zarvotone& z) { return R(z).chain1.quantizer.amount; }, 1.0},
        {5, 1.0, "bits, chain 3", [](Zarvotone& z) { return U(z).chain3.quantizer.bits; }, 64.0},
        {6, 0.5, "reducer ratio, chain 3", [](Zarvotone& z) { return U(z).chain3.reducer.ratio; }, 0.125},
        {7, 0.5, "gate threshold, chain 2", [](Zarvotone& z) { return R(z).chain2.gate.target; }, 0.0625},
        {8, 0.0, "distortion off, chain 2", [](Zarvotone& z) { return Flag(R(z).chain2.distortion.bypassed); }, 1},
        {8, 0.0, "quantiser off, chain 3", [](Zarvotone& z) { return Flag(U(z).chain3.quantizer.bypassed); }, 1},
        {8, 0.0, "shaper off, chain 1", [](Zarvotone& z) { return Flag(R(z).chain1.shaper.bypassed); }, 1},
        {8, 0.0, "reducer off, chain 1", [](Zarvotone& z) { return Flag(R(z).chain1.reducer.bypassed); }, 1},
        {8, 1e-9, "distortion on, chain 1", [](Zarvotone& z) { return Flag(R(z).chain1.distortion.bypassed); }, 0},
        {9, 0.6, "amount, chain 1", [](Zarvotone& z) { return R(z).chain1.distortion.amount; }, 0.6},
        {9, 0.6, "amount, chain 2", [](Zarvotone& z) { return R(z).chain2.distortion.amount; }, 0.6},
        {9, 0.6, "amount, chain 3 untouched", [](Zarvotone& z) { return U(z).chain3.distortion.amount; }, 0.0},
        {10, 1.0, "curve, chain 3", [](Zarvotone& z) { return double(U(z).chain3.distortion.currentId); }, 80},
        {10, 0.5, "curve, chain 1", [](Zarvotone& z) { return double(R(z).chain1.distortion.currentId); }, 40},
        {11, 1.0, "mode, chain 2", [](Zarvotone& z) { return double(R(z).chain2.distortion.mode); }, 2},
        {12, 0.5, "interpolation, chain 3",
         [](Zarvotone& z) { return double(U(z).chain3.distortion.current->interpolation); }, 2},
        {13, 1.0, "polarity, chain 1", [](Zarvotone& z) { return double(R(z).chain1.distortion.current->polarity); },
         2},
        {14, 0.5, "drive level, chain 1", [](Zarvotone& z) { return double(R(z).chain1.distortion.filterMode); }, 1},
        {15, 0.0, "drive level, chain 2", [](Zarvotone& z) { return double(R(z).chain2.distortion.filterMode); }, 0},
        {16, 0.5, "shaper amount, chain 3", [](Zarvotone& z) { return U(z).chain3.shaper.amount; }, 0.25},
        {17, 1.0, "shaper width, chain 1", [](Zarvotone& z) { return R(z).chain1.shaper.width; }, 0.777},
        {18, 0.1, "shaper invert, chain 2", [](Zarvotone& z) { return Flag(R(z).chain2.shaper.invert); }, 1},
        {19, 1.0, "shaper waveform, chain 3", [](Zarvotone& z) { return double(U(z).chain3.shaper.waveform); }, 8},
        {20, 2.0 / 3.0, "shaper mode, chain 1", [](Zarvotone& z) { return double(R(z).chain1.shaper.mode); }, 2},
        {21, 0.5, "shaper polarity, chain 2", [](Zarvotone& z) { return double(R(z).chain2.shaper.polarity); }, 1},
        {22, 0.0, "filter off", [](Zarvotone& z) { return Flag(U(z).filter.bypassed); }, 1},
        {22, 0.001, "filter on", [](Zarvotone& z) { return Flag(U(z).filter.bypassed); }, 0},
        {23, 0.5, "filter drive", [](Zarvotone& z) { return U(z).filter.saturator.amount; }, 0.5},
        {24, 0.25, "filter balance", [](Zarvotone& z) { return U(z).filter.BalanceTarget(); }, 0.25},
        {25, 0.0, "cutoff floor", [](Zarvotone& z) { return U(z).filter.Cutoff(); }, 20.0},
        {25, 1.0, "cutoff ceiling", [](Zarvotone& z) { return U(z).filter.Cutoff(); }, 21000.0},
        {26, 0.3, "resonance", [](Zarvotone& z) { return U(z).filter.Resonance(); }, 0.3},
        {27, 0.5, "filter 1 type", [](Zarvotone& z) { return double(U(z).filter.FilterType(0)); }, 15},
        {28, 1.0, "filter 2 type", [](Zarvotone& z) { return double(U(z).filter.FilterType(1)); }, 30},
        {29, 0.0, "slow transition", [](Zarvotone& z) { return double(U(z).filter.TransitionLength()); }, 2048},
        {29, 0.5, "medium transition", [](Zarvotone& z) { return double(U(z).filter.TransitionLength()); }, 512},
        {29, 1.0, "fast transition", [](Zarvotone& z) { return double(U(z).filter.TransitionLength()); }, 256},
        {30, 0.0, "disto-band EQ off", [](Zarvotone& z) { return Flag(U(z).distoEq.bypassed); }, 1},
        {31, 0.75, "disto-band bass", [](Zarvotone& z) { return U(z).distoEq.GetBassGain(); }, 12.0},
        {32, 0.25, "disto-band low mid", [](Zarvotone& z) { return U(z).distoEq.GetLowMidGain(); }, -12.0},
        {33, 1.0, "disto-band high mid", [](Zarvotone& z) { return U(z).distoEq.GetHighMidGain(); }, 24.0},
        {34, 0.0, "disto-band high", [](Zarvotone& z) { return U(z).distoEq.GetHighGain(); }, -24.0},
        {35, 0.0, "sub band off", [](Zarvotone& z) { return Flag(U(z).subBand.bypassed); }, 1},
        {36, 0.25, "sub-band channel mode", [](Zarvotone& z) { return double(U(z).subBand.channelMode); }, 1},
        {37, 0.4, "sub-band gain", [](Zarvotone& z) { return U(z).subBand.subGain; }, 0.4},
        {38, 0.3, "sub-band saturation", [](Zarvotone& z) { return U(z).subBand.saturator.amount; }, 0.3},
        {39, 0.5, "sub-band saturation drive", [](Zarvotone& z) { return U(z).subBand.saturator.drive; }, 5.0},
        {40, 0.8, "sub-band distortion, chain 3", [](Zarvotone& z) { return U(z).chain3.distortion.amount; }, 0.8},
        {40, 0.8, "chain 1 untouched", [](Zarvotone& z) { return R(z).chain1.distortion.amount; }, 0.0},
        {41, 0.0, "sub-band EQ off", [](Zarvotone& z) { return Flag(U(z).subBand.equaliser.bypassed); }, 1},
        {42, 0.75, "sub-band bass", [](Zarvotone& z) { return U(z).subBand.equaliser.GetBassGain(); }, 12.0},
        {43, 0.25, "sub-band mid", [](Zarvotone& z) { return U(z).subBand.equaliser.GetLowMidGain(); }, -12.0},
        {44, 1.0, "sub-band high mid", [](Zarvotone& z) { return U(z).subBand.equaliser.GetHighMidGain(); }, 24.0},
        {45, 0.0, "sub-band high", [](Zarvotone& z) { return U(z).subBand.equaliser.GetHighGain(); }, -24.0},
        {46, 0.5, "link off at one half", [](Zarvotone& z) { return Flag(U(z).subBand.splitter.link); }, 0},
        {46, 0.51, "link on above", [](Zarvotone& z) { return Flag(U(z).subBand.splitter.link); }, 1},
        {47, 0.6, "sub-band split", [](Zarvotone& z) { return U(z).subBand.splitter.lowSplit; }, 0.6},
        {48, 1.0, "sub-band slope", [](Zarvotone& z) { return double(U(z).subBand.splitter.lowSlope); }, 3},
        {49, 0.3, "disto-band split", [](Zarvotone& z) { return U(z).subBand.splitter.highSplit; }, 0.3},
        {50, 1.0 / 3.0, "disto-band slope", [](Zarvotone& z) { return double(U(z).subBand.splitter.highSlope); }, 1},
        {51, 0.2, "disto-band gain", [](Zarvotone& z) { return U(z).subBand.distoGain; }, 0.2},
        {54, 0.6, "output saturation", [](Zarvotone& z) { return R(z).outputSaturator.amount; }, 0.6},
        {55, 1.0, "output saturation drive", [](Zarvotone& z) { return R(z).outputSaturator.drive; }, 10.777},
        {55, 0.0, "output saturation drive", [](Zarvotone& z) { return R(z).outputSaturator.drive; }, 2.5},
        {56, 1.0, "output filter mode", [](Zarvotone& z) { return double(U(z).outputFilter.mode); }, 2},
        {56, 0.4, "output filter mode", [](Zarvotone& z) { return double(U(z).outputFilter.mode); }, 1},
        {57, 0.25, "output sweep", [](Zarvotone& z) { return U(z).outputSweep.AmountTarget(); }, 0.25},
        {58, 0.6, "output sweep slope", [](Zarvotone& z) { return double(U(z).outputSweep.WantedSlope()); }, 1},
        {59, 1.0, "limiter level", [](Zarvotone& z) { return R(z).limiter.threshold; }, 1.0},
        {60, 1.0, "limiter mode", [](Zarvotone& z) { return double(R(z).limiter.mode); }, 3},
        {60, 0.0, "limiter off", [](Zarvotone& z) { return double(R(z).limiter.mode); }, 0},
        {64, 0.5, "make-up off at one half", [](Zarvotone& z) { return Flag(R(z).limiter.makeUpOn); }, 0},
        {64, 0.6, "make-up on above", [](Zarvotone& z) { return Flag(R(z).limiter.makeUpOn); }, 1},
    };
}

// Every parameter is a unit's, with a setter in its row and a case above, or the block
// routine's, listed in kBlockRoutineParams without either, or reserved: the cases then catch
// any setter that misses its unit.
TEST(ParamApplication, EveryParameterIsAppliedSomewhere)
{
    // Indices with at least one row; a parameter that has several rows counts once.
    std::set<int> withCase;
    for (const Case& c : UnitCases())
        withCase.insert(c.index);
    // Sorts each index into one of three kinds: reserved, read by the block routine, or handed to
    // a unit by its row's setter.
    for (int index = 0; index < kTotalParamCount; ++index)
    {
        const bool blockRoutine = std::find(std::begin(kBlockRoutineParams), std::end(kBlockRoutineParams), index) !=
                                  std::end(kBlockRoutineParams);
        const bool hasCase = withCase.count(index) != 0;
        // A reserved index must feed nothing, and must have neither a row in UnitCases nor a place
        // in kBlockRoutineParams.
        if (!IsWorkingParam(index))
        {
            EXPECT_EQ(ChangeKindOf(index), ChangeKind::kFeedsNothing) << NameOf(index);
            EXPECT_FALSE(hasCase || blockRoutine) << NameOf(index) << " is reserved: it feeds nothing";
            continue;
        }
        // Only working indices reach here, so the definition is fetched after the reserved case
        // has been skipped.
        const ParameterDefinition& row = GetParameterDefinition(index);
        EXPECT_NE(row.change, ChangeKind::kFeedsNothing)
            << NameOf(index) << ": a working row glides or crossfades (README, Adding a parameter, step 2)";
        // A block-routine parameter fails if its row also has a setter or UnitCases has a row for
        // it, since either would mean two places apply it.
        if (blockRoutine)
        {
            EXPECT_TRUE(row.apply == nullptr && !hasCase)
                << NameOf(index) << " is in kBlockRoutineParams: the block routine reads it, so its row has no "
                << "setter and UnitCases no case";
        }
        else if (row.apply == nullptr)
        {
            // A working parameter that is neither read by the block routine nor given a setter
            // would be stored and then applied nowhere.
            ADD_FAILURE() << NameOf(index) << " has no setter: its row's setter hands the value to its unit (README, "
                          << "Adding a parameter, steps 2 and 3); one the block routine reads itself is listed in "
                          << "kBlockRoutineParams";
        }
        else
        {
            // A setter without a row would go unchecked, and the row is what catches a setter that
            // writes the wrong unit.
            EXPECT_TRUE(hasCase) << NameOf(index) << " has a setter but no case in UnitCases: add one that reads the "
                                 << "unit field it sets (README, Adding a parameter, step 4)";
        }
    }
}

// A glide is taken part way through a block by the stages that read it; a crossfade, whose
// values in between are no sound, only between blocks. The linked band-split cutoffs glide but
// move their partner parameter, which no stage can do inside a block.
TEST(ParamApplication, EveryRowsStagesAgreeWithItsChangeKind)
{
    // Reserved indices are left out here; the first test already requires them to feed nothing.
    for (int index = 0; index < kWorkingParamCount; ++index)
    {
        const ParameterDefinition& row = GetParameterDefinition(index);
        const bool linkedCutoff = index == kParamSubBandCutoff || index == kParamDistoBandCutoff;
        // Stages must be non-zero exactly for gliding rows other than the two linked cutoffs. A
        // crossfaded row with stages fails, and so does a gliding row without any.
        EXPECT_EQ(row.stages != 0, row.change == ChangeKind::kGlides && !linkedCutoff)
            << NameOf(index) << ": a gliding row names the stages that read its target, a crossfaded one none "
            << "(README, Adding a parameter, step 2)";
        // A restarting glide needs stages to restart, so this flag without stages fails.
        if (row.repeatRestartsGlide)
        {
            EXPECT_NE(row.stages, 0u) << NameOf(index) << ": a glide that a repeated value restarts has stages";
        }
    }
}

TEST(ParamApplication, EachParameterSetsItsUnitField)
{
    for (const Case& c : UnitCases())
    {
        // A fresh rig for each row, so no earlier row's value can satisfy a later one, above all
        // the rows that expect an untouched field.
        PluginRig rig;
        rig.Set(c.index, c.value);
        // One Set, two reads: the value must have reached the host-rate and the oversampled stages
        // alike.
        for (const bool oversampled : {false, true})
        {
            gReadOversampled = oversampled;
            EXPECT_NEAR(c.read(rig.plugin), c.expected, 1e-12) << "parameter " << c.index << " = " << c.value << ": "
                                                               << c.field << (oversampled ? ", oversampled" : "");
        }
        // Restored so that readers in later tests, which also go through R, read the host rate.
        gReadOversampled = false;
        // The stored program value and the value the host-facing parameter reports must agree
        // after Set.
        EXPECT_EQ(rig.plugin.CurrentValues().Get(c.index), rig.plugin.GetParam(c.index)->Value()) << c.index;
    }
}

// Inside a block each chain stage takes a change of the chains' shared settings into its own
// chains, at both rates, and leaves the other stage's chains and the sub-band path's alone.
TEST(ParamApplication, AChainStageTakesAChangeIntoItsOwnChainsOnly)
{
    // Each row names a chain setting and how to read it from a DistortionChain, so one loop can
    // read chain1, chain2 and chain3 alike.
    const struct
    {
        int index;
        const char* field;
        double (*read)(const DistortionChain& chain);
    } cases[] = {
        {kParamSampleRateReduction, "reducer ratio", [](const DistortionChain& c) { return c.reducer.ratio; }},
        {kParamGateLevel, "gate level", [](const DistortionChain& c) { return c.gate.level; }},
        {kParamDistortionAmount, "distortion amount", [](const DistortionChain& c) { return c.distortion.amount; }},
        {kParamShaperAmount, "shaper amount", [](const DistortionChain& c) { return c.shaper.amount; }},
        {kParamShaperWidth, "shaper width", [](const DistortionChain& c) { return c.shaper.width; }},
    };
    PluginRig rig;
    ProcessingUnits& units = rig.plugin.Units();
    for (const auto& c : cases)
    {
        // Calls the row's setter directly with a stage mask, without going through Set, so a
        // single stage can be chosen.
        const UnitSetter apply = GetParameterDefinition(c.index).apply;
        ASSERT_NE(apply, nullptr) << c.field;
        // Records what 0.7 and 0.2 produce in chain1 under every stage. EXPECT_EQ can then compare
        // exactly, because each read repeats the same conversion of the same value.
        apply(units, kEveryStage, 0.7);
        const double taken = c.read(units.hostRate.chain1);
        apply(units, kEveryStage, 0.2);
        const double before = c.read(units.hostRate.chain1);
        const double subBand = c.read(units.chain3);
        // The pre-filter stage must move chain1 only and the post-filter stage chain2 only, at
        // both rates, leaving chain3 at its 0.2 value.
        for (const bool pre : {true, false})
        {
            apply(units, StageBit(pre ? BlockStage::kPreFilterChain : BlockStage::kPostFilterChain), 0.7);
            for (RateStages* stages : units.BothRates())
            {
                EXPECT_EQ(c.read(pre ? stages->chain1 : stages->chain2), taken) << c.field << ", own chain";
                EXPECT_EQ(c.read(pre ? stages->chain2 : stages->chain1), before) << c.field << ", other chain";
            }
            EXPECT_EQ(c.read(units.chain3), subBand) << c.field << ", sub-band chain";
            // Puts every stage back at 0.2, so the second pass starts from the same state as the
            // first.
            apply(units, kEveryStage, 0.2);
        }
    }
}

// One rig takes each value in turn. The ends 0.0 and 1.0 give the same floor and ceiling as the
// cutoff rows in UnitCases.
TEST(ParamApplication, CutoffFollowsTheLibraryFrequencyScale)
{
    const struct
    {
        double value;
        double hz;
    } cases[] = {{0.0, 20.0}, {0.5, 469.47}, {0.75, 3216.69}, {1.0, 21000.0}, {0.1, 21.59}};
    PluginRig rig;
    for (const auto& c : cases)
    {
        rig.Set(kParamFilterCutoff, c.value);
        // Tolerance of 0.01 Hz, since the expected middle values are given to two decimals.
        EXPECT_NEAR(rig.plugin.Units().filter.Cutoff(), c.hz, 0.01) << c.value;
    }
}

// Parameters the block routine reads itself only land in the program values.
TEST(ParamApplication, BlockRoutineParametersOnlyStoreTheirValue)
{
    // A fresh rig per index, with only the stored value checked, exactly 0.3; the setter-free rows
    // are asserted by the first test.
    for (int index : kBlockRoutineParams)
    {
        PluginRig rig;
        rig.Set(index, 0.3);
        EXPECT_EQ(rig.plugin.CurrentValues().Get(index), 0.3) << index;
    }
}

TEST(ParamApplication, ReservedParametersTouchNothing)
{
    PluginRig rig;
    // Snapshot of every working value on a new rig, taken before any reserved index is set.
    std::vector<double> before;
    for (int i = 0; i < kWorkingParamCount; ++i)
        before.push_back(rig.plugin.CurrentValues().Get(i));
    // Sets every reserved index, from kFirstReservedParam up to kTotalParamCount, to 0.77.
    for (int index = kFirstReservedParam; index < kTotalParamCount; ++index)
        rig.Set(index, 0.77);
    // Only program values are compared: no working value may change when a reserved one is set.
    for (int i = 0; i < kWorkingParamCount; ++i)
        EXPECT_EQ(rig.plugin.CurrentValues().Get(i), before[static_cast<size_t>(i)]) << i;
}

// A value that is no number falls back to the parameter's default before any unit sees it.
TEST(ParamApplication, NonFiniteValuesReachNoUnit)
{
    // Sent through the editor path, which takes a double, so a non-finite value can be passed as
    // it is.
    const double minusInfinity = -std::numeric_limits<double>::infinity();
    const struct
    {
        int index;
        Reader read;
        double expected;
    } cases[] = {
        {kParamInputVolume, [](Zarvotone& z) { return R(z).input.gainTarget; }, 1.0},
        {kParamFilterCutoff, [](Zarvotone& z) { return U(z).filter.Cutoff(); }, 21000.0},
        {kParamLimiterLevel, [](Zarvotone& z) { return R(z).limiter.threshold; }, 0.7079457843841379},
    };
    for (const auto& c : cases)
    {
        // A fresh rig per case, so the value read can only have come from handling the infinite
        // input.
        PluginRig rig;
        rig.plugin.SetParamFromEditor(c.index, minusInfinity);
        EXPECT_EQ(c.read(rig.plugin), c.expected) << c.index;
        // Besides the unit field, the parameter object and the program values must both hold a
        // finite number.
        EXPECT_TRUE(std::isfinite(rig.plugin.GetParam(c.index)->Value())) << c.index;
        EXPECT_TRUE(std::isfinite(rig.plugin.CurrentValues().Get(c.index))) << c.index;
    }
}

// Records, through FakeHost, the host callbacks of a rig that runs in block mode. Members are
// built in declaration order: host before rig, which is built and destroyed inside host's
// lifetime, and splitter only after rig exists.
class BandLink : public testing::Test
{
protected:
    // Keeps, in call order, only the automate callbacks made for one parameter index.
    std::vector<HostCall> AutomationOf(int index) const
    {
        std::vector<HostCall> found;
        for (const HostCall& call : host.calls)
            if (call.opcode == audioMasterAutomate && call.index == index)
                found.push_back(call);
        return found;
    }

    // What the host has heard by its next idle call, which is one of the plug-in's own moments.
    std::vector<HostCall> AutomationAfterIdle(int index)
    {
        // The idle call comes first, so news waiting for a moment of the plug-in's own is in the
        // record before it is filtered.
        rig.Dispatch(effEditIdle);
        return AutomationOf(index);
    }

    FakeHost host;
    PluginRig rig{PluginRig::kBlock, &FakeHost::Callback};
    Wezmark::BandSplitFilter& splitter = rig.plugin.Units().subBand.splitter;
};

TEST_F(BandLink, LinkedCutoffMirrorsItsPartner)
{
    const struct
    {
        int moved;
        int mirrored;
    } cases[] = {{kParamSubBandCutoff, kParamDistoBandCutoff}, {kParamDistoBandCutoff, kParamSubBandCutoff}};
    // The link is switched on once; both cases run on the same linked rig.
    rig.Set(kParamBandLink, 1.0);
    for (const auto& c : cases)
    {
        // Cleared so that only this case's reports are counted.
        host.calls.clear();
        rig.Set(c.moved, 0.6);
        EXPECT_EQ(splitter.lowSplit, 0.6) << c.moved;
        EXPECT_EQ(splitter.highSplit, 0.6) << c.moved;
        EXPECT_EQ(rig.plugin.CurrentValues().Get(c.mirrored), 0.6) << c.moved;
        EXPECT_EQ(rig.plugin.GetParam(c.mirrored)->Value(), 0.6) << c.moved;
        const auto reported = AutomationAfterIdle(c.mirrored);
        // Exactly one report for the partner, carrying 0.6 as the float the host receives.
        ASSERT_EQ(reported.size(), 1u) << c.moved;
        EXPECT_EQ(reported[0].opt, 0.6f) << c.moved;
        // Moves both cutoffs off 0.6 (the partner follows), so the next case sets 0.6 on a pair
        // that holds 0.3.
        rig.Set(c.moved, 0.3);
    }
}

TEST_F(BandLink, UnlinkedCutoffsMoveAlone)
{
    rig.Set(kParamBandLink, 0.0);
    host.calls.clear();
    rig.Set(kParamSubBandCutoff, 0.6);
    EXPECT_EQ(splitter.lowSplit, 0.6);
    // Unlinked, the disto-band split and value stay away from 0.6, and the host hears nothing
    // about the partner.
    EXPECT_NE(splitter.highSplit, 0.6);
    EXPECT_NE(rig.plugin.CurrentValues().Get(kParamDistoBandCutoff), 0.6);
    EXPECT_TRUE(AutomationAfterIdle(kParamDistoBandCutoff).empty());
}

TEST_F(BandLink, SwitchingTheLinkOnCopiesTheSubBandCutoff)
{
    // The two cutoffs are set apart while unlinked: sub-band at 0.2, disto-band at 0.7.
    rig.Set(kParamBandLink, 0.0);
    rig.Set(kParamSubBandCutoff, 0.2);
    rig.Set(kParamDistoBandCutoff, 0.7);
    host.calls.clear();
    rig.Set(kParamBandLink, 1.0);
    // Switching the link on copies the sub-band cutoff onto the disto-band one, never the reverse.
    // Both splits and both parameter values end at 0.2, and the partner's change is reported once.
    EXPECT_EQ(splitter.lowSplit, 0.2);
    EXPECT_EQ(splitter.highSplit, 0.2);
    EXPECT_EQ(rig.plugin.GetParam(kParamDistoBandCutoff)->Value(), 0.2);
    EXPECT_EQ(rig.plugin.GetParam(kParamSubBandCutoff)->Value(), 0.2);
    EXPECT_EQ(AutomationAfterIdle(kParamDistoBandCutoff).size(), 1u);
}

// Loading a bank or a program is no automation, the linked cutoffs included: a host writing
// automation would record the load as moves. The host is asked only to read the values again.
TEST_F(BandLink, ChunkLoadsTellTheHostOnlyToUpdateItsDisplay)
{
    rig.Set(kParamBandLink, 1.0);
    rig.Set(kParamSubBandCutoff, 0.6);
    AEffect* effect = rig.plugin.GetEffect();
    // In the VST2 chunk calls, index 0 asks for the whole bank and 1 for the current program only.
    for (const VstInt32 index : {0, 1})
    {
        void* data = nullptr;
        const VstIntPtr size = effect->dispatcher(effect, effGetChunk, index, 0, &data, 0.0f);
        ASSERT_GT(size, 0) << index;
        // Keeps the bytes in the test's own buffer, since the pointer handed back belongs to the
        // plug-in.
        const std::vector<uint8_t> saved(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        // Linked, so this moves both cutoffs to 0.2, and the load then has a difference to
        // restore.
        rig.Set(kParamSubBandCutoff, 0.2);
        host.calls.clear();
        // The load must succeed, put the partner back at 0.6, and make one host call, a display
        // update, with no automate.
        ASSERT_EQ(effect->dispatcher(effect, effSetChunk, index, size, const_cast<uint8_t*>(saved.data()), 0.0f), 1)
            << index;
        EXPECT_EQ(rig.plugin.GetParam(kParamDistoBandCutoff)->Value(), 0.6) << index;
        ASSERT_EQ(host.calls.size(), 1u) << index;
        EXPECT_EQ(host.calls[0].opcode, audioMasterUpdateDisplay) << index;
    }
}

// Hosts may not expect a call from inside their own calls: a host call that moves the linked
// partner calls nothing back, and the partner's move reaches the host at the plug-in's next
// moment of its own, once, at the value it then has.
TEST_F(BandLink, ThePartnersMoveWaitsForAMomentOfThePluginsOwn)
{
    AEffect* effect = rig.plugin.GetEffect();
    SilentBlock<float> floats;
    SilentBlock<double> doubles;
    using Call = std::function<void()>;
    // The three audio entry points, each fed the same silent input; any of them counts as a moment
    // of the plug-in's own.
    const Call block = [&] { effect->processReplacing(effect, floats.in, floats.out, floats.kFrames); };
    const Call doubleBlock = [&] { effect->processDoubleReplacing(effect, doubles.in, doubles.out, doubles.kFrames); };
    const Call accumulatingBlock = [&] { effect->process(effect, floats.in, floats.out, floats.kFrames); };
    // A writable array, because the string-to-parameter call takes a non-const char pointer.
    char text[] = "0.45";
    const Call setSubBandCutoff = [&] { effect->setParameter(effect, kParamSubBandCutoff, 0.6f); };
    const struct
    {
        const char* name;
        // When true, the case starts unlinked at 0.2 and 0.9, so switching the link on moves the
        // disto-band cutoff to 0.2.
        bool unlinkedApart;
        Call move;
        Call moment;
        int partner;
        // The value the partner's single report must carry, as the float the host receives.
        float told;
    } cases[] = {
        {"setParameter, then a block", false, setSubBandCutoff, block, kParamDistoBandCutoff, 0.6f},
        {"the other cutoff", false, [&] { effect->setParameter(effect, kParamDistoBandCutoff, 0.7f); }, block,
         kParamSubBandCutoff, 0.7f},
        {"a text", false, [&] { effect->dispatcher(effect, effString2Parameter, kParamSubBandCutoff, 0, text, 0.0f); },
         block, kParamDistoBandCutoff, 0.45f},
        {"switching the link on", true, [&] { effect->setParameter(effect, kParamBandLink, 1.0f); }, block,
         kParamDistoBandCutoff, 0.2f},
        {"a double block", false, setSubBandCutoff, doubleBlock, kParamDistoBandCutoff, 0.6f},
        {"an accumulating block", false, setSubBandCutoff, accumulatingBlock, kParamDistoBandCutoff, 0.6f},
        {"the editor's idle call", false, setSubBandCutoff, [&] { rig.Dispatch(effEditIdle); }, kParamDistoBandCutoff,
         0.6f},
        {"an idle call", false, setSubBandCutoff, [&] { rig.Dispatch(effIdle); }, kParamDistoBandCutoff, 0.6f},
    };
    for (const auto& c : cases)
    {
        // Both cutoffs at 0.2, linked; or unlinked and apart.
        rig.Set(kParamBandLink, c.unlinkedApart ? 0.0 : 1.0);
        rig.Set(kParamSubBandCutoff, 0.2);
        rig.Set(kParamDistoBandCutoff, c.unlinkedApart ? 0.9 : 0.2);
        // Clears out any news left by the setup, so only the case's move is reported.
        rig.Dispatch(effEditIdle);
        host.calls.clear();
        c.move();
        // Nothing may be called back while the host's own call is still running.
        EXPECT_TRUE(host.calls.empty()) << c.name;
        c.moment();
        const auto told = AutomationOf(c.partner);
        ASSERT_EQ(told.size(), 1u) << c.name;
        EXPECT_EQ(told[0].opt, c.told) << c.name;
        // A second moment must not report the partner again.
        c.moment();
        EXPECT_EQ(AutomationOf(c.partner).size(), 1u) << c.name << ": told once";
    }
}

// An edit in the editor is no host call: the host hears of the partner at once, after the edit.
TEST_F(BandLink, AnEditorEditTellsThePartnerAtOnce)
{
    rig.Set(kParamBandLink, 1.0);
    rig.Dispatch(effEditIdle);
    host.calls.clear();
    rig.plugin.SetParamFromEditor(kParamSubBandCutoff, 0.6);
    // Two calls: the edited cutoff's own report, then the partner's automate at 0.6, both made
    // before SetParamFromEditor returns.
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0].index, kParamSubBandCutoff);
    EXPECT_EQ(host.calls[1].opcode, audioMasterAutomate);
    EXPECT_EQ(host.calls[1].index, kParamDistoBandCutoff);
    EXPECT_EQ(host.calls[1].opt, 0.6f);
}

// The oversampled path's delay is the other news a host call can bring: the effect record holds
// the new delay at once, and the host is told to read it again at the plug-in's next moment of
// its own, once; an editor edit tells it at once.
TEST(LatencyNews, AHostCallThatChangesTheDelayCallsNothingBack)
{
    FakeHost host;
    PluginRig rig{PluginRig::kBlock, &FakeHost::Callback};
    AEffect* effect = rig.plugin.GetEffect();
    SilentBlock<float> floats;
    using Call = std::function<void()>;
    const Call block = [&] { effect->processReplacing(effect, floats.in, floats.out, floats.kFrames); };
    const Call idle = [&] { rig.Dispatch(effEditIdle); };
    const struct
    {
        const char* name;
        Call moment;
        bool fromTheEditor;
    } cases[] = {
        {"setParameter, then a block", block, false},
        {"setParameter, then an idle call", idle, false},
        {"an editor edit", idle, true},
    };
    for (const auto& c : cases)
    {
        // Each case turns oversampling on (1.0) and then off (0.0), so the delay both appears and
        // goes away.
        for (const float oversampling : {1.0f, 0.0f})
        {
            // Flushes any news from the previous pass before the record is cleared.
            idle();
            host.calls.clear();
            if (c.fromTheEditor)
                rig.plugin.SetParamFromEditor(kParamOversampling, oversampling);
            else
                effect->setParameter(effect, kParamOversampling, oversampling);
            // The effect record's delay changes at once: above zero only while oversampling is on.
            EXPECT_EQ(effect->initialDelay > 0, oversampling > 0.0f) << c.name;
            // An editor edit reports the change at once; a host call reports nothing yet.
            EXPECT_EQ(host.CountOf(audioMasterIOChanged), c.fromTheEditor ? 1 : 0) << c.name;
            c.moment();
            // Two moments in a row must still leave exactly one report: told once, never repeated.
            c.moment();
            EXPECT_EQ(host.CountOf(audioMasterIOChanged), 1) << c.name << ", " << oversampling;
        }
    }
}

// A host that answers the news by setting the partner to the value it was told moves nothing
// further, so nothing goes back and forth block after block.
TEST_F(BandLink, AHostThatSetsTheToldValueEndsTheExchange)
{
    AEffect* effect = rig.plugin.GetEffect();
    rig.Set(kParamBandLink, 1.0);
    rig.Dispatch(effEditIdle);
    // The fake host answers each automate by setting the same index to the value it was just told,
    // as a host that writes automation might.
    host.onCall = [&](VstInt32 opcode) {
        if (opcode == audioMasterAutomate)
            effect->setParameter(effect, host.calls.back().index, host.calls.back().opt);
    };
    host.calls.clear();
    effect->setParameter(effect, kParamSubBandCutoff, 0.6f);
    SilentBlock<double> doubles;
    // Four double blocks: the echo sets the partner to the value it already holds. The exchange
    // ends with one report for the disto-band cutoff and none for the sub-band cutoff.
    for (int block = 0; block < 4; ++block)
        effect->processDoubleReplacing(effect, doubles.in, doubles.out, doubles.kFrames);
    host.onCall = nullptr;
    EXPECT_EQ(AutomationOf(kParamDistoBandCutoff).size(), 1u);
    EXPECT_TRUE(AutomationOf(kParamSubBandCutoff).empty());
}

TEST(MakeUp, RecomputedOnlyWhileSwitchedOn)
{
    PluginRig rig;
    OutputLimiter& limiter = rig.plugin.Units().hostRate.limiter;
    // With make-up off, changing level and mode must leave the stored gain as it was.
    rig.Set(kParamAutoMakeUp, 0.0);
    const double unchanged = limiter.makeUpGain;
    rig.Set(kParamLimiterLevel, 0.3);
    rig.Set(kParamLimiterMode, 1.0);
    EXPECT_EQ(limiter.makeUpGain, unchanged);

    // Switching make-up on recomputes the gain from the current setting (level 0.3, mode 1.0),
    // which gives a gain above 1.
    rig.Set(kParamAutoMakeUp, 1.0);
    EXPECT_EQ(limiter.makeUpGain, limiter.MakeUpGainForTarget());
    EXPECT_GT(limiter.makeUpGain, 1.0);
    const double hard = limiter.makeUpGain;
    // While on, a change of mode alone also recomputes the gain.
    rig.Set(kParamLimiterMode, 1.0 / 3.0);
    EXPECT_NE(limiter.makeUpGain, hard);
}

// The gain of a setting must not depend on what the limiter did before it was chosen.
TEST(MakeUp, DependsOnTheSettingNotOnThePreviousState)
{
    // Builds a rig with a previous level and mode and renders 4096 frames of MakeNoise(4096, 1.0),
    // so the limiter has run. Then it switches make-up on and chooses the same final mode and
    // level.
    const auto makeUpAfter = [](double previousLevel, double previousMode) {
        PluginRig rig;
        rig.Set(kParamLimiterLevel, previousLevel);
        rig.Set(kParamLimiterMode, previousMode);
        const StereoSignal loud = MakeNoise(4096, 1.0);
        rig.Render(loud, PluginRig::kBlock);
        rig.Set(kParamAutoMakeUp, 1.0);
        rig.Set(kParamLimiterMode, 2.0 / 3.0);
        rig.Set(kParamLimiterLevel, 0.5);
        return rig.plugin.Units().hostRate.limiter.makeUpGain;
    };
    // Two very different histories must give exactly the same gain.
    EXPECT_EQ(makeUpAfter(0.05, 1.0), makeUpAfter(0.95, 1.0 / 3.0));
}
}
