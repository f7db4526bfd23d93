#pragma once

#include "plugin/NamedParameter.h"
#include "plugin/ParamIndex.h"

#include <array>

// The values of the working parameters of one program, normalised to 0..1. They are not kept
// in index order: plain slots (the first release's parameters grouped by section, then those
// added since, in index order), then five named records.
struct ProgramParameters
{
    // The parameters of the named records, in record order; their rows have a record name.
    static constexpr std::array<int, 5> kNamedSlotParams = {kParamLimiterLevel, kParamLimiterMode, kParamAutoMakeUp,
                                                            kParamOversampling, kParamVolume};
    static constexpr int kNamedSlotCount = static_cast<int>(kNamedSlotParams.size());
    static constexpr int kPlainSlotCount = kWorkingParamCount - kNamedSlotCount;

    // The value of a working parameter; 0 for any other index.
    double Get(int index) const;
    // Stores without any check; indexes of no working parameter are ignored.
    void Store(int index, double value);
    // The parameter that named record `slot` (0 to kNamedSlotCount - 1) holds.
    static int IndexOfNamedSlot(int slot);

    std::array<double, kPlainSlotCount> plain{};
    std::array<NamedParameter, kNamedSlotCount> named;
};
