/*
 * Checks the calls the plug-in makes back into FakeHost: edit and automation notices, process
 * level, time info, outgoing MIDI and SysEx, and host identification, plus incoming events via
 * effProcessEvents. FakeHost records each call in calls and callers and answers from its public
 * fields, such as processLevel, answerTime, timeInfo, eventsAnswer, productString and
 * vendorVersion. Each test sets those fields first, calls the product, then inspects what was
 * recorded. The last test uses onCall to try the plug-in's lock from another thread during every
 * host callback.
 */
#include "framework/ScopedLock.h"
#include "framework/vst2/Vst2Constants.h"
#include "tests/support/TestThread.h"
#include "tests/vst2/FakeHost.h"
#include "tests/vst2/HostedPlugin.h"
#include "tests/vst2/RecordingEffect.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
class HostCallbacks : public testing::Test
{
protected:
    FakeHost host;
    HostedPlugin plugin{HostedPlugin::CreateRecording(&FakeHost::Callback)};
    RecordingEffect& product = plugin.Object<RecordingEffect>();
};

TEST_F(HostCallbacks, EditAndDisplayRequestsReachTheHost)
{
    // Cleared so that exactly the four calls below are counted, in order.
    host.calls.clear();
    product.BeginParamEdit(3);
    product.AutomateParam(3, 0.625);
    product.EndParamEdit(3);
    product.UpdateHostDisplay();
    ASSERT_EQ(host.calls.size(), 4u);
    EXPECT_EQ(host.calls[0].opcode, audioMasterBeginEdit);
    EXPECT_EQ(host.calls[0].index, 3);
    EXPECT_EQ(host.calls[1].opcode, audioMasterAutomate);
    EXPECT_EQ(host.calls[1].index, 3);
    EXPECT_EQ(host.calls[1].opt, 0.625f);
    EXPECT_EQ(host.calls[2].opcode, audioMasterEndEdit);
    EXPECT_EQ(host.calls[3].opcode, audioMasterUpdateDisplay);
    // Every recorded call must carry the plug-in's own AEffect record.
    for (AEffect* caller : host.callers)
        EXPECT_EQ(caller, plugin.Effect());
}

TEST_F(HostCallbacks, OfflineRenderingFollowsTheProcessLevel)
{
    // Only kVstProcessLevelOffline counts as offline; the other levels from 0 to 4 do not.
    for (VstIntPtr level : {0, 1, 2, 3, 4})
    {
        host.processLevel = level;
        EXPECT_EQ(product.IsRenderingOffline(), level == kVstProcessLevelOffline) << level;
    }
}

TEST_F(HostCallbacks, TimeInfoCopiesOnlyWhatTheHostMarksValid)
{
    // Value placed in every field beforehand; a field that still holds it was not copied.
    constexpr double kUnset = -99.0;
    struct Case
    {
        const char* name;
        bool answer;
        VstInt32 flags;
        HostTimeInfo expected;
    };
    // Playing and looping start as true, so the cases can show them being written as false.
    const HostTimeInfo untouched{kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, -9, -9, true, true};
    // With only kVstTransportPlaying set, nothing is copied, not even samplePos. With
    // kVstTempoValid, or with the bars and signature flags, samplePos and both transport booleans
    // are written, while each other field follows its own flag.
    const Case cases[] = {
        {"no record", false, 0x3E00, untouched},
        {"no requested flag", true, kVstTransportPlaying, untouched},
        {"tempo only",
         true,
         kVstTempoValid | kVstTransportPlaying,
         {140.0, 4410.0, kUnset, kUnset, kUnset, kUnset, -9, -9, true, false}},
        {"everything",
         true,
         0x3E00 | kVstTransportPlaying | kVstTransportCycleActive,
         {140.0, 4410.0, 6.5, 4.0, 2.0, 10.0, 7, 8, true, true}},
        {"bars and signature, stopped",
         true,
         kVstBarsValid | kVstTimeSigValid,
         {kUnset, 4410.0, kUnset, 4.0, kUnset, kUnset, 7, 8, false, false}},
    };
    for (const Case& c : cases)
    {
        host.answerTime = c.answer;
        // Reset each round so that values and flags from the previous case cannot leak in.
        host.timeInfo = VstTimeInfo{};
        host.timeInfo.samplePos = 4410.0;
        host.timeInfo.ppqPos = 6.5;
        host.timeInfo.tempo = 140.0;
        host.timeInfo.barStartPos = 4.0;
        host.timeInfo.cycleStartPos = 2.0;
        host.timeInfo.cycleEndPos = 10.0;
        host.timeInfo.timeSigNumerator = 7;
        host.timeInfo.timeSigDenominator = 8;
        host.timeInfo.flags = c.flags;
        host.calls.clear();

        HostTimeInfo info = untouched;
        product.GetTimeInfo(&info);
        EXPECT_EQ(info.tempo, c.expected.tempo) << c.name;
        EXPECT_EQ(info.samplePos, c.expected.samplePos) << c.name;
        EXPECT_EQ(info.ppqPos, c.expected.ppqPos) << c.name;
        EXPECT_EQ(info.lastBar, c.expected.lastBar) << c.name;
        EXPECT_EQ(info.cycleStart, c.expected.cycleStart) << c.name;
        EXPECT_EQ(info.cycleEnd, c.expected.cycleEnd) << c.name;
        EXPECT_EQ(info.numerator, c.expected.numerator) << c.name;
        EXPECT_EQ(info.denominator, c.expected.denominator) << c.name;
        EXPECT_EQ(info.playing, c.expected.playing) << c.name;
        EXPECT_EQ(info.looping, c.expected.looping) << c.name;
        ASSERT_EQ(host.calls.size(), 1u);
        EXPECT_EQ(host.calls[0].opcode, audioMasterGetTime);
        // The plug-in asks with the same flag mask, 0x3E00, in the value argument every time,
        // whatever the host answers.
        EXPECT_EQ(host.calls[0].value, 0x3E00);
    }
}

TEST_F(HostCallbacks, TimeInfoSkipsValuesOutsideTheirRange)
{
    host.answerTime = true;
    // All requested flags are set, so only the range checks can hold a value back.
    host.timeInfo.flags = 0x3E00;
    host.timeInfo.ppqPos = -1.0;
    host.timeInfo.tempo = 0.0;
    host.timeInfo.barStartPos = -4.0;
    host.timeInfo.cycleStartPos = 2.0;
    host.timeInfo.cycleEndPos = -1.0;
    host.timeInfo.timeSigNumerator = 3;
    host.timeInfo.timeSigDenominator = 0;
    // Distinct prefilled values show which fields were skipped.
    HostTimeInfo info{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7, 8, false, false};
    product.GetTimeInfo(&info);
    EXPECT_EQ(info.ppqPos, 3.0);
    EXPECT_EQ(info.tempo, 1.0);
    EXPECT_EQ(info.lastBar, 4.0);
    // cycleStart 2.0 is valid on its own but is kept out because the cycle end of -1.0 is
    // rejected: the pair is accepted or skipped together.
    EXPECT_EQ(info.cycleStart, 5.0);
    EXPECT_EQ(info.cycleEnd, 6.0);
    // Numerator 3 is kept out along with the zero denominator, so the signature is also handled as
    // a pair.
    EXPECT_EQ(info.numerator, 7);
    EXPECT_EQ(info.denominator, 8);
}

// GetSamplePos rounds to the nearest sample, with 1234.5 rounding up to 1235. Negative values, NaN
// and a missing record give 0, and 1e12 saturates at INT_MAX. Tempo and signature are read only
// when their valid flags are set.
TEST_F(HostCallbacks, SamplePositionTempoAndSignature)
{
    struct Case
    {
        bool answer;
        double samplePos;
        int expected;
    };
    const Case positions[] = {
        {false, 100.0, 0},
        {true, 1234.4, 1234},
        {true, 1234.5, 1235},
        {true, -3.0, 0},
        {true, std::numeric_limits<double>::quiet_NaN(), 0},
        {true, 1e12, std::numeric_limits<int>::max()},
    };
    for (const Case& c : positions)
    {
        host.answerTime = c.answer;
        host.timeInfo.samplePos = c.samplePos;
        EXPECT_EQ(product.GetSamplePos(), c.expected) << c.samplePos;
    }

    host.answerTime = true;
    host.timeInfo.tempo = 133.0;
    host.timeInfo.timeSigNumerator = 5;
    host.timeInfo.timeSigDenominator = 4;
    // The values are present but not marked valid, so the getters must give 0.
    host.timeInfo.flags = 0;
    int numerator = -1;
    int denominator = -1;
    EXPECT_EQ(product.GetTempo(), 0.0);
    product.GetTimeSig(&numerator, &denominator);
    EXPECT_EQ(numerator, 0);
    EXPECT_EQ(denominator, 0);

    host.timeInfo.flags = kVstTempoValid | kVstTimeSigValid;
    EXPECT_EQ(product.GetTempo(), 133.0);
    product.GetTimeSig(&numerator, &denominator);
    EXPECT_EQ(numerator, 5);
    EXPECT_EQ(denominator, 4);
}

TEST_F(HostCallbacks, MidiAndSysExLeaveAsOneEventEach)
{
    const MidiMessage note{17, 0x90, 60, 127};
    const uint8_t dump[] = {0xF0, 0x7E, 0x00, 0x06, 0x01, 0xF7};
    const SysExMessage sysEx{5, sizeof dump, dump};

    // An answer of 0 only makes the send report false; the event is still delivered, so two of
    // each are recorded.
    for (VstIntPtr answer : {1, 0})
    {
        host.eventsAnswer = answer;
        EXPECT_EQ(product.SendMidiMsg(&note), answer == 1);
        EXPECT_EQ(product.SendSysEx(&sysEx), answer == 1);
    }
    ASSERT_EQ(host.midiEvents.size(), 2u);
    const VstMidiEvent& midi = host.midiEvents[0];
    EXPECT_EQ(midi.type, kVstMidiType);
    EXPECT_EQ(midi.byteSize, 32);
    EXPECT_EQ(midi.deltaFrames, 17);
    EXPECT_EQ(midi.flags, 0);
    EXPECT_EQ(midi.noteLength, 0);
    EXPECT_EQ(static_cast<uint8_t>(midi.midiData[0]), 0x90);
    EXPECT_EQ(midi.midiData[1], 60);
    EXPECT_EQ(midi.midiData[2], 127);
    EXPECT_EQ(midi.midiData[3], 0);

    ASSERT_EQ(host.sysExEvents.size(), 2u);
    EXPECT_EQ(host.sysExEvents[0].type, kVstSysExType);
    EXPECT_EQ(host.sysExEvents[0].byteSize, 48);
    EXPECT_EQ(host.sysExEvents[0].deltaFrames, 5);
    EXPECT_EQ(host.sysExEvents[0].dumpBytes, 6);
    // The SysEx bytes reach the host unchanged, with dumpBytes matching the six bytes sent.
    EXPECT_EQ(host.sysExDumps[0], std::vector<uint8_t>(std::begin(dump), std::end(dump)));
}

// The list mixes a MIDI event, a null entry, an event of unknown type 5 and a SysEx event. Only
// the MIDI and SysEx events reach the product, in list order, and the call returns 1.
TEST_F(HostCallbacks, IncomingEventsReachTheProductInOrder)
{
    VstMidiEvent noteOn{};
    noteOn.type = kVstMidiType;
    noteOn.deltaFrames = 3;
    noteOn.midiData[0] = static_cast<char>(0x91);
    noteOn.midiData[1] = 64;
    noteOn.midiData[2] = 90;
    char dump[] = {'\xF0', '\x01', '\xF7'};
    VstMidiSysexEvent sysEx{};
    sysEx.type = kVstSysExType;
    sysEx.deltaFrames = 8;
    sysEx.dumpBytes = 3;
    sysEx.sysexDump = dump;
    VstEvent other{};
    other.type = 5;

    // Built with the VstEvents header fields followed by four event pointers, so the list can hold
    // four entries.
    struct
    {
        VstInt32 numEvents;
        VstIntPtr reserved;
        VstEvent* events[4];
    } list{4, 0, {reinterpret_cast<VstEvent*>(&noteOn), nullptr, &other, reinterpret_cast<VstEvent*>(&sysEx)}};

    EXPECT_EQ(plugin.Dispatch(effProcessEvents, 0, 0, &list), 1);
    ASSERT_EQ(product.midiReceived.size(), 1u);
    EXPECT_EQ(product.midiReceived[0].offset, 3);
    EXPECT_EQ(product.midiReceived[0].status, 0x91);
    EXPECT_EQ(product.midiReceived[0].data1, 64);
    EXPECT_EQ(product.midiReceived[0].data2, 90);
    ASSERT_EQ(product.sysExReceived.size(), 1u);
    EXPECT_EQ(product.sysExReceived[0], (std::vector<uint8_t>{0xF0, 0x01, 0xF7}));
    // Without an event list the same opcode returns 0.
    EXPECT_EQ(plugin.Dispatch(effProcessEvents), 0);
}

// The host identity is looked up once, and the vendor version is packed as three decimal pairs
// into bytes. For example, 60020 becomes 6, 00 and 20, which gives 0x060014. An empty product
// string gives id 0 and version 0, and the version is never requested.
TEST(HostIdentity, DetectedOnceAndVersionPacked)
{
    struct Case
    {
        const char* product;
        VstIntPtr vendorVersion;
        int id;
        int32_t packedVersion;
        int versionRequests;
    };
    const Case cases[] = {
        {"Cubase VST", 10305, 3, 0x010305, 1},
        {"REAPER", 60020, 1, 0x060014, 1},
        {"Ableton Live 11", 110312, 9, (11 << 16) | (3 << 8) | 12, 1},
        {"Some Host", 2500, 0, 0x001900, 1},
        {"", 10305, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        FakeHost host;
        host.productString = c.product;
        host.vendorVersion = c.vendorVersion;
        HostedPlugin plugin(HostedPlugin::CreateRecording(&FakeHost::Callback));
        auto& product = plugin.Object<RecordingEffect>();
        plugin.Dispatch(effOpen);
        // Asked twice on purpose; CountOf below must still show a single product-string request.
        EXPECT_EQ(product.GetHostId(), c.id) << c.product;
        EXPECT_EQ(product.GetHostId(), c.id) << c.product;
        EXPECT_EQ(product.HostVersion(), c.packedVersion) << c.product;
        EXPECT_EQ(host.CountOf(audioMasterGetProductString), 1) << c.product;
        EXPECT_EQ(host.CountOf(audioMasterGetVendorVersion), c.versionRequests) << c.product;
    }
}

// Checks that the plug-in holds its lock during each host callback, both from the dispatcher and
// from the audio entry.
TEST(PluginLock, HeldWhileTheHostIsCalledBack)
{
    struct Case
    {
        const char* name;
        void (*run)(AEffect* effect);
    };
    const Case cases[] = {
        {"dispatcher", [](AEffect* e) { e->dispatcher(e, effOpen, 0, 0, nullptr, 0.0f); }},
        {"audio entry",
         [](AEffect* e) {
             float samples[8] = {};
             float* channels[] = {samples, samples};
             e->processReplacing(e, channels, channels, 8);
         }},
    };
    for (const Case& c : cases)
    {
        FakeHost host;
        HostedPlugin plugin(HostedPlugin::CreateRecording(&FakeHost::Callback));
        auto& product = plugin.Object<RecordingEffect>();
        product.EnableMidi();
        int lockedOut = 0;
        int callbacks = 0;
        // Runs inside every host callback and joins the other thread before returning, so the
        // attempt happens while the callback is still in progress.
        host.onCall = [&](VstInt32) {
            ++callbacks;
            bool entered = true;
            // The attempt runs on a separate thread so that its result reflects ownership by the
            // calling thread, not re-entry by it.
            TestThread other("the other thread's lock attempt", [&] {
                entered = product.GetLock().TryEnter();
                // A successful attempt is released at once, so the plug-in is not blocked
                // afterwards.
                if (entered)
                    product.GetLock().Leave();
            });
            other.Join();
            lockedOut += entered ? 0 : 1;
        };
        c.run(plugin.Effect());
        // lockedOut and callbacks are declared after plugin and are destroyed first, so the hook
        // must be cleared before any host call made during teardown.
        host.onCall = nullptr;
        EXPECT_GT(callbacks, 0) << c.name;
        // Every callback must have found the lock taken.
        EXPECT_EQ(lockedOut, callbacks) << c.name;
    }
}
}
