/*
 * Holds one program's parameter values, each clamped to 0..1, and a table that maps text keys to
 * parameter indices. The constructor builds the key table first, then gives each working parameter
 * its new-program value through SetValue. Key lookups scan the table in a line; a missing key
 * gives kTotalParamCount and a missing index gives an empty view. LoadFromFile passes an open
 * binary stream to ProgramTextFile::Read. ToPresetValues flattens the program into the state
 * block's layout, with the curve points first and then every parameter value.
 */
#include "plugin/ZarvotoneProgram.h"

#include "dsp/units/curves/CurvePoints.h"
#include "dsp/units/path/Distortion.h"
#include "dsp/units/path/RoundedIndex.h"
#include "plugin/ParameterTable.h"
#include "plugin/ProgramTextFile.h"
#include "plugin/StateBlock.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace Wezmark
{
namespace
{
// Size of the buffer that FormatReservedParamKey writes each reserved key into.
constexpr int kKeyTextSize = 32;
}

ZarvotoneProgram::ZarvotoneProgram()
{
    BuildKeyTable();
    mName = kInitialName;
    // Values go through SetValue, so a NaN default is dropped and the others are clamped to 0..1.
    for (int index = 0; index < kWorkingParamCount; ++index)
        SetValue(index, NewProgramValue(index));
}

void ZarvotoneProgram::BuildKeyTable()
{
    // Each named slot copies its parameter index, display name and file key from that parameter's
    // definition row.
    for (size_t slot = 0; slot < mValues.named.size(); ++slot)
    {
        NamedParameter& record = mValues.named[slot];
        record.index = ProgramParameters::IndexOfNamedSlot(static_cast<int>(slot));
        const ParameterDefinition& row = GetParameterDefinition(record.index);
        record.displayName = row.recordName;
        record.fileKey = row.fileKey;
    }
    mKeys.reserve(kTotalParamCount);
    // The order in which the key table is stored; lookups do not depend on it.
    mKeys.resize(kWorkingParamCount);
    for (int index = 0; index < kWorkingParamCount; ++index)
    {
        const ParameterDefinition& row = GetParameterDefinition(index);
        // Each definition's fileOrder picks its slot, so fileOrder must lie in
        // 0..kWorkingParamCount-1, or at() throws std::out_of_range.
        mKeys.at(static_cast<size_t>(row.fileOrder)) = {row.fileKey, index};
    }
    char key[kKeyTextSize];
    // Reserved keys are generated and appended after the working ones. The earlier reserve means
    // these push_backs do not reallocate.
    for (int index = kFirstReservedParam; index < kTotalParamCount; ++index)
    {
        FormatReservedParamKey(index, key, kKeyTextSize);
        mKeys.push_back({key, index});
    }
}

void ZarvotoneProgram::ResetToDefaults(ProgramParameters& values)
{
    for (int index = 0; index < kWorkingParamCount; ++index)
        values.Store(index, GetParameterDefinition(index).defaultValue);
}

double ZarvotoneProgram::GetValue(int index) const
{
    return mValues.Get(index);
}

void ZarvotoneProgram::SetValue(int index, double value)
{
    // A NaN leaves the stored value unchanged. Other values are clamped, so 1.7 stores 1.0 and
    // -0.2 stores 0.0.
    if (std::isnan(value))
        return;
    mValues.Store(index, std::clamp(value, 0.0, 1.0));
}

std::string_view ZarvotoneProgram::KeyOfIndex(int index) const
{
    // The first entry whose index matches wins.
    for (const ProgramKey& entry : mKeys)
        if (entry.index == index)
            return entry.key;
    return {};
}

int ZarvotoneProgram::IndexOfKey(std::string_view key) const
{
    for (const ProgramKey& entry : mKeys)
        if (entry.key == key)
            return entry.index;
    // kTotalParamCount is one past the last valid index, so it serves as "no such key".
    return kTotalParamCount;
}

bool ZarvotoneProgram::LoadFromFile(const std::string& path, std::string& curveText)
{
    if (path.empty())
        return false;
    // Binary, so that the reader sees and drops the CR of a file saved on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return false;
    // Returns true once the file opens, whatever Read makes of its contents.
    ProgramTextFile::Read(in, *this, curveText);
    return true;
}

// Built-in curves have the points of a state block's curve.
static_assert(Distortion::kCurvePoints == StateBlock::kCurvePoints);

std::vector<double> ZarvotoneProgram::ToPresetValues(const Distortion& distortion) const
{
    // All kValueCount slots start at 0, so the curve section stays zero when no built-in curve
    // data comes back.
    std::vector<double> values(static_cast<size_t>(StateBlock::kValueCount), 0.0);
    // The clamp stops an out-of-range distortion value from scaling past kLastCurveId before
    // RoundedIndex turns it into a curve id.
    const CurveId curve = RoundedIndex(std::clamp(GetValue(kParamDistortionType), 0.0, 1.0) * kLastCurveId);
    if (const double* points = distortion.GetBuiltinCurveData(curve))
    {
        // As the curve holds them once loaded, so a factory preset reads back byte for byte.
        std::transform(points, points + StateBlock::kCurvePoints, values.begin(), FiniteOrZero);
        ClampCurvePoints(values.data(), StateBlock::kCurvePoints);
    }
    // Parameters start right after the curve points, at offset kCurvePoints, and every parameter
    // is written, reserved ones included.
    for (int index = 0; index < kTotalParamCount; ++index)
        values[static_cast<size_t>(StateBlock::kCurvePoints + index)] = GetValue(index);
    return values;
}
}
