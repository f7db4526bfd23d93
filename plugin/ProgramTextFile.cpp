/*
 * Writes one program as a text section (a header, a name line, one key line per parameter and a
 * curve line) and reads such a section back into a program and its curve text. Read takes the
 * lines in order until a config header. The first key line gives the name, a curve line gives the
 * curve text as it stands, and every other key line is handed to SetFromText by its key. Curve and
 * filter-type parameters travel as names, which are converted to and from normalised values
 * through their choice index.
 */
#include "plugin/ProgramTextFile.h"

#include "dsp/units/curves/CurveId.h"
#include "dsp/units/curves/ParseCurveName.h"
#include "dsp/units/curves/ShapeCatalogue.h"
#include "dsp/units/files/CurveNumberText.h"
#include "dsp/units/filters/FilterType.h"
#include "dsp/units/path/RoundedIndex.h"
#include "plugin/ParameterTable.h"
#include "plugin/SettingsLine.h"
#include "plugin/TextLineReader.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace
{
using Wezmark::ZarvotoneProgram;

constexpr char kProgramHeader[] = "[Zarvotone_Program]";
constexpr char kConfigHeader[] = "[Zarvotone_Config]";
constexpr char kNameKey[] = "Name";
constexpr char kCurveKey[] = "DistortionCurveData";
// The value starts two places after the '=', behind its blank.
constexpr size_t kValueSkip = 2;
// A key line needs at least this many characters before its '='.
constexpr size_t kShortestKeyEnd = 3;
constexpr int kLastFilterType = kFilterTypeCount - 1;

bool Contains(std::string_view line, std::string_view text)
{
    return line.find(text) != std::string_view::npos;
}

// The value is clamped to 0..1 and scaled over the choices 0 to lastChoice before RoundedIndex
// picks the index.
uint32_t Choice(double value, int lastChoice)
{
    return RoundedIndex(std::clamp(value, 0.0, 1.0) * lastChoice);
}

std::string ValueText(const ZarvotoneProgram& program, int index)
{
    const double value = program.GetValue(index);
    switch (FileValueOf(index))
    {
    case FileValue::kCurveName:
        return GetDistortionShapeName(Choice(value, kLastCurveId));
    case FileValue::kFilterTypeName:
        return GetFilterTypeName(static_cast<int>(Choice(value, kLastFilterType)));
    case FileValue::kNumber:
        break;
    }
    return FormatSettingNumber(value);
}

// A known name or older alias first, then the display names; 0 for a name known to neither.
CurveId CurveOfName(std::string_view name)
{
    // A zero from ParseCurveName means the name was not found there, so the display names are
    // tried next.
    if (const CurveId id = ParseCurveName(name); id != 0)
        return id;
    for (CurveId id = 0; id < kCurveIdCount; ++id)
        if (name == GetDistortionShapeName(id))
            return id;
    return 0;
}

void SetFromText(ZarvotoneProgram& program, int index, std::string_view text)
{
    switch (FileValueOf(index))
    {
    case FileValue::kCurveName:
        // Dividing by the last id inverts Choice; a name known to neither list gives 0, the first
        // curve.
        program.SetValue(index, static_cast<double>(CurveOfName(text)) / kLastCurveId);
        return;
    case FileValue::kFilterTypeName:
        program.SetValue(index, static_cast<double>(ParseFilterType(std::string(text).c_str())) / kLastFilterType);
        return;
    case FileValue::kNumber:
        break;
    }
    // A number that fails to parse to a finite value leaves the parameter as it was.
    const double value = ParseCurveNumber(text);
    if (std::isfinite(value))
        program.SetValue(index, value);
}

// The '=' and the ';' of a line whose value has at least one character.
struct LineParts
{
    size_t equals = std::string_view::npos;
    size_t terminator = std::string_view::npos;

    explicit LineParts(std::string_view line) : equals(line.find('=')), terminator(line.find(';')) {}

    bool HasValue() const
    {
        // The value must end before the ';': in "Ab= x;" the '=' is at 2 and the ';' at 5, which
        // is past 4, so the value is "x".
        return equals != std::string_view::npos && terminator != std::string_view::npos &&
               terminator > equals + kValueSkip;
    }
    std::string_view Value(std::string_view line) const
    {
        return line.substr(equals + kValueSkip, terminator - equals - kValueSkip);
    }
};
}

void ProgramTextFile::AppendSection(std::string& text, const std::string& name, const ZarvotoneProgram& program,
                                    const std::string& curveText)
{
    text.append(kProgramHeader);
    text.push_back('\n');
    AppendSettingLine(text, kNameKey, name);
    for (int index = 0; index < kTotalParamCount; ++index)
        AppendSettingLine(text, program.KeyOfIndex(index), ValueText(program, index));
    AppendSettingLine(text, kCurveKey, curveText);
}

void ProgramTextFile::Read(std::istream& in, ZarvotoneProgram& program, std::string& curveText)
{
    TextLineReader reader(in);
    // -1 until the name line has gone by; every line after the header but a curve line counts.
    int handledLines = -1;
    std::string_view line;
    while (reader.Next(line))
    {
        // Header lines are skipped and never counted; a config header ends the section, so what
        // follows it is not read.
        if (Contains(line, kProgramHeader))
            continue;
        if (Contains(line, kConfigHeader))
            break;
        const LineParts parts(line);
        // The name line is never taken as the curve line.
        if (handledLines >= 0 && Contains(line, kCurveKey) && parts.HasValue())
        {
            curveText = parts.Value(line);
            continue;
        }
        // The key ends one place before the '=', in front of its blank, so it has at least two
        // characters.
        if (parts.HasValue() && parts.equals >= kShortestKeyEnd)
        {
            const std::string_view value = parts.Value(line);
            // Only the first key line, the one under the header, sets the name, cut to kNameLength
            // characters.
            if (handledLines < 0)
                program.SetName(std::string(value.substr(0, kNameLength)));
            else
                SetFromText(program, program.IndexOfKey(line.substr(0, parts.equals - 1)), value);
        }
        // A line with no value counts as handled too.
        ++handledLines;
    }
}
