// Glide targets that change part way through a block: each stage that reads one takes the change
// at its frame, the rest of the chain runs the block whole. That must sound as the same changes
// made between blocks cut at those frames.

#include "framework/ScopedLock.h"
#include "framework/vst2/Vst2Constants.h"
#include "plugin/BlockStage.h"
#include "plugin/ChangeList.h"
#include "plugin/ParameterTable.h"
#include "tests/plugin/PluginRig.h"
#include "tests/support/EveryUnitOversampled.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr int kBlock = 256;
// Long enough for the program change at the start to have faded in.
constexpr int kWarmUpBlocks = 40;
// After the changes, for the glides they started to run on.
constexpr int kAfterBlocks = 6;

struct Setting
{
    const char* name;
    // The rig's block size, which the effect prepares for: smaller than kBlock, the effect runs
    // a block in slices.
    int preparedFrames;
    bool everyUnitOversampled;
};

struct Change
{
    int frame;
    double value;
};

// Changes of one parameter, away from its value and back part of the way, with a point that
// repeats the value in force and one that returns to the value the block began on.
std::vector<Change> ChangesOf(double start)
{
    const double away = start < 0.5 ? 0.4 : -0.4;
    return {{40, start + away}, {70, start + away}, {100, start + 0.6 * away}, {150, start}, {200, start + 0.9 * away}};
}

class Effect
{
public:
    Effect(const Setting& setting) : mRig(setting.preparedFrames), mInput(MakeNoise(kBlock * 80, 0.4, 5))
    {
        mRig.Dispatch(effSetProgram, 0, 3);
        if (setting.everyUnitOversampled)
        {
            SetEveryUnitOversampled(mRig);
            // Filters of two types, so that the balance between them is heard.
            mRig.Set(kParamFilter2Type, 0.5);
        }
        mRig.Set(kParamSubBandOn, 1.0);
        for (int block = 0; block < kWarmUpBlocks; ++block)
            Run(kBlock);
    }

    Zarvotone& Plugin() { return mRig.plugin; }
    PluginRig& Rig() { return mRig; }

    // One block of the next `frames` frames of the input; the output is appended to what the
    // effect played.
    void Run(int frames)
    {
        double* in[2] = {mInput.left.data() + mPlayed, mInput.right.data() + mPlayed};
        output.left.resize(static_cast<size_t>(mPlayed + frames));
        output.right.resize(static_cast<size_t>(mPlayed + frames));
        double* out[2] = {output.left.data() + mPlayed, output.right.data() + mPlayed};
        mRig.plugin.ProcessBlock(in, out, frames);
        mPlayed += frames;
    }

    StereoSignal output;

private:
    PluginRig mRig;
    StereoSignal mInput;
    int mPlayed = 0;
};

double LargestDifference(const StereoSignal& a, const StereoSignal& b)
{
    double largest = 0.0;
    for (size_t i = 0; i < a.left.size(); ++i)
        largest = std::max({largest, std::fabs(a.left[i] - b.left[i]), std::fabs(a.right[i] - b.right[i])});
    return largest;
}

// One block of `input` through the rig's effect.
void PlayBlock(PluginRig& rig, const StereoSignal& input, StereoSignal& output)
{
    double* in[2] = {const_cast<double*>(input.left.data()), const_cast<double*>(input.right.data())};
    double* out[2] = {output.left.data(), output.right.data()};
    rig.plugin.ProcessBlock(in, out, static_cast<int>(input.left.size()));
}

double Peak(const StereoSignal& signal)
{
    double peak = 0.0;
    for (size_t i = 0; i < signal.left.size(); ++i)
        peak = std::max({peak, std::fabs(signal.left[i]), std::fabs(signal.right[i])});
    return peak;
}
} // namespace

// Every parameter that a stage takes part way through a block, in program 3 as it is and with
// every unit on and oversampled, in blocks the effect runs whole and in slices: the changes
// taken inside one block sound as the same changes made at the start of blocks cut there.
TEST(ChangeList, AChangeInsideABlockSoundsAsTheBlockCutThere)
{
    const Setting settings[] = {
        {"program 3", kBlock, false},
        {"every unit oversampled", kBlock, true},
        {"program 3 in slices", 64, false},
    };
    for (const Setting& setting : settings)
    {
        for (int index = 0; index < kWorkingParamCount; ++index)
        {
            if (StagesReading(index) == 0)
                continue;
            SCOPED_TRACE(std::string(setting.name) + ", parameter " + std::to_string(index));
            ASSERT_EQ(ChangeKindOf(index), ChangeKind::kGlides);

            Effect cut(setting);
            Effect inside(setting);
            const std::vector<Change> changes = ChangesOf(cut.Plugin().GetParam(index)->GetNormalized());

            int played = 0;
            for (const Change& change : changes)
            {
                cut.Run(change.frame - played);
                played = change.frame;
                cut.Rig().Set(index, change.value);
                ScopedLock lock(inside.Plugin().GetLock());
                ASSERT_TRUE(inside.Plugin().ParamChangedAt(index, change.frame, change.value));
            }
            cut.Run(kBlock - played);
            inside.Run(kBlock);
            for (int block = 0; block < kAfterBlocks; ++block)
            {
                cut.Run(kBlock);
                inside.Run(kBlock);
            }
            // Oversampled, the dry signal runs through the round trips the wet one takes while
            // the mix hears it. Taken inside the block, a move away from fully wet has them run
            // from the block's start; cut there, they start from silence at the cut, which the
            // first frames of the mix hear a little of.
            const bool dryStartsAtTheCut = setting.everyUnitOversampled && index == kParamDryWet;
            const double allowed = dryStartsAtTheCut ? 0.002 * Peak(cut.output) : 0.0;
            EXPECT_LE(LargestDifference(cut.output, inside.output), allowed);
            EXPECT_EQ(inside.Plugin().GetParam(index)->GetNormalized(), changes.back().value);
            EXPECT_EQ(inside.Plugin().CurrentValues().Get(index), inside.Plugin().GetParam(index)->Value());
        }
    }
}

// While a program change is under way its fade takes every change at the start of a block, as
// it does with crossfaded settings at all times: offered inside a block, such a change is left
// to the caller, changing nothing.
TEST(ChangeList, ProgramChangesAndCrossfadedSettingsTakeChangesAtTheStartOfABlock)
{
    PluginRig rig(kBlock);
    const StereoSignal input = MakeNoise(kBlock, 0.4, 5);
    StereoSignal output = input;
    const auto run = [&] { PlayBlock(rig, input, output); };
    // Whether the effect takes a change to `normalised` inside the block; where it does not,
    // neither the value nor the value in force moves.
    const auto offer = [&](int index, double normalised) {
        ScopedLock lock(rig.plugin.GetLock());
        const double before = rig.plugin.GetParam(index)->GetNormalized();
        const double inForce = rig.plugin.CurrentValues().Get(index);
        if (rig.plugin.ParamChangedAt(index, 100, normalised))
            return true;
        EXPECT_EQ(rig.plugin.GetParam(index)->GetNormalized(), before) << index;
        EXPECT_EQ(rig.plugin.CurrentValues().Get(index), inForce) << index;
        return false;
    };
    run();
    for (int index : {kParamFilterOn, kParamFilter1Type, kParamBypassAll, kParamOversampling, kParamSubBandCutoff,
                      kParamDistoBandCutoff, kFirstReservedParam})
        EXPECT_FALSE(offer(index, 0.75)) << index;

    rig.Dispatch(effSetProgram, 0, 3);
    int blocks = 0;
    while (!offer(kParamFilterCutoff, 0.25) && blocks < kWarmUpBlocks)
    {
        run();
        ++blocks;
    }
    EXPECT_GT(blocks, 0) << "taken while the program change was under way";
    ASSERT_LT(blocks, kWarmUpBlocks) << "never taken again after the program change";
    run();
    EXPECT_EQ(rig.plugin.CurrentValues().Get(kParamFilterCutoff), rig.plugin.GetParam(kParamFilterCutoff)->Value());
}

// A change the block's list has no room for is left to the caller, who ends the block there;
// every change taken before it still reaches the units at its frame, none ahead of it.
TEST(ChangeList, AChangeBeyondTheListsRoomIsLeftToTheCaller)
{
    constexpr int kFrame = 100;
    const StereoSignal input = MakeNoise(kBlock, 0.4, 5);
    StereoSignal output = input;
    PluginRig rig(kBlock);
    PlayBlock(rig, input, output);
    const double panBefore = rig.plugin.CurrentValues().Get(kParamPan);
    {
        ScopedLock lock(rig.plugin.GetLock());
        // Changes of the panning back and forth, each away from the one before.
        for (size_t k = 0; k < ChangeList::kCapacity; ++k)
            ASSERT_TRUE(rig.plugin.ParamChangedAt(kParamPan, kFrame, k % 2 == 0 ? 0.3 : 0.7)) << k;
        EXPECT_FALSE(rig.plugin.ParamChangedAt(kParamPan, kFrame, 0.9));
        EXPECT_FALSE(rig.plugin.ParamChangedAt(kParamFilterCutoff, kFrame, 0.25));
    }
    EXPECT_EQ(rig.plugin.CurrentValues().Get(kParamPan), panBefore) << "ahead of its frame";
    PlayBlock(rig, input, output);
    EXPECT_EQ(rig.plugin.GetParam(kParamPan)->GetNormalized(), 0.7);
    EXPECT_EQ(rig.plugin.CurrentValues().Get(kParamPan), rig.plugin.GetParam(kParamPan)->Value()) << "lost";
}
