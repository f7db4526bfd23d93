/*
 * Checks how parameter values reach bound controls through the editor. Plain values are clamped
 * and normalised with each parameter's range and shape, the first value a control receives becomes
 * its default, and an unchanged value causes no repaint. The tests also cover auxiliary parameter
 * entries, restoring the default on a double click, the text prompt that edits a value, and the
 * value and name texts linked to a control. ShowParamValue's third argument marks the value as
 * already normalised; with false, the value is in the parameter's own units.
 */
#include "tests/graphics/ProbeControl.h"
#include "tests/graphics_support/HeadlessGraphics.h"
#include "tests/graphics_support/RecordingPlug.h"

#include "graphics/ICaptionControl.h"
#include "graphics/ITextControl.h"
#include "graphics/IKnobMultiControl.h"

#include <gtest/gtest.h>

namespace
{
class ParamValueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Drive spans -10..10 dB linearly, so plain 5 normalises to (5 + 10) / 20 = 0.75.
        plug.GetParam(1)->InitContinuous("Drive", 0.0, -10.0, 10.0, 0.0, "dB", "", 1.0);
        // The trailing 2.0 shapes Curve so that plain 25 of 100 maps to 0.5, the square root of
        // 0.25, rather than to 0.25.
        plug.GetParam(2)->InitContinuous("Curve", 0.0, 0.0, 100.0, 0.0, "", "", 2.0);
        // Mode runs 0..2 in steps of 1, with one display text for each of its three values.
        plug.GetParam(4)->InitContinuous("Mode", 0.0, 0.0, 2.0, 1.0, "", "", 1.0);
        for (int value = 0; value < 3; ++value)
            plug.GetParam(4)->AddDisplayText(value, value == 0 ? "Soft" : value == 1 ? "Hard" : "Fold");
    }

    RecordingPlug plug;
    HeadlessGraphics* graphics = plug.Attach(new HeadlessGraphics(&plug));
};

// Values beyond the range clamp before normalising: -20 gives 0.0 and 99 gives 1.0.
TEST_F(ParamValueTest, PlainValuesAreClampedAndNormalisedWithTheParametersShape)
{
    struct Case
    {
        int param;
        double plain;
        double normalised;
    };
    const Case cases[] = {
        {1, 5.0, 0.75}, {1, -20.0, 0.0}, {1, 99.0, 1.0}, {2, 25.0, 0.5}, {2, 100.0, 1.0},
    };
    auto* control = new ProbeControl(&plug, {0, 0, 10, 10}, -1);
    graphics->AddControl(control);
    for (const Case& c : cases)
    {
        // A fresh bound control per case starts with no value of its own, so each check sees only
        // its own case.
        auto* bound = new ProbeControl(&plug, {0, 0, 10, 10}, c.param);
        graphics->AddControl(bound);
        graphics->ShowParamValue(c.param, c.plain, false);
        EXPECT_DOUBLE_EQ(bound->GetValue(), c.normalised) << c.param << " " << c.plain;
    }
}

// A value goes only to the first auxiliary entry that names its parameter. Param 2 sets entry 0,
// while entry 2, also param 2, stays 0.0. Param 1 is both the bound parameter and entry 1, and
// both take 0.9.
TEST_F(ParamValueTest, AuxiliaryEntriesGetTheValueAtTheirFirstMatchingEntryOnly)
{
    auto* control = new ProbeControl(&plug, {0, 0, 10, 10}, 1);
    control->AddAuxParam(2);
    control->AddAuxParam(1);
    control->AddAuxParam(2);
    graphics->AddControl(control);

    graphics->ShowParamValue(2, 0.4, true);
    graphics->ShowParamValue(1, 0.9, true);
    EXPECT_EQ(control->GetAuxParamValue(0), 0.4);
    EXPECT_EQ(control->GetAuxParamValue(1), 0.9);
    EXPECT_EQ(control->GetAuxParamValue(2), 0.0);
    EXPECT_EQ(control->GetValue(), 0.9);
}

// The first value sent after the tick becomes the default and is not treated as a change, so the
// control is not dirty. The value 0.6 then marks it dirty without moving the default. After the
// ticks, sending 0.6 again leaves it clean.
TEST_F(ParamValueTest, TheFirstValueBecomesTheDefaultAndAnUnchangedValueIsNotRedrawn)
{
    auto* control = new ProbeControl(&plug, {0, 0, 10, 10}, 1);
    graphics->AddControl(control);
    graphics->Tick();
    graphics->ShowParamValue(1, 0.3, true);
    EXPECT_EQ(control->GetDefaultValue(), 0.3);
    EXPECT_FALSE(control->IsDirty());
    graphics->ShowParamValue(1, 0.6, true);
    EXPECT_TRUE(control->IsDirty());
    EXPECT_EQ(control->GetDefaultValue(), 0.3);
    graphics->Tick();
    graphics->Tick();
    graphics->ShowParamValue(1, 0.6, true);
    EXPECT_FALSE(control->IsDirty());
}

TEST_F(ParamValueTest, ADoubleClickRestoresTheDefaultOnlyOnceOneIsKnown)
{
    auto* control = new ProbeControl(&plug, {0, 0, 10, 10}, 1);
    graphics->AddControl(control);
    // Calls the base IControl handler directly rather than ProbeControl's own. With no value
    // received yet there is no default, so nothing happens.
    control->IControl::OnMouseDoubleClick(0, 0, nullptr);
    EXPECT_TRUE(plug.events.empty());
    graphics->ShowParamValue(1, 0.25, true);
    graphics->ShowParamValue(1, 0.8, true);
    // The double click restores the first value shown, 0.25, and automates it.
    control->IControl::OnMouseDoubleClick(0, 0, nullptr);
    EXPECT_EQ(control->GetValue(), 0.25);
    EXPECT_EQ(plug.events, std::vector<std::string>{"automate 1 0.25"});
}

TEST_F(ParamValueTest, AContinuousParameterIsPromptedWithATextEntryThatCommitsTheNumber)
{
    plug.GetParam(1)->SetPlain(2.5);
    auto* control = new ProbeControl(&plug, {100, 100, 160, 120}, 1);
    graphics->AddControl(control);
    control->PromptForValue();
    EXPECT_TRUE(graphics->textEntries.empty()); // prompts are disabled unless a control enables them

    control->SetPromptDisabled(false);
    control->PromptForValue();
    ASSERT_EQ(graphics->textEntries.size(), 1u);
    EXPECT_EQ(graphics->textEntries[0].text, "2");
    EXPECT_EQ(graphics->textEntries[0].where, (Rect{110, 102, 150, 118}));
    graphics->CommitTextEntry("-5");
    EXPECT_DOUBLE_EQ(control->GetValue(), 0.25);
    EXPECT_DOUBLE_EQ(plug.GetParam(1)->Value(), -5.0);
}

// Linked texts update when the value is set from user input. Drive at 0.75 is plain 5 and shows
// with its label. Its name text shows the parameter name. Mode at 1.0 is plain 2 and shows its
// display text instead of a number.
TEST_F(ParamValueTest, LinkedTextsShowTheValueWithItsLabelAndTheName)
{
    TextStyle style;
    auto* valueText = new ITextControl(&plug, {0, 0, 50, 10}, &style);
    auto* nameText = new ITextControl(&plug, {0, 10, 50, 20}, &style);
    auto* modeText = new ITextControl(&plug, {0, 20, 50, 30}, &style);
    auto* drive = new ProbeControl(&plug, {0, 30, 50, 80}, 1);
    auto* mode = new ProbeControl(&plug, {0, 30, 50, 80}, 4);
    drive->SetLinkedValueText(valueText);
    drive->SetLinkedNameText(nameText);
    mode->SetLinkedValueText(modeText);
    for (IControl* control : std::initializer_list<IControl*>{valueText, nameText, modeText, drive, mode})
        graphics->AddControl(control);

    drive->SetValueFromUserInput(0.75);
    mode->SetValueFromUserInput(1.0);
    char text[64];
    valueText->GetText(text, sizeof(text));
    EXPECT_STREQ(text, "5 dB");
    nameText->GetText(text, sizeof(text));
    EXPECT_STREQ(text, "Drive");
    modeText->GetText(text, sizeof(text));
    EXPECT_STREQ(text, "Fold");
}
}
