// The host's audio thread sets parameters and runs blocks through the plug-in's entry points
// while the editor's thread works the controller interfaces and redraws. Under ThreadSanitizer
// this shows every access the two share without synchronisation; elsewhere it shows that
// nothing breaks.
#include "dsp/units/curves/CurveActions.h"
#include "tests/editor_core/EditorRig.h"
#include "tests/support/TestThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

namespace
{
// Each block is kFrames frames, and the editor runs its rounds for as long as all kBlocks blocks
// take.
constexpr int kBlocks = 300;
constexpr int kFrames = 256;

TEST(EditorThread, EditorCallsRunBesideParameterChangesAndBlocks)
{
    EditorRig rig;
    Zarvotone& plugin = rig.plugin();
    rig.rig.Set(kParamSubBandSlope, 1.0);
    AEffect* effect = plugin.GetEffect();
    const StereoSignal input = MakeNoise(kFrames, 0.8);
    StereoSignal output = input;
    std::atomic<bool> audioDone{false};

    TestThread audio("the audio thread", [&] {
        const int automated[] = {kParamDistortionAmount, kParamDistortionType, kParamSubBandCutoff,
                                 kParamFilter1Type,      kParamVolume,         kParamBandLink};
        for (int block = 0; block < kBlocks; ++block)
        {
            // The six automated parameters take turns, one per block.
            const int index = automated[block % std::size(automated)];
            // Values step by 1/16 and wrap: block 16 sets 1.0 and block 17 sets 0.0.
            effect->setParameter(effect, index, static_cast<float>((block % 17) / 16.0));
            // The entry point takes non-const pointers, so the shared input is cast.
            double* in[2] = {const_cast<double*>(input.left.data()), const_cast<double*>(input.right.data())};
            double* out[2] = {output.left.data(), output.right.data()};
            effect->processDoubleReplacing(effect, in, out, kFrames);
        }
        // Set after the last block, which is the stop condition the editor loop waits on.
        audioDone = true;
    });

    double curve[64];
    int round = 0;
    const auto editorRound = [&] {
        // round is incremented here, so the checks below see the new number. Rounds cycle through
        // scope, about, then two plug-in tab calls.
        switch (round++ % 4)
        {
        case 0:
            plugin.ShowScopeTab();
            break;
        case 1:
            plugin.ShowAboutTab();
            break;
        default:
            plugin.ShowPlugInTab();
            break;
        }
        plugin.SetEqPage(round % 2 == 0);
        // The divisors 2, 3, 5 and 8 make these calls fall into different combinations from round
        // to round.
        plugin.StepZoom(round % 3 != 0, 1.0);
        plugin.SetFrozen(round % 5 == 0);
        plugin.GetBandFreqCurve(round % 2, curve, 64);
        EXPECT_NE(plugin.GetFilterName(0), nullptr);
        EXPECT_LE(plugin.GetCurrentCurve(), 80);
        EXPECT_FALSE(plugin.GetPresetDisplayName().empty());
        plugin.ApplyCurveAction(round % 3 == 0 ? kSmoothCurve : kSharpCurve);
        for (int32_t i = 0; i < rig.drawArea.columns.Size(); ++i)
            rig.drawArea.columns.Set(i, (i % 7) / 7.0);
        plugin.PrepareCurveDrawing();
        // Release ordering makes the column writes and PrepareCurveDrawing visible to a thread
        // that reads the flag with acquire.
        rig.drawArea.drawn.store(true, std::memory_order_release);
        EXPECT_GE(plugin.PeakHold(0), 0.0);
        if (round % 8 == 0)
            plugin.RequestMeterReset();
        // The index stays within 0..132.
        EXPECT_TRUE(std::isfinite(plugin.Previews().curve.Get(round % 133)));
        rig.graphics->Tick();
    };
    // editorRound is handed to WaitUntil together with the stop condition, so editor calls keep
    // overlapping the audio thread until it finishes.
    ASSERT_TRUE(WaitUntil([&] { return audioDone.load(); }, "the audio thread's blocks", editorRound));
    audio.Join();
    // The output is read only after Join, once the audio thread has stopped writing it.
    for (double sample : output.left)
        ASSERT_TRUE(std::isfinite(sample));
}
}
