/*
 * Turns a working parameter's 0..1 value into display text and reads typed text back, both chosen
 * by the kind in the parameter's text rule. FormatText hands each kind to a display helper.
 * ParseText reads a leading number followed by the expected unit, ignoring case, and turns it back
 * into a value through the matching inverse conversion. A refused text leaves *v untouched.
 */
#include "plugin/HostParamText.h"

#include "dsp/units/filters/BandSplitFilter.h"
#include "dsp/units/filters/DumpExpand.h"
#include "dsp/units/filters/Eq4Band.h"
#include "dsp/units/path/DeadZoneGate.h"
#include "dsp/units/path/Quantizer.h"
#include "dsp/units/path/SmpRateConverter.h"
#include "framework/BoundedCopy.h"
#include "framework/SignlessZero.h"
#include "plugin/CaptionNumber.h"
#include "plugin/ParamConversions.h"
#include "plugin/ParamDisplayText.h"
#include "plugin/ParameterTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace ParamConversions;

namespace
{
constexpr int kNumberDecimals = 3;
constexpr double kPercent = 100.0;
constexpr double kDecibelsPerLevel = 20.0;
// A whole-Hz text stands for its whole 1 Hz step.
constexpr double kMidStep = 0.5;

using ParamTextRule::Choice;
using ParamTextRule::Kind;
using ParamTextRule::kOnOff;
using TextRule = ParamTextRule::Rule;

const TextRule& TextRuleOf(int index)
{
    return GetParameterDefinition(index).text;
}

void FormatChoice(const Choice& choice, double v, char* out, size_t size)
{
    choice.write(choice.pick(v), out, size);
}

// 440.7 Hz gives 440.5, so the text "440 Hz" is read as the middle of its 1 Hz step.
double WholeHzText(double hz)
{
    return std::floor(hz) + kMidStep;
}

void FormatText(const TextRule& rule, double v, double sampleRate, char* out, size_t size)
{
    // The display helpers take the size as int.
    const int n = static_cast<int>(size);
    switch (rule.kind)
    {
    case Kind::kNumber:
        std::snprintf(out, size, "%.*f", kNumberDecimals, SignlessZero::Clean(v, kNumberDecimals));
        return;
    case Kind::kCaption:
        CaptionNumber::Write(rule.captionFormat, v, out, size);
        return;
    case Kind::kBits:
        ParamDisplayText::BitDepth(out, n, Quantizer::BitsOf(v));
        return;
    case Kind::kReducedRate:
        ParamDisplayText::ReducedRate(out, n, Wezmark::SmpRateConverter::RatioOf(v), sampleRate);
        return;
    case Kind::kGate:
        ParamDisplayText::GateLevel(out, n, v, DeadZoneGate::ThresholdOf(v));
        return;
    case Kind::kEqGain:
        ParamDisplayText::Decibels(out, n, Wezmark::Eq4Band::GainInDecibels(v));
        return;
    case Kind::kBalance:
        ParamDisplayText::Balance(out, n, v);
        return;
    case Kind::kCutoff:
        ParamDisplayText::Frequency(out, n, CutoffHz(v));
        return;
    case Kind::kSplit:
        ParamDisplayText::Frequency(out, n, Wezmark::BandSplitFilter::SplitHz(v));
        return;
    case Kind::kOutputSweep:
        ParamDisplayText::WholeHertz(out, n, Wezmark::DumpExpand::AmountHz(v, sampleRate));
        return;
    // A v of 0 or below shows kOnOff[0], 1 or above shows kOnOff[1], and 0.25 shows the percent
    // caption.
    case Kind::kBypass:
        // The bypass crossfades to its value: between the ends, the share bypassed.
        if (v <= 0.0 || v >= 1.0)
            BoundedCopy(out, kOnOff[v > 0.0], size);
        else
            CaptionNumber::Write(CaptionNumber::kPercent, v, out, size);
        return;
    case Kind::kChoice:
        FormatChoice(rule.choice, v, out, size);
        return;
    }
}

// Case-insensitive, leading and trailing blanks of `text` ignored.
bool SameText(const char* text, const char* name)
{
    // A name of "" matches any text that is blank or empty.
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    // A text that ends early fails here, because its terminator differs from the name's next
    // character.
    for (; *name != '\0'; ++text, ++name)
        if (std::tolower(static_cast<unsigned char>(*text)) != std::tolower(static_cast<unsigned char>(*name)))
            return false;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    return *text == '\0';
}

// A leading number followed by `unit` ("" for a bare number) and nothing else.
bool ReadNumber(const char* text, const char* unit, double* x)
{
    // strtod reads the number, and the rest must be the unit with only blanks around it: "-6 dB"
    // gives -6, while "-6 dBx" is refused.
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || !SameText(end, unit))
        return false;
    *x = value;
    return true;
}

// Tries each of the steps + 1 names in turn, and the first match wins; matching the second of 3
// names (steps 2) gives 0.5.
bool ParseChoice(const Choice& choice, const char* text, double* v)
{
    char name[ParamDisplayText::kTextSize];
    for (int k = 0; k <= choice.steps; ++k)
    {
        choice.write(static_cast<uint32_t>(k), name, sizeof name);
        if (SameText(text, name))
        {
            *v = static_cast<double>(k) / choice.steps;
            return true;
        }
    }
    return false;
}

bool ParseCaption(int format, const char* text, double* v)
{
    double x = 0.0;
    switch (format)
    {
    // -6 dB gives 10^(-0.3), about 0.501.
    case CaptionNumber::kDecibels:
        if (!ReadNumber(text, "dB", &x))
            return false;
        *v = std::pow(10.0, x / kDecibelsPerLevel);
        return true;
    // "50%" gives 0.5; the result is not clamped.
    case CaptionNumber::kPercent:
        if (!ReadNumber(text, "%", &x))
            return false;
        *v = x / kPercent;
        return true;
    default:
        // Pan and DC offset: the text is the number from -1 to 1.
        if (!ReadNumber(text, "", &x))
            return false;
        *v = 0.5 * (x + 1.0);
        return true;
    }
}

// A number in `unit`, which `toValue` turns into the parameter's value.
template <class ToValue>
bool ParseMeasure(const char* text, const char* unit, double* v, ToValue toValue)
{
    double x = 0.0;
    if (!ReadNumber(text, unit, &x))
        return false;
    *v = toValue(x);
    return true;
}

bool ParseGate(const char* text, double* v)
{
    // Both spellings of minus infinity dB give 0 directly, since no number can be read from them.
    if (SameText(text, "-oodB") || SameText(text, "-oo dB"))
    {
        *v = 0.0;
        return true;
    }
    // The decibels become a linear threshold, which LevelOfThreshold turns back into the
    // parameter's value.
    return ParseMeasure(text, "dB", v,
                        [](double x) { return DeadZoneGate::LevelOfThreshold(std::pow(10.0, x / kDecibelsPerLevel)); });
}

// Filter 1's share leads; filter 2's that follows is its complement.
bool ParseBalance(const char* text, double* v)
{
    // Only the leading number and the '%' right after it are read, and anything after them is
    // ignored: "30%/70%" gives 1 - 0.3 = 0.7.
    char* end = nullptr;
    const double x = std::strtod(text, &end);
    if (end == text || *end != '%')
        return false;
    *v = std::clamp(1.0 - x / kPercent, 0.0, 1.0);
    return true;
}

// The on and off names give 0 and 1; any other text is read as a percentage.
bool ParseBypass(const char* text, double* v)
{
    for (size_t k = 0; k < kOnOff.size(); ++k)
        if (SameText(text, kOnOff[k]))
        {
            *v = static_cast<double>(k);
            return true;
        }
    return ParseCaption(CaptionNumber::kPercent, text, v);
}

bool ParseText(const TextRule& rule, const char* text, double sampleRate, double current, double* v)
{
    switch (rule.kind)
    {
    // Plain numbers have no parser, so typed text for them is refused.
    case Kind::kNumber:
        return false;
    case Kind::kCaption:
        return ParseCaption(rule.captionFormat, text, v);
    case Kind::kBits:
        return ParseMeasure(text, "bit", v, Quantizer::QuantizationOfBits);
    case Kind::kReducedRate:
        // A sample rate of 0 or below refuses the text, because the ratio would divide by it.
        return sampleRate > 0.0 && ParseMeasure(text, "Hz", v, [sampleRate](double hz) {
                   return Wezmark::SmpRateConverter::ReductionOfRatio(WholeHzText(hz) / sampleRate);
               });
    case Kind::kGate:
        return ParseGate(text, v);
    case Kind::kEqGain:
        return ParseMeasure(text, "dB", v, Wezmark::Eq4Band::SettingOfDecibels);
    case Kind::kBalance:
        return ParseBalance(text, v);
    case Kind::kCutoff:
        return ParseMeasure(text, "Hz", v, CutoffPosition);
    case Kind::kSplit:
        return ParseMeasure(text, "Hz", v, Wezmark::BandSplitFilter::SplitPosition);
    case Kind::kOutputSweep:
        // Whether the current value lies below kNeutralAmount is passed on, so the same text can
        // give different values depending on the current setting.
        return ParseMeasure(text, "Hz", v, [current, sampleRate](double hz) {
            return Wezmark::DumpExpand::AmountOfHz(WholeHzText(hz), current < Wezmark::DumpExpand::kNeutralAmount,
                                                   sampleRate);
        });
    case Kind::kBypass:
        return ParseBypass(text, v);
    case Kind::kChoice:
        return ParseChoice(rule.choice, text, v);
    }
    // Reached only for a kind outside the cases above.
    return false;
}
}

namespace HostParamText
{
bool Format(int index, double v, double sampleRate, char* out, size_t size)
{
    // A non-working index or an empty buffer is refused, and out is left untouched.
    if (!IsWorkingParam(index) || size == 0)
        return false;
    FormatText(TextRuleOf(index), v, sampleRate, out, size);
    return true;
}

bool Parse(int index, const char* text, double sampleRate, double current, double* v)
{
    // A null text is refused before any parser reads it.
    if (!IsWorkingParam(index) || !text)
        return false;
    return ParseText(TextRuleOf(index), text, sampleRate, current, v);
}
}
