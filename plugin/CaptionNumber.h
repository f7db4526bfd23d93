#pragma once

#include <cstddef>

// The number texts of the knobs' value read-outs; hosts are shown the same texts.
namespace CaptionNumber
{
enum Format
{
    // 20 log10 of the level: "+6.02 dB", "0.00 dB" where it rounds to zero, "-inf dB" at 0 or below.
    kDecibels,
    // "25.5%".
    kPercent,
    // 2x - 1 as "%4.3f".
    kBipolar,
    // (x - 0.5) x 2 as "%4.3f".
    kCentredDoubled,
};

// Writes plain value `x` in `format`; false, writing nothing, for any other format.
bool Write(int format, double x, char* out, size_t size);
}
