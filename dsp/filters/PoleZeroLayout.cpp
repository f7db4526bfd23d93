/*
 * Views of pole and zero pairs held in storage that the caller owns.
 */
#include "dsp/filters/PoleZeroLayout.h"

namespace Dsp {

PoleZeroLayout::PoleZeroLayout(std::span<PoleZeroPair> pairs, double normalW, double normalGain)
    : normalW(normalW),
      normalGain(normalGain),
      pairs(pairs)
{
}

std::vector<PoleZeroPair> PoleZeroLayout::GetPairs() const
{
    // Copies only the first GetNumPairs entries, not the whole span.
    return std::vector<PoleZeroPair>(pairs.begin(), pairs.begin() + GetNumPairs());
}

} // namespace Dsp
