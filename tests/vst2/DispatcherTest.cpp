/*
 * Checks the VST2 dispatcher by sending opcodes through HostedPlugin and comparing three things:
 * the return value, what was written through the pointer argument, and what reached the product or
 * the FakeHost callback. A parameterised sweep sends every opcode from 0 to 79 with the same
 * arguments and compares each answer with the kHandled table. Any opcode missing from that table
 * must return 0, leave every byte of the buffer unchanged and make no host call. The fixture tests
 * then take single opcodes through edge cases: indices out of range, null pointers, rejected
 * sample rates and block sizes, and an exception thrown by the product. Each test declares its
 * FakeHost before the plug-in, so the host is destroyed after the plug-in.
 */
#include "framework/vst2/Vst2Constants.h"
#include "tests/vst2/FakeHost.h"
#include "tests/vst2/HostedPlugin.h"
#include "tests/vst2/RecordingEffect.h"

#include "graphics/IGraphics.h"
#include "tests/graphics_support/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <map>
#include <string>

namespace
{
// Fill byte for the sweep's buffer; the buffer is compared with a copy taken before the call, so
// any write by the plug-in shows up.
constexpr unsigned char kPoison = 0xA5;
// Sentinel in OpcodeAnswer::result meaning only "result > 0" is checked, as for effGetChunk; -1 is
// not an answer that any listed opcode expects.
constexpr VstIntPtr kAnyPositive = -1;

// Expected behaviour of one handled opcode: its return value, and whether the buffer must differ
// from its poisoned copy afterwards.
struct OpcodeAnswer
{
    VstIntPtr result; // kAnyPositive: any size above 0
    // True when at least one of the 512 bytes must change; false when none may.
    bool writes;
};

// What each handled opcode answers with index 0, value 0, opt 44100 and a poisoned buffer.
const std::map<VstInt32, OpcodeAnswer> kHandled = {
    {effOpen, {0, false}},
    {effSetProgram, {0, false}},
    {effGetProgram, {0, false}},
    {effSetProgramName, {0, false}},
    {effGetProgramName, {0, true}},
    {effGetParamLabel, {0, true}},
    {effGetParamDisplay, {0, true}},
    {effGetParamName, {0, true}},
    {effSetSampleRate, {0, false}},
    {effSetBlockSize, {0, false}},
    {effMainsChanged, {0, false}},
    {effEditGetRect, {0, false}},
    {effEditOpen, {0, false}},
    {effEditClose, {0, false}},
    {effIdentify, {kEffectIdentity, false}},
    {effGetChunk, {kAnyPositive, true}},
    {effSetChunk, {0, false}},
    {effProcessEvents, {1, false}},
    {effCanBeAutomated, {1, false}},
    {effString2Parameter, {1, false}},
    {effGetProgramNameIndexed, {1, true}},
    {effGetInputProperties, {1, true}},
    {effGetOutputProperties, {1, true}},
    {effGetPlugCategory, {kPlugCategEffect, false}},
    {effSetSpeakerArrangement, {1, false}},
    {effGetEffectName, {1, true}},
    {effGetVendorString, {1, true}},
    {effGetProductString, {1, true}},
    {effGetVendorVersion, {10100, false}},
    {effVendorSpecific, {0, false}},
    {effCanDo, {0, false}},
    {effGetTailSize, {0, false}},
    {effGetVstVersion, {2400, false}},
    {effGetMidiKeyName, {0, true}},
    {effGetSpeakerArrangement, {1, true}},
};

// Value-parameterised fixture whose parameter is the opcode to send.
class DispatcherSweep : public testing::TestWithParam<VstInt32>
{
};

// Runs once per swept opcode, with host calls counted only from the dispatch itself.
TEST_P(DispatcherSweep, AnswersHandledOpcodesAndLeavesOthersAlone)
{
    const VstInt32 opcode = GetParam();
    FakeHost host;
    HostedPlugin plugin(HostedPlugin::CreateProduct(&FakeHost::Callback));
    std::array<unsigned char, 512> buffer;
    buffer.fill(kPoison);
    // Texts read from the buffer end inside it.
    buffer.back() = 0;
    // Copied after the terminator is set, so the comparison at the end covers that byte as well.
    const auto poisoned = buffer;
    // Calls made while the plug-in was being created are dropped here, so the emptiness check
    // below sees only this dispatch.
    host.calls.clear();

    const VstIntPtr result = plugin.Dispatch(opcode, 0, 0, buffer.data(), 44100.0f);

    const auto handled = kHandled.find(opcode);
    // An opcode missing from kHandled must act as a no-op: it returns 0, leaves the buffer byte
    // for byte as it was, and does not call the host.
    if (handled == kHandled.end())
    {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(buffer, poisoned);
        EXPECT_TRUE(host.calls.empty());
        return;
    }
    if (handled->second.result == kAnyPositive)
        EXPECT_GT(result, 0);
    else
        EXPECT_EQ(result, handled->second.result);
    // Only whether some byte changed is checked, not what was written; for example,
    // effGetEffectName must change the buffer and effSetSampleRate must not.
    EXPECT_EQ(buffer != poisoned, handled->second.writes);
}

// effClose deletes the instance and is covered by the life-cycle tests.
std::vector<VstInt32> SweptOpcodes()
{
    std::vector<VstInt32> opcodes;
    // The range 0 to 79 is inclusive; effClose is left out, and each remaining value becomes its
    // own test instance.
    for (VstInt32 opcode = 0; opcode <= 79; ++opcode)
    {
        if (opcode != effClose)
            opcodes.push_back(opcode);
    }
    return opcodes;
}

// Produces instance names such as ".../opcode23", so a failing opcode can be read straight from
// the test name.
std::string OpcodeName(const testing::TestParamInfo<VstInt32>& info)
{
    return "opcode" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Opcodes, DispatcherSweep, testing::ValuesIn(SweptOpcodes()), OpcodeName);

// An editor that records what the binding asks of it, with controls on parameters 4 and 5.
class FakeGraphics : public HeadlessGraphics
{
public:
    // Control 0 is bound to parameter 4 and control 1 to parameter 5, in the order AddControl
    // receives them; ShownValues relies on this order.
    explicit FakeGraphics(IEffectBase* plug) : HeadlessGraphics(plug)
    {
        AddControl(new RecordingControl(4));
        AddControl(new RecordingControl(5));
    }

    // Records the parent the binding passed in; windowOpens lets a test make the open fail with
    // nullptr.
    void* OpenEditorWindow(void* parentWindow) override
    {
        openedIn = parentWindow;
        return windowOpens ? this : nullptr;
    }
    void CloseEditorWindow() override { ++closeCount; }

    // The static_cast holds only for the two RecordingControls added in the constructor, so
    // control must be 0 or 1.
    const std::vector<double>& ShownValues(int control) const
    {
        return static_cast<RecordingControl*>(GetControl(control))->values;
    }

    bool windowOpens = true;
    void* openedIn = nullptr;
    int closeCount = 0;
};

// Member order matters: host is built first, then plugin, and product binds to the object inside
// plugin, so it must come after plugin.
class DispatcherTest : public testing::Test
{
protected:
    FakeHost host;
    HostedPlugin plugin{HostedPlugin::CreateRecording(&FakeHost::Callback)};
    RecordingEffect& product = plugin.Object<RecordingEffect>();
};

TEST_F(DispatcherTest, CanDoAnswers)
{
    struct Case
    {
        const char* text;
        bool midi;
        VstIntPtr answer;
    };
    // EnableMidi is never undone inside the loop, so both "without MIDI" answers must come before
    // the first MIDI case. Rows after that run with MIDI on, whatever their flag says. The
    // trailing space in "receiveVstTimeInfo " shows that only exact text is matched.
    const Case cases[] = {
        {"receiveVstTimeInfo", false, 1},
        {"sendVstEvents", false, 0},
        {"sendVstEvents", true, 1},
        {"sendVstMidiEvent", true, 1},
        {"receiveVstEvents", true, 1},
        {"receiveVstMidiEvent", true, 1},
        {"hasCockosExtensions", false, 0xBEEF0000},
        {"hasCockosViewAsConfig", false, 0xBEEF0000},
        {"receiveVstTimeInfo ", false, 0},
        {"bypass", true, 0},
        {nullptr, true, 0},
    };
    for (const Case& c : cases)
    {
        if (c.midi)
            product.EnableMidi();
        // The text goes in as the pointer argument; the null row checks that a missing string
        // answers 0.
        EXPECT_EQ(plugin.Dispatch(effCanDo, 0, 0, const_cast<char*>(c.text)), c.answer)
            << (c.text ? c.text : "(null)") << (c.midi ? " with MIDI" : "");
    }
}

// With index 7 and a buffer, the display text of parameter `param` at the opt value 0.25 is
// written and 0xBEEF is returned. An index outside 0..84 still returns 0xBEEF but writes nothing;
// a null buffer returns 0. Indices 8 and 9 return 0 without writing.
TEST_F(DispatcherTest, VendorSpecificDisplayTextAndSteppedQuery)
{
    struct Case
    {
        VstInt32 index;
        VstIntPtr param;
        bool withBuffer;
        VstIntPtr answer;
        const char* text; // null: the buffer stays untouched
    };
    const Case cases[] = {
        {7, 0, true, 0xBEEF, "0.25"},
        {7, RecordingEffect::kParamWithDisplayTexts, true, 0xBEEF, "Off"},
        {7, RecordingEffect::kParamWithOwnText, true, 0xBEEF, "25 pc"},
        {7, 85, true, 0xBEEF, nullptr},
        {7, -1, true, 0xBEEF, nullptr},
        {7, 0, false, 0, nullptr},
        {8, 0, true, 0, nullptr},
        {8, 85, true, 0, nullptr},
        {9, 0, true, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        // Pre-filled so the check can tell "wrote nothing" from "wrote an empty string".
        char buffer[64] = "untouched";
        const VstIntPtr answer =
            plugin.Dispatch(effVendorSpecific, c.index, c.param, c.withBuffer ? buffer : nullptr, 0.25f);
        EXPECT_EQ(answer, c.answer) << c.index << "/" << c.param;
        EXPECT_STREQ(buffer, c.text ? c.text : "untouched") << c.index << "/" << c.param;
    }
}

// Index 0 reports an active stereo pin and index 1 an active pin without the stereo flag. Indices
// 2 and -1 return 0 and leave the struct zeroed.
TEST_F(DispatcherTest, PinPropertiesNameAndPairChannels)
{
    struct Case
    {
        VstInt32 opcode;
        VstInt32 index;
        VstIntPtr answer;
        VstInt32 flags;
        const char* label;
    };
    const Case cases[] = {
        {effGetInputProperties, 0, 1, kVstPinIsActive | kVstPinIsStereo, "Input 1"},
        {effGetInputProperties, 1, 1, kVstPinIsActive, "Input 2"},
        {effGetInputProperties, 2, 0, 0, ""},
        {effGetInputProperties, -1, 0, 0, ""},
        {effGetOutputProperties, 0, 1, kVstPinIsActive | kVstPinIsStereo, "Output 1"},
        {effGetOutputProperties, 1, 1, kVstPinIsActive, "Output 2"},
        {effGetOutputProperties, 2, 0, 0, ""},
    };
    for (const Case& c : cases)
    {
        // Zero-initialised so that a refused query reads back as flags 0 and an empty label.
        VstPinProperties properties{};
        EXPECT_EQ(plugin.Dispatch(c.opcode, c.index, 0, &properties), c.answer) << c.opcode << "/" << c.index;
        EXPECT_EQ(properties.flags, c.flags) << c.opcode << "/" << c.index;
        EXPECT_STREQ(properties.label, c.label) << c.opcode << "/" << c.index;
    }
}

TEST_F(DispatcherTest, ParamDisplayAndLabelAreTheProductsTextWhereItHasOne)
{
    struct Case
    {
        VstInt32 index;
        double value;
        const char* display;
        const char* label;
    };
    const Case cases[] = {
        {0, 0.5, "0.50", "dB"},
        {RecordingEffect::kParamWithDisplayTexts, 1.0, "On", ""},
        {RecordingEffect::kParamWithOwnText, 0.5, "50 pc", ""},
    };
    for (const Case& c : cases)
    {
        // SetPlain takes the plain value: for example, 0.5 on parameter 0 displays as "0.50" with
        // label "dB", and 1.0 on the display-text parameter shows "On".
        product.GetParam(c.index)->SetPlain(c.value);
        char display[64] = {};
        // Starts as "untouched", so the empty expected label proves the dispatcher wrote an empty
        // string for both text parameters.
        char label[64] = "untouched";
        plugin.Dispatch(effGetParamDisplay, c.index, 0, display);
        plugin.Dispatch(effGetParamLabel, c.index, 0, label);
        EXPECT_STREQ(display, c.display) << c.index;
        EXPECT_STREQ(label, c.label) << c.index;
    }
}

// A parsed text returns 1 and moves the value: "7" on parameter 0 is clamped to 1.0. The own-text
// parameter accepts both "25 pc" and a bare number. A null text returns 1 but changes nothing.
// Unknown display text and indices 85 or -1 return 0.
TEST_F(DispatcherTest, StringToParameterParsesNumbersAndDisplayTexts)
{
    struct Case
    {
        VstInt32 index;
        const char* text;
        VstIntPtr answer;
        double value;
        bool changed;
    };
    const Case cases[] = {
        {0, "0.75", 1, 0.75, true},
        {0, "7", 1, 1.0, true},
        {0, nullptr, 1, 0.5, false},
        {RecordingEffect::kParamWithDisplayTexts, "On", 1, 1.0, true},
        {RecordingEffect::kParamWithDisplayTexts, "Maybe", 0, 0.5, false},
        {RecordingEffect::kParamWithOwnText, "25 pc", 1, 0.25, true},
        {RecordingEffect::kParamWithOwnText, "0.75", 1, 0.75, true},
        {85, "0.1", 0, 0.5, false},
        {-1, "0.1", 0, 0.5, false},
    };
    for (const Case& c : cases)
    {
        // For out-of-range indices, parameter 0 is checked instead, to confirm that nothing moved;
        // every case starts again from 0.5.
        const int param = c.index >= 0 && c.index < 85 ? c.index : 0;
        product.GetParam(param)->SetPlain(0.5);
        // Cleared per case, so a changed value must produce exactly one notification and an
        // unchanged one none.
        product.changedParams.clear();
        EXPECT_EQ(plugin.Dispatch(effString2Parameter, c.index, 0, const_cast<char*>(c.text)), c.answer)
            << c.index << " " << (c.text ? c.text : "(null)");
        EXPECT_DOUBLE_EQ(product.GetParam(param)->Value(), c.value);
        EXPECT_EQ(product.changedParams.size(), c.changed ? 1u : 0u);
    }
}

// A 200-character name is stored, then read back through both name opcodes.
TEST_F(DispatcherTest, TextsWrittenToTheHostStopAtSixtyThreeCharacters)
{
    const std::string longName(200, 'n');
    plugin.Dispatch(effSetProgramName, 0, 0, const_cast<char*>(longName.c_str()));
    struct Case
    {
        VstInt32 opcode;
        VstInt32 index;
    };
    for (const Case& c : {Case{effGetProgramName, 0}, Case{effGetProgramNameIndexed, 0}})
    {
        std::array<char, 128> buffer;
        buffer.fill('#');
        plugin.Dispatch(c.opcode, c.index, 0, buffer.data());
        EXPECT_EQ(std::string(buffer.data()), std::string(63, 'n')) << c.opcode;
        // With 63 characters and a terminator at [63], byte 64 must still be '#', which proves at
        // most 64 bytes were written.
        EXPECT_EQ(buffer[64], '#') << c.opcode;
    }
}

// Each accepted sample rate or block size raises resetCount by one; a rejected one changes neither
// the setting nor the count.
TEST_F(DispatcherTest, HostSettingsReachTheProduct)
{
    plugin.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    EXPECT_EQ(product.GetSampleRate(), 48000.0);
    EXPECT_EQ(product.resetCount, 1);

    // A rate that is no number, zero or negative leaves the effect where it was; any other,
    // however low, is taken.
    for (float ignored :
         {0.0f, -48000.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        plugin.Dispatch(effSetSampleRate, 0, 0, nullptr, ignored);
    EXPECT_EQ(product.GetSampleRate(), 48000.0);
    EXPECT_EQ(product.resetCount, 1);
    plugin.Dispatch(effSetSampleRate, 0, 0, nullptr, 1000.0f);
    EXPECT_EQ(product.GetSampleRate(), 1000.0);
    EXPECT_EQ(product.resetCount, 2);

    // The block size travels in the value argument, not in opt.
    plugin.Dispatch(effSetBlockSize, 0, 256);
    EXPECT_EQ(product.GetBlockSize(), 256);
    EXPECT_EQ(product.resetCount, 3);

    // Block sizes of zero or less, or beyond 32 bits, are no announcement at all.
    for (VstIntPtr ignored : {VstIntPtr{0}, VstIntPtr{-64}, VstIntPtr{1} << 40})
        plugin.Dispatch(effSetBlockSize, 0, ignored);
    EXPECT_EQ(product.GetBlockSize(), 256);
    EXPECT_EQ(product.resetCount, 3);

    // Suspended, the effect keeps what it plays.
    plugin.Dispatch(effMainsChanged, 0, 1);
    // Both mains calls are recorded in order, and resetCount stays at 3: switching on and off does
    // not reset.
    plugin.Dispatch(effMainsChanged, 0, 0);
    EXPECT_EQ(product.activeCalls, (std::vector<bool>{true, false}));
    EXPECT_EQ(product.resetCount, 3);
}

// effOpen reports each of the 85 parameters once, in index order 0 to 84.
TEST_F(DispatcherTest, OpenAnnouncesEveryParameterOnce)
{
    product.changedParams.clear();
    plugin.Dispatch(effOpen);
    ASSERT_EQ(product.changedParams.size(), 85u);
    for (int i = 0; i < 85; ++i)
        EXPECT_EQ(product.changedParams[static_cast<size_t>(i)], i);
}

// Program numbers 0 to 127 are accepted. (1 << 32) + 3 has low 32 bits equal to 3, so truncating
// it would wrongly select program 3; the program must stay at 5.
TEST_F(DispatcherTest, ProgramSelectionAndNames)
{
    EXPECT_EQ(plugin.Dispatch(effSetProgram, 0, 5), 0);
    EXPECT_EQ(plugin.Dispatch(effGetProgram), 5);
    for (VstIntPtr invalid : {VstIntPtr{128}, VstIntPtr{-1}, (VstIntPtr{1} << 32) + 3})
    {
        plugin.Dispatch(effSetProgram, 0, invalid);
        EXPECT_EQ(plugin.Dispatch(effGetProgram), 5);
    }
    char name[64] = {};
    // 127 is the last valid index. Index 128 returns 0 and overwrites the earlier "Empty" with an
    // empty string.
    EXPECT_EQ(plugin.Dispatch(effGetProgramNameIndexed, 127, 0, name), 1);
    EXPECT_STREQ(name, "Empty");
    EXPECT_EQ(plugin.Dispatch(effGetProgramNameIndexed, 128, 0, name), 0);
    EXPECT_STREQ(name, "");
}

// Attaching the editor sets effFlagsHasEditor and routes the edit opcodes to it.
TEST_F(DispatcherTest, EditorRequestsReachTheAttachedEditor)
{
    auto* editor = new FakeGraphics(&product);
    product.AttachEditor(editor);
    EXPECT_TRUE(plugin.Effect()->flags & effFlagsHasEditor);

    // effEditGetRect takes the address of an ERect pointer and points it at the plug-in's rect,
    // here 650 wide and 830 tall.
    ERect* rect = nullptr;
    EXPECT_EQ(plugin.Dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 830);
    EXPECT_EQ(rect->right, 650);

    int parent = 0;
    EXPECT_EQ(plugin.Dispatch(effEditOpen, 0, 0, &parent), 1);
    EXPECT_EQ(editor->openedIn, &parent);
    editor->windowOpens = false;
    // With the window refused, effEditOpen returns 0 instead of 1.
    EXPECT_EQ(plugin.Dispatch(effEditOpen, 0, 0, &parent), 0);
    EXPECT_EQ(plugin.Dispatch(effEditClose), 1);
    EXPECT_EQ(editor->closeCount, 1);

    // A host-side setParameter and a parsed text both reach the controls; control 1 receives
    // parameter 5's normalized value, not the text "0.25".
    plugin.Effect()->setParameter(plugin.Effect(), 4, 0.75f);
    plugin.Dispatch(effString2Parameter, 5, 0, const_cast<char*>("0.25"));
    EXPECT_EQ(editor->ShownValues(0).back(), 0.75);
    EXPECT_EQ(editor->ShownValues(1).back(), product.GetParam(5)->GetNormalized());
}

// throwOnReset makes the reset triggered by effSetSampleRate throw; the dispatcher answers 0
// instead of letting the exception out.
TEST_F(DispatcherTest, ExceptionFromTheProductStopsAtTheDispatcher)
{
    product.throwOnReset = true;
    EXPECT_EQ(plugin.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f), 0);
    // The lock was released on the way out: another request goes through.
    product.throwOnReset = false;
    EXPECT_EQ(plugin.Dispatch(effIdentify), kEffectIdentity);
}
}
