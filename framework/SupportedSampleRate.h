#pragma once

#include <cmath>

// Whether the effect runs at `rate`: every positive rate, each band and cutoff kept below its
// Nyquist frequency. A rate that is no number, zero or negative leaves nothing to design for.
inline bool IsSupportedSampleRate(double rate)
{
    return std::isfinite(rate) && rate > 0.0;
}
