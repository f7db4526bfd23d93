/*
 * Checks CaptionNumber::Write. Each parameterised case writes one value in one format into a
 * zeroed 64-char buffer, and the call must return true with exactly the expected text. A format
 * outside the known ones must return false and leave the buffer as it was.
 */
#include "plugin/CaptionNumber.h"

#include <gtest/gtest.h>

namespace
{
struct CaptionCase
{
    int format;
    double value;
    const char* expected;
};

class CaptionNumberTest : public testing::TestWithParam<CaptionCase>
{
};

TEST_P(CaptionNumberTest, FormatsThePlainValue)
{
    const CaptionCase c = GetParam();
    char text[64] = {};
    ASSERT_TRUE(CaptionNumber::Write(c.format, c.value, text, sizeof text));
    EXPECT_STREQ(text, c.expected) << "format " << c.format << " of " << c.value;
}

// In the decibel rows, values within 0.0001 of 1 print 0.00 dB, and zero and negatives print -inf.
// 0.5 and 2.0 give 20·log10 of the value to two places, with a plus sign when positive. Bipolar
// 0.25 prints -0.500, and 0.49999 prints 0.000 with no minus sign.
INSTANTIATE_TEST_SUITE_P(Formats, CaptionNumberTest,
                         testing::Values(CaptionCase{CaptionNumber::kDecibels, 1.0, "0.00 dB"},
                                         CaptionCase{CaptionNumber::kDecibels, 0.9999, "0.00 dB"},
                                         CaptionCase{CaptionNumber::kDecibels, 1.0001, "0.00 dB"},
                                         CaptionCase{CaptionNumber::kDecibels, 0.0, "-inf dB"},
                                         CaptionCase{CaptionNumber::kDecibels, -0.5, "-inf dB"},
                                         CaptionCase{CaptionNumber::kDecibels, 0.5, "-6.02 dB"},
                                         CaptionCase{CaptionNumber::kDecibels, 2.0, "+6.02 dB"},
                                         CaptionCase{CaptionNumber::kPercent, 0.255, "25.5%"},
                                         CaptionCase{CaptionNumber::kBipolar, 0.25, "-0.500"},
                                         CaptionCase{CaptionNumber::kBipolar, 0.49999, "0.000"},
                                         CaptionCase{CaptionNumber::kCentredDoubled, 0.49999, "0.000"},
                                         CaptionCase{CaptionNumber::kCentredDoubled, 1.0, "1.000"}));

TEST(CaptionNumber, AnyOtherFormatWritesNothing)
{
    // Filled with "kept" first, so any write would show, even a lone terminator.
    char text[8] = "kept";
    EXPECT_FALSE(CaptionNumber::Write(-1, 0.5, text, sizeof text));
    EXPECT_STREQ(text, "kept");
}
}
