#pragma once

#include <cmath>

// Below this rate bands and filters that the programs set lie above the Nyquist frequency and
// some programs fall silent; no host offers less.
inline constexpr double kLowestSampleRate = 8000.0;

// Whether the effect runs at `rate`; a rate that is no number is none.
inline bool IsSupportedSampleRate(double rate)
{
    return std::isfinite(rate) && rate >= kLowestSampleRate;
}
