/*
 * Tests the plug-in's editor-facing controller interfaces through EditorRig. They cover tab and EQ
 * page switching, the band splitter's frequency curve, filter and curve data, preset naming and
 * stepping, and scope zoom, draw mode and trace settings. They also cover the scope ring when the
 * tab is shown, while a block holds the lock and while frozen, plus the remembered file paths.
 * Interfaces are reached by binding the plug-in object to a reference of each interface type. Each
 * case builds a fresh rig unless it checks state carried from one call to the next.
 */
#include "dsp/units/filters/FilterType.h"
#include "tests/editor_core/EditorRig.h"
#include "tests/support/TestThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
using Tab = ZarvotoneControls::Tab;

// Every control in the list must be hidden exactly when shown is false.
void ExpectShown(const std::vector<IControl*>& controls, bool shown, const char* what)
{
    for (const IControl* control : controls)
        EXPECT_EQ(control->IsHidden(), !shown) << what;
}

TEST(TabController, EachTabShowsItsOwnListAndResetsTheOtherButtons)
{
    const struct
    {
        const char* name;
        void (Wezmark::ITabController::*show)();
        Tab tab;
    } cases[] = {
        {"plug-in", &Wezmark::ITabController::ShowPlugInTab, ZarvotoneControls::kPlugInTab},
        {"scope", &Wezmark::ITabController::ShowScopeTab, ZarvotoneControls::kScopeTab},
        {"about", &Wezmark::ITabController::ShowAboutTab, ZarvotoneControls::kAboutTab},
    };
    for (const auto& c : cases)
    {
        EditorRig rig;
        // All tab buttons start on, so the buttons that must switch off show a change.
        for (IControl* button : rig.tabButtons)
            button->SetValueFromPlug(1.0);
        // Settling before the switch means the dirty marks checked below come from the switch
        // alone.
        rig.Settle();
        Wezmark::ITabController& tabs = rig.plugin();
        (tabs.*c.show)();
        EXPECT_EQ(rig.plugin().Config().VisibleTab, static_cast<double>(c.tab)) << c.name;
        for (int tab = 0; tab < ZarvotoneControls::kTabCount; ++tab)
        {
            const bool own = tab == c.tab;
            ExpectShown(rig.tabControls[static_cast<size_t>(tab)], own, c.name);
            IControl* button = rig.tabButtons[static_cast<size_t>(tab)];
            // The tab's own button stays at 1 and is not marked dirty. Every other button is reset
            // to 0 and marked dirty.
            EXPECT_EQ(button->GetValue(), own ? 1.0 : 0.0) << c.name << " button " << tab;
            EXPECT_EQ(button->IsDirty(), !own) << c.name << " button " << tab;
        }
    }
}

TEST(TabController, PlugInTabOpensOnTheSubBandPageAndTheFourthTabDoesNothing)
{
    EditorRig rig;
    // With the disto-band page selected, leaving for About and coming back must still open on the
    // sub-band page.
    rig.plugin().SetEqPage(false);
    rig.plugin().ShowAboutTab();
    rig.plugin().ShowPlugInTab();
    ExpectShown(rig.pageControls[ZarvotoneControls::kSubBandPage], true, "sub-band page");
    ExpectShown(rig.pageControls[ZarvotoneControls::kDistoBandPage], false, "disto-band page");

    rig.Settle();
    // The fourth tab leaves VisibleTab at 0 and marks no control dirty.
    rig.plugin().ShowFourthTab();
    EXPECT_EQ(rig.plugin().Config().VisibleTab, 0.0);
    for (int i = 0; i < rig.graphics->GetControlCount(); ++i)
        EXPECT_FALSE(rig.graphics->GetControl(i)->IsDirty()) << i;
}

TEST(EqController, OnePageAtATimeWithItsButtonOnAndTheOtherSwitchGreyed)
{
    const struct
    {
        const char* name;
        void (Wezmark::IEqController::*set)(bool);
        bool argument;
        bool subBandShown;
    } cases[] = {
        {"sub-band", &Wezmark::IEqController::SetEqPage, true, true},
        {"disto-band", &Wezmark::IEqController::SetEqPage, false, false},
        {"inverse of disto-band", &Wezmark::IEqController::SetEqPageInverse, true, false},
        {"inverse of sub-band", &Wezmark::IEqController::SetEqPageInverse, false, true},
    };
    for (const auto& c : cases)
    {
        EditorRig rig;
        Wezmark::IEqController& eq = rig.plugin();
        (eq.*c.set)(c.argument);
        const ZarvotoneControls& controls = rig.plugin().Controls();
        for (int page = 0; page < ZarvotoneControls::kEqPageCount; ++page)
        {
            // The sub-band page is shown exactly when subBandShown is true, and the disto-band
            // page otherwise. The inverse setter with true therefore shows the disto-band page.
            const bool shown = (page == ZarvotoneControls::kSubBandPage) == c.subBandShown;
            const ZarvotoneControls::EqPage& link = controls.eqPages[static_cast<size_t>(page)];
            ExpectShown(rig.pageControls[static_cast<size_t>(page)], shown, c.name);
            EXPECT_EQ(link.button->GetValue(), shown ? 1.0 : 0.0) << c.name << " page " << page;
            // Both page buttons are marked dirty whichever one is on. The EQ switch of the hidden
            // page is greyed.
            EXPECT_TRUE(link.button->IsDirty()) << c.name << " page " << page;
            EXPECT_EQ(link.eqSwitch->IsGrayed(), !shown) << c.name << " page " << page;
        }
    }
}

TEST(BandFreqCurve, MagnitudesOfTheSplitterAtQuadraticallySpacedFrequencies)
{
    EditorRig rig;
    rig.rig.Set(kParamSubBandSlope, 1.0);
    rig.rig.Set(kParamDistoBandSlope, 1.0 / 3.0);
    const Wezmark::BandSplitFilter& splitter = rig.plugin().Units().subBand.splitter;
    // The points are (i / 4)^2 x 0.5 for i = 0 to 3; i = 3 gives 9/16 x 0.5 = 0.28125. Each curve
    // value must equal the splitter's Response exactly.
    const double frequencies[] = {0.0, 0.03125, 0.125, 0.28125};
    for (int band : {0, 1})
    {
        double out[4] = {};
        rig.plugin().GetBandFreqCurve(band, out, 4);
        for (size_t i = 0; i < std::size(out); ++i)
            EXPECT_EQ(out[i], splitter.Response(band, frequencies[i])) << band << " " << i;
    }
    // Far above the split the low pass has closed and the high pass is open.
    double low[4];
    double high[4];
    rig.plugin().GetBandFreqCurve(0, low, 4);
    rig.plugin().GetBandFreqCurve(1, high, 4);
    EXPECT_LT(low[3], 1e-3);
    EXPECT_GT(high[3], 0.9);

    double untouched[2] = {5.0, 5.0};
    // A count of 0 writes nothing into the output array.
    rig.plugin().GetBandFreqCurve(0, untouched, 0);
    EXPECT_EQ(untouched[0], 5.0);

    // With lowSlope set to 7, every point of the curve reads 1.0.
    rig.plugin().Units().subBand.splitter.lowSlope = 7;
    double unfiltered[4];
    rig.plugin().GetBandFreqCurve(0, unfiltered, 4);
    for (double magnitude : unfiltered)
        EXPECT_EQ(magnitude, 1.0);
}

TEST(FilterData, NamesAndTypesOfBothFiltersAndNothingForOthers)
{
    EditorRig rig;
    // Normalized values 14/30 and 7/30 select filter types 14 and 7. Units 2 and -1 give empty
    // names and type 0.
    rig.rig.Set(kParamFilter1Type, 14.0 / 30.0);
    rig.rig.Set(kParamFilter2Type, 7.0 / 30.0);
    Wezmark::IFilterDataProvider& filters = rig.plugin();
    const struct
    {
        int unit;
        int type;
    } cases[] = {{0, 14}, {1, 7}, {2, -1}, {-1, -1}};
    for (const auto& c : cases)
    {
        EXPECT_STREQ(filters.GetFilterName(c.unit), c.type < 0 ? "" : GetFilterTypeName(c.type)) << c.unit;
        EXPECT_STREQ(filters.GetFilterShortName(c.unit), c.type < 0 ? "" : GetFilterTypeShortName(c.type)) << c.unit;
        EXPECT_EQ(filters.GetFilterType(c.unit), c.type < 0 ? 0 : c.type) << c.unit;
        EXPECT_EQ(filters.GetExtraFilterType(c.unit), 0) << c.unit;
    }
}

TEST(CurveData, CurrentCurveFollowsTheDistortionType)
{
    EditorRig rig;
    for (int id : {0, 22, 80})
    {
        // A distortion type stored as id / 80 reads back as curve id for 0, 22 and 80.
        rig.rig.Set(kParamDistortionType, id / 80.0);
        EXPECT_EQ(rig.plugin().GetCurrentCurve(), id);
    }
}

TEST(PresetProvider, CurrentPresetNumberedFromOne)
{
    EditorRig rig;
    Zarvotone& plugin = rig.plugin();
    // The display name is the one-based preset number in two digits, followed by ": " and the
    // name.
    EXPECT_EQ(plugin.GetPresetDisplayName(), std::string("01: ") + plugin.GetPreset(0)->name);
    ASSERT_TRUE(plugin.SelectPreset(11));
    EXPECT_EQ(plugin.GetPresetDisplayName(), std::string("12: ") + plugin.GetPreset(11)->name);
}

// Stepping past either end of the bank changes nothing; a step inside it is a preset change,
// which puts the curve editor back on the curve and redraws the curve menu.
TEST(PresetProvider, SteppingStopsAtTheEndsAndMarksTheCurveControls)
{
    EditorRig rig;
    Zarvotone& plugin = rig.plugin();
    const int last = plugin.GetPresetCount() - 1;
    const struct
    {
        int from;
        int step;
        int to;
    } cases[] = {{0, -1, 0}, {0, 1, 1}, {last, 1, last}, {last - 5, 10, last - 5}, {20, -10, 10}};
    // A step landing past either end changes nothing; {last - 5, 10} stays put, while {20, -10}
    // lands on 10. A step that moves resets displayMode to 0 and marks the curve menu dirty.
    for (const auto& c : cases)
    {
        ASSERT_TRUE(plugin.SelectPreset(c.from));
        // displayMode is set to 1 so a preset change can be seen putting it back to 0.
        rig.drawArea.displayMode = 1;
        rig.Settle();
        const bool moved = plugin.SelectPreset(plugin.GetCurrentPreset() + c.step);
        EXPECT_EQ(moved, c.to != c.from) << c.from << " " << c.step;
        EXPECT_EQ(plugin.GetCurrentPreset(), c.to) << c.from << " " << c.step;
        EXPECT_EQ(rig.drawArea.displayMode.load() == 0, moved) << c.from << " " << c.step;
        EXPECT_EQ(plugin.Controls().curveMenu->IsDirty(), moved) << c.from << " " << c.step;
    }
}

TEST(ScopeController, ZoomStepsWithinItsRangeAndShowsInTheZoomText)
{
    const struct
    {
        double zoom;
        bool zoomIn;
        double step;
        double expected;
        const char* text;
    } cases[] = {
        {495.0, true, 1.0, 500.0, "500 %"},
        {15.0, false, 1.0, 10.0, " 10 %"},
        {100.0, true, 0.5, 105.0, "105 %"},
        {100.0, false, 4.0, 60.0, " 60 %"},
        // A zoom a broken state left behind counts as the default.
        {kNaN, true, 1.0, 110.0, "110 %"},
        {-50.0, false, 1.0, 90.0, " 90 %"},
    };
    // One step is 10 zoom points, and the result is clamped to 10 to 500. 100 in by 0.5 gives 105,
    // and 100 out by 4 gives 60. NaN and -50 restart from 100. The text is the zoom right-aligned
    // in three characters, followed by " %".
    for (const auto& c : cases)
    {
        EditorRig rig;
        rig.plugin().Config().ScopeZoom = c.zoom;
        rig.plugin().StepZoom(c.zoomIn, c.step);
        EXPECT_EQ(rig.plugin().Config().ScopeZoom, c.expected) << c.zoom;
        EXPECT_TRUE(rig.zoomText->TextEquals(c.text)) << c.zoom;
        EXPECT_TRUE(rig.zoomText->IsDirty()) << c.zoom;

        rig.Settle();
        rig.plugin().UpdateZoomText();
        // Updating the zoom text with an unchanged zoom leaves the text clean.
        EXPECT_FALSE(rig.zoomText->IsDirty()) << "unchanged text " << c.zoom;
    }
}

TEST(ScopeController, DrawModeAndTraces)
{
    EditorRig rig;
    Zarvotone& plugin = rig.plugin();
    const struct
    {
        double stored;
        int mode;
    } modes[] = {{0.0, 0}, {2.0, 2}, {1.9, 1}, {kNaN, 0}, {1e300, 0}};
    // A stored mode is truncated toward zero, so 1.9 gives 1. NaN and 1e300 give 0.
    for (const auto& c : modes)
    {
        plugin.Config().ScopeDrawMode = c.stored;
        EXPECT_EQ(plugin.GetDrawMode(), c.mode) << c.stored;
    }
    plugin.SetDrawMode(2);
    EXPECT_EQ(plugin.Config().ScopeDrawMode, 2.0);

    // A trace counts as shown only at exactly 1.0. A value of 0.5 is stored but reads as hidden.
    for (double shown : {1.0, 0.0, 0.5})
    {
        plugin.SetInputTraceShown(shown);
        plugin.SetOutputTraceShown(1.0 - shown);
        EXPECT_EQ(plugin.Config().ScopeDrawInput, shown);
        EXPECT_EQ(plugin.IsInputTraceShown(), shown == 1.0) << shown;
        EXPECT_EQ(plugin.IsOutputTraceShown(), 1.0 - shown == 1.0) << shown;
    }
}

class Scope : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig.plugin().Config().VisibleTab = ZarvotoneControls::kScopeTab;
        // Every frame an entry, so one frame is enough to see a block write.
        rig.plugin().Config().ScopeZoom = 1e9;
        // The ring is filled from rendered noise before each test, so it holds non-zero entries a
        // reset would clear.
        rig.rig.SetIdentity();
        rig.rig.Render(MakeNoise(44100, 0.5), 4096);
    }

    // Counts entries that are gaps with all four levels exactly 0.
    size_t GapCount() const
    {
        return static_cast<size_t>(std::count_if(scope.entries.begin(), scope.entries.end(), [](const ScopeEntry& e) {
            return e.gap && e.inputLeft == 0.0 && e.inputRight == 0.0 && e.outputLeft == 0.0 && e.outputRight == 0.0;
        }));
    }

    // The entries from the given age (0 the oldest) to the newest are gaps.
    void ExpectAllGaps(size_t from)
    {
        for (size_t i = from; i < scope.entries.size(); ++i)
        {
            // Age i maps to slot (writeCounter + i) mod capacity, which puts the oldest entry at
            // age 0.
            const ScopeEntry& entry = scope.entries[(scope.writeCounter + i) % scope.capacity];
            EXPECT_TRUE(entry.gap && entry.inputLeft == 0.0 && entry.outputRight == 0.0) << i;
        }
    }

    EditorRig rig;
    const ScopeBuffer& scope = rig.plugin().Scope();
};

TEST_F(Scope, ShowingTheScopeTabEmptiesTheRing)
{
    ASSERT_NE(scope.entries[0].inputLeft, 0.0);
    // Showing the tab rewrites every slot as a zero gap without moving the write counter.
    const uint16_t written = scope.writeCounter;
    rig.plugin().ShowScopeTab();
    EXPECT_EQ(scope.writeCounter, written);
    EXPECT_EQ(GapCount(), scope.entries.size());
}

// While a block holds the plug-in lock the editor does not wait: the next block empties the ring.
TEST_F(Scope, ABlockRunningMeanwhileEmptiesTheRingItself)
{
    ThreadSignal locked;
    ThreadSignal release;
    TestThread block(
        "the block holding the plug-in lock",
        [&] {
            rig.plugin().GetLock().Enter();
            locked.Raise();
            EXPECT_TRUE(release.Wait("the editor to show the scope tab"));
            rig.plugin().GetLock().Leave();
        },
        [&] { release.Raise(); });
    ASSERT_TRUE(locked.Wait("the block to take the plug-in lock"));
    // ShowScopeTab returns while the other thread holds the lock, and the ring is left untouched.
    rig.plugin().ShowScopeTab();
    EXPECT_EQ(GapCount(), 0u);
    block.Join();

    const uint16_t written = scope.writeCounter;
    // One more render advances the counter by one, and every other slot is then a gap. That block
    // emptied the ring before writing its own entry.
    rig.rig.Render(MakeNoise(1, 0.5), 1);
    EXPECT_EQ(scope.writeCounter, static_cast<uint16_t>(written + 1));
    EXPECT_EQ(GapCount(), scope.entries.size() - 1);
}

TEST_F(Scope, FrozenKeepsTheTraceAndEachUnfreezeLeavesAGap)
{
    Wezmark::IScopeController& controller = rig.plugin();
    // While frozen, rendering neither moves the counter nor changes any entry.
    controller.SetFrozen(true);
    const std::vector<ScopeEntry> frozen = scope.entries;
    const uint16_t written = scope.writeCounter;
    rig.rig.Render(MakeNoise(4096, 0.5), 4096);
    EXPECT_EQ(scope.writeCounter, written);
    EXPECT_EQ(std::memcmp(scope.entries.data(), frozen.data(), sizeof(ScopeEntry) * frozen.size()), 0);

    // Each unfreeze writes 20 gap entries, so the counter reads written + 20, then written + 40.
    controller.SetFrozen(false);
    EXPECT_EQ(scope.writeCounter, static_cast<uint16_t>(written + 20));
    controller.SetFrozen(false);
    EXPECT_EQ(scope.writeCounter, static_cast<uint16_t>(written + 40));
    // The 40 newest slots are gaps.
    ExpectAllGaps(scope.capacity - 40u);
    // The slot at written - 1, the last one written before freezing, is not a gap.
    EXPECT_FALSE(scope.entries[(written + scope.capacity - 1u) % scope.capacity].gap);

    rig.rig.Render(MakeNoise(4096, 0.5), 4096);
    // Rendering writes entries again after the unfreeze.
    EXPECT_GT(scope.writeCounter, static_cast<uint16_t>(written + 40));
}

TEST(FilePaths, CopiesOfTheRememberedPathsEvenWithoutTerminator)
{
    EditorRig rig;
    PluginConfig& config = rig.plugin().Config();
    // One path is set through the setter, and the other is written straight into the config
    // buffer.
    config.SetLastSelectedProgramFile("/music/program.wz");
    std::strcpy(config.LastSelectedDistoCurveFile, "/music/curve.csv");
    EXPECT_EQ(rig.plugin().GetProgramFilePath(), "/music/program.wz");
    EXPECT_EQ(rig.plugin().GetCurveFilePath(), "/music/curve.csv");

    // With the whole buffer filled with 'x' and no terminator, the returned path is exactly
    // kTextSize characters long.
    std::memset(config.LastSelectedProgramFile, 'x', sizeof config.LastSelectedProgramFile);
    EXPECT_EQ(rig.plugin().GetProgramFilePath(), std::string(PluginConfig::kTextSize, 'x'));
}
}
