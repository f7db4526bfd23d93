#include "tests/vst3/HostedEffect.h"
#include "tests/vst3/TestParameterChanges.h"
#include "tests/vst3/TestStream.h"
#include "vst3/abi/ResultCodes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace
{
// The marker, 85 parameter values, then the bypass flag.
constexpr size_t kBlockSize = 4 + 85 * 8;
constexpr size_t kStreamSize = kBlockSize + 4;

void Bypass(HostedEffect& effect, double value)
{
    TestParameterChanges changes;
    changes.Add(IEffectVST3::kBypassParamId, value);
    HostBus<double> inputs(2, 1);
    HostBus<double> outputs(2, 1);
    effect.Process(inputs, outputs, 1, &changes);
}

std::vector<uint8_t> StateOf(HostedEffect& effect, bool fromController, Vst3::int32 chunk = TestStream::kUnlimited)
{
    TestStream stream({}, chunk);
    const Vst3::tresult result =
        fromController ? effect.Controller()->getState(&stream) : effect.Component()->getState(&stream);
    EXPECT_EQ(result, Vst3::kResultOk);
    return stream.bytes;
}

TEST(State, StreamIsTheStateBlockThenTheBypassFlag)
{
    HostedEffect effect;
    effect.Product().GetParam(RecordingProduct::kGain)->SetPlain(1.5);
    Bypass(effect, 1.0);
    const std::vector<uint8_t> state = StateOf(effect, false);
    ASSERT_EQ(state.size(), kStreamSize);
    StateChunk block;
    effect.Product().SerializeState(block);
    EXPECT_EQ(std::memcmp(state.data(), block.Data(), kBlockSize), 0);
    EXPECT_EQ(std::vector<uint8_t>(state.end() - 4, state.end()), (std::vector<uint8_t>{1, 0, 0, 0}));
}

TEST(State, ComponentAndControllerShareOneState)
{
    HostedEffect effect;
    effect.Product().GetParam(RecordingProduct::kCurve)->SetPlain(60.0);
    EXPECT_EQ(StateOf(effect, false), StateOf(effect, true));

    // What a host saved from the component restores through the controller, and back.
    HostedEffect other;
    TestStream stream(StateOf(effect, false));
    ASSERT_EQ(other.Controller()->setState(&stream), Vst3::kResultOk);
    EXPECT_EQ(other.Product().GetParam(RecordingProduct::kCurve)->Value(), 60.0);
    TestStream back(StateOf(other, true));
    ASSERT_EQ(effect.Component()->setState(&back), Vst3::kResultOk);
}

TEST(State, RoundTripRestoresEveryValueAndTheBypassFlag)
{
    HostedEffect source;
    for (int i = 0; i < 84; ++i)
        source.Product().GetParam(i)->SetNormalized(i / 100.0);
    Bypass(source, 1.0);
    // A stream that moves a few bytes per call, as some hosts' streams do.
    TestStream stream(StateOf(source, false, 7), 7);

    HostedEffect target;
    target.Product().changedParams.clear();
    ASSERT_EQ(target.Component()->setState(&stream), Vst3::kResultOk);
    for (int i = 0; i < 84; ++i)
        EXPECT_EQ(target.Product().GetParam(i)->Value(), source.Product().GetParam(i)->Value()) << i;
    EXPECT_TRUE(target.Product().IsBypassed());
    EXPECT_EQ(target.Product().changedParams.size(), 85u);
    EXPECT_EQ(StateOf(target, false), StateOf(source, false));
}

// A host may set the program parameter on the controller and save at once, before any block
// runs; the saved state is that program's, and reopening it keeps it even though the host's
// process queue then brings the same program change again.
TEST(State, ProgramChosenThroughTheControllerIsSavedWithoutAnyProcessCall)
{
    struct Case
    {
        const char* name;
        double value;
        int preset;
    };
    const Case cases[] = {
        {"k / count", 17.0 / 128, 17},
        {"k / (count - 1)", 70.0 / 127, 70},
        {"the last", 1.0, 127},
    };
    for (const Case& c : cases)
    {
        HostedEffect source;
        ASSERT_EQ(source.Controller()->setParamNormalized(IEffectVST3::kProgramParamId, c.value), Vst3::kResultOk)
            << c.name;
        TestStream stream(StateOf(source, false));

        HostedEffect reopened;
        ASSERT_EQ(reopened.Component()->setState(&stream), Vst3::kResultOk) << c.name;
        EXPECT_EQ(reopened.Product().GetParam(RecordingProduct::kGain)->Value(), RecordingProduct::PresetGain(c.preset))
            << c.name;
    }
}

// What a host does for one program change: it tells the controller and sends the same value
// in the next block's queue. The preset loads once; an edit made in that block stays.
TEST(State, ProgramChangeOfTheControllerLoadsOnceWhenTheQueueBringsItToo)
{
    HostedEffect effect;
    const int loadsBefore = effect.Product().presetChanges;
    ASSERT_EQ(effect.Controller()->setParamNormalized(IEffectVST3::kProgramParamId, 40.0 / 128), Vst3::kResultOk);
    EXPECT_EQ(effect.Product().presetChanges, loadsBefore + 1);
    EXPECT_EQ(effect.Product().GetParam(RecordingProduct::kGain)->Value(), RecordingProduct::PresetGain(40));

    TestParameterChanges changes;
    changes.Add(RecordingProduct::kGain, 0.25).Add(IEffectVST3::kProgramParamId, 40.0 / 128);
    HostBus<double> inputs(2, 1);
    HostBus<double> outputs(2, 1);
    ASSERT_EQ(effect.Process(inputs, outputs, 1, &changes), Vst3::kResultOk);
    EXPECT_EQ(effect.Product().presetChanges, loadsBefore + 1);
    EXPECT_EQ(effect.Product().GetParam(RecordingProduct::kGain)->Value(), 0.5);

    // A later change through the queue alone is made, the same program included.
    TestParameterChanges again;
    again.Add(IEffectVST3::kProgramParamId, 40.0 / 128);
    ASSERT_EQ(effect.Process(inputs, outputs, 1, &again), Vst3::kResultOk);
    EXPECT_EQ(effect.Product().presetChanges, loadsBefore + 2);
    EXPECT_EQ(effect.Product().GetParam(RecordingProduct::kGain)->Value(), RecordingProduct::PresetGain(40));
}

// Some hosts echo the controller's program choice in a queue many calls later (rendering
// ahead, small blocks). The echo loads nothing and keeps the edits made since, however late it
// comes; after another selection the point is a choice of its own and loads.
TEST(State, LateEchoOfTheControllersProgramChangeLoadsNothing)
{
    constexpr double kChosen = 40.0 / 128;
    struct Case
    {
        const char* name;
        int callsLate;
        // What happens just before the echo; loads counts the presets it loads.
        std::function<void(HostedEffect&)> between;
        int loads;
        bool pointLoads;
    };
    const auto nothing = [](HostedEffect&) {};
    const Case cases[] = {
        {"two calls later", 2, nothing, 0, false},
        {"a hundred calls later", 100, nothing, 0, false},
        {"after the editor chose another program", 5, [](HostedEffect& e) { e.Product().SelectPreset(41); }, 1, true},
        {"after the editor chose it again", 5, [](HostedEffect& e) { e.Product().SelectPreset(40); }, 1, true},
        {"after the same choice on the controller again", 5,
         [&](HostedEffect& e) { e.Controller()->setParamNormalized(IEffectVST3::kProgramParamId, kChosen); }, 1, false},
    };
    for (const Case& c : cases)
    {
        HostedEffect effect;
        HostBus<double> inputs(2, 1);
        HostBus<double> outputs(2, 1);
        ASSERT_EQ(effect.Controller()->setParamNormalized(IEffectVST3::kProgramParamId, kChosen), Vst3::kResultOk);
        const int loads = effect.Product().presetChanges;
        TestParameterChanges edit;
        edit.Add(RecordingProduct::kGain, 0.25);
        for (int call = 1; call < c.callsLate; ++call)
            ASSERT_EQ(effect.Process(inputs, outputs, 1, call == 1 ? &edit : nullptr), Vst3::kResultOk);
        c.between(effect);
        const double held = effect.Product().GetParam(RecordingProduct::kGain)->Value();

        TestParameterChanges echo;
        echo.Add(IEffectVST3::kProgramParamId, kChosen);
        ASSERT_EQ(effect.Process(inputs, outputs, 1, &echo), Vst3::kResultOk);
        EXPECT_EQ(effect.Product().presetChanges, loads + c.loads + (c.pointLoads ? 1 : 0)) << c.name;
        EXPECT_EQ(effect.Product().GetParam(RecordingProduct::kGain)->Value(),
                  c.pointLoads ? RecordingProduct::PresetGain(40) : held)
            << c.name;
    }
}

// A state loaded after the controller's program change is what the component holds: the
// program change that the queue brings later is the host's new request and is made.
TEST(State, LoadedStateEndsTheControllersProgramChange)
{
    HostedEffect saved;
    saved.Product().GetParam(RecordingProduct::kGain)->SetPlain(0.5);
    TestStream stream(StateOf(saved, false));

    HostedEffect effect;
    ASSERT_EQ(effect.Controller()->setParamNormalized(IEffectVST3::kProgramParamId, 40.0 / 128), Vst3::kResultOk);
    ASSERT_EQ(effect.Component()->setState(&stream), Vst3::kResultOk);
    EXPECT_EQ(effect.Product().GetParam(RecordingProduct::kGain)->Value(), 0.5);
    TestParameterChanges changes;
    changes.Add(IEffectVST3::kProgramParamId, 40.0 / 128);
    HostBus<double> inputs(2, 1);
    HostBus<double> outputs(2, 1);
    ASSERT_EQ(effect.Process(inputs, outputs, 1, &changes), Vst3::kResultOk);
    EXPECT_EQ(effect.Product().GetParam(RecordingProduct::kGain)->Value(), RecordingProduct::PresetGain(40));
}

TEST(State, RefusedStreamsChangeNothing)
{
    HostedEffect source;
    source.Product().GetParam(RecordingProduct::kGain)->SetPlain(0.25);
    Bypass(source, 1.0);
    const std::vector<uint8_t> good = StateOf(source, false);
    std::vector<uint8_t> foreign = good;
    foreign[0] ^= 0xFF;

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"block one byte short", std::vector<uint8_t>(good.begin(), good.begin() + kBlockSize - 1)},
        {"without bypass flag", std::vector<uint8_t>(good.begin(), good.begin() + kBlockSize)},
        {"flag one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"foreign marker", foreign},
    };
    for (const Case& c : cases)
    {
        HostedEffect target;
        target.Product().changedParams.clear();
        TestStream stream(c.bytes);
        EXPECT_EQ(target.Component()->setState(&stream), Vst3::kResultFalse) << c.name;
        EXPECT_EQ(target.Product().GetParam(RecordingProduct::kGain)->Value(), 1.0) << c.name;
        EXPECT_FALSE(target.Product().IsBypassed()) << c.name;
        EXPECT_TRUE(target.Product().changedParams.empty()) << c.name;
    }
}

TEST(State, LongerStreamReadsOnlyItsOwnBytes)
{
    HostedEffect source;
    std::vector<uint8_t> bytes = StateOf(source, false);
    bytes.push_back(0x55);
    HostedEffect target;
    TestStream stream(bytes);
    EXPECT_EQ(target.Component()->setState(&stream), Vst3::kResultOk);
    EXPECT_EQ(stream.position, kStreamSize);
}

TEST(State, WriteFailuresAreReported)
{
    for (size_t budget : {size_t{0}, kBlockSize / 2, kBlockSize, kStreamSize - 1})
    {
        HostedEffect effect;
        TestStream stream;
        stream.writeBudget = budget;
        EXPECT_EQ(effect.Component()->getState(&stream), Vst3::kResultFalse) << budget;
    }
}

TEST(State, NullStreamIsAnInvalidArgument)
{
    HostedEffect effect;
    EXPECT_EQ(effect.Component()->getState(nullptr), Vst3::kInvalidArgument);
    EXPECT_EQ(effect.Controller()->setState(nullptr), Vst3::kInvalidArgument);
}
}
