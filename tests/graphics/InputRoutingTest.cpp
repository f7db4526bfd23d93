/*
 * Checks how the headless editor routes mouse, hover, key and wheel input among stacked controls,
 * and how it brackets parameter gestures with begin and end edit events. ProbeControl logs each
 * call it receives as a string, and RecordingPlug logs each host event, so each test compares
 * those logs. Controls are indexed in the order they are added, and later controls lie above
 * earlier ones. A press captures the topmost visible, ungreyed control it hits, and later drags
 * and wheel steps go to that capture.
 */
#include "tests/graphics/ProbeControl.h"
#include "tests/graphics_support/HeadlessGraphics.h"
#include "tests/graphics_support/RecordingPlug.h"

#include "graphics/IKnobMultiControl.h"

#include <gtest/gtest.h>

namespace
{
using Strings = std::vector<std::string>;

const MouseModifiers kLeft{true, false, false, false, false};
// kLeft sets only the first flag and kRight only the second. The VST3 test expects the second flag
// to open the host menu on a bound control.
const MouseModifiers kRight{false, true, false, false, false};

// Three stacked controls: a background (0), a bound control (1) and one on top of it (2).
class InputRoutingTest : public testing::Test
{
protected:
    // SetUp adds the controls in index order 0, 1, 2, which is the order the captured indices in
    // the tests refer to.
    void SetUp() override
    {
        plug.GetParam(3)->InitContinuous("p3", 0.5, 0.0, 1.0, 0.0, "", "", 1.0);
        graphics->AddControl(background);
        graphics->AddControl(bound);
        graphics->AddControl(top);
    }

    RecordingPlug plug;
    // Members are initialised in declaration order, so the editor exists before the controls are
    // created. Attach returns the editor it is given.
    HeadlessGraphics* graphics = plug.Attach(new HeadlessGraphics(&plug));
    ProbeControl* background = new ProbeControl(&plug, {0, 0, 650, 830});
    ProbeControl* bound = new ProbeControl(&plug, {10, 10, 60, 60}, 3);
    ProbeControl* top = new ProbeControl(&plug, {40, 40, 80, 80});
};

// Each case releases after its press, so the next case starts with no capture. Each case also sets
// both the hidden and the greyed state of the top control, since those states persist between
// cases. The bound control spans x 10..60, so x = 60 falls through to the background. A point
// outside the 650 x 830 background captures nothing (-1).
TEST_F(InputRoutingTest, APressGoesToTheTopmostVisibleUngreyedControlHit)
{
    struct Case
    {
        const char* name;
        bool hideTop;
        bool greyTop;
        int x, y;
        int expectedCapture;
    };
    const Case cases[] = {
        {"overlap picks the later control", false, false, 45, 45, 2},
        {"hidden top is skipped", true, false, 45, 45, 1},
        {"greyed top is skipped", false, true, 45, 45, 1},
        {"only the background", false, false, 200, 200, 0},
        {"right edge is exclusive", false, false, 60, 20, 0},
        {"outside the editor", false, false, 700, 900, -1},
    };
    for (const Case& c : cases)
    {
        top->Hide(c.hideTop);
        top->GrayOut(c.greyTop);
        graphics->HandleMouseDown(c.x, c.y, &kLeft);
        EXPECT_EQ(graphics->GetCapturedControl(), c.expectedCapture) << c.name;
        graphics->HandleMouseUp(c.x, c.y, &kLeft);
    }
}

// The knob's 50 x 100 frame makes each 10-pixel upward drag add 0.1 to the 0.5 shown, and each
// step is automated. The press opens the gesture with begin 3 and the release closes it with end
// 3. A drag with no movement emits nothing, and the vertical knob ignores the 5-pixel sideways
// move.
TEST_F(InputRoutingTest, ABoundControlsGestureIsBracketedByBeginAndEndEdit)
{
    const BitmapStrip strip{nullptr, 50, 100, 1, false};
    auto* knob = new IKnobMultiControl(&plug, 100, 100, 3, &strip, IKnobControl::kVertical, 1.0);
    graphics->AddControl(knob);
    graphics->ShowParamValue(3, 0.5, true);
    graphics->HandleMouseDown(120, 150, &kLeft);
    graphics->HandleMouseDrag(120, 140, &kLeft);
    graphics->HandleMouseDrag(120, 140, &kLeft); // no movement: nothing
    graphics->HandleMouseDrag(125, 130, &kLeft);
    graphics->HandleMouseUp(125, 130, &kLeft);
    EXPECT_EQ(plug.events, (Strings{"begin 3", "automate 3 0.6", "automate 3 0.7", "end 3"}));
}

// Drags go to the captured control even at x = 300, far outside its rect. Each drag carries the
// movement since the previous event: 300 - 20 = 280 and 25 - 20 = 5, then 290 - 300 = -10 and 45 -
// 25 = 20.
TEST_F(InputRoutingTest, DragsGoToTheCapturedControlOnlyWithDeltasFromTheLastPosition)
{
    graphics->HandleMouseDown(20, 20, &kLeft);
    graphics->HandleMouseDrag(300, 25, &kLeft);
    graphics->HandleMouseDrag(290, 45, &kLeft);
    graphics->HandleMouseUp(290, 45, &kLeft);
    EXPECT_EQ(bound->calls, (Strings{"down 20,20", "drag 280,5", "drag -10,20", "up 290,45"}));
    EXPECT_TRUE(top->calls.empty());
}

// A press outside every control captures nothing, so the drag reaches no control. The release is
// still delivered to the control under the mouse, but with no gesture open the plug records no end
// edit.
TEST_F(InputRoutingTest, APressOnNothingLeavesNoCaptureAndTheReleaseGoesToTheControlHitWithoutEndEdit)
{
    graphics->HandleMouseDown(700, 900, &kLeft);
    graphics->HandleMouseDrag(20, 20, &kLeft);
    graphics->HandleMouseUp(20, 20, &kLeft);
    EXPECT_EQ(bound->calls, Strings{"up 20,20"});
    EXPECT_TRUE(plug.events.empty());
}

// A double click opens a gesture only when the control treats it as a press, and
// HandleMouseDoubleClick returns whether it did. Two releases in a row close that gesture only
// once.
TEST_F(InputRoutingTest, EveryBeginEditGetsExactlyOneEnd)
{
    struct Case
    {
        const char* name;
        bool doubleClickAsPress;
        Strings expected;
    };
    const Case cases[] = {
        {"double click as press opens a gesture", true, {"begin 3", "end 3"}},
        {"plain double click opens none", false, {}},
    };
    for (const Case& c : cases)
    {
        plug.events.clear();
        // The log is cleared before each case so each case is compared on its own. The flag is set
        // on the same bound control each round.
        bound->SetDoubleClickAsPress(c.doubleClickAsPress);
        EXPECT_EQ(graphics->HandleMouseDoubleClick(20, 20, &kLeft), c.doubleClickAsPress) << c.name;
        graphics->HandleMouseUp(20, 20, &kLeft);
        // A second release without a press ends nothing.
        graphics->HandleMouseUp(20, 20, &kLeft);
        EXPECT_EQ(plug.events, c.expected) << c.name;
    }
    // A press that follows a press without its release first closes the open gesture.
    plug.events.clear();
    graphics->HandleMouseDown(20, 20, &kLeft);
    graphics->HandleMouseDown(20, 20, &kLeft);
    graphics->HandleMouseUp(20, 20, &kLeft);
    EXPECT_EQ(plug.events, (Strings{"begin 3", "end 3", "begin 3", "end 3"}));
}

// With the VST3 plugin API, a right press on a bound control asks the host for the context menu of
// parameter 3 and captures nothing, and the control gets no press. The following release still
// reaches it as a plain up. On an unbound control, the right press is delivered as usual.
TEST(InputRouting, TheVst3RightPressOnABoundControlOnlyOpensTheHostMenu)
{
    RecordingPlug plug(IEffectBase::kPluginApiVst3);
    auto* graphics = plug.Attach(new HeadlessGraphics(&plug));
    auto* bound = new ProbeControl(&plug, {0, 0, 10, 10}, 3);
    auto* unbound = new ProbeControl(&plug, {20, 0, 30, 10});
    graphics->AddControl(bound);
    graphics->AddControl(unbound);

    graphics->HandleMouseDown(5, 5, &kRight);
    EXPECT_EQ(graphics->GetCapturedControl(), -1);
    graphics->HandleMouseUp(5, 5, &kRight);
    graphics->HandleMouseDown(25, 5, &kRight);
    EXPECT_EQ(plug.events, Strings{"context 3"});
    EXPECT_EQ(bound->calls, Strings{"up 5,5"});
    EXPECT_EQ(unbound->calls, Strings{"down 25,5"});
}

// Hover is off until SetMouseOverHandling(true), and HandleMouseOver returns false while it is
// off. A greyed control is passed over in favour of the one beneath, unless it takes hover while
// greyed. When the hovered control changes, the old one gets an out call. HandleMouseLeave sets
// the hover to -1.
TEST_F(InputRoutingTest, HoverSkipsGreyedControlsUnlessTheyTakeHoverAndReportsMouseOut)
{
    EXPECT_FALSE(graphics->HandleMouseOver(45, 45, &kLeft));
    graphics->SetMouseOverHandling(true);
    top->GrayOut(true);
    // A null modifiers pointer is accepted for hover.
    EXPECT_TRUE(graphics->HandleMouseOver(45, 45, nullptr));
    EXPECT_EQ(graphics->GetMouseOver(), 1);
    top->SetHoverWhileGreyed(true);
    graphics->HandleMouseOver(46, 46, nullptr);
    EXPECT_EQ(graphics->GetMouseOver(), 2);
    EXPECT_EQ(bound->calls, (Strings{"over 45,45", "out"}));
    EXPECT_EQ(top->calls, Strings{"over 46,46"});
    graphics->HandleMouseLeave();
    EXPECT_EQ(graphics->GetMouseOver(), -1);
}

// A key goes first to the control under the mouse if that control takes keys, and otherwise to the
// key catcher; the background is not offered it. HandleKeyDown returns true only when a receiver
// took the key, yet the catcher is called even when it declines.
TEST_F(InputRoutingTest, KeysGoToTheControlUnderTheMouseThenTheKeyCatcherNeverTheBackground)
{
    // The catcher has an empty rect, so position never hits it; it is reached here only as the key
    // catcher.
    auto* catcher = new ProbeControl(&plug, {});
    graphics->SetKeyCatcher(catcher);
    EXPECT_FALSE(graphics->HandleKeyDown(200, 200, 5)); // over the background only
    EXPECT_TRUE(background->calls.empty());
    EXPECT_EQ(catcher->calls, Strings{"key 5,0"});

    bound->takesKeys = true;
    EXPECT_TRUE(graphics->HandleKeyDown(20, 20, 6));
    EXPECT_EQ(bound->calls, Strings{"key 6,0"});
    EXPECT_EQ(catcher->calls.size(), 1u);

    catcher->takesKeys = true;
    EXPECT_TRUE(graphics->HandleKeyDown(45, 45, 7));
    EXPECT_EQ(top->calls, Strings{"key 7,0"});
    EXPECT_EQ(catcher->calls.back(), "key 7,0");
}

// With no capture, the wheel at (45, 45) goes to the top control. After a press on the bound
// control, the wheel at that same point goes to the bound control instead.
TEST_F(InputRoutingTest, TheWheelGoesToTheCapturedControlElseTheTopmostHit)
{
    graphics->HandleMouseWheel(45, 45, nullptr, 2);
    graphics->HandleMouseDown(20, 20, &kLeft);
    graphics->HandleMouseWheel(45, 45, nullptr, -1);
    EXPECT_EQ(top->calls, Strings{"wheel 2,0"});
    EXPECT_EQ(bound->calls, (Strings{"down 20,20", "wheel -1,0"}));
}
}
