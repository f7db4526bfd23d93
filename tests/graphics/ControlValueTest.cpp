/*
 * Drives single controls directly and checks the values they take and the geometry they derive
 * from them. Switches, contacts, knobs and faders are built on bitmap strips with no pixels,
 * because only a strip's width, height, frame count and layout feed the value and frame
 * arithmetic. Each table case builds a fresh control, so no value carries from one case to the
 * next, except where one control is pressed several times in sequence. Only the file selector case
 * runs inside a headless editor with a recording plug, so that the dialog result, the automation
 * event and the later repaint can be observed.
 */
#include "tests/graphics_support/HeadlessGraphics.h"
#include "tests/graphics_support/RecordingPlug.h"

#include "graphics/IBitmapControl.h"
#include "graphics/IContactControl.h"
#include "graphics/IFaderControl.h"
#include "graphics/IFileSelectorControl.h"
#include "graphics/IKnobMultiControl.h"
#include "graphics/ISwitchControl.h"
#include "graphics/PIX_MemBitmap.h"

#include <gtest/gtest.h>

namespace
{
// kLeft sets only the first flag. kShift and kControl each set one further flag, and the knob and
// wheel tables expect either of them to give a step ten times smaller.
const MouseModifiers kLeft{true, false, false, false, false};
const MouseModifiers kShift{true, false, true, false, false};
const MouseModifiers kControl{true, false, false, true, false};

// Builds a strip with no bitmap, since the controls under test read only its size, frame count and
// layout. The height is the whole strip, so n vertical frames of height h are passed as n * h.
BitmapStrip Strip(int width, int height, int frames, bool sideBySide = false)
{
    return BitmapStrip{nullptr, width, height, frames, sideBySide};
}

// Each press moves the value by one frame, a step of 1 / (frames - 1), and a press at 1.0 wraps to
// 0.0. With 3 frames that gives 0.5, 1.0, 0.0, 0.5. A single frame has no step to take, so its
// value alternates between 1.0 and 0.0.
TEST(ControlValue, ASwitchStepsOneFramePerPressAndWraps)
{
    struct Case
    {
        int frames;
        std::vector<double> values;
    };
    const Case cases[] = {
        {3, {0.5, 1.0, 0.0, 0.5}},
        {2, {1.0, 0.0, 1.0}},
        {1, {1.0, 0.0}},
        {5, {0.25, 0.5, 0.75, 1.0, 0.0}},
    };
    for (const Case& c : cases)
    {
        const BitmapStrip strip = Strip(10, 10 * c.frames, c.frames);
        // The same control is pressed once per listed value, so each list is a sequence that
        // starts from 0.0, not a set of separate cases.
        ISwitchControl control(nullptr, 0, 0, -1, &strip);
        for (double expected : c.values)
        {
            control.OnMouseDown(0, 0, &kLeft);
            EXPECT_DOUBLE_EQ(control.GetValue(), expected) << c.frames << " frames";
        }
    }
}

// A contact holds 1.0 only while it is pressed and falls back to 0.0 on release.
TEST(ControlValue, AContactReturnsToZeroOnRelease)
{
    const BitmapStrip strip = Strip(10, 20, 2);
    IContactControl control(nullptr, 0, 0, -1, &strip);
    control.OnMouseDown(0, 0, &kLeft);
    EXPECT_EQ(control.GetValue(), 1.0);
    control.OnMouseUp(0, 0, &kLeft);
    EXPECT_EQ(control.GetValue(), 0.0);
}

// The frame index is trunc((frames - 1) * value + 0.5), clamped to the strip. The offset is that
// index times the strip's length over the frame count, rounded to the nearest pixel. Values
// outside 0..1 land on the first or last frame, and a one-frame strip gives offset 0.
TEST(ControlValue, TheFrameIsChosenFromTheValueAlongTheStrip)
{
    struct Case
    {
        int frames;
        bool sideBySide;
        double value;
        int x, y;
    };
    const Case cases[] = {
        {5, false, 0.37, 0, 20}, // frame trunc(4 * 0.37 + 0.5) + 1 = 2 of a 100-pixel strip
        {5, false, 0.0, 0, 0},   {5, false, 1.0, 0, 80}, {5, false, 7.0, 0, 80}, // clamped to the last frame
        {5, false, -3.0, 0, 0},  {3, true, 0.5, 50, 0}, // frame 2 of a 150-pixel row: trunc(150 * 1 / 3 + 0.5)
        {7, false, 0.5, 0, 43},                         // trunc(100 * 3 / 7 + 0.5): rounded, not truncated
        {1, false, 0.9, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Vertical strips are 20 x 100 and side-by-side strips are 150 x 20, the lengths the
        // expected offsets in the table are computed from.
        const BitmapStrip strip = c.sideBySide ? Strip(150, 20, c.frames, true) : Strip(20, 100, c.frames);
        int x = -1;
        int y = -1;
        // x and y start at -1, so a coordinate that FramePosition does not write shows up as a
        // mismatch.
        IBitmapControl::FramePosition(strip, c.value, &x, &y);
        EXPECT_EQ(x, c.x) << c.frames << " frames at " << c.value;
        EXPECT_EQ(y, c.y) << c.frames << " frames at " << c.value;
    }
}

// A drag changes the value by the movement along the knob's axis, divided by the frame's extent on
// that axis times the gearing. The shift and control flags divide the change by ten more. With 50
// x 100 frames, dy = -50 at gearing 2 gives 50 / (100 * 2) = 0.25, and dx = -25 at gearing 4 gives
// -25 / (50 * 4) = -0.125.
TEST(ControlValue, KnobDragsFollowDirectionAndGearingWithFineModifiers)
{
    struct Case
    {
        int direction;
        double gearing;
        const MouseModifiers* mods;
        int dx, dy;
        double change;
    };
    const Case cases[] = {
        {IKnobControl::kVertical, 1.0, &kLeft, 0, -50, 0.5},  // up raises
        {IKnobControl::kVertical, 1.0, &kLeft, 30, 10, -0.1}, // x ignored
        {IKnobControl::kVertical, 2.0, &kLeft, 0, -50, 0.25},
        {IKnobControl::kVertical, 2.0, &kShift, 0, -50, 0.025},
        {IKnobControl::kVertical, 2.0, &kControl, 0, -50, 0.025},
        {IKnobControl::kHorizontal, 1.0, &kLeft, 20, -40, 0.4}, // right raises, over 50 pixels
        {IKnobControl::kHorizontal, 4.0, &kLeft, -25, 0, -0.125},
    };
    // Ten frames in a strip 1000 pixels tall make each frame 50 x 100, the extents the drag
    // arithmetic divides by.
    const BitmapStrip strip = Strip(50, 100 * 10, 10);
    for (const Case& c : cases)
    {
        IKnobMultiControl knob(nullptr, 0, 0, -1, &strip, c.direction, c.gearing);
        // Every case starts from 0.5, so a change in either direction stays inside 0..1 and is
        // never clamped.
        knob.SetValueFromPlug(0.5);
        knob.OnMouseDrag(0, 0, c.dx, c.dy, c.mods);
        EXPECT_NEAR(knob.GetValue(), 0.5 + c.change, 1e-12) << c.direction << " " << c.gearing;
    }
}

// One wheel notch moves the value by 0.01, or by 0.001 with either fine flag, and the result is
// clamped to 0..1. For example, 0.95 + 10 * 0.01 gives 1.0, not 1.05.
TEST(ControlValue, TheWheelStepsAndTheResultIsClamped)
{
    struct Case
    {
        const MouseModifiers* mods;
        int notches;
        double start;
        double expected;
    };
    const Case cases[] = {
        {&kLeft, 3, 0.5, 0.53},  {&kShift, 3, 0.5, 0.503}, {&kControl, -2, 0.5, 0.498},
        {&kLeft, 10, 0.95, 1.0}, {&kLeft, -10, 0.05, 0.0},
    };
    const BitmapStrip strip = Strip(50, 50, 1);
    for (const Case& c : cases)
    {
        IKnobMultiControl knob(nullptr, 0, 0, -1, &strip);
        IFaderControl fader(nullptr, {0, 0, 10, 100}, -1, &strip, 100);
        // The knob and the fader are checked against the same expected value, so the fader's rect
        // and length must not change the wheel step.
        for (IControl* control : {static_cast<IControl*>(&knob), static_cast<IControl*>(&fader)})
        {
            control->SetValueFromPlug(c.start);
            control->OnMouseWheel(0, 0, c.mods, c.notches);
            EXPECT_NEAR(control->GetValue(), c.expected, 1e-12) << c.notches << " from " << c.start;
        }
    }
}

// A press moves the handle so that its centre sits under the mouse, then takes the value from the
// handle's offset over the usable length. Vertically the top is 1.0: y = 60 puts the handle top at
// 50, giving 1 - 50 / 100 = 0.5. y = 130 would put the top at 120, which clamps to 100 and gives
// 0.0. Horizontally, x = 35 puts the handle's left edge at 25, giving 0.25.
TEST(ControlValue, AFaderSnapsItsHandleCentreToTheMouse)
{
    // A 10 x 20 handle on a 120-pixel track: 100 usable pixels, half a handle is 10.
    const BitmapStrip handle = Strip(10, 20, 1);
    struct Case
    {
        int direction;
        int x, y;
        double value;
        Rect handleRect;
    };
    const Case cases[] = {
        {IFaderControl::kVertical, 5, 60, 0.5, {0, 50, 10, 70}},
        {IFaderControl::kVertical, 5, 10, 1.0, {0, 0, 10, 20}},
        {IFaderControl::kVertical, 5, 0, 1.0, {0, 0, 10, 20}}, // clamped
        {IFaderControl::kVertical, 5, 130, 0.0, {0, 100, 10, 120}},
        {IFaderControl::kHorizontal, 35, 5, 0.25, {25, 0, 35, 20}},
        {IFaderControl::kHorizontal, 200, 5, 1.0, {100, 0, 110, 20}},
    };
    for (const Case& c : cases)
    {
        const Rect track = c.direction == IFaderControl::kVertical ? Rect{0, 0, 10, 120} : Rect{0, 0, 120, 20};
        IFaderControl fader(nullptr, track, -1, &handle, 120, c.direction, 20);
        fader.OnMouseDown(c.x, c.y, &kLeft);
        EXPECT_DOUBLE_EQ(fader.GetValue(), c.value) << c.x << "," << c.y;
        EXPECT_EQ(fader.GetHandleRect(), c.handleRect) << c.x << "," << c.y;
    }
}

// With the trailing flag set, only the handle's rect counts as a hit. At 1.0 the handle spans y
// 0..20, so y = 5 hits, while y = 60, which is still on the track, does not.
TEST(ControlValue, AFaderHitOnItsHandleOnlyIgnoresItsTrack)
{
    const BitmapStrip handle = Strip(10, 20, 1);
    IFaderControl fader(nullptr, {0, 0, 10, 120}, -1, &handle, 120, IFaderControl::kVertical, 20, true);
    fader.SetValueFromPlug(1.0);
    EXPECT_TRUE(fader.IsHit(5, 5));
    EXPECT_FALSE(fader.IsHit(5, 60));
    // An empty strip with a handle length of zero leaves no handle to hit, so even the track's
    // corner is not a hit.
    const BitmapStrip none;
    IFaderControl empty(nullptr, {0, 0, 10, 120}, -1, &none, 120, IFaderControl::kVertical, 0, true);
    EXPECT_FALSE(empty.IsHit(0, 0));
}

// GrayOut(true) sets the blend weight to 0.25 and GrayOut(false) sets it to 1.0. Both replace the
// 0.6 given at construction rather than scale it, and the blend method stays as it was.
TEST(ControlValue, GreyingOutSetsTheWeightWhateverTheConstructorGave)
{
    const BitmapStrip strip = Strip(10, 10, 1);
    IKnobMultiControl knob(nullptr, 0, 0, -1, &strip, IKnobControl::kVertical, 1.0, BlendSpec{BlendSpec::kAdd, 0.6f});
    knob.GrayOut(true);
    EXPECT_EQ(knob.GetBlend().weight, 0.25f);
    knob.GrayOut(false);
    EXPECT_EQ(knob.GetBlend().weight, 1.0f);
    EXPECT_EQ(knob.GetBlend().method, BlendSpec::kAdd);
}

// The headless editor answers the file dialog with the scripted name. A pick stores the path and
// its folder up to and including the slash, sets the value to 1.0, and automates parameter 7 with
// that value.
TEST(ControlValue, AFileSelectorTogglesItsValueAndRepaintsOnceAfterTheDialog)
{
    RecordingPlug plug;
    // Parameter 7 is set up with a 0..1 range before the selector that binds to it is created.
    plug.GetParam(7)->InitContinuous("file", 0.0, 0.0, 1.0, 0.0, "", "", 1.0);
    auto* graphics = plug.Attach(new HeadlessGraphics(&plug));
    auto* selector =
        new IFileSelectorControl(&plug, {0, 0, 20, 20}, 7, nullptr, IFileSelectorControl::kOpen, "", "wz xjq fxp");
    graphics->AddControl(selector);
    graphics->ScriptFileName("presets/warm.wz");
    // The tick clears the repaint state from adding the control, so the later IsDirty checks see
    // only what the dialog caused.
    graphics->Tick();

    selector->OnMouseDown(5, 5, &kLeft);
    EXPECT_STREQ(selector->GetPath(), "presets/warm.wz");
    EXPECT_STREQ(selector->GetFolder(), "presets/");
    EXPECT_EQ(selector->GetValue(), 1.0);
    // Only the automation event is recorded; no begin or end edit surrounds the dialog.
    EXPECT_EQ(plug.events, std::vector<std::string>{"automate 7 1"});
    graphics->Tick();
    EXPECT_TRUE(selector->IsDirty()); // the report after the dialog
    // Reading the flag consumed it, so the same repaint request is not reported a second time.
    EXPECT_FALSE(selector->IsDirty());
    // Nothing is scripted for this second dialog, so it yields an empty path and the value goes
    // back to 0.0.
    selector->OnMouseDown(5, 5, &kLeft);
    EXPECT_STREQ(selector->GetPath(), ""); // cancelled
    EXPECT_EQ(selector->GetValue(), 0.0);
}
}
