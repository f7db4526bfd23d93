#pragma once
// The cases of a test over parameters: the working parameters whose rows apply to it.

#include "plugin/ParameterTable.h"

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
