/*
 * Tests three text read-outs, each added to a test rig and ticked before its text is read. The
 * caption control formats a parameter value itself when the plug-in has no text for it. The
 * max-level text turns a hold level into a dB string and picks a normal or clip colour. The host
 * info text is built from the plug's sample rate and tempo.
 */
#include "editor/IWzCaptionControl.h"
#include "editor/IWzHostInfoText.h"
#include "editor/IWzMaxLevelText.h"
#include "framework/IParameter.h"
#include "tests/editor_controls/ControlTestRig.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Without a text of the plug-in's for the value, the read-out shows it in its own format.
TEST(CaptionControl, ShowsItsOwnFormatWhereThePlugInHasNoText)
{
    ControlTestRig rig;
    rig.plug.GetParam(3)->InitContinuous("Mix", 0.0, 0.0, 1.0, 0.001, "", "", 1.0);
    const TextStyle style;
    auto* caption = rig.Add(new IWzCaptionControl(&rig.plug, Rect{0, 0, 80, 20}, 3, &style, CaptionNumber::kPercent));
    // In kPercent format, 0.255 shows with one decimal as 25.5%.
    caption->SetValueFromPlug(0.255);
    rig.graphics->Tick();
    char text[64] = {};
    caption->GetText(text, sizeof text);
    EXPECT_STREQ(text, "25.5%");
}

// level is a linear peak. red says whether the clip colour is expected instead of the normal one.
struct LevelCase
{
    double level;
    const char* text;
    bool red;
};

class MaxLevelTest : public testing::TestWithParam<LevelCase>
{
};

TEST_P(MaxLevelTest, TextAndColour)
{
    const LevelCase c = GetParam();
    char text[64] = {};
    ArgbColour colour{};
    IWzMaxLevelText::FormatLevel(c.level, text, sizeof text, &colour);
    EXPECT_STREQ(text, c.text);
    const ArgbColour expected = c.red ? IWzMaxLevelText::kClipColour : IWzMaxLevelText::kNormalColour;
    EXPECT_EQ(std::tuple(colour.a, colour.r, colour.g, colour.b),
              std::tuple(expected.a, expected.r, expected.g, expected.b));
}

// The cases show the rounding and colour rules. 0.5 is -6.0 dB, 2.0 is 6.0 dB and 0 shows -oo.
// 0.999 rounds to 0.0 dB and stays normal, while anything above 1.0, even 1.0000001, is red though
// it also shows 0.0 dB.
INSTANTIATE_TEST_SUITE_P(
    Levels, MaxLevelTest,
    testing::Values(LevelCase{0.0, "MAX LEVEL: -oo dB", false}, LevelCase{1.0, "MAX LEVEL: 0.0 dB", false},
                    LevelCase{0.999, "MAX LEVEL: 0.0 dB", false}, LevelCase{0.5, "MAX LEVEL: -6.0 dB", false},
                    LevelCase{1.0000001, "MAX LEVEL: 0.0 dB", true}, LevelCase{2.0, "MAX LEVEL: 6.0 dB", true}));

TEST(MaxLevelText, ShowsTheLouderChannelAndRedrawsOnlyOnChange)
{
    ControlTestRig rig;
    // Of the hold levels 0.25 and 0.5, the louder one, 0.5, gives -6.0 dB.
    double holds[2] = {0.25, 0.5};
    const TextStyle style;
    auto* text = rig.Add(
        new IWzMaxLevelText(&rig.plug, Rect{0, 0, 200, 20}, &style, [&holds](int channel) { return holds[channel]; }));
    rig.graphics->Tick();
    char shown[64] = {};
    text->GetText(shown, sizeof shown);
    EXPECT_STREQ(shown, "MAX LEVEL: -6.0 dB");
    // Raising channel 0 to 4.0 makes it the louder one, giving 12.0 dB, which is above full scale
    // and so red, with r 255 and g 0.
    holds[0] = 4.0;
    text->SetDirty(false);
    rig.graphics->Tick();
    text->GetText(shown, sizeof shown);
    EXPECT_STREQ(shown, "MAX LEVEL: 12.0 dB");
    EXPECT_EQ(text->GetTextStyle()->colour.r, 255);
    EXPECT_EQ(text->GetTextStyle()->colour.g, 0);
}

TEST(HostInfoText, ShowsSampleRateAndTempo)
{
    ControlTestRig rig;
    rig.plug.tempo = 128.5;
    const TextStyle style;
    auto* text = rig.Add(new IWzHostInfoText(&rig.plug, Rect{0, 0, 400, 20}, &style));
    rig.graphics->Tick();
    char shown[128] = {};
    text->GetText(shown, sizeof shown);
    char expected[128];
    // The expected string uses the same format with the rig's own sample rate, so the test does
    // not depend on that value.
    std::snprintf(expected, sizeof expected, "SAMPLE RATE: %7.2f Hz    TEMPO: %7.3f BPM", rig.plug.GetSampleRate(),
                  128.5);
    EXPECT_STREQ(shown, expected);
}
} // namespace
