/*
 * Checks that the editor's read-outs, captions, tooltips and on/off switches show the texts that
 * ParamDisplayText builds, and that these match what the VST2 binding gives a host through
 * effGetParamDisplay. The first two tests call the formatters and name functions directly, writing
 * into a buffer of ParamDisplayText::kTextSize. The rest set parameters through
 * SectionsRig::SetAndShow and then read controls found through the plugin's Displays() and
 * Controls() or through the graphics control list. Settle is called where a check depends on the
 * editor having caught up with earlier changes, such as the dirty flag or drawn captions.
 */
#include "editor/IWzOnOffSwitch.h"
#include "framework/vst2/Vst2Constants.h"
#include "graphics/ICaptionControl.h"
#include "graphics/ITextControl.h"
#include "plugin/ParamDisplayText.h"
#include "plugin/ParameterTable.h"
#include "tests/editor_sections/SectionsRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace
{
using Format = std::function<void(char* out, int size)>;

// One formatter call, bound to its arguments inside the lambda, paired with the exact string it
// must write. The lambda takes only the buffer and its size, so formatters with different
// arguments fit one table.
struct FormatCase
{
    Format format;
    const char* expected;
};

// Reads a control's text into a buffer the same size as the formatters' output and returns it as a
// std::string, so EXPECT_EQ can compare it with a literal.
std::string TextOf(const ITextControl* control)
{
    char text[ParamDisplayText::kTextSize];
    control->GetText(text, sizeof text);
    return text;
}

// What the VST2 binding shows a host for the parameter's current value.
std::string HostText(SectionsRig& rig, int index)
{
    // Calls the plugin's own AEffect dispatcher with effGetParamDisplay, the same request a host
    // sends, so the comparison is against the host's exact string.
    AEffect* effect = rig.plugin().GetEffect();
    // Zero-filled, so if the dispatcher writes nothing the result is an empty string rather than
    // stack contents.
    char text[64] = {};
    effect->dispatcher(effect, effGetParamDisplay, index, 0, text, 0.0f);
    return text;
}

// Normalised values spread over 0..1 with both ends included, so each read-out is checked at its
// limits and in between.
constexpr double kSomeValues[] = {0.0, 0.25, 0.5, 0.75, 1.0};

// Like TextOf, but reads the tooltip that any IControl can give.
std::string TooltipOf(const IControl* control)
{
    char text[ParamDisplayText::kTextSize];
    control->GetTooltip(text, sizeof text);
    return text;
}
}

TEST(DisplayText, FormatsTheUnitsValues)
{
    using namespace ParamDisplayText;
    // The expected gate texts are 20·log10 of the last argument: for 0.0625 that is about -24.08,
    // printed as -24.1dB. For 0.9996 it is about -0.0035, and the expected "0.0dB" shows that no
    // minus sign is kept. ReducedRate divides 44100 and truncates: 0.125 gives 5512.5, printed as
    // 5512Hz. Both 0 and NaN give the floor of 172Hz. Decibels values that round to zero print as
    // "0.00 dB" with no sign, while positive gains carry a '+'.
    const std::vector<FormatCase> cases = {
        {[](char* o, int n) { GateLevel(o, n, 0.0, 0.0); }, "-oodB"},
        {[](char* o, int n) { GateLevel(o, n, 0.5, 0.0625); }, "-24.1dB"},
        {[](char* o, int n) { GateLevel(o, n, 1.0, 1.0); }, "0.0dB"},
        {[](char* o, int n) { GateLevel(o, n, 0.9999, 0.9996); }, "0.0dB"},
        {[](char* o, int n) { BitDepth(o, n, 1.0); }, "1.0bit"},
        {[](char* o, int n) { BitDepth(o, n, 64.0); }, "64.0bit"},
        {[](char* o, int n) { ReducedRate(o, n, 1.0, 44100.0); }, "44100Hz"},
        {[](char* o, int n) { ReducedRate(o, n, 0.125, 44100.0); }, "5512Hz"},
        {[](char* o, int n) { ReducedRate(o, n, 0.0, 44100.0); }, "172Hz"},
        {[](char* o, int n) { ReducedRate(o, n, std::nan(""), 44100.0); }, "172Hz"},
        {[](char* o, int n) { Decibels(o, n, 0.0); }, "0.00 dB"},
        {[](char* o, int n) { Decibels(o, n, 5e-7); }, "0.00 dB"},
        {[](char* o, int n) { Decibels(o, n, -0.0048); }, "0.00 dB"},
        {[](char* o, int n) { Decibels(o, n, 0.0048); }, "0.00 dB"},
        {[](char* o, int n) { Decibels(o, n, -0.006); }, "-0.01 dB"},
        {[](char* o, int n) { Decibels(o, n, 3.5); }, "+3.50 dB"},
        {[](char* o, int n) { Decibels(o, n, -12.0); }, "-12.00 dB"},
        {[](char* o, int n) { Balance(o, n, 0.25); }, "75.0% / 25.0%"},
        {[](char* o, int n) { Frequency(o, n, 1234.56); }, "1234.6Hz"},
        {[](char* o, int n) { WholeHertz(o, n, 999.9); }, "999 Hz"},
        {[](char* o, int n) { Tooltip(o, n, "Input Channel Mode", ChannelModeName(2)); },
         "Input Channel Mode: Mono Mix (L+R)"},
        {[](char* o, int n) { Tooltip(o, n, "Sub-Band Channel Mode", ChannelModeName(9)); },
         "Sub-Band Channel Mode: Stereo"},
        {[](char* o, int n) { OutputFilterBand(o, n, 1); }, "20.0Hz-20000.0Hz"},
        {[](char* o, int n) { OutputFilterBand(o, n, 2); }, "40.0Hz-20000.0Hz"},
        {[](char* o, int n) { OutputFilterBand(o, n, 3); }, "off"},
    };
    // Every case runs even after a failure, because EXPECT_STREQ reports both strings and does not
    // stop the loop.
    for (const FormatCase& c : cases)
    {
        char text[ParamDisplayText::kTextSize];
        c.format(text, sizeof text);
        EXPECT_STREQ(text, c.expected);
    }
}

// Each name function is checked at an index that has its own name and at indices past the end,
// including -1, which all give the default name.
TEST(DisplayText, ModeNamesFallBackToTheirDefault)
{
    using namespace ParamDisplayText;
    EXPECT_STREQ(ShaperWaveformName(8), "Dyn-Noise");
    EXPECT_STREQ(ShaperWaveformName(9), "Sine");
    EXPECT_STREQ(ShaperModeName(3), "Boost+Sat.Shaper");
    EXPECT_STREQ(ShaperModeName(4), "Shaper");
    EXPECT_STREQ(TransitionName(1), "Medium");
    EXPECT_STREQ(TransitionName(5), "Fast");
    EXPECT_STREQ(TransitionName(-1), "Fast");
}

// One parameter set to a normalised value, and the text its row's read-out must then show.
struct ParamTextCase
{
    int param;
    double value;
    const char* expected;
};

TEST(DisplayText, ParameterChangesRewriteTheReadOuts)
{
    // Parameter values are mapped before they are formatted. Sample-rate reduction at 0.5 reads
    // 5512Hz, the same as ReducedRate at 0.125. EQ values just off the centre (0.4999 and 0.5001)
    // must still read "0.00 dB" with no sign.
    const std::vector<ParamTextCase> cases = {
        {kParamGateLevel, 0.0, "-oodB"},
        {kParamGateLevel, 0.5, "-24.1dB"},
        {kParamQuantization, 0.0, "1.0bit"},
        {kParamQuantization, 1.0, "64.0bit"},
        {kParamSampleRateReduction, 1.0, "44100Hz"},
        {kParamSampleRateReduction, 0.5, "5512Hz"},
        {kParamFilterBalance, 0.25, "75.0% / 25.0%"},
        {kParamDistoEqBass, 0.5, "0.00 dB"},
        {kParamSubBandEqHigh, 0.5, "0.00 dB"},
        {kParamDistoEqBass, 0.4999, "0.00 dB"},
        {kParamSubBandEqHigh, 0.5001, "0.00 dB"},
        {kParamGateLevel, 0.99999, "0.0dB"},
        {kParamShaperWaveform, 1.0, "Dyn-Noise"},
        {kParamFilterTransition, 0.0, "Slow"},
    };
    for (const ParamTextCase& c : cases)
    {
        // A fresh rig for each case, so a value left by an earlier case cannot make a read-out
        // already show the expected text.
        SectionsRig rig;
        rig.SetAndShow(c.param, c.value);
        SCOPED_TRACE(testing::Message() << "parameter " << c.param << " at " << c.value);
        // The read-out that the parameter's row names.
        const ITextControl* control = GetParameterDefinition(c.param).readOut.text(rig.plugin().Displays());
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(TextOf(control), c.expected);
    }
}

TEST(DisplayText, AnEqBoostCarriesAPlusSign)
{
    // Full scale on an EQ band must print a positive gain with an explicit '+' and the " dB" unit.
    // Index 2 of distoEqTexts is the read-out checked for kParamDistoEqHighMid.
    SectionsRig rig;
    rig.SetAndShow(kParamDistoEqHighMid, 1.0);
    const std::string text = TextOf(rig.plugin().Displays().distoEqTexts[2]);
    EXPECT_EQ(text.front(), '+');
    EXPECT_NE(text.find(" dB"), std::string::npos);
}

// Automation that leaves the text as it is costs no redraw.
TEST(DisplayText, AnUnchangedTextLeavesItsControlClean)
{
    SectionsRig rig;
    rig.SetAndShow(kParamGateLevel, 0.0);
    // Settling after the first change means the IsDirty checks below see only what the later
    // SetAndShow calls did. Setting the same value again must not mark the text; setting a
    // different value must.
    rig.Settle();
    ITextControl* gate = rig.plugin().Displays().gateText;
    rig.SetAndShow(kParamGateLevel, 0.0);
    EXPECT_FALSE(gate->IsDirty());
    rig.SetAndShow(kParamGateLevel, 1.0);
    EXPECT_TRUE(gate->IsDirty());
}

TEST(DisplayText, TooltipsNameTheChannelModesAndTheOutputBand)
{
    // The tooltip at a channel-mode value of 0.4 names the same mode as ChannelModeName(2) in the
    // formatter table. An HQ filter value of 1/3 reads like OutputFilterBand(1), so the switches
    // and the formatters name things alike.
    SectionsRig rig;
    ParamDisplayControls& d = rig.plugin().Displays();
    rig.SetAndShow(kParamInputChannelMode, 0.4);
    EXPECT_EQ(TooltipOf(d.inputChannelSwitch), "Input Channel Mode: Mono Mix (L+R)");
    rig.SetAndShow(kParamSubBandChannelMode, 1.0);
    EXPECT_EQ(TooltipOf(d.subBandChannelSwitch), "Sub-Band Channel Mode: Mono R/R");
    rig.SetAndShow(kParamHqFilter, 1.0 / 3.0);
    EXPECT_EQ(TooltipOf(d.outputFilterSwitch), "High-Quality Output Filter: 20.0Hz-20000.0Hz");
}

TEST(DisplayText, TheLimiterLevelGreysOutWhileTheLimiterIsOff)
{
    SectionsRig rig;
    IControl* knob = rig.plugin().Displays().limiterLevelKnob;
    ASSERT_NE(knob, nullptr);
    // The mode returns to 0.0 at the end, so the grey state is checked both when the limiter turns
    // on and when it turns back off.
    for (const auto& [mode, greyed] : {std::pair{0.0, true}, {0.25, false}, {1.0, false}, {0.0, true}})
    {
        rig.SetAndShow(kParamLimiterMode, mode);
        EXPECT_EQ(knob->IsGrayed(), greyed) << "mode " << mode;
    }
}

TEST(DisplayText, ShaperChangesShowTheShaperPreviewsAndCurveChangesTheCurve)
{
    // displayMode is read with load(), so it is an atomic. A shaper parameter change must set it
    // to 1, and a distortion parameter change must set it back to 0.
    SectionsRig rig;
    const CurveEditorState* drawArea = rig.plugin().Controls().curveDrawArea.state;
    ASSERT_NE(drawArea, nullptr);
    rig.SetAndShow(kParamShaperAmount, 0.7);
    EXPECT_EQ(drawArea->displayMode.load(), 1);
    rig.SetAndShow(kParamDistortionAmount, 0.3);
    EXPECT_EQ(drawArea->displayMode.load(), 0);
}

// A host-side editor swap must not leave the core writing into the old editor's controls.
TEST(DisplayText, AnotherEditorTakesTheOldControlsReferencesAlong)
{
    SectionsRig rig;
    // Once another editor is attached, the plugin's stored control pointers must be null. The
    // SetAndShow calls that follow exercise the paths that would write to read-outs and menus, and
    // they must not reach the old editor's controls.
    rig.plugin().AttachEditor(new HeadlessGraphics(&rig.plugin()));
    EXPECT_EQ(rig.plugin().Displays().gateText, nullptr);
    EXPECT_EQ(rig.plugin().Controls().curveMenu, nullptr);
    rig.SetAndShow(kParamGateLevel, 0.5);
    rig.SetAndShow(kParamShaperAmount, 0.5);
}

// The read-outs beside the knobs, as the rows name them, show the text a host is shown for the
// same value.
TEST(DisplayText, ReadOutsShowTheHostsTexts)
{
    SectionsRig rig;
    // Goes through every working parameter and skips those whose definition names no read-out.
    // Each remaining one is set to every value of kSomeValues on one shared rig, and its read-out
    // is compared with the host text each time.
    for (int index = 0; index < kWorkingParamCount; ++index)
    {
        const ReadOut::TextOf readOut = GetParameterDefinition(index).readOut.text;
        if (!readOut)
            continue;
        for (const double value : kSomeValues)
        {
            rig.SetAndShow(index, value);
            const ITextControl* control = readOut(rig.plugin().Displays());
            ASSERT_NE(control, nullptr) << index;
            EXPECT_EQ(TextOf(control), HostText(rig, index)) << "parameter " << index << " at " << value;
        }
    }
}

// So do the captions under the knobs, as they are drawn.
TEST(DisplayText, KnobCaptionsShowTheHostsTexts)
{
    SectionsRig rig;
    std::vector<const ICaptionControl*> captions;
    // Collects every control whose dynamic type is an ICaptionControl, so all knob captions are
    // covered without a list of their parameters.
    for (int i = 0; i < rig.graphics->GetControlCount(); ++i)
        if (const auto* caption = dynamic_cast<const ICaptionControl*>(rig.graphics->GetControl(i)))
            captions.push_back(caption);
    ASSERT_FALSE(captions.empty());
    for (const double value : kSomeValues)
    {
        // All captions are set before a single Settle, so each caption is read after the editor
        // has caught up rather than straight after its own change.
        for (const ICaptionControl* caption : captions)
            rig.SetAndShow(caption->GetParamIndex(), value);
        rig.Settle();
        for (const ICaptionControl* caption : captions)
            EXPECT_EQ(TextOf(caption), HostText(rig, caption->GetParamIndex()))
                << "parameter " << caption->GetParamIndex() << " at " << value;
    }
}

// An on/off switch shows, and a host is told, what the effect does: most units run at any
// value but 0, the link, auto make-up and oversampling only above 0.5.
TEST(DisplayText, OnOffSwitchesShowWhatTheEffectDoes)
{
    // frame is the frame the switch must show (1 for the on cases, 0 for the off ones), and text
    // is what the host is told.
    struct SwitchCase
    {
        int param;
        double value;
        double frame;
        const char* text;
    };
    // Threshold cases: 0.01 already turns the distortion on, auto make-up is still off at exactly
    // 0.5 and on at 0.51, and oversampling reads OS 1x at 0.5 and OS 8x at 0.7.
    const SwitchCase cases[] = {
        {kParamFilterOn, 0.3, 1.0, "ON"},        {kParamFilterOn, 0.0, 0.0, "OFF"},
        {kParamDistortionOn, 0.01, 1.0, "ON"},   {kParamShaperInvert, 0.3, 1.0, "ON"},
        {kParamDistoEqOn, 0.3, 1.0, "ON"},       {kParamSubBandOn, 0.3, 1.0, "ON"},
        {kParamSubBandEqOn, 0.3, 1.0, "ON"},     {kParamAutoMakeUp, 0.5, 0.0, "OFF"},
        {kParamAutoMakeUp, 0.51, 1.0, "ON"},     {kParamBandLink, 0.5, 0.0, "UNLINKED"},
        {kParamOversampling, 0.5, 0.0, "OS 1x"}, {kParamOversampling, 0.7, 1.0, "OS 8x"},
    };
    SectionsRig rig;
    rig.Show(EditorView::kPlugInDistoBand);
    for (const SwitchCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "parameter " << c.param << " at " << c.value);
        const IWzOnOffSwitch* shown = nullptr;
        // Finds the switch bound to the case's parameter among all controls, stopping at the first
        // match through the !shown condition.
        for (int i = 0; i < rig.graphics->GetControlCount() && !shown; ++i)
        {
            const auto* candidate = dynamic_cast<const IWzOnOffSwitch*>(rig.graphics->GetControl(i));
            if (candidate && candidate->GetParamIndex() == c.param)
                shown = candidate;
        }
        ASSERT_NE(shown, nullptr);
        rig.SetAndShow(c.param, c.value);
        EXPECT_EQ(shown->FrameValue(), c.frame);
        EXPECT_EQ(HostText(rig, c.param), c.text);
    }
}

// A click turns over the state shown: a switch at 0.3 is on, so it goes off.
TEST(DisplayText, AClickTurnsAnOnOffSwitchOverFromTheStateShown)
{
    SectionsRig rig;
    rig.SetAndShow(kParamFilterOn, 0.3);
    // Settling first lets the switch show the on state that 0.3 means, because the click turns
    // over what is shown.
    rig.Settle();
    IControl* control = nullptr;
    for (int i = 0; i < rig.graphics->GetControlCount() && !control; ++i)
        if (IControl* candidate = rig.graphics->GetControl(i);
            dynamic_cast<IWzOnOffSwitch*>(candidate) && candidate->GetParamIndex() == kParamFilterOn)
            control = candidate;
    ASSERT_NE(control, nullptr);
    const Rect& r = control->GetDrawRect();
    // Clicks the integer centre of the draw rect; for example, left 45 and right 65 give x 55.
    rig.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(HostText(rig, kParamFilterOn), "OFF");
}
