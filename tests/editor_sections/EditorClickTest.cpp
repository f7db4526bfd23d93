/*
 * Drives the editor with simulated mouse input at fixed screen points, then checks both the
 * parameter values that result and the calls the plugin made to the host. The rig records host
 * calls in host.calls, and tests clear them after setup so that only the gesture is counted.
 * CallsOf keeps only the opcodes asked for, which lets ExpectOneGesture judge begin, automate and
 * end calls without other traffic.
 */
#include "editor/IWzTabButton.h"
#include "framework/vst2/Vst2Constants.h"
#include "plugin/ParamIndex.h"
#include "tests/editor_sections/SectionsRig.h"

#include <gtest/gtest.h>

namespace
{
// The centre of a control's rectangle.
struct Point
{
    int x;
    int y;
};
// Each point is the centre of its control's rectangle in the section layout. For example, the
// input volume knob spans 55..105 by 627..677, which gives (80, 652). They must follow any change
// to the layouts, because the tests click at them without looking the controls up.
constexpr Point kVolumeKnob = {80, 652};
constexpr Point kSaturationModeSwitch = {198, 704};
constexpr Point kCurveMenu = {325, 109};
constexpr Point kPlugInTab = {243, 795};
constexpr Point kScopeTab = {323, 795};
constexpr Point kAboutTab = {403, 795};
constexpr Point kDistoBandTab = {560, 307};

double Value(SectionsRig& rig, int param)
{
    // Reads the parameter's current normalised value from the plugin, not from the host's record.
    return rig.plugin().GetParam(param)->Value();
}

// The host heard one gesture on `param`: begin, values, end, nothing of another parameter.
void ExpectOneGesture(const std::vector<HostCall>& calls, int param)
{
    // A gesture needs at least a begin, one automate and an end. The first call must be begin and
    // the last must be end, every call must carry param's index, and every call between them must
    // be automation. An edit on another parameter, or a nested begin or end, fails the check.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front().opcode, audioMasterBeginEdit);
    EXPECT_EQ(calls.back().opcode, audioMasterEndEdit);
    for (const HostCall& call : calls)
        EXPECT_EQ(call.index, param);
    for (size_t i = 1; i + 1 < calls.size(); ++i)
        EXPECT_EQ(calls[i].opcode, audioMasterAutomate);
}
}

TEST(EditorClicks, DraggingTheInputVolumeUpRaisesItInOneGesture)
{
    SectionsRig rig;
    // Sets the starting value directly. Clearing the calls afterwards keeps this setup out of the
    // gesture check, so the drag alone must produce the single gesture.
    rig.rig.Set(kParamInputVolume, 0.5);
    rig.host.calls.clear();
    // Drags 20 pixels upward from the knob's centre; an upward drag must raise the value above
    // 0.5.
    rig.Drag(kVolumeKnob.x, kVolumeKnob.y, kVolumeKnob.x, kVolumeKnob.y - 20);
    EXPECT_GT(Value(rig, kParamInputVolume), 0.5);
    ExpectOneGesture(rig.CallsOf({audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit}), kParamInputVolume);
}

// Three frames for three modes: each click moves half the range and wraps after the last.
TEST(EditorClicks, TheInputSaturationModeSwitchStepsThroughItsModes)
{
    SectionsRig rig;
    ASSERT_EQ(Value(rig, kParamInputSaturationMode), 0.5);
    // Starting from 0.5, each click adds half the range and wraps after the top: 0.5 → 1.0 → 0.0 →
    // 0.5.
    for (double expected : {1.0, 0.0, 0.5})
    {
        rig.host.calls.clear();
        rig.Click(kSaturationModeSwitch.x, kSaturationModeSwitch.y);
        EXPECT_DOUBLE_EQ(Value(rig, kParamInputSaturationMode), expected);
        ExpectOneGesture(rig.CallsOf({audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit}),
                         kParamInputSaturationMode);
    }
}

TEST(EditorClicks, ChoosingTheLastShapeInTheMenuSetsTheTypeToOne)
{
    SectionsRig rig;
    // Presets the choice the headless graphics returns for the menu that the click opens; the test
    // expects {-1, -1} to select the last shape.
    rig.graphics->ChoosePath({-1, -1});
    rig.Click(kCurveMenu.x, kCurveMenu.y);
    EXPECT_DOUBLE_EQ(Value(rig, kParamDistortionType), 1.0);
    // The last automation call must carry the distortion type at 1.0, so the host is told the
    // chosen value too.
    const std::vector<HostCall> automation = rig.CallsOf({audioMasterAutomate});
    ASSERT_FALSE(automation.empty());
    EXPECT_EQ(automation.back().index, kParamDistortionType);
    EXPECT_FLOAT_EQ(automation.back().opt, 1.0f);
}

TEST(EditorClicks, TabButtonsShowTheirListAndHideTheOthers)
{
    SectionsRig rig;
    const ZarvotoneControls& controls = rig.plugin().Controls();
    // Returns 0 when no control of the tab's list is shown, 1 when all are shown, and -1 when only
    // some are, so a partly shown list fails.
    const auto listShown = [&](ZarvotoneControls::Tab tab) {
        int shown = 0;
        for (int32_t index : controls.tabLists[static_cast<size_t>(tab)])
            shown += rig.graphics->GetControl(index)->IsHidden() ? 0 : 1;
        return shown == 0 ? 0
                          : (shown == static_cast<int>(controls.tabLists[static_cast<size_t>(tab)].size()) ? 1 : -1);
    };
    // Same three-way result for an EQ page's controls.
    const auto pageShown = [&](int page) {
        int shown = 0;
        for (int32_t index : *controls.eqPages[static_cast<size_t>(page)].controls)
            shown += rig.graphics->GetControl(index)->IsHidden() ? 0 : 1;
        return shown == 0
                   ? 0
                   : (shown == static_cast<int>(controls.eqPages[static_cast<size_t>(page)].controls->size()) ? 1 : -1);
    };
    struct Case
    {
        Point click;
        std::array<int, ZarvotoneControls::kTabCount> lists;
        std::array<int, ZarvotoneControls::kEqPageCount> pages;
    };
    // The first case does no click and checks the starting state. Each later case follows the
    // previous one on the same rig. The disto band tab keeps the plug-in list shown and swaps the
    // EQ pages, while the scope and about tabs hide both pages.
    const std::vector<Case> cases = {
        {{-1, -1}, {1, 0, 0}, {1, 0}},   {kScopeTab, {0, 1, 0}, {0, 0}},     {kAboutTab, {0, 0, 1}, {0, 0}},
        {kPlugInTab, {1, 0, 0}, {1, 0}}, {kDistoBandTab, {1, 0, 0}, {0, 1}},
    };
    for (const Case& c : cases)
    {
        if (c.click.x >= 0)
            rig.Click(c.click.x, c.click.y);
        SCOPED_TRACE(testing::Message() << "after a click at " << c.click.x << ", " << c.click.y);
        for (int tab = 0; tab < ZarvotoneControls::kTabCount; ++tab)
            EXPECT_EQ(listShown(static_cast<ZarvotoneControls::Tab>(tab)), c.lists[static_cast<size_t>(tab)])
                << "tab " << tab;
        for (int page = 0; page < ZarvotoneControls::kEqPageCount; ++page)
            EXPECT_EQ(pageShown(page), c.pages[static_cast<size_t>(page)]) << "page " << page;
    }
}

TEST(EditorClicks, BoundControlsNameTheirParameterInTheirTooltip)
{
    SectionsRig rig;
    // HitAt returns the control a press at that point would reach, so the tooltip comes from the
    // control the user would actually point at.
    IControl* knob = rig.HitAt(kVolumeKnob.x, kVolumeKnob.y);
    ASSERT_NE(knob, nullptr);
    char tooltip[256];
    knob->GetTooltip(tooltip, sizeof tooltip);
    EXPECT_STREQ(tooltip, "Input Volume");
    rig.HitAt(kCurveMenu.x, kCurveMenu.y)->GetTooltip(tooltip, sizeof tooltip);
    EXPECT_STREQ(tooltip, "Drop-Down Distortion Curve Selection");
}
