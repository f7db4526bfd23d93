#pragma once
// Listening to the effect at low host rates, through either binding: the rates, the tone it
// hears there and whether what comes out is heard.

#include <cstddef>
#include <vector>

// From 1 kHz, where most of the effect's bands and cutoffs lie at or above the Nyquist
// frequency, to 11.025 kHz.
inline constexpr double kLowRates[] = {1000.0, 4000.0, 8000.0, 11025.0};

// Frames in a second at `rate`: in the first half a program change fades in and every glide
// settles.
size_t LowRateFrames(double rate);
// Frame `i` of a sine of a twentieth of the rate at -6 dBFS.
double LowRateTone(size_t i);

// Adds a failure unless the second half of `channel` is heard: above -60 dBFS, and in every
// frame, since the output guard turns a sample that is no number into exact silence.
void ExpectHeard(const std::vector<double>& channel);
