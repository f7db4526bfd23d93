#pragma once
// The cases of a test over parameters: the working parameters whose rows apply to it, and how
// the row tests' messages name a parameter.

#include "plugin/ParameterTable.h"

#include <string>
#include <vector>

template <class Applies>
std::vector<int> ParamsWhere(Applies applies)
{
    std::vector<int> indexes;
    for (int index = 0; index < kWorkingParamCount; ++index)
        if (applies(index, GetParameterDefinition(index)))
            indexes.push_back(index);
    return indexes;
}

// `parameter 63 "Output Volume"`; a reserved parameter by its name.
inline std::string NameOf(int index)
{
    char reserved[64];
    if (!IsWorkingParam(index))
        FormatReservedParamName(index, reserved, sizeof reserved);
    return "parameter " + std::to_string(index) + " \"" +
           (IsWorkingParam(index) ? GetParameterDefinition(index).name : reserved) + "\"";
}
