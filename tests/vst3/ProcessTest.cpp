/*
 * Runs a hosted RecordingProduct through VST3 process and setup calls and checks both the host's
 * buffers and what the product recorded. The records cover the block routine's calls with their
 * frame counts and buffers, the parameters it was told changed, and changes handed to it inside a
 * block. Expected builds the reference output by calling the product's own CrossChannels routine
 * on the host inputs at a given gain, so results can be compared exactly. The checks show that
 * routine writes input 1 times the gain to output 0. Gain spans 0 to 2, so a host value of 0.185
 * means gain 0.37.
 */
#include "tests/vst3/HostedEffect.h"
#include "tests/vst3/TestParameterChanges.h"
#include "vst3/abi/ResultCodes.h"
#include "vst3/abi/Vst3Constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
// Fewer than the announced block size of 64, so a block without points runs as one piece.
constexpr int kFrames = 48;

// What the product's routine makes of the host inputs, in doubles.
std::vector<std::vector<double>> Expected(const HostBus<double>& inputs, int frames, double gain)
{
    std::vector<std::vector<double>> outputs(2, std::vector<double>(static_cast<size_t>(frames)));
    const double* in[] = {inputs.samples[0].data(), inputs.samples[1].data()};
    double* out[] = {outputs[0].data(), outputs[1].data()};
    // Called on plain double arrays, so the reference is the routine's own arithmetic, and tests
    // compare against it bit for bit.
    RecordingProduct::CrossChannels(in, out, frames, gain);
    return outputs;
}

// In 64-bit mode the recorded block's pointers equal the host's own channel data, so the routine
// worked on the host buffers directly.
TEST(Process, DoublePrecisionGivesTheBlockRoutinesResult)
{
    HostedEffect effect;
    HostBus<double> inputs = RampBus<double>(kFrames);
    HostBus<double> outputs(2, kFrames);
    ASSERT_EQ(effect.Process(inputs, outputs, kFrames), Vst3::kResultOk);
    EXPECT_EQ(outputs.samples, Expected(inputs, kFrames, 1.0));
    // The block routine worked straight on the host's buffers.
    ASSERT_EQ(effect.Product().blocks.size(), 1u);
    EXPECT_EQ(effect.Product().blocks[0].inputs[0], inputs.samples[0].data());
    EXPECT_EQ(effect.Product().blocks[0].outputs[1], outputs.samples[1].data());
}

// The 32-bit path: the host's 0.185 is gain 0.37. The reference runs in doubles on the same float
// inputs, so outputs may differ only by float rounding. The tolerance is a relative 1e-7 plus
// 1e-12, so zero samples still have a margin.
TEST(Process, SinglePrecisionIsTheSameWithinFloatPrecision)
{
    HostedEffect effect;
    ASSERT_EQ(effect.Setup(Vst3::kSampleSize32), Vst3::kResultOk);
    TestParameterChanges changes;
    changes.Add(RecordingProduct::kGain, 0.185);
    HostBus<float> inputs = RampBus<float>(kFrames);
    HostBus<float> outputs(2, kFrames);
    ASSERT_EQ(effect.Process(inputs, outputs, kFrames, &changes), Vst3::kResultOk);

    HostBus<double> wide(2, kFrames);
    // Widens exactly the floats the effect saw, so the reference does not start from the unrounded
    // ramp.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kFrames; ++i)
            wide.samples[c][i] = inputs.samples[c][i];
    const auto expected = Expected(wide, kFrames, 0.37);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kFrames; ++i)
            EXPECT_NEAR(outputs.samples[c][i], expected[c][i], 1e-7 * std::fabs(expected[c][i]) + 1e-12)
                << c << " " << i;
}

// Expected is computed before the call because the call overwrites the shared bus.
TEST(Process, InPlaceBuffersGiveTheSameResult)
{
    HostedEffect effect;
    HostBus<double> shared = RampBus<double>(kFrames);
    const auto expected = Expected(shared, kFrames, 1.0);
    ASSERT_EQ(effect.Process(shared, shared, kFrames), Vst3::kResultOk);
    EXPECT_EQ(shared.samples, expected);
}

// The block routine runs in pieces that end where a point is due, though points take effect no
// sooner than 32 frames after points last did: points at least that far apart act at their own
// frames, denser ones within 31 frames of theirs, the latest of them. Of several points at one
// frame the last counts; a point at or past the block's end holds from the next block on, one
// before its start counts from frame 0.
TEST(Process, EachPointTakesEffectAtThePieceStartingAtOrAfterIt)
{
    // The least distance between the starts of two pieces that points can cut, counted across
    // blocks too.
    constexpr int kShortestPiece = 32;
    struct Point
    {
        int offset;
        double value;
        // Where the point comes into force; -1 for one that a later point overtakes first.
        int heardFrom;
    };
    struct Case
    {
        const char* name;
        std::vector<Point> points;
        int frames;
        std::vector<int> blocks;
    };
    // Points at every frame with rising values. Only the one at 0 and the one at 32 are heard in
    // this block, each the latest point due at its piece's start; the rest are overtaken.
    std::vector<Point> everyFrame;
    for (int i = 0; i < kFrames; ++i)
        everyFrame.push_back({i, 0.01 * (i + 1), i == 0 || i == kShortestPiece ? i : -1});
    const int kLong = 2 * HostedEffect::kBlockSize + 22;
    // "apart" cuts at 35, giving 35 and 13. In "closer" the first cut moves from 10 to 32, where
    // the second point at 30 counts. "around the block" needs no cut: the point before the start
    // acts at 0, and those at 48 and 200 lie past the end. The 150-frame block is cut at 64 by the
    // announced size, at 70 by the point and at 134 by the size again, giving 64, 6, 64, 16.
    const Case cases[] = {
        {"apart",
         {{0, 0.1, 0}, {kShortestPiece + 3, 0.6, kShortestPiece + 3}},
         kFrames,
         {kShortestPiece + 3, kFrames - kShortestPiece - 3}},
        {"closer than a piece",
         {{0, 0.1, 0}, {10, 0.6, -1}, {30, 0.3, -1}, {30, 0.4, kShortestPiece}},
         kFrames,
         {kShortestPiece, 16}},
        {"at every frame", everyFrame, kFrames, {kShortestPiece, 16}},
        {"around the block", {{-3, 0.2, 0}, {kFrames, 0.9, kFrames}, {200, 0.7, kFrames}}, kFrames, {kFrames}},
        {"in a long host block", {{70, 0.25, 70}}, kLong, {64, 6, 64, 16}},
    };
    for (const Case& c : cases)
    {
        HostedEffect effect;
        TestParameterChanges changes;
        std::vector<double> gains(static_cast<size_t>(c.frames), 1.0);
        for (const Point& point : c.points)
        {
            changes.Add(RecordingProduct::kGain, point.value, point.offset);
            // Builds the expected gain per frame: each heard point sets twice its value from its
            // frame on, and a later point overwrites an earlier one. The loop condition skips
            // points marked -1.
            for (int i = std::max(point.heardFrom, 0); point.heardFrom >= 0 && i < c.frames; ++i)
                gains[static_cast<size_t>(i)] = 2.0 * point.value;
        }
        HostBus<double> inputs = RampBus<double>(c.frames);
        HostBus<double> outputs(2, c.frames);
        ASSERT_EQ(effect.Process(inputs, outputs, c.frames, &changes), Vst3::kResultOk) << c.name;

        std::vector<int> blocks;
        for (const RecordingProduct::Block& block : effect.Product().blocks)
            blocks.push_back(block.frames);
        EXPECT_EQ(blocks, c.blocks) << c.name;
        // Output 0 is input 1 times the gain, so exact equality checks that each frame used the
        // gain in force at it.
        for (int i = 0; i < c.frames; ++i)
            ASSERT_EQ(outputs.samples[0][i], inputs.samples[1][i] * gains[static_cast<size_t>(i)])
                << c.name << ", frame " << i;
        // After the block the record holds twice the last point's value, even when that point lay
        // past the end or was never heard within the block.
        EXPECT_DOUBLE_EQ(effect.Product().GetParam(RecordingProduct::kGain)->Value(), 2.0 * c.points.back().value)
            << c.name;
    }
}

// Blocks of kFrames until a fade of the host's bypass, started in the block before, has ended.
int BlocksOfBypassFade()
{
    // The fade's length in frames, divided by the 48-frame block and rounded up, so a fade that
    // ends part way through a block counts that block: 100 frames would take 3 blocks.
    const double frames = IEffectVST3::kBypassFadeSeconds * HostedEffect::kSampleRate;
    return static_cast<int>(std::ceil(frames / kFrames));
}

// The shortest piece counts across blocks: a point at the start of a block that follows one
// near the end of the block before waits until 32 frames have passed since that one.
TEST(Process, PointsWaitForTheShortestPieceAcrossBlocks)
{
    // The first block's point at frame 40 starts a piece there. The next block's point at 0 comes
    // only 8 frames later, so it waits until 32 frames after 40, which is frame 24 of that block.
    // Gain is 0.5 up to frame 23 and 1.5 from 24.
    HostedEffect effect;
    HostBus<double> inputs = RampBus<double>(kFrames);
    HostBus<double> outputs(2, kFrames);
    TestParameterChanges late;
    late.Add(RecordingProduct::kGain, 0.25, 40);
    ASSERT_EQ(effect.Process(inputs, outputs, kFrames, &late), Vst3::kResultOk);
    // Cleared so the check sees only the second block's pieces.
    effect.Product().blocks.clear();

    TestParameterChanges early;
    early.Add(RecordingProduct::kGain, 0.75, 0);
    ASSERT_EQ(effect.Process(inputs, outputs, kFrames, &early), Vst3::kResultOk);
    std::vector<int> blocks;
    for (const RecordingProduct::Block& block : effect.Product().blocks)
        blocks.push_back(block.frames);
    EXPECT_EQ(blocks, (std::vector<int>{24, 24}));
    EXPECT_EQ(outputs.samples[0][23], inputs.samples[1][23] * 0.5);
    EXPECT_EQ(outputs.samples[0][24], inputs.samples[1][24] * 1.5);
}

// The queues of several parameters cut the block together: a point that falls within another's
// piece waits for the next piece; bypass too acts at the start of a piece, where the effect
// starts to fade out, and once it has, the inputs pass through.
TEST(Process, QueuesOfSeveralParametersSplitTheBlockTogether)
{
    // The mode point at 10 falls within the piece the gain point starts at 0, so it waits until
    // 32, where bypass also acts; the pieces are 32 and 16. Both parameters are reported changed,
    // gain first, and frame 31 still has gain 0.25 * 2.
    HostedEffect effect;
    TestParameterChanges changes;
    changes.Add(IEffectVST3::kBypassParamId, 1.0, 32).Add(RecordingProduct::kGain, 0.25, 0);
    changes.Add(RecordingProduct::kMode, 1.0, 10);
    HostBus<double> inputs = RampBus<double>(kFrames);
    HostBus<double> outputs(2, kFrames);
    effect.Product().changedParams.clear();
    ASSERT_EQ(effect.Process(inputs, outputs, kFrames, &changes), Vst3::kResultOk);

    std::vector<int> blocks;
    for (const RecordingProduct::Block& block : effect.Product().blocks)
        blocks.push_back(block.frames);
    // The effect runs on in the bypassed piece while it fades out.
    EXPECT_EQ(blocks, (std::vector<int>{32, 16}));
    EXPECT_EQ(effect.Product().changedParams, (std::vector<int>{RecordingProduct::kGain, RecordingProduct::kMode}));
    EXPECT_TRUE(effect.Product().IsBypassed());
    EXPECT_EQ(outputs.samples[0][31], inputs.samples[1][31] * 0.5);

    // Blocks without changes until the fade has ended. The call after them must not reach the
    // block routine and, with no latency, gives the inputs back as they are.
    for (int block = 0; block < BlocksOfBypassFade(); ++block)
        ASSERT_EQ(effect.Process(inputs, outputs, kFrames), Vst3::kResultOk);
    // The count before one more call, so a call that ran the effect would show up as a new block.
    const size_t effectBlocks = effect.Product().blocks.size();
    ASSERT_EQ(effect.Process(inputs, outputs, kFrames), Vst3::kResultOk);
    EXPECT_EQ(effect.Product().blocks.size(), effectBlocks);
    EXPECT_EQ(outputs.samples, inputs.samples);
}

// A product may take changes of some parameters part way through a block (here the gain, not
// the mode): their points leave the block whole and reach the product as changes at the frames
// where a cut would have been. A point of any other parameter, bypass included, still cuts the
// block and acts at the start of the next piece; the product's points due with it reach it as
// changes at the end of the piece.
TEST(Process, PointsTakenInsideABlockLeaveItWhole)
{
    using ChangeAt = RecordingProduct::ChangeAt;
    constexpr int kGain = RecordingProduct::kGain;
    constexpr int kMode = RecordingProduct::kMode;
    struct Point
    {
        Vst3::ParamID id;
        double value;
        int offset;
    };
    struct Case
    {
        const char* name;
        int frames;
        std::vector<Point> points;
        std::vector<int> blocks;
        std::vector<ChangeAt> changesAt;
        // Taken at the start of a piece or after the block.
        std::vector<int> changedParams;
    };
    std::vector<Point> everyFrame;
    for (int i = 0; i < kFrames; ++i)
        everyFrame.push_back({kGain, 0.01 * (i + 1), i});
    // In "at every frame" the block stays whole. The point at 0 acts at the start, the one at 32
    // arrives as a change at frame 32 with 0.33 * 2, and the last is taken after the block, giving
    // two gain entries. In "another parameter's point cuts", 96 frames are cut first at 64, then
    // at the mode point at 70, leaving 26. There the gain point at 33 arrives as a change, and the
    // one at 71 is taken only after the block. In "bypass cuts" the gain at 40 arrives as a change
    // at the end of the first piece.
    const Case cases[] = {
        {"at every frame", kFrames, everyFrame, {kFrames}, {{kGain, 32, 2.0 * 0.33}}, {kGain, kGain}},
        // Longer than the largest block the host announced, so first cut where that ends.
        {"another parameter's point cuts",
         96,
         {{kGain, 0.1, 0}, {kGain, 0.2, 33}, {kMode, 1.0, 70}, {kGain, 0.3, 71}},
         {HostedEffect::kBlockSize, 70 - HostedEffect::kBlockSize, 26},
         {{kGain, 33, 0.4}},
         {kGain, kMode, kGain}},
        {"bypass cuts",
         kFrames,
         {{kGain, 0.2, 40}, {IEffectVST3::kBypassParamId, 1.0, 40}},
         {40, 8},
         {{kGain, 40, 0.4}},
         {}},
    };
    for (const Case& c : cases)
    {
        // Names the case in every failure below, since the checks here do not add it themselves.
        SCOPED_TRACE(c.name);
        HostedEffect effect;
        // Only gain is taken inside a block; mode and bypass still cut it.
        effect.Product().takenInsideBlock = {kGain};
        TestParameterChanges changes;
        for (const Point& point : c.points)
            changes.Add(point.id, point.value, point.offset);
        HostBus<double> inputs = RampBus<double>(c.frames);
        HostBus<double> outputs(2, c.frames);
        effect.Product().changedParams.clear();
        ASSERT_EQ(effect.Process(inputs, outputs, c.frames, &changes), Vst3::kResultOk);

        std::vector<int> blocks;
        for (const RecordingProduct::Block& block : effect.Product().blocks)
            blocks.push_back(block.frames);
        EXPECT_EQ(blocks, c.blocks);
        EXPECT_EQ(effect.Product().changesAt, c.changesAt);
        EXPECT_EQ(effect.Product().changedParams, c.changedParams);
    }
}

// A host sends one queue per parameter; queues beyond that many are taken whole, at the start
// of the block, as their last point.
TEST(Process, QueuesBeyondOnePerParameterAreTakenWhole)
{
    // 99 queues of unknown ids come first, so the gain's queue is the hundredth, past one per
    // parameter. It is taken as its last point, 0.6 or gain 1.2, for the whole block, which is
    // therefore not cut at 20.
    HostedEffect effect;
    TestParameterChanges changes;
    constexpr Vst3::ParamID kUnknownIds = 4711;
    for (Vst3::ParamID k = 0; k < 99; ++k)
        changes.Add(kUnknownIds + k, 0.5);
    changes.Add(RecordingProduct::kGain, 0.1, 0).Add(RecordingProduct::kGain, 0.6, 20);
    HostBus<double> inputs = RampBus<double>(kFrames);
    HostBus<double> outputs(2, kFrames);
    ASSERT_EQ(effect.Process(inputs, outputs, kFrames, &changes), Vst3::kResultOk);
    ASSERT_EQ(effect.Product().blocks.size(), 1u);
    EXPECT_EQ(outputs.samples, Expected(inputs, kFrames, 1.2));
}

TEST(Process, HostValuesAreLimitedAndNaNIsIgnored)
{
    // Host values are limited to 0..1 before use: 1.5 gives gain 2.0 and -0.5 gives 0.0. NaN
    // leaves the gain at its default 1.0 and reports no change.
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double value;
        double gain;
        bool changed;
    };
    for (const Case& c : {Case{1.5, 2.0, true}, Case{-0.5, 0.0, true}, Case{kNaN, 1.0, false}})
    {
        HostedEffect effect;
        TestParameterChanges changes;
        changes.Add(RecordingProduct::kGain, c.value);
        HostBus<double> inputs = RampBus<double>(kFrames);
        HostBus<double> outputs(2, kFrames);
        effect.Product().changedParams.clear();
        ASSERT_EQ(effect.Process(inputs, outputs, kFrames, &changes), Vst3::kResultOk);
        EXPECT_EQ(effect.Product().GetParam(RecordingProduct::kGain)->Value(), c.gain) << c.value;
        EXPECT_EQ(effect.Product().changedParams.empty(), !c.changed) << c.value;
    }
}

// An unreadable queue and an empty mode queue change nothing. Points of the unknown ids 4711 and
// 85 neither change a value nor cut the block, which runs as one piece.
TEST(Process, UnreadableQueuesAndUnknownIdsChangeNothing)
{
    HostedEffect effect;
    TestParameterChanges changes;
    changes.Add(RecordingProduct::kGain, 0.25).Queue(RecordingProduct::kGain).unreadable = true;
    changes.Queue(RecordingProduct::kMode);
    // Inside the block too: points of no parameter do not cut it.
    changes.Add(4711, 0.5).Add(4711, 0.6, 40).Add(85, 0.5).Add(85, 0.6, 40);
    HostBus<double> inputs = RampBus<double>(kFrames);
    HostBus<double> outputs(2, kFrames);
    effect.Product().changedParams.clear();
    ASSERT_EQ(effect.Process(inputs, outputs, kFrames, &changes), Vst3::kResultOk);
    EXPECT_TRUE(effect.Product().changedParams.empty());
    EXPECT_EQ(effect.Product().GetParam(RecordingProduct::kGain)->Value(), 1.0);
    EXPECT_EQ(effect.Product().blocks.size(), 1u);
}

// Bypass switches on only above 0.5. When it is on from the first block, nothing of the effect has
// been heard, so the switch takes effect at once: no block runs and the inputs pass unchanged. The
// controller reports the switch as exactly 0.0 or 1.0, whatever value the host sent.
TEST(Process, BypassSwitchesAtHalfAndPassesInputsThrough)
{
    struct Case
    {
        double value;
        bool bypassed;
    };
    for (const Case& c : {Case{0.0, false}, Case{0.5, false}, Case{0.5000001, true}, Case{1.0, true}})
    {
        HostedEffect effect;
        TestParameterChanges changes;
        changes.Add(IEffectVST3::kBypassParamId, c.value);
        HostBus<double> inputs = RampBus<double>(kFrames);
        HostBus<double> outputs(2, kFrames);
        ASSERT_EQ(effect.Process(inputs, outputs, kFrames, &changes), Vst3::kResultOk);
        EXPECT_EQ(effect.Product().IsBypassed(), c.bypassed) << c.value;
        EXPECT_EQ(effect.Controller()->getParamNormalized(IEffectVST3::kBypassParamId), c.bypassed ? 1.0 : 0.0);
        EXPECT_EQ(effect.Product().blocks.empty(), c.bypassed) << c.value;
        if (c.bypassed)
        {
            EXPECT_EQ(outputs.samples, inputs.samples) << c.value;
        }
    }
}

// With a latency reported, bypass delays every input by exactly that much, across blocks;
// an effect block before the switch feeds the delay as well, and so do the blocks in which the
// effect fades out.
TEST(Process, BypassDelaysTheInputsByTheLatency)
{
    // The first block runs the effect and every later one is bypassed, so the check starts after
    // the first block and the fade blocks. Each sample is unique by channel and absolute frame:
    // channel index 1, block 2, frame 5 is 2000 + 96 + 5 = 2101, so any shift shows. The largest
    // latency, (fadeBlocks + 2) * 48 + 7, reaches past the first checked frame, (1 + fadeBlocks) *
    // 48, so the check still expects silence at the start.
    const int fadeBlocks = BlocksOfBypassFade();
    const int kBlocks = fadeBlocks + 4;
    // The last one outlasts the fade: its output starts with silence.
    for (const int latency : {0, 5, kFrames, 3 * kFrames + 7, (fadeBlocks + 2) * kFrames + 7})
    {
        // Built without setup, so the latency is set before Setup runs.
        HostedEffect effect(false);
        effect.Product().SetLatency(latency);
        ASSERT_EQ(effect.Setup(Vst3::kSampleSize64), Vst3::kResultOk);
        std::vector<std::vector<double>> played(2), heard(2);
        for (int block = 0; block < kBlocks; ++block)
        {
            HostBus<double> inputs(2, kFrames);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < kFrames; ++i)
                    inputs.samples[c][i] = (c + 1) * 1000.0 + block * kFrames + i;
            HostBus<double> outputs(2, kFrames);
            TestParameterChanges changes;
            changes.Add(IEffectVST3::kBypassParamId, block == 0 ? 0.0 : 1.0);
            ASSERT_EQ(effect.Process(inputs, outputs, kFrames, &changes), Vst3::kResultOk);
            for (int c = 0; c < 2; ++c)
            {
                played[c].insert(played[c].end(), inputs.samples[c].begin(), inputs.samples[c].end());
                heard[c].insert(heard[c].end(), outputs.samples[c].begin(), outputs.samples[c].end());
            }
        }
        // Frames before the latency must be silence; from there on, each frame is the input played
        // latency frames earlier, across block boundaries.
        for (int c = 0; c < 2; ++c)
            for (int i = (1 + fadeBlocks) * kFrames; i < kBlocks * kFrames; ++i)
                ASSERT_EQ(heard[c][i], i < latency ? 0.0 : played[c][i - latency])
                    << "latency " << latency << ", channel " << c << ", frame " << i;
    }
}

// Preset is the value times 128, rounded down and limited to 127: 1/128 gives 1, 127/128 gives
// 127, 126/127 gives 126.99... and so 126, and 1.0 gives 128, limited to 127. Preset 9 is selected
// first so the change is visible, and the gain is compared with that preset's gain.
TEST(Process, ProgramChangeSelectsPresetByValueTimesCount)
{
    struct Case
    {
        double value;
        int preset;
    };
    // Some hosts send k / (count - 1), which reaches 1.0 at the last preset.
    for (const Case& c :
         {Case{0.0, 0}, Case{1.0 / 128, 1}, Case{127.0 / 128, 127}, Case{126.0 / 127, 126}, Case{1.0, 127}})
    {
        HostedEffect effect;
        ASSERT_TRUE(effect.Product().SelectPreset(9));
        TestParameterChanges changes;
        changes.Add(IEffectVST3::kProgramParamId, c.value);
        HostBus<double> inputs = RampBus<double>(kFrames);
        HostBus<double> outputs(2, kFrames);
        ASSERT_EQ(effect.Process(inputs, outputs, kFrames, &changes), Vst3::kResultOk);
        EXPECT_EQ(effect.Product().GetCurrentPreset(), c.preset) << c.value;
        EXPECT_DOUBLE_EQ(effect.Product().GetParam(RecordingProduct::kGain)->Value(),
                         RecordingProduct::PresetGain(c.preset))
            << c.value;
    }
}

TEST(Process, LongHostBlocksRunInSlicesOfTheAnnouncedSize)
{
    HostedEffect effect;
    constexpr int kLong = 2 * HostedEffect::kBlockSize + 22;
    for (int sampleSize : {Vst3::kSampleSize64, Vst3::kSampleSize32})
    {
        // The same effect is set up again for each sample size; blocks are cleared so only this
        // call's slices count.
        effect.Setup(sampleSize);
        effect.Product().blocks.clear();
        if (sampleSize == Vst3::kSampleSize64)
        {
            HostBus<double> inputs = RampBus<double>(kLong);
            HostBus<double> outputs(2, kLong);
            // The 150-frame call runs in slices of the announced 64: 64, 64, 22.
            ASSERT_EQ(effect.Process(inputs, outputs, kLong), Vst3::kResultOk);
            EXPECT_EQ(outputs.samples, Expected(inputs, kLong, 1.0));
        }
        else
        {
            HostBus<float> inputs = RampBus<float>(kLong);
            HostBus<float> outputs(2, kLong);
            ASSERT_EQ(effect.Process(inputs, outputs, kLong), Vst3::kResultOk);
            // In 32-bit mode only the ends are checked: at gain 1, the last frame of output 0 is
            // input 1's, and the first frame of output 1 is input 0's.
            EXPECT_EQ(outputs.samples[0].back(), inputs.samples[1].back());
            EXPECT_EQ(outputs.samples[1].front(), inputs.samples[0].front());
        }
        ASSERT_EQ(effect.Product().blocks.size(), 3u);
        EXPECT_EQ(effect.Product().blocks[0].frames, HostedEffect::kBlockSize);
        EXPECT_EQ(effect.Product().blocks[2].frames, 22);
    }
}

// Before any setup, the outputs, filled with 0.7, are cleared and no block runs, yet the gain
// point is still taken: 0.25 gives 0.5.
TEST(Process, BeforeSetupTheOutputIsSilent)
{
    HostedEffect effect(false);
    HostBus<double> inputs = RampBus<double>(kFrames);
    HostBus<double> outputs(2, kFrames, 0.7);
    TestParameterChanges changes;
    changes.Add(RecordingProduct::kGain, 0.25);
    ASSERT_EQ(effect.Process(inputs, outputs, kFrames, &changes), Vst3::kResultOk);
    EXPECT_EQ(outputs.samples, HostBus<double>(2, kFrames).samples);
    EXPECT_TRUE(effect.Product().blocks.empty());
    EXPECT_EQ(effect.Product().GetParam(RecordingProduct::kGain)->Value(), 0.5);
}

TEST(Process, MissingChannelsReadSilenceAndAreNotWritten)
{
    HostedEffect effect;
    // A first block leaves audio in the scratch buffers, which a missing channel must not replay.
    HostBus<float> first = RampBus<float>(kFrames);
    HostBus<float> firstOut(2, kFrames);
    effect.Setup(Vst3::kSampleSize32);
    effect.Process(first, firstOut, kFrames);

    HostBus<float> inputs = RampBus<float>(kFrames);
    HostBus<float> outputs(2, kFrames, 0.7f);
    // With channel 1's pointers null on both sides, input 1 reads as silence and output 1 keeps
    // its 0.7.
    inputs.pointers[1] = nullptr;
    outputs.pointers[1] = nullptr;
    ASSERT_EQ(effect.Process(inputs, outputs, kFrames), Vst3::kResultOk);
    // Left out = right in, which the host did not give.
    EXPECT_EQ(outputs.samples[0], std::vector<float>(kFrames, 0.0f));
    EXPECT_EQ(outputs.samples[1], std::vector<float>(kFrames, 0.7f));
    // The product's channel records show both channels as unconnected for this call.
    EXPECT_FALSE(effect.Product().GetInChannel(1)->connected);
    EXPECT_FALSE(effect.Product().GetOutChannel(1)->connected);
}

// An output bus switched off, or a third host channel beyond the effect's two, gets zeros. The
// silence flags, set to 7 beforehand, are cleared to 0. In both cases the last host channel is one
// the effect does not feed.
TEST(Process, HostOutputsTheEffectDoesNotFeedAreSilenced)
{
    struct Case
    {
        const char* name;
        bool busActive;
        int hostChannels;
    };
    for (const Case& c : {Case{"inactive bus", false, 2}, Case{"third channel", true, 3}})
    {
        HostedEffect effect;
        effect.Component()->activateBus(Vst3::kMediaTypeAudio, Vst3::kDirectionOutput, 0, c.busActive);
        HostBus<double> inputs = RampBus<double>(kFrames);
        HostBus<double> outputs(c.hostChannels, kFrames, 0.7);
        outputs.record.silenceFlags = 7;
        ASSERT_EQ(effect.Process(inputs, outputs, kFrames), Vst3::kResultOk) << c.name;
        EXPECT_EQ(outputs.record.silenceFlags, 0u) << c.name;
        EXPECT_EQ(outputs.samples.back(), std::vector<double>(kFrames, 0.0)) << c.name;
    }
}

// Zero frames still apply queued changes and call the block routine once, with 0 frames.
TEST(Process, ZeroFramesStillApplyChangesAndRunTheBlockRoutine)
{
    HostedEffect effect;
    TestParameterChanges changes;
    changes.Add(RecordingProduct::kGain, 0.25);
    HostBus<double> inputs(2, 0);
    HostBus<double> outputs(2, 0);
    ASSERT_EQ(effect.Process(inputs, outputs, 0, &changes), Vst3::kResultOk);
    EXPECT_EQ(effect.Product().GetParam(RecordingProduct::kGain)->Value(), 0.5);
    ASSERT_EQ(effect.Product().blocks.size(), 1u);
    EXPECT_EQ(effect.Product().blocks[0].frames, 0);
}

// Bus counts of 3 inputs and 2 outputs with no bus pointers are answered with kResultOk. A
// symbolic sample size of 2, neither 32 nor 64 bit, is refused with kInvalidArgument, and the
// outputs keep their 0.7.
TEST(Process, CallsWithoutBusesOrWithAnUnknownSampleSize)
{
    HostedEffect effect;
    Vst3::ProcessData data{};
    data.symbolicSampleSize = Vst3::kSampleSize64;
    data.numSamples = kFrames;
    data.numInputs = 3;
    data.numOutputs = 2;
    EXPECT_EQ(effect.Process(data), Vst3::kResultOk);

    HostBus<double> inputs = RampBus<double>(kFrames);
    HostBus<double> outputs(2, kFrames, 0.7);
    data.symbolicSampleSize = 2;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inputs.record;
    data.outputs = &outputs.record;
    EXPECT_EQ(effect.Process(data), Vst3::kInvalidArgument);
    EXPECT_EQ(outputs.samples, HostBus<double>(2, kFrames, 0.7).samples);
}

// The context fields map one to one onto the product's time queries; the playing and cycle-active
// flags become playing and looping.
TEST(Process, ProcessContextAnswersTheTimeQueries)
{
    HostedEffect effect;
    Vst3::ProcessContext context{};
    context.state = Vst3::kContextPlaying | Vst3::kContextCycleActive;
    context.projectTimeSamples = 96000;
    context.projectTimeMusic = 4.0;
    context.barPositionMusic = 3.0;
    context.cycleStartMusic = 2.0;
    context.cycleEndMusic = 6.0;
    context.tempo = 133.0;
    context.timeSigNumerator = 3;
    context.timeSigDenominator = 4;
    Vst3::ProcessData data{};
    data.symbolicSampleSize = Vst3::kSampleSize64;
    data.processContext = &context;
    ASSERT_EQ(effect.Process(data), Vst3::kResultOk);

    RecordingProduct& product = effect.Product();
    EXPECT_EQ(product.GetTempo(), 133.0);
    EXPECT_EQ(product.GetSamplePos(), 96000);
    int numerator = 0;
    int denominator = 0;
    product.GetTimeSig(&numerator, &denominator);
    EXPECT_EQ(numerator, 3);
    EXPECT_EQ(denominator, 4);
    HostTimeInfo info;
    product.GetTimeInfo(&info);
    EXPECT_EQ(info.samplePos, 96000.0);
    EXPECT_EQ(info.ppqPos, 4.0);
    EXPECT_EQ(info.lastBar, 3.0);
    EXPECT_EQ(info.cycleStart, 2.0);
    EXPECT_EQ(info.cycleEnd, 6.0);
    EXPECT_TRUE(info.playing);
    EXPECT_TRUE(info.looping);

    // A position of 2^40 does not fit an int, so GetSamplePos gives the int maximum instead.
    context.projectTimeSamples = int64_t{1} << 40;
    effect.Process(data);
    EXPECT_EQ(product.GetSamplePos(), std::numeric_limits<int>::max());
}

// Bypass is switched on by a one-frame call first. setupProcessing then takes rate 96000, block
// size 256 and offline mode, keeps the switch, and resets the product exactly once.
TEST(Setup, TakesRateAndBlockSizeAndKeepsBypass)
{
    HostedEffect effect;
    TestParameterChanges changes;
    changes.Add(IEffectVST3::kBypassParamId, 1.0);
    HostBus<double> inputs(2, 1);
    HostBus<double> outputs(2, 1);
    effect.Process(inputs, outputs, 1, &changes);
    ASSERT_TRUE(effect.Product().IsBypassed());
    const int resets = effect.Product().resetCount;

    Vst3::ProcessSetup setup{Vst3::kProcessModeOffline, Vst3::kSampleSize32, 256, 96000.0};
    ASSERT_EQ(effect.Processor()->setupProcessing(setup), Vst3::kResultOk);
    EXPECT_EQ(effect.Product().GetSampleRate(), 96000.0);
    EXPECT_EQ(effect.Product().GetBlockSize(), 256);
    EXPECT_TRUE(effect.Product().IsBypassed());
    EXPECT_EQ(effect.Product().resetCount, resets + 1);
    EXPECT_TRUE(effect.Product().IsRenderingOffline());
}

// Each refused setup returns kResultFalse and leaves rate, block size and reset count as the
// constructor's setup left them: 48000 and 64. Refused are a sample size of 2, a rate that is
// zero, NaN, infinite or negative, and a negative block size.
TEST(Setup, RefusesWhatCannotBeProcessed)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInfinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        Vst3::ProcessSetup setup;
    };
    const Case cases[] = {
        {"sample size 2", {Vst3::kProcessModeRealtime, 2, 256, 44100.0}},
        {"rate 0", {Vst3::kProcessModeRealtime, Vst3::kSampleSize64, 256, 0.0}},
        {"rate NaN", {Vst3::kProcessModeRealtime, Vst3::kSampleSize64, 256, kNaN}},
        {"rate infinite", {Vst3::kProcessModeRealtime, Vst3::kSampleSize64, 256, kInfinity}},
        {"rate negative", {Vst3::kProcessModeRealtime, Vst3::kSampleSize32, 256, -48000.0}},
        {"negative block", {Vst3::kProcessModeRealtime, Vst3::kSampleSize64, -1, 44100.0}},
    };
    for (Case c : cases)
    {
        HostedEffect effect;
        const int resets = effect.Product().resetCount;
        EXPECT_EQ(effect.Processor()->setupProcessing(c.setup), Vst3::kResultFalse) << c.name;
        EXPECT_EQ(effect.Product().GetSampleRate(), HostedEffect::kSampleRate) << c.name;
        EXPECT_EQ(effect.Product().GetBlockSize(), HostedEffect::kBlockSize) << c.name;
        EXPECT_EQ(effect.Product().resetCount, resets) << c.name;
    }
}
}
