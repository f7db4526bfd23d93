/*
 * Converts 0..1 parameter positions into cutoff frequencies on a base-1.5 logarithmic scale and
 * back, and provides step and switch tests on positions.
 */
#include "plugin/ParamConversions.h"

#include "dsp/units/path/RoundedIndex.h"

#include <algorithm>
#include <cmath>

namespace
{
// The filter library's frequency scale: 10 to 22040 Hz, logarithmic to base 1.5.
constexpr double kCutoffBase = 1.5;
constexpr double kCutoffLowest = 10.0;
constexpr double kCutoffHighest = 22040.0;
constexpr double kCutoffFloor = 20.0;
constexpr double kCutoffCeiling = 21000.0;

constexpr double kSwitchThreshold = 0.5;

double Logarithm(double x)
{
    return std::log(x) / std::log(kCutoffBase);
}

// Worked out once: automation maps a cutoff many times a block.
const double kLogCutoffLowest = Logarithm(kCutoffLowest);
const double kLogCutoffSpan = Logarithm(kCutoffHighest) - kLogCutoffLowest;
}

namespace ParamConversions
{
double CutoffHz(double p)
{
    // Position 0 gives 10 Hz, clamped up to 20, and position 1 gives 22040 Hz, clamped down to
    // 21000, so positions near either end share a frequency.
    const double hz = std::pow(kCutoffBase, kLogCutoffLowest + p * kLogCutoffSpan);
    return std::clamp(hz, kCutoffFloor, kCutoffCeiling);
}

double CutoffPosition(double hz)
{
    // The inverse of CutoffHz after the same clamp; 20 Hz gives about 0.09, not 0.
    const double limited = std::clamp(hz, kCutoffFloor, kCutoffCeiling);
    return std::clamp((Logarithm(limited) - kLogCutoffLowest) / kLogCutoffSpan, 0.0, 1.0);
}

uint32_t Steps(double p, int steps)
{
    // Steps 4 and p 0.5 give RoundedIndex(2.0).
    return RoundedIndex(steps * p);
}

bool IsOff(double p)
{
    // Only exactly 0 is off; any other value, however small, counts as on.
    return p == 0.0;
}

bool IsOn(double p)
{
    return !IsOff(p);
}

bool IsAboveHalf(double p)
{
    // 0.5 itself is not above half.
    return p > kSwitchThreshold;
}
}
