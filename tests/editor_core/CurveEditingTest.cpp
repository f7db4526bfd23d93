/*
 * Drives the plug-in's curve editing paths through EditorRig and checks where each edit lands:
 * curve actions, a curve committed from the draw area's columns, CSV and WAV imports, and exports.
 * While processing is active, an edit is requested and the next rendered block applies it. With
 * processing switched off by effMainsChanged, an edit applies at once, and that is how the
 * expected rigs get their reference curves. Helpers copy a chain's current curve and the display
 * previews into vectors, so a whole curve compares in one assertion. ExpectEditorsShowTheCurve
 * checks the state that each applied edit must leave in both editors.
 */
#include "dsp/units/curves/BuiltinCurves.h"
#include "dsp/units/curves/CurveActions.h"
#include "framework/StateChunk.h"
#include "framework/vst2/Vst2Constants.h"
#include "tests/dsp_units_files/TempFile.h"
#include "tests/editor_core/EditorRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Fed to the draw area to show that a not-a-number column commits as 0.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Dereferences the distortion's current curve, so the chain must already hold one. Copying its
// count points lets one EXPECT_EQ compare whole curves.
std::vector<double> CurvePoints(const DistortionChain& chain)
{
    const DistortionCurve& curve = *chain.distortion.current;
    return {curve.Points(), curve.Points() + curve.count};
}

// Reads the display values one Get at a time, so they can be compared exactly with freshly
// computed previews.
std::vector<double> Values(const DisplayCurve& values)
{
    std::vector<double> out;
    for (int32_t i = 0; i < values.Size(); ++i)
        out.push_back(values.Get(i));
    return out;
}

// What the curve editor shows after a change: the columns take the negated curve, both editors
// are back on the curve and redrawn, and the previews are those of the first chain.
void ExpectEditorsShowTheCurve(EditorRig& rig)
{
    Zarvotone& plugin = rig.plugin();
    const std::vector<double> points = CurvePoints(plugin.Units().hostRate.chain1);
    for (int32_t j = 0; j < rig.drawArea.columns.Size(); ++j)
    {
        // Column j reads the curve point at j's share of 2047 steps, rounded down. Column 0 reads
        // point 0, and the middle column of an even count reads floor(1023.5) = 1023.
        const size_t n = static_cast<size_t>(std::floor(static_cast<double>(j) / EditorRig::kDrawAreaColumns * 2047));
        // ASSERT_EQ returns from this helper at the first wrong column, so the editor and preview
        // checks below are skipped after such a failure, while the calling test goes on.
        ASSERT_EQ(rig.drawArea.columns.Get(j), -points[n]) << j;
    }
    // The signal preview is checked as well as the draw area: the edit must reset both to mode 0
    // and mark both dirty.
    for (const CurveEditorLink& editor : {plugin.Controls().curveDrawArea, plugin.Controls().curveSignalPreview})
    {
        EXPECT_EQ(editor.state->displayMode.load(), 0);
        EXPECT_TRUE(editor.control->IsDirty());
    }
    std::array<double, DistortionChain::kCurvePreviewPoints> curve{};
    std::array<double, DistortionChain::kSignalPreviewFrames> signal{};
    // The previews are recomputed from chain1 into fresh arrays, so the published values must
    // match a direct computation exactly, with no tolerance.
    plugin.Units().hostRate.chain1.ComputeCurvePreview(curve, signal);
    EXPECT_EQ(Values(plugin.Previews().curve), std::vector<double>(curve.begin(), curve.end()));
    EXPECT_EQ(Values(plugin.Previews().signal), std::vector<double>(signal.begin(), signal.end()));
}

TEST(CurveActions, WhileProcessingOnlyTheLastRequestIsAppliedByTheNextBlockOnce)
{
    EditorRig rig;
    Zarvotone& plugin = rig.plugin();
    // EditorRig leaves processing active, which is what makes the two requests below wait for a
    // block.
    ASSERT_TRUE(plugin.IsProcessingActive());
    const std::vector<double> before = CurvePoints(plugin.Units().hostRate.chain1);
    plugin.ApplyCurveAction(kSharpCurve);
    plugin.ApplyCurveAction(kHighPassCurve);
    EXPECT_EQ(CurvePoints(plugin.Units().hostRate.chain1), before);
    // Moving the draw area off mode 0 and draining redraws first makes sure the reset and the
    // dirty flag seen later come from the applied action.
    rig.drawArea.displayMode = 1;
    rig.Settle();

    rig.rig.Render(MakeNoise(64, 0.1), 64);
    // The reference rig has processing off, so the high-pass action applies to it at once.
    // Matching it shows that the earlier sharp request left no trace.
    EditorRig expected;
    expected.rig.Dispatch(effMainsChanged, 0, 0);
    expected.plugin().ApplyCurveAction(kHighPassCurve);
    const std::vector<double> after = CurvePoints(plugin.Units().hostRate.chain1);
    EXPECT_EQ(after, CurvePoints(expected.plugin().Units().hostRate.chain1));
    // Every chain must carry the new curve, not only the one at the host rate.
    for (DistortionChain* chain : plugin.Units().Chains())
        EXPECT_EQ(CurvePoints(*chain), after);
    ExpectEditorsShowTheCurve(rig);

    // A second block after draining redraws must neither change the curve nor mark the draw area
    // dirty, which shows the first block consumed the request.
    rig.Settle();
    rig.rig.Render(MakeNoise(64, 0.1), 64);
    EXPECT_EQ(CurvePoints(plugin.Units().hostRate.chain1), after);
    EXPECT_FALSE(plugin.Controls().curveDrawArea.control->IsDirty());
}

TEST(CurveActions, WithoutProcessingTheyApplyAtOnceAndOthersAreIgnored)
{
    EditorRig rig;
    // effMainsChanged with 0 switches processing off, so actions apply inside ApplyCurveAction
    // itself.
    rig.rig.Dispatch(effMainsChanged, 0, 0);
    Zarvotone& plugin = rig.plugin();
    const std::vector<double> before = CurvePoints(plugin.Units().hostRate.chain1);
    // A value below range, the no-action value and a value above range must all be ignored and
    // leave the curve as it was.
    for (int action : {-1, static_cast<int>(Zarvotone::kNoCurveAction), 99})
    {
        plugin.ApplyCurveAction(action);
        EXPECT_EQ(CurvePoints(plugin.Units().hostRate.chain1), before) << action;
    }
    plugin.ApplyCurveAction(kInvertCurve);
    EXPECT_NE(CurvePoints(plugin.Units().hostRate.chain1), before);
    ExpectEditorsShowTheCurve(rig);
}

TEST(DrawnCurve, CommitReadsTheColumnsCubicallyNegatedAndClamped)
{
    const struct
    {
        const char* name;
        // The values the draw area holds, from left to right. The expected points are their
        // negation limited to -1..1, so 2.0 gives -1, and a not-a-number column reads as 0.
        std::vector<double> columns;
        // Expected curve points at 0, 1024 and 2047.
        double first;
        double middle;
        double last;
    } cases[] = {
        {"one column", {0.25}, -0.25, -0.25, -0.25},
        {"one column past the edge", {2.0}, -1.0, -1.0, -1.0},
        {"not a number", {kNaN}, 0.0, 0.0, 0.0},
        // x = 0.5 falls exactly on the second column.
        {"two columns", {-0.5, 0.5}, 0.5, -0.5, -0.5},
    };
    for (const auto& c : cases)
    {
        EditorRig rig;
        // Sized by the case's column count: one column gives a flat curve, while two columns give
        // a read that moves between them.
        CurveEditorState drawn(static_cast<int32_t>(c.columns.size()));
        for (size_t i = 0; i < c.columns.size(); ++i)
            drawn.columns.Set(static_cast<int32_t>(i), c.columns[i]);
        // The draw area now reads this local state. Each case builds a new rig, so no state
        // carries over between cases.
        rig.plugin().Controls().curveDrawArea.state = &drawn;
        // Redraws are drained first, so the dirty flags checked below come from the commit.
        rig.Settle();
        rig.plugin().CommitDrawnCurve();
        for (DistortionChain* chain : rig.plugin().Units().Chains())
        {
            const std::vector<double> points = CurvePoints(*chain);
            EXPECT_EQ(points[0], c.first) << c.name;
            EXPECT_EQ(points[1024], c.middle) << c.name;
            // Only the right end gets a tolerance; the first and middle points must come out
            // exact.
            EXPECT_NEAR(points[2047], c.last, 1e-3) << c.name;
        }
        EXPECT_TRUE(rig.plugin().Controls().curveDrawArea.control->IsDirty()) << c.name;
        EXPECT_TRUE(rig.plugin().Controls().curveSignalPreview.control->IsDirty()) << c.name;
        // The preview's first point is the curve at its left end.
        EXPECT_EQ(rig.plugin().Previews().curve.Get(0), c.first) << c.name;
    }
}

TEST(DrawnCurve, WhileProcessingTheNextBlockCommitsIt)
{
    EditorRig rig;
    // Every column at 0.5 must commit as -0.5 at all 2048 points.
    for (int32_t i = 0; i < rig.drawArea.columns.Size(); ++i)
        rig.drawArea.columns.Set(i, 0.5);
    // As the draw area hands a stroke over.
    rig.plugin().PrepareCurveDrawing();
    // Raising the flag hands the stroke to the audio thread, and the block below is expected to
    // clear it once committed.
    rig.drawArea.drawn = true;
    rig.rig.Render(MakeNoise(64, 0.1), 64);
    EXPECT_FALSE(rig.drawArea.drawn.load());
    for (DistortionChain* chain : rig.plugin().Units().Chains())
        EXPECT_EQ(CurvePoints(*chain), std::vector<double>(2048, -0.5));
}

// An edit committed while a program change fades out is made to the program that comes, not to
// the one the quiet point replaces.
TEST(CurveEdits, CommittedDuringAProgramChangeSurviveItsQuietPoint)
{
    constexpr int kProgram = 77;
    // Writes a straight falling line from 0.9 at column 0 toward -0.9 at the right end (with 100
    // columns, column 50 gets 0.0), then commits it directly.
    const auto drawSlope = [](EditorRig& rig) {
        for (int32_t i = 0; i < rig.drawArea.columns.Size(); ++i)
            rig.drawArea.columns.Set(i, 0.9 - 1.8 * i / rig.drawArea.columns.Size());
        rig.plugin().CommitDrawnCurve();
    };
    const struct
    {
        const char* name;
        std::function<void(EditorRig&)> edit;
    } cases[] = {
        {"curve action", [](EditorRig& rig) { rig.plugin().ApplyCurveAction(kSharpCurve); }},
        {"drawn curve", drawSlope},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EditorRig expected;
        // With processing off, the program change and then the edit apply at once. This gives the
        // curve the edit must yield on the new program.
        expected.rig.Dispatch(effMainsChanged, 0, 0);
        expected.rig.Dispatch(effSetProgram, 0, kProgram);
        c.edit(expected);

        EditorRig rig;
        // A block before the change keeps the rig processing when the program is set.
        rig.rig.Render(MakeNoise(512, 0.1), 512);
        rig.rig.Dispatch(effSetProgram, 0, kProgram);
        // The edit arrives after the program change is requested but before any block has acted on
        // it.
        c.edit(rig);
        // A few frames into the fade out, then past the quiet point.
        rig.rig.Render(MakeNoise(64, 0.1), 64);
        rig.rig.Render(MakeNoise(1024, 0.1), 64);
        const std::vector<double> want = CurvePoints(expected.plugin().Units().hostRate.chain1);
        for (DistortionChain* chain : rig.plugin().Units().Chains())
            EXPECT_EQ(CurvePoints(*chain), want);
    }
}

// Writes 2048 copies of value separated by commas, with none after the last one. That is the count
// a full curve takes; the short case uses a two-number file instead.
std::string CurveCsv(double value)
{
    std::ostringstream text;
    for (int i = 0; i < 2048; ++i)
        text << (i ? "," : "") << value;
    return text.str();
}

TEST(CurveFiles, ImportReachesEveryChainAndEveryPathIsRemembered)
{
    TempFile good(".csv");
    good.Write(CurveCsv(0.25));
    TempFile shortFile(".CSV");
    shortFile.Write("0.5,0.5");
    // Ends in .bak yet holds .CSV inside its name, and is still imported, in upper case.
    TempFile elsewhere(".CSV.bak");
    elsewhere.Write(CurveCsv(-0.125));
    TempFile text(".txt");
    text.Write(CurveCsv(0.5));
    const struct
    {
        const char* name;
        std::string path;
        bool taken;
        double point;
        std::string remembered;
    } cases[] = {
        {"a curve", good.Path(), true, 0.25, good.Path()},
        {"the extension inside the name", elsewhere.Path(), true, -0.125, elsewhere.Path()},
        {"too few numbers", shortFile.Path(), false, 0.0, shortFile.Path()},
        {"a missing file", good.Path() + ".missing.csv", false, 0.0, good.Path() + ".missing.csv"},
        {"another extension", text.Path(), false, 0.0, "before"},
    };
    for (const auto& c : cases)
    {
        EditorRig rig;
        rig.rig.Dispatch(effMainsChanged, 0, 0);
        // A marker path lets each case tell whether the import replaced the remembered path.
        std::strcpy(rig.plugin().Config().LastSelectedDistoCurveFile, "before");
        const std::vector<double> before = CurvePoints(rig.plugin().Units().hostRate.chain1);
        // Processing is off, so a successful import applies at once.
        rig.plugin().ImportCurveCsv(c.path);
        for (DistortionChain* chain : rig.plugin().Units().Chains())
        {
            if (c.taken)
                EXPECT_EQ(CurvePoints(*chain), std::vector<double>(2048, c.point)) << c.name;
            else
                EXPECT_EQ(CurvePoints(*chain), before) << c.name;
        }
        // A CSV path is remembered even when the file is missing or too short. Only a path without
        // the CSV extension leaves the marker in place.
        EXPECT_EQ(rig.plugin().GetCurveFilePath(), c.remembered) << c.name;
        // The editors are checked only for imports that changed the curve.
        if (c.taken)
            ExpectEditorsShowTheCurve(rig);
    }
}

TEST(CurveFiles, ExportsWriteTheFirstChainsCurve)
{
    EditorRig rig;
    Zarvotone& plugin = rig.plugin();
    plugin.ApplyCurveAction(kInvertCurve);
    // Processing is active, so this block applies the inversion before the exports read the curve.
    rig.rig.Render(MakeNoise(64, 0.1), 64);

    TempFile csv(".csv");
    plugin.ExportCurveCsv(csv.Path());
    std::string text;
    // The CSV file must hold exactly the text the distortion writes for chain1's curve.
    EXPECT_EQ(csv.Read(), plugin.Units().hostRate.chain1.distortion.CurveToText(text));

    TempFile wav(".wav");
    TempFile source(".h");
    TempFile wrong(".txt");
    plugin.ExportCurveWav(wav.Path());
    plugin.ExportCurveSource(source.Path());
    EXPECT_TRUE(std::filesystem::exists(wav.Path()));
    EXPECT_TRUE(std::filesystem::exists(source.Path()));
    // The remembered path follows the latest export that succeeded.
    EXPECT_EQ(plugin.GetCurveFilePath(), source.Path());
    plugin.ExportCurveWav(wrong.Path());
    plugin.ExportCurveCsv(wrong.Path());
    // Exports to a .txt path are expected to create no file and to leave the remembered path
    // alone.
    EXPECT_FALSE(std::filesystem::exists(wrong.Path()));
    EXPECT_EQ(plugin.GetCurveFilePath(), source.Path());

    // The WAV export reads back as the same curve.
    EditorRig reader;
    // The reader's curve is compared right after the import, with no block rendered.
    reader.plugin().ImportCurveWav(wav.Path());
    const std::vector<double> exported = CurvePoints(plugin.Units().hostRate.chain1);
    const std::vector<double> imported = CurvePoints(reader.plugin().Units().hostRate.chain1);
    // Every 97th point is compared, within 1e-6 rather than exactly.
    for (size_t i = 0; i < exported.size(); i += 97)
        EXPECT_NEAR(imported[i], exported[i], 1e-6) << i;
}
// Both instances read the built-in curves of the process. Whatever way one instance edits its
// curve, it edits a copy of its own: the other still reads the built-in curve, and sounds as
// one that rendered before the edit.
TEST(CurveEdits, OneInstancesEditLeavesAnotherInstancesCurve)
{
    // The same distortion-type value is set on every rig, and CurveIdOf maps it to the built-in
    // curve whose points are compared below.
    constexpr double kCurve = 21.0 / 80.0;
    TempFile csv(".csv");
    csv.Write(CurveCsv(0.25));
    std::vector<uint8_t> editedState;
    {
        EditorRig source;
        source.rig.Set(kParamDistortionType, kCurve);
        source.plugin().ApplyCurveAction(kInvertCurve);
        source.rig.Render(MakeNoise(64, 0.1), 64);
        StateChunk chunk;
        ASSERT_TRUE(source.plugin().SerializeState(chunk));
        editedState.assign(chunk.Data(), chunk.Data() + chunk.Size());
    }
    const struct
    {
        const char* name;
        std::function<void(EditorRig&)> edit;
    } edits[] = {
        {"curve action", [](EditorRig& rig) { rig.plugin().ApplyCurveAction(kSharpCurve); }},
        {"drawn curve",
         [](EditorRig& rig) {
             for (int32_t i = 0; i < rig.drawArea.columns.Size(); ++i)
                 rig.drawArea.columns.Set(i, 0.3);
             rig.plugin().PrepareCurveDrawing();
             rig.drawArea.drawn = true;
         }},
        {"CSV import", [&](EditorRig& rig) { rig.plugin().ImportCurveCsv(csv.Path()); }},
        {"loaded state",
         [&](EditorRig& rig) {
             StateChunk chunk;
             // An ASSERT failure inside a lambda returns only from the lambda; gtest still records
             // the failure for the test.
             ASSERT_TRUE(chunk.AppendBytes(editedState.data(), static_cast<int>(editedState.size())));
             ASSERT_GT(rig.plugin().UnserializeState(chunk, 0), 0);
         }},
    };
    // One input serves all three rigs, so their outputs compare sample for sample.
    const StereoSignal input = MakeNoise(4096, 0.8);
    const Wezmark::BuiltinCurves& builtins = *Wezmark::BuiltinCurves::Shared();
    const CurveId id = Wezmark::Distortion::CurveIdOf(kCurve);
    const std::vector<double> builtin = builtins.ForId(id).points;
    for (const auto& e : edits)
    {
        SCOPED_TRACE(e.name);
        EditorRig edited;
        PluginRig other;
        // Renders before the edit, giving what the built-in curve sounds like.
        PluginRig heardBefore;
        for (PluginRig* rig : {&edited.rig, &other, &heardBefore})
        {
            rig->Set(kParamDistortionType, kCurve);
            rig->Set(kParamDistortionAmount, 0.8);
            rig->Set(kParamPreFilterProcess, 1.0);
        }
        const StereoSignal before = heardBefore.Render(input, PluginRig::kBlock);

        e.edit(edited);
        const StereoSignal editedOutput = edited.rig.Render(input, PluginRig::kBlock);
        const DistortionCurve& editedCurve = *edited.plugin().Units().hostRate.chain1.distortion.current;
        // A null SharedTables means the edited curve no longer reads the built-in tables.
        ASSERT_EQ(editedCurve.SharedTables(), nullptr);
        EXPECT_NE(std::vector<double>(editedCurve.Points(), editedCurve.Points() + 2048), builtin);
        EXPECT_NE(editedOutput.left, before.left);

        // The other instance renders only after the edit, so any change to the shared curves would
        // show in its output.
        const StereoSignal otherOutput = other.Render(input, PluginRig::kBlock);
        EXPECT_EQ(otherOutput.left, before.left);
        EXPECT_EQ(otherOutput.right, before.right);
        for (DistortionChain* chain : other.plugin.Units().Chains())
            EXPECT_EQ(chain->distortion.current->SharedTables(), &builtins.ForId(id));
        EXPECT_EQ(builtins.ForId(id).points, builtin);
        // Both instances hold the same built-in curves object.
        EXPECT_EQ(edited.plugin().Units().builtinCurves, other.plugin.Units().builtinCurves);
    }
}
}
