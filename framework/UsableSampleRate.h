#pragma once

#include <cmath>

// Designs divide by the sample rate: the effect takes every positive rate, each band and cutoff
// kept below its Nyquist frequency, and a rate that is no number, zero or negative leaves
// nothing to design for. Bindings refuse such a rate; units keep the rate they had.
inline bool IsUsableSampleRate(double rate)
{
    return std::isfinite(rate) && rate > 0.0;
}
