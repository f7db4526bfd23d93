/*
 * Drives the plugin through PluginRig and the VST2 dispatcher to pin down what one block of
 * processing does. With dry/wet, limiter and volume at identity the output must equal the input,
 * or the input after the oversampler round trips when oversampling is on. Further tests cover how
 * the input check and output guard treat extreme samples, how missing or shared channel buffers
 * are handled, and that block length never changes the result. Others check when the scope and
 * level meter are fed, that curve actions and meter resets wait for the next block while
 * processing, and that denormal flushing and the tempo query happen inside each block.
 */
#include "dsp/units/curves/CurveActions.h"
#include "framework/vst2/Vst2Constants.h"
#include "tests/plugin/PluginRig.h"
#include "tests/vst2/FakeHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace
{
// The output guard's limit: the guard test expects ±5 to leave as ±kClamp, the peak holds to read
// it, and ThroughOversampledPath clamps to it.
constexpr double kClamp = 3.1622776601683795;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Fills output buffers before a call, so a sample the block never writes shows up as this value
// rather than as a plausible zero.
constexpr double kPoison = 12345.0;

// Everything that makes the wet signal differ from the input, at full strength.
void TurnEverythingOn(PluginRig& rig)
{
    rig.Set(kParamDistortionAmount, 0.9);
    rig.Set(kParamDistortionType, 22.0 / 80.0);
    rig.Set(kParamPreFilterProcess, 1.0);
    rig.Set(kParamInputSaturation, 0.5);
    rig.Set(kParamShaperAmount, 0.6);
    rig.Set(kParamFilterDrive, 0.4);
    rig.Set(kParamFilterCutoff, 0.6);
    rig.Set(kParamFilterResonance, 0.5);
    rig.Set(kParamSubBandSaturation, 0.7);
    rig.Set(kParamSubBandDistortion, 0.6);
    rig.Set(kParamOutputSaturation, 0.5);
    rig.Set(kParamHqFilter, 1.0);
    rig.Set(kParamOutputSweep, 0.6);
}

// Oversampled, the dry signal makes the round trips that the wet one makes by the mix (input
// stage, both chains, output saturator), then the limiter's, which runs while the limiter is
// off too; the output guard clamps what the filters' ringing lifts above +10 dB.
StereoSignal ThroughOversampledPath(const StereoSignal& input)
{
    // Each of the five Oversamplers starts fresh and is prepared for the whole length, so a single
    // RoundTrip covers every frame. Five matches the trips named above: the input stage, both
    // chains, the output saturator and the limiter.
    const auto frames = static_cast<int32_t>(input.left.size());
    StereoSignal expected = input;
    double* const io[2] = {expected.left.data(), expected.right.data()};
    std::array<Oversampler, 5> roundTrips;
    for (Oversampler& roundTrip : roundTrips)
    {
        roundTrip.Prepare(PluginRig::kRate, static_cast<uint32_t>(frames));
        roundTrip.RoundTrip(io, frames);
    }
    // The clamp comes after all five trips, since the output guard acts on what the limiter's trip
    // leaves.
    for (Signal* channel : {&expected.left, &expected.right})
        for (double& sample : *channel)
            sample = std::clamp(sample, -kClamp, kClamp);
    return expected;
}

TEST(BlockProcessing, WithoutDryWetLimiterAndVolumeTheOutputIsTheInput)
{
    for (bool oversampling : {false, true})
    {
        PluginRig rig;
        TurnEverythingOn(rig);
        // Everything else stays on, so an exact match shows that identity dry/wet, limiter and
        // volume let none of the effect reach the output.
        rig.Set(kParamHqFilter, 0.0);
        rig.Set(kParamOversampling, oversampling ? 1.0 : 0.0);
        rig.SetIdentity();
        const StereoSignal input = MakeNoise(3000, 1.5);
        const StereoSignal output = rig.Render(input, PluginRig::kBlock);
        const StereoSignal expected = oversampling ? ThroughOversampledPath(input) : input;
        // EXPECT_EQ on the vectors asks for bit-exact samples, not closeness.
        EXPECT_EQ(output.left, expected.left) << oversampling;
        EXPECT_EQ(output.right, expected.right) << oversampling;
    }
}

TEST(BlockProcessing, OutputGuardZeroesNonFiniteSamplesAndClampsTheRest)
{
    // Non-finite samples become 0, finite ones beyond ±kClamp are clamped to it, and 0.25 passes
    // unchanged.
    const struct
    {
        double in;
        double out;
    } cases[] = {{kNaN, 0.0}, {kInfinity, 0.0}, {-kInfinity, 0.0}, {5.0, kClamp}, {-5.0, -kClamp}, {0.25, 0.25}};
    PluginRig rig;
    rig.SetIdentity();
    // With an editor, setting the output volume asks for a meter reset; a first block takes it up.
    rig.Render(MakeNoise(1, 0.0), 1);
    StereoSignal input;
    for (const auto& c : cases)
        input.left.push_back(c.in);
    input.right = input.left;
    const StereoSignal output = rig.Render(input, PluginRig::kBlock);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(output.left[i], cases[i].out) << "input " << cases[i].in;
    // The peak holds read the guarded output, so the ±5 samples register as kClamp, not 5.
    EXPECT_EQ(rig.plugin.PeakHold(0), kClamp);
    EXPECT_EQ(rig.plugin.PeakHold(1), kClamp);
}

// A sample up to +40 dBFS enters as it is, one beyond any signal as silence, as one that is no
// number does. A low volume keeps every entered sample below the output guard; the first case
// tells the gain it settled on.
TEST(BlockProcessing, InputBeyondAnySignalEntersAsSilence)
{
    const struct
    {
        double in;
        double entered;
    } cases[] = {{0.25, 0.25},    {15.85, 15.85}, {-15.85, -15.85}, {100.0, 100.0}, {-100.0, -100.0},
                 {100.0001, 0.0}, {-1e6, 0.0},    {FLT_MAX, 0.0},   {-1e300, 0.0},  {kNaN, 0.0}};
    PluginRig rig;
    rig.SetIdentity();
    // The exact level does not matter, because the gain it gives is measured from the output
    // below.
    rig.Set(kParamVolume, 1.0 / 32.0);
    // The volume settles on its new value.
    rig.Render(MakeNoise(static_cast<int>(PluginRig::kRate), 0.0), PluginRig::kBlock);
    StereoSignal input;
    for (const auto& c : cases)
        input.left.push_back(c.in);
    input.right = input.left;
    const StereoSignal output = rig.Render(input, PluginRig::kBlock);
    // The gain is read from the 0.25 case. The assert checks that 100 times the gain stays under
    // kClamp, so even the largest entered sample is left alone by the output guard, and every case
    // can be checked exactly as entered * gain.
    const double gain = output.left[0] / cases[0].entered;
    ASSERT_LT(gain * 100.0, kClamp);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(output.left[i], cases[i].entered * gain) << "input " << cases[i].in;
        EXPECT_EQ(output.right[i], cases[i].entered * gain) << "input " << cases[i].in;
    }
}

// Settled on "bypass all", the effect path stands still while the tail still runs.
TEST(BlockProcessing, BypassAllSettledRunsOnlyTheTail)
{
    PluginRig rig;
    TurnEverythingOn(rig);
    rig.Set(kParamBypassAll, 1.0);
    const StereoSignal input = MakeNoise(PluginRig::kBlock, 0.5);
    // Eight blocks give the bypass time to settle before any state is read.
    for (int block = 0; block < 8; ++block)
        rig.Render(input, PluginRig::kBlock);

    ProcessingUnits& units = rig.plugin.Units();
    // Snapshots of effect-path state that the next block must leave exactly as they are.
    const double distortionState = units.hostRate.chain1.distortion.smoothedAmount;
    const double filterBalance = units.filter.Balance();
    // A new output saturation gives the tail something to move, so a changed amountState shows
    // that the tail ran in the same block in which the effect path stood still.
    rig.Set(kParamOutputSaturation, 0.9);
    const double saturatorState = units.hostRate.outputSaturator.amountState;
    const StereoSignal output = rig.Render(input, PluginRig::kBlock);

    EXPECT_EQ(units.hostRate.chain1.distortion.smoothedAmount, distortionState);
    EXPECT_EQ(units.filter.Balance(), filterBalance);
    EXPECT_NE(units.hostRate.outputSaturator.amountState, saturatorState);
    // The output still differs from the input, so the tail keeps shaping the sound under "bypass
    // all".
    EXPECT_NE(output.left, input.left);
}

TEST(BlockProcessing, MissingChannelsPlaySilenceOrAreDiscarded)
{
    const StereoSignal input = MakeNoise(64, 0.5);
    double* inLeft = const_cast<double*>(input.left.data());
    double* inRight = const_cast<double*>(input.right.data());
    const Signal silence(64, 0.0);
    // A null input array or two null inputs play silence, a single missing input is filled from
    // the other one, and a null output array leaves the buffers untouched.
    const struct
    {
        const char* name;
        double* in[2];
        bool hasInputs;
        bool hasOutputs;
        const Signal* left;
        const Signal* right;
    } cases[] = {
        {"stereo", {inLeft, inRight}, true, true, &input.left, &input.right},
        {"no input array", {nullptr, nullptr}, false, true, &silence, &silence},
        {"both inputs null", {nullptr, nullptr}, true, true, &silence, &silence},
        {"left only feeds both", {inLeft, nullptr}, true, true, &input.left, &input.left},
        {"right only feeds both", {nullptr, inRight}, true, true, &input.right, &input.right},
        {"no output array", {inLeft, inRight}, true, false, nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        PluginRig rig;
        rig.SetIdentity();
        // Poisoned, so both a wrong write and a missing write stand out against the expected
        // signal.
        Signal left(64, kPoison);
        Signal right(64, kPoison);
        double* in[2] = {c.in[0], c.in[1]};
        double* out[2] = {left.data(), right.data()};
        rig.plugin.ProcessBlock(c.hasInputs ? in : nullptr, c.hasOutputs ? out : nullptr, 64);
        if (!c.hasOutputs)
        {
            EXPECT_EQ(left, Signal(64, kPoison)) << c.name;
            continue;
        }
        EXPECT_EQ(left, *c.left) << c.name;
        EXPECT_EQ(right, *c.right) << c.name;
    }
}

TEST(BlockProcessing, NullOutputChannelIsSkipped)
{
    PluginRig rig;
    rig.SetIdentity();
    const StereoSignal input = MakeNoise(64, 0.5);
    // Only the left channel has a buffer. The null right pointer must be skipped while the left
    // still receives the identity output.
    Signal left(64, kPoison);
    double* in[2] = {const_cast<double*>(input.left.data()), const_cast<double*>(input.right.data())};
    double* out[2] = {left.data(), nullptr};
    rig.plugin.ProcessBlock(in, out, 64);
    EXPECT_EQ(left, input.left);
}

// Hosts may hand the same buffers in and out; the sub-band path still reads the input.
TEST(BlockProcessing, InPlaceProcessingGivesTheSameResult)
{
    const StereoSignal input = MakeNoise(2048, 0.8);
    PluginRig separate;
    PluginRig inPlace;
    for (PluginRig* rig : {&separate, &inPlace})
    {
        TurnEverythingOn(*rig);
        // Full sub-band gain, so the sub-band path, which reads the input, contributes to what is
        // compared.
        rig->Set(kParamSubBandGain, 1.0);
    }
    const StereoSignal expected = separate.Render(input, PluginRig::kBlock);
    StereoSignal buffers = input;
    // The same pointers go in and out, one kBlock slice at a time, matching the kBlock slicing of
    // separate.Render.
    for (int offset = 0; offset < 2048; offset += PluginRig::kBlock)
    {
        double* io[2] = {buffers.left.data() + offset, buffers.right.data() + offset};
        inPlace.plugin.ProcessBlock(io, io, PluginRig::kBlock);
    }
    EXPECT_EQ(buffers.left, expected.left);
    EXPECT_EQ(buffers.right, expected.right);
}

// Host blocks of any length, also longer than the prepared size, give one and the same output.
// The filter designs glide to new settings in steps that follow the blocks, so the settings
// are given time to settle first.
TEST(BlockProcessing, BlockLengthDoesNotChangeTheOutput)
{
    const StereoSignal input = MakeNoise(6000, 0.7);
    const StereoSignal silence{Signal(4096, 0.0), Signal(4096, 0.0)};
    // Each render builds a fresh rig prepared for 1024 frames, settles it on 4096 frames of
    // silence in 1024-frame blocks, then plays the noise in host blocks of the given length.
    const auto render = [&](int hostBlock) {
        PluginRig rig(1024);
        TurnEverythingOn(rig);
        rig.Set(kParamOversampling, 1.0);
        rig.Set(kParamLimiterMode, 2.0 / 3.0);
        rig.Render(silence, 1024);
        return rig.Render(input, hostBlock);
    };
    // 3000 is longer than the prepared 1024 frames, so ProcessBlock must slice it internally,
    // while 64 and 500 split the same 6000 frames differently.
    const StereoSignal reference = render(1024);
    for (int hostBlock : {64, 500, 3000})
    {
        const StereoSignal output = render(hostBlock);
        EXPECT_EQ(output.left, reference.left) << hostBlock;
        EXPECT_EQ(output.right, reference.right) << hostBlock;
    }
}

TEST(BlockProcessing, NothingPlaysUntilBuffersAreSized)
{
    const struct
    {
        const char* name;
        bool prepared;
    } cases[] = {{"never reset", false}, {"reset again with block size 0", true}};
    for (const auto& c : cases)
    {
        // Opened only through the dispatcher, so in the first case no block size is ever given.
        Zarvotone& plugin = *new Zarvotone(nullptr);
        AEffect* effect = plugin.GetEffect();
        effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
        if (c.prepared)
        {
            effect->dispatcher(effect, effSetBlockSize, 0, 512, nullptr, 0.0f);
            // The second case sizes the buffers for 512 frames first, then resets with block size
            // 0, so the plugin was prepared once but now has no room.
            plugin.SetBlockSize(0);
            plugin.Reset();
        }
        const StereoSignal input = MakeNoise(2000, 0.5);
        Signal left(2000, kPoison);
        Signal right(2000, kPoison);
        double* in[2] = {const_cast<double*>(input.left.data()), const_cast<double*>(input.right.data())};
        double* out[2] = {left.data(), right.data()};
        plugin.ProcessBlock(in, out, 2000);
        // Zeros, not poison: the plugin still writes silence to its outputs when it cannot
        // process.
        EXPECT_EQ(left, Signal(2000, 0.0)) << c.name;
        EXPECT_EQ(right, Signal(2000, 0.0)) << c.name;
        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    }
}

class Scope : public testing::Test
{
protected:
    void SetUp() override
    {
        // Tab 1 is the one that feeds the scope; tab 2 feeds only the level meter, as the
        // about-tab test shows.
        rig.plugin.Config().VisibleTab = 1.0;
        rig.SetIdentity();
    }

    PluginRig rig;
    // Bound in the member initialiser, which works because members are initialised in declaration
    // order and rig comes first.
    const ScopeBuffer& scope = rig.plugin.Scope();
};

TEST(ScopeDecimation, FollowsRateAndZoom)
{
    // At a spacing of 73 frames, 730 frames are written at frames 0, 73, ..., 657, which makes ten
    // entries. At zoom 50 only five fit, and NaN and -3 fall back to the default zoom, which gives
    // the same ten as 100.
    const struct
    {
        double zoom;
        int frames;
        uint16_t written;
    } cases[] = {
        // 44100 / 601 = 73.4: every 73rd frame.
        {100.0, 730, 10},
        {50.0, 730, 5},
        // A zoom outside its domain is taken as its default.
        {kNaN, 730, 10},
        {-3.0, 730, 10},
        // So many frames per entry that fewer than one would be skipped: every frame.
        {1e9, 40, 40},
    };
    for (const auto& c : cases)
    {
        // A fresh rig for each case, so both counters start from zero.
        PluginRig fresh;
        fresh.plugin.Config().VisibleTab = 1.0;
        fresh.plugin.Config().ScopeZoom = c.zoom;
        fresh.Render(MakeNoise(c.frames, 0.5), c.frames);
        EXPECT_EQ(fresh.plugin.Scope().writeCounter, c.written) << c.zoom;
        // sampleCounter counts every frame whatever the zoom, so it always equals the frames
        // rendered.
        EXPECT_EQ(fresh.plugin.Scope().sampleCounter, static_cast<uint32_t>(c.frames)) << c.zoom;
    }
}

TEST_F(Scope, EntriesAverageAFrameWithTheNextOne)
{
    const StereoSignal input = MakeNoise(200, 0.5);
    rig.Render(input, 200);
    // With identity settings the output equals the input, so input and output entries take the
    // same averages. Entry 1 sits at frame 73, the spacing at the default zoom.
    const ScopeEntry& second = scope.entries[1];
    EXPECT_EQ(second.inputLeft, (input.left[73] + input.left[74]) * 0.5);
    EXPECT_EQ(second.outputRight, (input.right[73] + input.right[74]) * 0.5);
}

TEST_F(Scope, SingleFrameBlocksAverageNothing)
{
    const StereoSignal input = MakeNoise(1, 0.5);
    // A one-frame block has no next frame to average with, so the entry holds frame 0 as it is.
    rig.Render(input, 1);
    EXPECT_EQ(scope.writeCounter, 1);
    EXPECT_EQ(scope.entries[0].inputLeft, input.left[0]);
    EXPECT_EQ(scope.entries[0].outputRight, input.right[0]);
}

TEST_F(Scope, FrozenScopeKeepsItsEntriesButCountsFrames)
{
    rig.plugin.SetFrozen(true);
    rig.Render(MakeNoise(300, 0.5), 300);
    // No entry is written at all, yet sampleCounter still advances by the 300 frames.
    EXPECT_EQ(scope.writeCounter, 0);
    EXPECT_EQ(scope.sampleCounter, 300u);
}

TEST(BlockProcessing, TabOutsideItsDomainFeedsNeitherScopeNorMeter)
{
    // NaN, negative, past the last tab and huge values are each treated as no tab, so neither the
    // scope counter nor the meter envelope moves.
    for (double tab : {kNaN, -1.0, 7.0, 1e30})
    {
        PluginRig rig;
        rig.plugin.Config().VisibleTab = tab;
        rig.Render(MakeNoise(300, 0.5), 300);
        EXPECT_EQ(rig.plugin.Scope().sampleCounter, 0u) << tab;
        EXPECT_EQ(rig.plugin.Units().levelMeter.envelopeLeft, 0.0) << tab;
    }
}

TEST(BlockProcessing, AboutTabFeedsTheLevelMeter)
{
    PluginRig rig;
    rig.plugin.Config().VisibleTab = 2.0;
    rig.Render(MakeNoise(300, 0.5), 300);
    // Tab 2 moves the meter envelope but leaves the scope's frame count at zero.
    EXPECT_GT(rig.plugin.Units().levelMeter.envelopeLeft, 0.0);
    EXPECT_EQ(rig.plugin.Scope().sampleCounter, 0u);
}

std::vector<double> CurvePoints(const DistortionChain& chain)
{
    // Copies the current curve's count points, so curves can be compared by value after the plugin
    // edits them.
    const DistortionCurve& curve = *chain.distortion.current;
    return {curve.Points(), curve.Points() + curve.count};
}

// A noise action draws random numbers: every chain, at both rates, must end with chain 1's
// curve, the one the state saves.
TEST(CurveRequests, PendingActionWaitsForTheNextBlockAndLeavesOneCurve)
{
    PluginRig rig;
    ProcessingUnits& units = rig.plugin.Units();
    const std::vector<double> before = CurvePoints(units.hostRate.chain1);
    // The action is held back only while processing is active, which this assert makes sure of.
    ASSERT_TRUE(rig.plugin.IsProcessingActive());
    rig.plugin.ApplyCurveAction(kAddNoise);
    // Right after the call, chain 1 still holds its old points.
    EXPECT_EQ(CurvePoints(units.hostRate.chain1), before);

    rig.Render(MakeNoise(64, 0.1), 64);
    const std::vector<double> after = CurvePoints(units.hostRate.chain1);
    EXPECT_NE(after, before);
    // Every chain, at both rates, must hold exactly chain 1's new points.
    for (const DistortionChain* chain : units.Chains())
        EXPECT_EQ(CurvePoints(*chain), after);

    // A second block leaves the curve alone, so the action ran once, not once per block.
    rig.Render(MakeNoise(64, 0.1), 64);
    EXPECT_EQ(CurvePoints(units.hostRate.chain1), after);
}

TEST(CurveRequests, WhileInactiveActionsApplyAtOnce)
{
    PluginRig rig;
    // Mains off (value 0) makes processing inactive, so the action below runs at once instead of
    // waiting for a block.
    rig.Dispatch(effMainsChanged, 0, 0);
    ProcessingUnits& units = rig.plugin.Units();
    const std::vector<double> before = CurvePoints(units.hostRate.chain1);
    rig.plugin.ApplyCurveAction(kAddDynamicNoise);
    const std::vector<double> after = CurvePoints(units.hostRate.chain1);
    EXPECT_NE(after, before);
    for (const DistortionChain* chain : units.Chains())
        EXPECT_EQ(CurvePoints(*chain), after);
}

TEST(MeterReset, WhileProcessingTheHoldsClearAtTheNextBlock)
{
    PluginRig rig;
    rig.SetIdentity();
    // With an editor, setting the output volume asks for a meter reset; a first block takes it up.
    rig.Render(MakeNoise(1, 0.0), 1);
    rig.Render(MakeNoise(64, 0.5), 64);
    ASSERT_GT(rig.plugin.PeakHold(0), 0.0);
    // While processing, the request only marks the reset, and the holds keep their value until the
    // next block.
    rig.plugin.RequestMeterReset();
    EXPECT_GT(rig.plugin.PeakHold(0), 0.0);
    // A silent block, so holds of zero can only come from the reset and not from low new peaks.
    rig.Render(StereoSignal{Signal(64, 0.0), Signal(64, 0.0)}, 64);
    EXPECT_EQ(rig.plugin.PeakHold(0), 0.0);
    EXPECT_EQ(rig.plugin.PeakHold(1), 0.0);

    rig.Render(MakeNoise(64, 0.5), 64);
    // With mains off, a request clears the holds at once.
    rig.Dispatch(effMainsChanged, 0, 0);
    rig.plugin.RequestMeterReset();
    EXPECT_EQ(rig.plugin.PeakHold(0), 0.0);
}

#if defined(__SSE2__)
// The host is asked for its tempo from inside the block, which lets the test see the mode.
TEST(BlockProcessing, DenormalsAreFlushedDuringTheCallOnly)
{
    // The two MXCSR mode bits the block must set: both must be clear before the call and both set
    // during it.
    constexpr uint32_t kFlushBits = 0x8040;
    FakeHost host;
    uint32_t inside = 0;
    // Samples MXCSR when the plugin asks for the time, which happens inside the block.
    host.onCall = [&inside](VstInt32 opcode) {
        if (opcode == audioMasterGetTime)
            inside = _mm_getcsr();
    };
    PluginRig rig(PluginRig::kBlock, &FakeHost::Callback);
    const uint32_t outside = _mm_getcsr();
    ASSERT_EQ(outside & kFlushBits, 0u);
    rig.Render(MakeNoise(64, 0.5), 64);
    EXPECT_EQ(inside & kFlushBits, kFlushBits);
    // After the block the whole register is back to its prior value, not just the flush bits.
    EXPECT_EQ(_mm_getcsr(), outside);
}
#endif

TEST(BlockProcessing, TempoIsAskedEveryBlock)
{
    FakeHost host;
    host.answerTime = true;
    host.timeInfo.tempo = 133.0;
    host.timeInfo.flags = kVstTempoValid;
    PluginRig rig(PluginRig::kBlock, &FakeHost::Callback);
    // Before any block the tempo is 120. One block with the host's valid 133 is enough to update
    // it.
    EXPECT_EQ(rig.plugin.LastTempo(), 120.0);
    rig.Render(MakeNoise(64, 0.5), 64);
    EXPECT_EQ(rig.plugin.LastTempo(), 133.0);
}
}
