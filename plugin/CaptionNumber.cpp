/*
 * Turns a plain value into read-out text by format: for example 0.75 gives 75.0% as a percent and
 * 0.500 as bipolar.
 */
#include "plugin/CaptionNumber.h"

#include "framework/SignlessZero.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr int kFineDecimals = 3;
constexpr int kCoarseDecimals = 1;
}

namespace CaptionNumber
{
bool Write(int format, double x, char* out, size_t size)
{
    switch (format)
    {
    case kDecibels:
        // A level of 0 or below has no logarithm, so it is written as -inf dB; a level of 2.0
        // otherwise gives about 6.02 dB.
        if (x <= 0.0)
        {
            std::snprintf(out, size, "-inf dB");
            return true;
        }
        SignlessZero::SignedDecibels(out, size, 20.0 * std::log10(x));
        return true;
    case kPercent:
        std::snprintf(out, size, "%3.1f%%", SignlessZero::Clean(x * 100.0, kCoarseDecimals));
        return true;
    case kBipolar:
        std::snprintf(out, size, "%4.3f", SignlessZero::Clean(2.0 * x - 1.0, kFineDecimals));
        return true;
    case kCentredDoubled:
        std::snprintf(out, size, "%4.3f", SignlessZero::Clean((x - 0.5) * 2.0, kFineDecimals));
        return true;
    default:
        return false;
    }
}
}
