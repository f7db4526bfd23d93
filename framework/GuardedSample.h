#pragma once

#include <algorithm>
#include <cmath>

// The output guard's rule for one sample: one that is no number leaves the plug-in as silence,
// the rest within +10 dB.
namespace OutputGuard
{
// +10 dB: the loudest sample that leaves the plug-in.
constexpr double kClamp = 3.1622776601683795;

inline double Guarded(double sample)
{
    return std::isfinite(sample) ? std::clamp(sample, -kClamp, kClamp) : 0.0;
}
} // namespace OutputGuard
