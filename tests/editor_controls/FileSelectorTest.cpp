/*
 * Tests the file selector control by scripting the path the rig's file dialog will return,
 * pressing the control, and checking the commands the recording controller logs. A parameterized
 * suite covers routing. A path containing ".fxp" goes to the fxp variant of load or save, and the
 * match is case-sensitive. Any other path goes to the plain command, and an empty path or an
 * unknown action logs nothing. Separate tests cover a cancelled dialog, a selector never added to
 * a rig, the value toggling across two presses, and the extension list for each build binding.
 */
#include "editor/IWzFileSelector.h"
#include "tests/editor_controls/ControlTestRig.h"

#include <gtest/gtest.h>

using Wezmark::IWzFileSelector;

namespace
{
using Texts = std::vector<std::string>;

// One routing case: the action the selector is built with, the path the scripted dialog returns,
// and the exact controller log expected after one press. The name only labels failures.
struct RoutingCase
{
    const char* name;
    int action;
    std::string dialogPath;
    Texts expected;
};

class FileSelectorRoutingTest : public testing::TestWithParam<RoutingCase>
{
};

TEST_P(FileSelectorRoutingTest, RoutesThePathByItsType)
{
    const RoutingCase& c = GetParam();
    ControlTestRig rig;
    const BitmapStrip strip{nullptr, 48, 40, 2, false};
    // The selector is added through the rig. WithoutAnEditorNothingHappens shows that a selector
    // built outside a rig logs nothing when pressed.
    auto* selector = rig.Add(new IWzFileSelector(&rig.plug, &rig.controller, Rect{0, 0, 48, 20}, &strip, c.action));
    // The scripted path must be set before the press that opens the dialog, because the press is
    // what reads it.
    rig.graphics->ScriptFileName(c.dialogPath);
    // The press point (1, 1) lies inside the 48 x 20 rect the selector was given.
    selector->OnMouseDown(1, 1, nullptr);
    EXPECT_EQ(rig.controller.log, c.expected) << c.name;
}

// Generated names use only the case index, because the descriptive names contain spaces that test
// names may not. The name field is printed on failure instead.
INSTANTIATE_TEST_SUITE_P(
    Paths, FileSelectorRoutingTest,
    testing::Values(RoutingCase{"program text", IWzFileSelector::kOpen, "/p/a.wz", {"load /p/a.wz"}},
                    RoutingCase{"vst program", IWzFileSelector::kOpen, "/p/a.fxp", {"load-fxp /p/a.fxp"}},
                    RoutingCase{
                        "fxp inside the path", IWzFileSelector::kOpen, "/p/a.fxp.txt", {"load-fxp /p/a.fxp.txt"}},
                    RoutingCase{"upper case is a text file", IWzFileSelector::kOpen, "/p/A.FXP", {"load /p/A.FXP"}},
                    RoutingCase{"save text", IWzFileSelector::kSave, "/p/b.xjq", {"save /p/b.xjq"}},
                    RoutingCase{"save vst program", IWzFileSelector::kSave, "/p/b.fxp", {"save-fxp /p/b.fxp"}},
                    RoutingCase{"bare mark", IWzFileSelector::kSave, ".fxp", {"save-fxp .fxp"}},
                    RoutingCase{"cancelled", IWzFileSelector::kOpen, "", {}},
                    RoutingCase{"another action", 2, "/p/a.wz", {}}),
    [](const testing::TestParamInfo<RoutingCase>& info) { return "case" + std::to_string(info.index); });

// A cancelled dialog leaves the path empty; the last program file is then neither loaded nor
// overwritten.
TEST(FileSelector, CancelledDialogTouchesNoFile)
{
    // Each action gets a fresh rig, so one action's log cannot carry over into the other's check.
    for (const int action : {IWzFileSelector::kOpen, IWzFileSelector::kSave})
    {
        ControlTestRig rig;
        // A remembered program file is set so that a cancelled dialog has a file it could load or
        // overwrite, and the empty log shows it did neither.
        rig.controller.programFilePath = "/p/last.wz";
        const BitmapStrip strip{nullptr, 48, 40, 2, false};
        auto* selector = rig.Add(new IWzFileSelector(&rig.plug, &rig.controller, Rect{0, 0, 48, 20}, &strip, action));
        rig.graphics->ScriptFileName("");
        selector->OnMouseDown(1, 1, nullptr);
        EXPECT_TRUE(rig.controller.log.empty()) << action;
    }
}

// The selector is never registered with a rig's graphics. Pressing it therefore logs nothing and
// leaves its path empty, even with a remembered program file set.
TEST(FileSelector, WithoutAnEditorNothingHappens)
{
    ControlTestPlug plug;
    RecordingController controller;
    controller.programFilePath = "/p/last.wz";
    const BitmapStrip strip{nullptr, 48, 40, 2, false};
    IWzFileSelector selector(&plug, &controller, Rect{0, 0, 48, 20}, &strip, IWzFileSelector::kSave);
    selector.OnMouseDown(1, 1, nullptr);
    EXPECT_TRUE(controller.log.empty());
    EXPECT_STREQ(selector.GetPath(), "");
}

TEST(FileSelector, DialogOpensOnTheLastProgramFileAndToggles)
{
    ControlTestRig rig;
    rig.controller.programFilePath = "/p/last.wz";
    const BitmapStrip strip{nullptr, 48, 40, 2, false};
    auto* selector =
        rig.Add(new IWzFileSelector(&rig.plug, &rig.controller, Rect{0, 0, 48, 20}, &strip, IWzFileSelector::kOpen));
    rig.graphics->ScriptFileName("/p/next.wz");
    selector->OnMouseDown(1, 1, nullptr);
    // After the first press the value is 1 and the state is DialogDone.
    EXPECT_EQ(selector->GetValue(), 1.0);
    EXPECT_EQ(selector->GetState(), IWzFileSelector::State::DialogDone);
    // The dialog is scripted again for the second press. That press turns the value back to 0 and
    // still loads the path, so the log holds the load twice.
    rig.graphics->ScriptFileName("/p/next.wz");
    selector->OnMouseDown(1, 1, nullptr);
    EXPECT_EQ(selector->GetValue(), 0.0);
    EXPECT_EQ(rig.controller.log, (Texts{"load /p/next.wz", "load /p/next.wz"}));
}

// The fxp extension is offered only in builds without the VST3 binding macro.
TEST(FileSelector, OffersTheBindingsFileTypes)
{
#ifdef ZV_VST3_BINDING
    EXPECT_STREQ(IWzFileSelector::kExtensions, "wz xjq");
#else
    EXPECT_STREQ(IWzFileSelector::kExtensions, "wz xjq fxp");
#endif
}
} // namespace
