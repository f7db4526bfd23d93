/*
 * Builds the distortion area of the plug-in tab: it loads each bitmap strip, derives every
 * position from the strips' frame sizes around a fixed centre axis, and creates the curve editors,
 * menu, switches, knobs and texts. Each control goes to the tab through AddToTab, and the ones
 * updated later are kept in mControls or mDisplays. The preview buffers in mPreviews and
 * mShaperPreviews are computed before the two curve editors are made, because both editors take
 * pointers into them. The curve-type buttons and the mode switches share mCurrentValues.
 */
#include "plugin/Zarvotone.h"

#include "editor/EditorLayout.h"
#include "editor/IWzDistoPresetMenu.h"
#include "editor/IWzDistortionCurveEditor.h"
#include "editor/IWzGraphLabel.h"
#include "editor/IWzModeSwitch.h"
#include "editor/IWzOnOffSwitch.h"
#include "editor/IWzRestoreCurveButton.h"
#include "graphics/ICaptionControl.h"
#include "graphics/IKnobMultiControl.h"
#include "graphics/ISwitchControl.h"
#include "graphics/ITextControl.h"
#include "plugin/ParamConversions.h"
#include "plugin/ParamIndex.h"

using namespace EditorLayout;

namespace
{
// Frame count passed to LoadEditorBitmap for every knob strip here except the shaper wave knob,
// which has 9 frames.
constexpr int kKnobFrames = 128;
// Number of values the previous and next buttons step kParamDistortionType through.
constexpr int kCurveShapes = 81;
// Number of values the interpolation switch cycles kParamCurveInterpolation through.
constexpr int kInterpolationModes = 5;
// Number of values the shaper mode switch cycles kParamShaperMode through.
constexpr int kShaperModes = 4;
// The curve display and the name display are both centred on this x. For a display 200 wide, the
// left edge is 325 - 100 = 225.
constexpr int kCentreAxis = 325;
constexpr int kMenuTop = 99;
// The centre and shaper switch columns stack from here in steps of kSwitchRowStep, giving rows at
// 123, 144, 165 and 186.
constexpr int kSwitchColumnTop = 123;
constexpr int kSwitchRowStep = 21;
// Captions stand 15 above their knobs. The big amount knobs sit at 221 with captions at 206, and
// the small knobs sit at 236 with captions at 221.
constexpr int kKnobCaptionTop = 221;
constexpr int kBigKnobCaptionTop = 206;
constexpr int kKnobTop = 236;
constexpr int kKnobGap = 15;
// The left column's captions and read-outs share it from the panel's edge to the amount knob by
// what they need: "SmpRate" and "44100 Hz" are the widest, "Gate" the narrowest.
constexpr int kLeftColumnLeft = 42;
// The three left-column text boxes span 42 to 95, 95 to 150 and 150 to 197, so they are 53, 55 and
// 47 wide.
constexpr int kRateColumnLeft = 95;
constexpr int kGateColumnLeft = 150;
constexpr int kLeftColumnRight = 197;
// The right column's captions and read-outs stand as close as 50 apart too.
constexpr int kRightColumnTextWidth = 50;
}

// The transfer-curve editor with its shape menu and switches in the centre, the bit-crush,
// sample-rate and gate knobs with the signal preview on the left, the dynamic shaper on the right.
void Zarvotone::AttachDistortionSection()
{
    const BitmapStrip onOff = LoadEditorBitmap(1032, "resources/img/switches/on_off.png", 2);
    const BitmapStrip amountKnob = LoadEditorBitmap(3004, "resources/img/knobs/distortion_knob.png", kKnobFrames);
    const BitmapStrip bitKnob = LoadEditorBitmap(3002, "resources/img/knobs/bit_crash_knob.png", kKnobFrames);
    const BitmapStrip rateKnob = LoadEditorBitmap(3005, "resources/img/knobs/sample_rate_knob.png", kKnobFrames);
    const BitmapStrip gateKnob = LoadEditorBitmap(3003, "resources/img/knobs/gate_knob.png", kKnobFrames);
    const BitmapStrip widthKnob = LoadEditorBitmap(3011, "resources/img/knobs/shaper_width_knob.png", kKnobFrames);
    const BitmapStrip waveKnob = LoadEditorBitmap(3010, "resources/img/knobs/shaper_type_knob.png", 9);
    const BitmapStrip previous = LoadEditorBitmap(1020, "resources/img/buttons/prev_button.png", 2);
    const BitmapStrip next = LoadEditorBitmap(1016, "resources/img/buttons/next_button.png", 2);
    const BitmapStrip interpolation = LoadEditorBitmap(1010, "resources/img/buttons/interp_mode_button.png", 2);
    const BitmapStrip shaperMode = LoadEditorBitmap(1015, "resources/img/buttons/mode_button.png", 2);
    const BitmapStrip distortionMode =
        LoadEditorBitmap(5001, "resources/img/buttons/disto_mode_button_3_states.png", 3);
    const BitmapStrip invert = LoadEditorBitmap(1011, "resources/img/buttons/invert_button_48x40.png", 2);
    const BitmapStrip previewDisplay = LoadEditorBitmap(2003, "resources/img/displays/disto_preview_display.png", 1);
    const BitmapStrip curveDisplay = LoadEditorBitmap(2002, "resources/img/displays/disto_curve_display.png", 1);
    const BitmapStrip nameDisplay = LoadEditorBitmap(2004, "resources/img/displays/disto_name_display.png", 1);
    const BitmapStrip polarity = LoadEditorBitmap(1019, "resources/img/buttons/signal_pos_neg_both_48x60.png", 3);
    const BitmapStrip restore = LoadEditorBitmap(1022, "resources/img/buttons/restore_on_off_48x40.png", 2);
    const BitmapStrip preFilter = LoadEditorBitmap(5005, "resources/img/buttons/pre_3_states.png", 3);
    const BitmapStrip postFilter = LoadEditorBitmap(5004, "resources/img/buttons/post_3_states.png", 3);

    // Frame sizes taken once from the strips; every position below is derived from them.
    const int wp = previewDisplay.FrameWidth();
    const int hp = previewDisplay.FrameHeight();
    const int wc = curveDisplay.FrameWidth();
    const int hc = curveDisplay.FrameHeight();
    const int wn = nameDisplay.FrameWidth();
    const int wd = amountKnob.FrameWidth();
    const int hd = amountKnob.FrameHeight();
    const int wb = bitKnob.FrameWidth();
    const int hb = bitKnob.FrameHeight();
    const int ww = widthKnob.FrameWidth();

    // Left edges that centre the curve and name displays on kCentreAxis.
    const int curveLeft = kCentreAxis - wc / 2;
    const int menuLeft = kCentreAxis - wn / 2;
    // The preview display stands one pixel left of its captions.
    const int previewCaption = wp / 2 - 7;
    const int previewLeft = previewCaption - 1;
    // The shaper amount knob and its switch column are fixed offsets right of the curve display's
    // left edge.
    const int shaperKnob = curveLeft + 154;
    const int shaperSwitches = curveLeft + 153;
    // The width and wave knobs follow the shaper amount knob in a row, each 15 past the previous
    // knob's right edge.
    const int widthLeft = shaperKnob + wd + kKnobGap;
    const int waveLeft = widthLeft + ww + kKnobGap;
    // Rate and gate knobs both step by the bit knob's width. If wb were 40, the knobs would stand
    // at 55, 110 and 165.
    const int bitLeft = 55;
    const int rateLeft = wb + 70;
    const int gateLeft = wb + kKnobGap + rateLeft;
    // amountLeft centres the knob in a caption box kTextWidth wide. If kTextWidth were 60 and wd
    // 40, the knob would sit 10 right of the caption's left edge.
    const int amountCaption = wd / 2 + 167;
    const int amountLeft = amountCaption + (kTextWidth - wd) / 2;
    // The big amount knobs sit at kKnobCaptionTop, so their read-outs start at the knob's bottom.
    // The small knobs sit at kKnobTop.
    const int readOutTop = hd + kKnobCaptionTop;
    const int smallReadOutTop = hb + kKnobTop;
    // The centre switch column lines up with the left edge of the distortion amount knob.
    const int centreSwitches = amountLeft;
    const TextStyle* caption = Style(kCaptionStyle);

    // The previews are computed from chain1 at the host rate before the editors are built, since
    // the editors receive pointers to these buffers.
    mShaperPreviews.Compute(mUnits.hostRate.chain1);
    mPreviews.Compute(mUnits.hostRate.chain1);
    // Both editors draw the same distortion and shaper previews. The draw area uses the curve
    // buffers and kCurvePreviewPoints, and the signal preview uses the signal buffers and
    // kSignalPreviewFrames.
    auto* drawArea =
        new Wezmark::IWzDistortionCurveEditor(this, this, &mPreviews.curve, &mShaperPreviews.curve, curveLeft,
                                              DistortionChain::kCurvePreviewPoints, &curveDisplay);
    auto* signalPreview =
        new Wezmark::IWzDistortionCurveEditor(this, this, &mPreviews.signal, &mShaperPreviews.signal, previewLeft,
                                              DistortionChain::kSignalPreviewFrames, &previewDisplay);
    // The draw area is linked to the signal preview. Only the draw area keeps its highlight.
    drawArea->SetLinkedControl(signalPreview);
    signalPreview->SetHighlightEnabled(false);
    drawArea->SetTooltip("Distortion Curve Draw Area");
    signalPreview->SetTooltip("Distortion Curve Signal Preview");
    // Each editor is stored together with a pointer to its own State.
    mControls.curveDrawArea = {AddToTab(drawArea), &drawArea->State()};
    mControls.curveSignalPreview = {AddToTab(signalPreview), &signalPreview->State()};

    // The curve editor's top is the class constant kY. Its caption stands 3 below the display's
    // bottom edge.
    const int curveTop = Wezmark::IWzDistortionCurveEditor::kY;
    AddToTab(NewCaption(TextBox(curveLeft, curveTop + hc + 3, wc), caption, "Distortion Curve"));
    const int previewTextWidth = wp - 2;
    // The two preview captions stand 15 apart under the preview display. The second one's text is
    // kept in mDisplays.
    AddToTab(NewCaption(TextBox(previewCaption, hp + 126, previewTextWidth), caption, "Curve Preview"));
    mDisplays.interpolationText =
        AddToTab(NewCaption(TextBox(previewCaption, hp + 141, previewTextWidth), caption, "interpolation"));
    // The menu is drawn on the name display strip, centred on the axis at menuLeft.
    auto* menu = new Wezmark::IWzDistoPresetMenu(this, this, menuLeft, caption, &nameDisplay, kNoTextBackground);
    menu->SetTooltip("Drop-Down Distortion Curve Selection");
    mControls.curveMenu = AddToTab(menu);

    // The read-outs under the left knobs are made first; they join the list after their captions.
    const auto leftColumnText = [](int left, int right, int top) { return Rect{left, top, right, top + kTextHeight}; };
    auto* bitText = NewCaption(leftColumnText(kLeftColumnLeft, kRateColumnLeft, smallReadOutTop), caption, "64 bit");
    auto* rateText = NewCaption(leftColumnText(kRateColumnLeft, kGateColumnLeft, smallReadOutTop), caption, "44100 Hz");
    auto* gateText = NewCaption(leftColumnText(kGateColumnLeft, kLeftColumnRight, smallReadOutTop), caption, "-oo dB");
    AddToTab(NewCaption(TextBox(amountCaption, kBigKnobCaptionTop), caption, "Amount"));
    // The read-out under the distortion amount knob is bound to kParamDistortionAmount itself.
    AddToTab(new ICaptionControl(this, TextBox(amountCaption, readOutTop), kParamDistortionAmount, caption, true));
    AddToTab(NewCaption(leftColumnText(kLeftColumnLeft, kRateColumnLeft, kKnobCaptionTop), caption, "BitCrash"));
    // Each left read-out is kept in mDisplays, so its text can be replaced after creation.
    mDisplays.bitCrushText = AddToTab(bitText);
    AddToTab(NewCaption(leftColumnText(kRateColumnLeft, kGateColumnLeft, kKnobCaptionTop), caption, "SmpRate"));
    mDisplays.sampleRateText = AddToTab(rateText);
    AddToTab(NewCaption(leftColumnText(kGateColumnLeft, kLeftColumnRight, kKnobCaptionTop), caption, "Gate"));
    mDisplays.gateText = AddToTab(gateText);

    // Section on/off switch at a fixed position. IsOn turns the parameter value into the switch
    // state.
    AddToTab(new IWzOnOffSwitch(this, 45, 81, kParamDistortionOn, &onOff, ParamConversions::IsOn));
    AddToTab(new IKnobMultiControl(this, amountLeft, kKnobCaptionTop, kParamDistortionAmount, &amountKnob));
    // The previous button ends where the name display begins, and the next button starts at its
    // right edge. Both step kParamDistortionType through kCurveShapes values, one downward and one
    // upward.
    AddToTab(new IWzModeSwitch(this, menuLeft - previous.FrameWidth(), kMenuTop, &previous, kParamDistortionType,
                               kCurveShapes, &mCurrentValues, false, IWzModeSwitch::kDown));
    AddToTab(new IWzModeSwitch(this, menuLeft + wn, kMenuTop, &next, kParamDistortionType, kCurveShapes,
                               &mCurrentValues, false, IWzModeSwitch::kUp));
    // Centre column order: distortion mode in row one, interpolation in row two, polarity in row
    // three, restore in row four.
    auto* interpolationSwitch =
        new IWzModeSwitch(this, centreSwitches, kSwitchColumnTop + kSwitchRowStep, &interpolation,
                          kParamCurveInterpolation, kInterpolationModes, &mCurrentValues, true, IWzModeSwitch::kUp);
    interpolationSwitch->SetTooltip("Distortion Curve Interpolation");
    AddToTab(interpolationSwitch);
    AddToTab(new ISwitchControl(this, centreSwitches, kSwitchColumnTop, kParamDistortionMode, &distortionMode));
    AddToTab(new ISwitchControl(this, centreSwitches, kSwitchColumnTop + 2 * kSwitchRowStep, kParamDistortionPolarity,
                                &polarity));
    // The pre and post filter switches are three-state strips at fixed positions.
    AddToTab(new ISwitchControl(this, 66, 101, kParamPreFilterProcess, &preFilter));
    AddToTab(new ISwitchControl(this, 131, 101, kParamPostFilterProcess, &postFilter));
    auto* restoreButton =
        new IWzRestoreCurveButton(this, centreSwitches, kSwitchColumnTop + 3 * kSwitchRowStep, &restore, this);
    restoreButton->SetTooltip("Restore Original Curve");
    AddToTab(restoreButton);
    // The small knobs share kKnobTop, so their read-outs all start at smallReadOutTop.
    AddToTab(new IKnobMultiControl(this, bitLeft, kKnobTop, kParamQuantization, &bitKnob));
    AddToTab(new IKnobMultiControl(this, rateLeft, kKnobTop, kParamSampleRateReduction, &rateKnob));
    AddToTab(new IKnobMultiControl(this, gateLeft, kKnobTop, kParamGateLevel, &gateKnob));

    // Centres a 50-wide text box on a knob of the given left and width.
    const auto rightColumnText = [&](int knobLeft, int knobWidth, int top) {
        return CentredTextBox(knobLeft, knobWidth, top, kRightColumnTextWidth);
    };
    AddToTab(NewCaption(rightColumnText(shaperKnob, wd, kBigKnobCaptionTop), caption, "Amount"));
    // The shaper amount knob reuses the distortion amount strip and its top, so it shares
    // readOutTop.
    AddToTab(new IKnobMultiControl(this, shaperKnob, kKnobCaptionTop, kParamShaperAmount, &amountKnob));
    AddToTab(new ICaptionControl(this, rightColumnText(shaperKnob, wd, readOutTop), kParamShaperAmount, caption, true));
    // The shaper switches use the same rows as the centre column: mode at 123, invert at 144 and
    // polarity at 165.
    AddToTab(new IWzOnOffSwitch(this, shaperSwitches, kSwitchColumnTop + kSwitchRowStep, kParamShaperInvert, &invert,
                                ParamConversions::IsOn));
    AddToTab(new IWzModeSwitch(this, shaperSwitches, kSwitchColumnTop, &shaperMode, kParamShaperMode, kShaperModes,
                               &mCurrentValues, true, IWzModeSwitch::kUp));
    // The polarity strip is shared with the distortion polarity switch.
    AddToTab(new ISwitchControl(this, shaperSwitches, kSwitchColumnTop + 2 * kSwitchRowStep, kParamShaperPolarity,
                                &polarity));

    AddToTab(NewCaption(rightColumnText(widthLeft, ww, kKnobCaptionTop), caption, "Width"));
    AddToTab(new IKnobMultiControl(this, widthLeft, kKnobTop, kParamShaperWidth, &widthKnob));
    AddToTab(
        new ICaptionControl(this, rightColumnText(widthLeft, ww, smallReadOutTop), kParamShaperWidth, caption, true));
    // The shape caption and its read-out are centred using wb, the bit knob's width.
    AddToTab(NewCaption(rightColumnText(waveLeft, wb, kKnobCaptionTop), caption, "Shape"));
    AddToTab(new IKnobMultiControl(this, waveLeft, kKnobTop, kParamShaperWaveform, &waveKnob));
    // Created here but added after the graph label is made.
    auto* shapeText = NewCaption(rightColumnText(waveLeft, wb, smallReadOutTop), caption, "shape");
    // Over the curve's lower right corner, on the display's glass so the curve does not run
    // through its letters; like every caption it lets presses through to the curve.
    auto* shaperModeText = new IWzGraphLabel(this, TextBox(curveLeft, 246, wc - 16), Style(kCaptionRightStyle),
                                             "shaper mode", kDisplayGlass);
    // An empty target rect is what makes the label pass presses through to the curve.
    shaperModeText->SetTargetRect(Rect{});
    mDisplays.shapeText = AddToTab(shapeText);
    mDisplays.shaperModeText = AddToTab(shaperModeText);
}
