/*
 * Google Test cases for the Distortion unit, with every instance built over the one BuiltinCurves
 * object that Builtins returns. The audio tests set public fields such as amount, mode,
 * filterMode, bypassed and the curve selection. They call BeginBlock before each Process on a
 * StereoBuffer, then compare the output with a wet/dry mix worked out by hand or with a twin unit
 * that had the final setting from its first block. The other cases cover curve selection and the
 * curve store: curves read shared tables until ReserveStorage gives a spare for an edit, and a
 * loaded state passes through HoldLoadedCurve before RestoreCurve puts it on the current curve.
 */
#include "dsp/units/curves/BuiltinCurves.h"
#include "dsp/units/curves/ShapeCatalogue.h"
#include "dsp/units/path/Distortion.h"
#include "tests/support/StereoBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace
{

using Wezmark::Distortion;

// Dereferences the pointer from Shared(). Every unit here is built from this same object, so a
// test can compare a curve's SharedTables() with Builtins().ForId(id) by address.
const Wezmark::BuiltinCurves& Builtins()
{
    return *Wezmark::BuiltinCurves::Shared();
}

// A 100 Hz sine at half scale (at 48 kHz) from frame `from` on, starting at a peak.
StereoBuffer SineBlock(int32_t frames, int32_t from)
{
    StereoBuffer block(frames);
    // One cycle takes 480 frames (48000 / 100), and the extra 120 frames are a quarter cycle. With
    // from = 0 the first sample is 0.5 × sin(π/2) = 0.5, and passing block × frames as from
    // continues the wave across blocks without a seam.
    for (int32_t i = 0; i < frames; ++i)
        block.left[i] = block.right[i] = 0.5 * std::sin(6.283185307179586 * (from + i + 120) / 480.0);
    return block;
}

// A unit whose curves are still the identity ramps and whose amount is not smoothed.
struct RawUnit
{
    // Only constructs the unit and never calls Init, so the 0.9777 smoothing pair that Init
    // installs does not overwrite the values set below.
    RawUnit() : unit(Builtins())
    {
        // With keep 0 and take 1 the smoothed amount reaches amount on the first sample. A
        // two-frame block therefore runs entirely at 0.5, and its output has a closed form.
        unit.smoothKeep = 0.0;
        unit.smoothTake = 1.0;
    }

    // Sets currentId and current together, without SelectCurve's rounding from a 0..1 value; the
    // two must agree, as SelectCurve keeps current at &curves[currentId].
    void Select(CurveId id)
    {
        unit.currentId = id;
        unit.current = &unit.curves[id];
    }

    Distortion unit;
};

TEST(Distortion, GainFollowsModeCurveAndDriveLevel)
{
    struct Case
    {
        uint32_t mode;
        CurveId id;
        uint32_t filterMode;
        double gainAtHalfAmount;
    };
    // Gain expected from full drive at amount 0.5: 0.5 × 22 + 1 = 12.
    const double driven = 0.5 * 22.0 + 1.0;
    // Each row pairs a mode, curve and filterMode with its expected gain. Modes 0 and 7 keep gain
    // 1, mode 1 scales the drive gain by 0.5, 0.777 or 0.25 depending on curve and filterMode, and
    // mode 2 drives and then folds.
    const Case cases[] = {
        {0, 0, 2, 1.0},
        {0, 3, 1, 1.0},
        {7, 1, 1, 1.0},
        {1, 0, 2, driven},
        {1, 0, 0, driven},
        {1, 1, 2, driven * 0.5},
        {1, 2, 2, driven * 0.5},
        {1, 4, 2, driven * 0.5},
        {1, 3, 1, driven * 0.777 * 0.25},
        {1, 5, 2, driven * 0.777},
        {1, 6, 2, driven * 0.777},
        {1, 10, 2, driven * 0.777},
        {1, 12, 1, driven * 0.25},
        {2, 80, 2, driven},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " id " << c.id << " filter " << c.filterMode);
        RawUnit raw;
        raw.Select(c.id);
        raw.unit.mode = c.mode;
        raw.unit.filterMode = c.filterMode;
        raw.unit.amount = 0.5;
        // Below and above the clamp of the driven curve output.
        const double inputs[2] = {0.01, 0.9};
        // The right channel carries the negated inputs, so each row also checks that the shaping
        // is odd-symmetric.
        StereoBuffer block(std::vector<double>{inputs[0], inputs[1]}, std::vector<double>{-inputs[0], -inputs[1]});
        raw.unit.BeginBlock();
        raw.unit.Process(block.Io(), 2);
        for (int i = 0; i < 2; ++i)
        {
            // The curves are identity ramps, so wet is just gain times input held to ±1. For mode
            // 1 and curve 0, 12 × 0.01 = 0.12 gives 0.25 × 0.12 + 0.75 × 0.01 = 0.0375. Meanwhile
            // 12 × 0.9 = 10.8 clamps to 1 and gives 0.25 + 0.675 = 0.925.
            double wet = std::clamp(c.gainAtHalfAmount * inputs[i], -1.0, 1.0);
            // Folding maps the clamped value through 2 sin(πv/2), so a clamped 1 becomes 2 and the
            // 0.9 input expects 0.5 + 0.675 = 1.175.
            if (c.mode == Distortion::kDriveAndFold)
                wet = 2.0 * std::sin(wet * 1.5707963267948966);
            // At amount 0.5 the test expects one quarter wet and three quarters dry.
            const double expected = 0.25 * wet + 0.75 * inputs[i];
            EXPECT_NEAR(block.left[i], expected, 1e-12) << inputs[i];
            EXPECT_NEAR(block.right[i], -expected, 1e-12) << inputs[i];
        }
        EXPECT_EQ(raw.unit.smoothedAmount, 0.5);
    }
}

TEST(Distortion, AmountZeroOrBypassWithNothingToGlideOutLeavesTheBlockUntouched)
{
    struct Case
    {
        const char* name;
        double amount;
        bool bypassed;
    };
    for (const Case c : {Case{"amount zero", 0.0, false}, Case{"bypassed", 0.7, true}})
    {
        SCOPED_TRACE(c.name);
        Distortion unit(Builtins());
        unit.Init();
        unit.amount = c.amount;
        unit.bypassed = c.bypassed;
        // A NaN and a value above 1 must come back bit for bit. That holds only if the unit leaves
        // the samples alone when amount is 0 or it is bypassed, and smoothedAmount, left at 0 by
        // Init, has nothing to glide out.
        StereoBuffer block(std::vector<double>{0.3, std::nan("")}, std::vector<double>{-0.6, 2.0});
        unit.BeginBlock();
        unit.Process(block.Io(), 2);
        EXPECT_EQ(block.left[0], 0.3);
        EXPECT_TRUE(std::isnan(block.left[1]));
        EXPECT_EQ(block.right[1], 2.0);
        EXPECT_EQ(unit.smoothedAmount, 0.0);
    }
}

// Set to 0 or bypassed mid-stream, the unit glides out instead of jumping to the dry signal,
// then passes blocks bit for bit.
TEST(Distortion, AmountZeroOrBypassGlidesOutWithoutAJump)
{
    struct Case
    {
        const char* name;
        double amount;
        bool bypassed;
    };
    constexpr int32_t kFrames = 1000;
    const auto sine = [](int32_t from) { return SineBlock(kFrames, from); };
    for (const Case c : {Case{"amount zero", 0.0, false}, Case{"bypassed", 0.5, true}})
    {
        SCOPED_TRACE(c.name);
        Distortion unit(Builtins());
        unit.Init();
        // SelectCurve scales its argument by 80 and rounds, so 22 / 80 selects curve 22.
        unit.SelectCurve(22.0 / 80.0);
        unit.amount = 0.5;
        StereoBuffer previous = sine(0);
        unit.BeginBlock();
        unit.Process(previous.Io(), kFrames);
        // No step larger than those of the distorted or the dry signal.
        double allowed = 0.0;
        // The dry sine at 0.5 steps at most about 0.5 × 2π / 480 ≈ 0.0065 per frame. The limit is
        // 10 % above the larger of that and the distorted block's own largest step.
        for (const StereoBuffer& signal : {previous, sine(0)})
            for (int32_t i = 1; i < kFrames; ++i)
                allowed = std::max(allowed, 1.1 * std::fabs(signal.left[i] - signal.left[i - 1]));
        unit.amount = c.amount;
        unit.bypassed = c.bypassed;
        double largestJump = 0.0;
        for (int32_t block = 1; block <= 4; ++block)
        {
            StereoBuffer out = sine(block * kFrames);
            unit.BeginBlock();
            unit.Process(out.Io(), kFrames);
            // The step across the block boundary counts too, so a jump at the start of a block is
            // caught.
            largestJump = std::max(largestJump, std::fabs(out.left[0] - previous.left.back()));
            for (int32_t i = 1; i < kFrames; ++i)
                largestJump = std::max(largestJump, std::fabs(out.left[i] - out.left[i - 1]));
            previous = out;
        }
        EXPECT_LT(largestJump, allowed);
        EXPECT_EQ(unit.smoothedAmount, 0.0);
        // Within four blocks of 1000 frames the glide must end exactly, after which the output is
        // the dry sine sample for sample.
        EXPECT_EQ(previous.left, sine(4 * kFrames).left);
    }
}

// A program change switches curve, mode or drive level while the amount glides; switched at
// once, a louder shaping would meet the old amount. The unit crossfades instead, and then
// sounds as one that always had the new setting.
TEST(Distortion, ShapingChangeCrossfadesWithoutAJump)
{
    struct Case
    {
        const char* name;
        CurveId id;
        uint32_t mode;
        uint32_t filterMode;
    };
    const Case cases[] = {
        {"curve", 11, Distortion::kDrive, Distortion::kFullDrive},
        {"mode", 22, Distortion::kDriveAndFold, Distortion::kFullDrive},
        {"drive level", 22, Distortion::kDrive, Distortion::kQuarterDrive},
    };
    constexpr int32_t kFrames = 1000;
    constexpr int32_t kBlocks = 4;
    const auto sine = [](int32_t from) { return SineBlock(kFrames, from); };
    const auto largestStep = [](const StereoBuffer& signal) {
        double largest = 0.0;
        for (int32_t i = 1; i < signal.Frames(); ++i)
            largest = std::max(largest, std::fabs(signal.left[i] - signal.left[i - 1]));
        return largest;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Distortion unit(Builtins());
        Distortion changedFromTheStart(Builtins());
        for (Distortion* d : {&unit, &changedFromTheStart})
        {
            d->Init();
            d->SelectCurve(22.0 / 80.0);
            d->amount = 0.5;
        }
        // c.id / 80.0 selects curve c.id by the same rounding; the twin holds the new setting from
        // its first block on.
        changedFromTheStart.SelectCurve(c.id / 80.0);
        changedFromTheStart.mode = c.mode;
        changedFromTheStart.filterMode = c.filterMode;
        StereoBuffer previous = sine(0);
        unit.BeginBlock();
        unit.Process(previous.Io(), kFrames);
        StereoBuffer expected = sine(0);
        changedFromTheStart.BeginBlock();
        changedFromTheStart.Process(expected.Io(), kFrames);
        // Measured before the change: 10 % above the largest per-frame step of either output.
        const double allowed = 1.1 * std::max(largestStep(previous), largestStep(expected));

        unit.SelectCurve(c.id / 80.0);
        unit.mode = c.mode;
        unit.filterMode = c.filterMode;
        double largestJump = 0.0;
        for (int32_t block = 1; block <= kBlocks; ++block)
        {
            StereoBuffer out = sine(block * kFrames);
            unit.BeginBlock();
            unit.Process(out.Io(), kFrames);
            expected = sine(block * kFrames);
            changedFromTheStart.BeginBlock();
            changedFromTheStart.Process(expected.Io(), kFrames);
            // Both the seam with the previous block and every step inside the block count.
            largestJump = std::max({largestJump, std::fabs(out.left[0] - previous.left.back()), largestStep(out)});
            previous = out;
        }
        EXPECT_LT(largestJump, allowed);
        // After four blocks the crossfade must be over: the output equals the twin's exactly, not
        // just nearly.
        EXPECT_EQ(previous.left, expected.left);
    }
}

TEST(Distortion, SmoothedAmountGlidesOnFromWhereItStopped)
{
    Distortion unit(Builtins());
    unit.Init();
    unit.smoothedAmount = 0.4;
    unit.amount = 1.0;
    StereoBuffer block(1, 0.1);
    unit.BeginBlock();
    unit.Process(block.Io(), 1);
    // One sample of smoothing from 0.4 toward 1.0 gives 0.0223 × 1.0 + 0.9777 × 0.4 = 0.41338, so
    // BeginBlock does not reset the smoothed amount.
    EXPECT_DOUBLE_EQ(unit.smoothedAmount, (1.0 - 0.9777) * 1.0 + 0.9777 * 0.4);
}

TEST(Distortion, SelectCurveRoundsAndClamps)
{
    Distortion unit(Builtins());
    unit.Init();
    struct Case
    {
        double v;
        CurveId id;
    };
    // The value is scaled by 80, rounded and clamped to 0..80. So 0.0124 × 80 = 0.992 rounds to 1,
    // 7 × 80 clamps to 80, −3 gives 0, NaN gives 0 and infinity gives 80.
    for (const Case c : {Case{1.0, 80}, Case{0.0124, 1}, Case{-3.0, 0}, Case{0.5, 40}, Case{7.0, 80},
                         Case{std::nan(""), 0}, Case{std::numeric_limits<double>::infinity(), 80}})
    {
        unit.SelectCurve(c.v);
        EXPECT_EQ(unit.currentId, c.id) << c.v;
        EXPECT_EQ(unit.current, &unit.curves[c.id]) << c.v;
    }
}

TEST(Distortion, InterpolationAndPolarityReachEveryMappedCurveOnly)
{
    struct Case
    {
        double v;
        uint32_t interpolation;
        uint32_t polarity;
    };
    for (const Case c : {Case{0.0, 0, 0}, Case{0.25, 1, 1}, Case{0.5, 2, 1}, Case{1.0, 4, 2}, Case{1.75, 7, 2},
                         Case{-1.0, 0, 0}, Case{std::nan(""), 0, 0}})
    {
        SCOPED_TRACE(c.v);
        Distortion unit(Builtins());
        unit.Init();
        unit.SetInterpolation(c.v);
        unit.SetPolarity(c.v);
        // Each setting lands on every entry of curves alike. Negative and NaN inputs give 0 for
        // both, and large ones stop at 7 for interpolation and 2 for polarity.
        for (const DistortionCurve& curve : unit.curves)
        {
            EXPECT_EQ(curve.interpolation, c.interpolation);
            EXPECT_EQ(curve.polarity, c.polarity);
        }
        // The compressor curve keeps interpolation 4 and the stored curve keeps polarity 0,
        // whatever the settings.
        EXPECT_EQ(unit.compressorCurve.interpolation, 4u);
        EXPECT_EQ(unit.storedCurve.polarity, 0u);
    }
}

TEST(Distortion, InitLoadsLibraryCurvesNamesAndSmoothing)
{
    Distortion unit(Builtins());
    unit.Init();
    EXPECT_EQ(unit.current, &unit.curves[0]);
    EXPECT_EQ(unit.smoothKeep, 0.9777);
    EXPECT_EQ(unit.smoothTake, 1.0 - 0.9777);
    struct Case
    {
        CurveId id;
        int slot;
    };
    // Curve ids map to library slots with other numbers (7 to 18, 9 to 34, 59 to 60, 62 to 78), so
    // each curve is checked against its own slot.
    for (const Case c : {Case{1, 1}, Case{7, 18}, Case{9, 34}, Case{59, 60}, Case{62, 78}, Case{80, 80}})
    {
        SCOPED_TRACE(c.id);
        const std::vector<double>& slot = Builtins().Library().slots[c.slot].points;
        for (int i = 0; i < 2048; i += 97)
            EXPECT_EQ(unit.curves[c.id].Points()[i], std::clamp(slot[i], -1.0, 1.0)) << i;
        EXPECT_EQ(unit.GetBuiltinCurveData(c.id), slot.data());
        EXPECT_EQ(unit.curves[c.id].name, GetDistortionShapeName(c.id));
    }
    EXPECT_EQ(unit.curves[0].name, "Linear");
    EXPECT_EQ(unit.curves[0].Points()[0], -1.0);
    EXPECT_EQ(unit.GetBuiltinCurveData(0), Builtins().Library().slots[0].points.data());
    // An id past the last curve yields slot 0's data.
    EXPECT_EQ(unit.GetBuiltinCurveData(81), Builtins().Library().slots[0].points.data());
    EXPECT_EQ(unit.compressorCurve.Points()[2047], std::clamp(Builtins().Library().slots[81].points[2047], -1.0, 1.0));
    // The stored curve holds slot 0's points without clamping.
    EXPECT_EQ(unit.storedCurve.Points()[1024], Builtins().Library().slots[0].points[1024]);
}

TEST(Distortion, RestoreCurveCopiesTheStoredCurveSanitised)
{
    Distortion unit(Builtins());
    unit.Init();
    unit.SelectCurve(0.5);
    // The reservation lets the stored curve's points be written through EditablePoints.
    unit.ReserveStorage();
    unit.storedCurve.EditablePoints()[0] = std::numeric_limits<double>::quiet_NaN();
    unit.storedCurve.EditablePoints()[1] = 3.0;
    unit.RestoreCurve();
    // RestoreCurve copies onto curve 40, which 0.5 selected, turning NaN into 0 and clamping 3.0
    // to 1; the untouched last point reads 1.0.
    EXPECT_EQ(unit.current->Points()[0], 0.0);
    EXPECT_EQ(unit.current->Points()[1], 1.0);
    EXPECT_EQ(unit.current->Points()[2047], 1.0);
    // Other curves keep their library points: curve 41 still matches slot 30.
    EXPECT_EQ(unit.curves[41].Points()[0], std::clamp(Builtins().Library().slots[30].points[0], -1.0, 1.0));
}

TEST(Distortion, CopyCurveFromTakesTheOtherCurrentCurve)
{
    Distortion source(Builtins());
    source.Init();
    source.SelectCurve(20.0 / 80.0);
    source.current->interpolation = 2;
    Distortion target(Builtins());
    target.Init();
    // Copies the name, interpolation and all 2048 points of the source's current curve onto the
    // target's current curve, while the target's currentId stays 0.
    target.CopyCurveFrom(source);
    EXPECT_EQ(target.current->name, source.current->name);
    EXPECT_EQ(target.current->interpolation, 2u);
    EXPECT_TRUE(std::equal(source.current->Points(), source.current->Points() + 2048, target.current->Points()));
    EXPECT_EQ(target.currentId, 0u);
}

TEST(Distortion, CurveActionsWorkOnTheCurrentCurveWithItsOwnSources)
{
    Distortion unit(Builtins());
    unit.Init();
    unit.SelectCurve(9.0 / 80.0);
    unit.ReserveStorage();
    const std::vector<double>& slot = Builtins().Library().slots[34].points;
    struct Case
    {
        uint32_t action;
        double expectedFirst;
    };
    const double restored = std::clamp(slot[0], -1.0, 1.0);
    // Applied in order to the same first point: 11 negates it, 20 and 1000 leave it, 0 puts back
    // the clamped library value, and 19 sets it to −1.
    for (const Case c :
         {Case{11, -restored}, Case{20, -restored}, Case{1000, -restored}, Case{0, restored}, Case{19, -1.0}})
    {
        unit.ApplyCurveAction(c.action);
        EXPECT_EQ(unit.current->Points()[0], c.expectedFirst) << c.action;
    }
    unit.ApplyCurveAction(2);
    // Action 2 sets the first point to 1.4 times the compressor curve's lookup at −1, while curve
    // 0 is left as it was.
    EXPECT_DOUBLE_EQ(unit.current->Points()[0], 1.4 * unit.compressorCurve.Lookup(-1.0, unit.compressorCurve.Points()));
    EXPECT_EQ(unit.curves[0].Points()[0], -1.0);
}

TEST(Distortion, CurveTextRoundTripsThroughTheCurrentCurve)
{
    Distortion source(Builtins());
    source.Init();
    source.SelectCurve(33.0 / 80.0);
    std::string text;
    source.CurveToText(text);
    Distortion target(Builtins());
    target.Init();
    target.SelectCurve(0.0);
    // The spare lets the loaded text give curve 0 points of its own.
    target.ReserveStorage();
    ASSERT_TRUE(target.CurveFromText(text));
    for (int i = 0; i < 2048; ++i)
        ASSERT_NEAR(target.current->Points()[i], source.current->Points()[i], 5e-11) << i;
    // A text with only two values is refused.
    EXPECT_FALSE(target.CurveFromText("0.5,0.25"));
}

// Unedited, every curve reads the tables all instances share. An edit gives the current curve
// points of its own, from the spare that ReserveStorage made; without one it waits.
TEST(Distortion, CurvesReadTheSharedTablesUntilAnEditGivesOneItsOwn)
{
    Distortion unit(Builtins());
    unit.Init();
    for (CurveId id = 0; id < kCurveIdCount; ++id)
        ASSERT_EQ(unit.curves[id].SharedTables(), &Builtins().ForId(id)) << id;
    EXPECT_EQ(unit.storedCurve.SharedTables(), &Builtins().ForId(0));

    unit.SelectCurve(5.0 / 80.0);
    const double first = unit.current->Points()[0];
    EXPECT_FALSE(unit.CanEditCurrent());
    // With no spare the edit is ignored, and curve 5 still reads shared tables.
    unit.ApplyCurveAction(11);
    EXPECT_EQ(unit.current->SharedTables(), &Builtins().ForId(5));

    unit.ReserveStorage();
    EXPECT_TRUE(unit.CanEditCurrent());
    unit.ApplyCurveAction(11);
    EXPECT_EQ(unit.current->SharedTables(), nullptr);
    EXPECT_EQ(unit.current->Points()[0], -first);
    // The edit changed only curve 5's own copy; the shared table keeps its first point.
    EXPECT_EQ(Builtins().ForId(5).points[0], first);
    // The spare went to curve 5; curve 6 has no room until the next reservation.
    unit.SelectCurve(6.0 / 80.0);
    EXPECT_FALSE(unit.CanEditCurrent());
    unit.SelectCurve(5.0 / 80.0);
    EXPECT_TRUE(unit.CanEditCurrent());
}

// A loaded state's curve lands on the current curve without a spare: the built-in points of a
// curve are read from its tables, points of its own take the spare or else the stored
// curve's arrays.
TEST(Distortion, RestoreCurveNeedsNoSpare)
{
    constexpr CurveId kCurrent = 20;
    constexpr CurveId kOther = 30;
    const std::vector<double>& ownTables = Builtins().ForId(kCurrent).points;
    const std::vector<double>& otherTables = Builtins().ForId(kOther).points;
    // 2.0 is out of range and is expected back as 1.0 in cleaned, while −0.25 stays.
    std::vector<double> edited(ownTables);
    edited[100] = 2.0;
    edited[101] = -0.25;
    std::vector<double> cleaned(edited);
    cleaned[100] = 1.0;
    enum Reads
    {
        kCurrentTables,
        kOtherTables,
        kPointsOfItsOwn,
    };
    // Each row sets whether a spare is reserved, which points are loaded under which id, whether
    // the current curve already owns points, what it must read afterwards and the points it must
    // end with.
    const struct
    {
        const char* name;
        bool reserve;
        const std::vector<double>* loaded;
        CurveId loadedId;
        bool currentEdited;
        Reads reads;
        const std::vector<double>* expected;
    } cases[] = {
        {"its built-in points", false, &ownTables, kCurrent, false, kCurrentTables, &ownTables},
        {"another curve's built-in points", false, &otherTables, kOther, false, kOtherTables, &otherTables},
        {"its built-in points, stored as points", true, &ownTables, kCurrent, false, kCurrentTables, &ownTables},
        {"edited points, with a spare", true, &edited, kCurrent, false, kPointsOfItsOwn, &cleaned},
        {"edited points, onto an edited curve", true, &edited, kCurrent, true, kPointsOfItsOwn, &cleaned},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Distortion unit(Builtins());
        unit.Init();
        unit.SelectCurve(kCurrent / 80.0);
        // Editing curve 20 first spends a reservation, so the row loads onto a curve that already
        // owns points.
        if (c.currentEdited)
        {
            unit.ReserveStorage();
            unit.ApplyCurveAction(11);
        }
        if (c.reserve)
            unit.ReserveStorage();
        // Every row is accepted, spare or not.
        ASSERT_TRUE(unit.HoldLoadedCurve(c.loaded->data(), c.loadedId));
        unit.RestoreCurve();
        const SharedCurveTables* tables = unit.current->SharedTables();
        switch (c.reads)
        {
        case kCurrentTables:
            EXPECT_EQ(tables, &Builtins().ForId(kCurrent));
            break;
        case kOtherTables:
            EXPECT_EQ(tables, &Builtins().ForId(kOther));
            break;
        case kPointsOfItsOwn:
            EXPECT_EQ(tables, nullptr);
            break;
        }
        EXPECT_TRUE(std::equal(c.expected->begin(), c.expected->end(), unit.current->Points()));
    }

    // Without a spare the current curve takes the stored curve's arrays, which then reads the
    // identity ramp until the next state.
    Distortion unit(Builtins());
    unit.Init();
    unit.SelectCurve(kCurrent / 80.0);
    // The spare is then spent on curve 30, which leaves curve 20 without one.
    unit.ReserveStorage();
    unit.SelectCurve(kOther / 80.0);
    unit.ApplyCurveAction(11);
    unit.SelectCurve(kCurrent / 80.0);
    ASSERT_FALSE(unit.CanEditCurrent());
    ASSERT_TRUE(unit.HoldLoadedCurve(edited.data(), kCurrent));
    unit.RestoreCurve();
    EXPECT_EQ(unit.current->SharedTables(), nullptr);
    EXPECT_TRUE(std::equal(cleaned.begin(), cleaned.end(), unit.current->Points()));
    EXPECT_EQ(unit.storedCurve.SharedTables(), &Builtins().ForId(0));
}

// The stored curve reads shared tables until a reservation; points not built in then need a
// spare, and without one the state's curve is refused whole.
TEST(Distortion, HoldLoadedCurveWithoutRoomChangesNothing)
{
    Distortion unit(Builtins());
    unit.Init();
    std::vector<double> edited(Builtins().ForId(12).points);
    edited[0] = 0.5;
    // Points that differ from the built-ins, with no reservation, are refused, and the stored
    // curve still reads slot 0's tables.
    EXPECT_FALSE(unit.CanHoldLoadedCurve(edited.data(), 12));
    EXPECT_FALSE(unit.HoldLoadedCurve(edited.data(), 12));
    EXPECT_EQ(unit.storedCurve.SharedTables(), &Builtins().ForId(0));
    // The same points as the built-in ones of the state's own curve need no room.
    EXPECT_FALSE(unit.CanHoldLoadedCurve(edited.data(), 13));
    // The exact built-in points of curve 12 need no room, and the stored curve switches to curve
    // 12's tables.
    EXPECT_TRUE(unit.HoldLoadedCurve(Builtins().ForId(12).points.data(), 12));
    EXPECT_EQ(unit.storedCurve.SharedTables(), &Builtins().ForId(12));
    unit.ReserveStorage();
    // After ReserveStorage the edited points are taken as the stored curve's own.
    EXPECT_TRUE(unit.HoldLoadedCurve(edited.data(), 12));
    EXPECT_EQ(unit.storedCurve.Points()[0], 0.5);
}

TEST(Distortion, BlockLongerThanTheWorkPairPassesUnchanged)
{
    Distortion unit(Builtins());
    unit.Init();
    unit.amount = 1.0;
    // With amount 1, a block of 1025 frames is returned unchanged, and smoothedAmount stays at 0.
    StereoBuffer block(1025, 0.5);
    unit.BeginBlock();
    unit.Process(block.Io(), 1025);
    EXPECT_EQ(block.left.back(), 0.5);
    EXPECT_EQ(unit.smoothedAmount, 0.0);
}

} // namespace
