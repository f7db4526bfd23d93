#pragma once

namespace Dsp {

// Every design frequency and band edge stays at or below this fraction of the sample rate, so
// a corner at or above the Nyquist frequency sits just below it. Closer to Nyquist the poles
// come to the unit circle: a band stop as wide as the range rings far beyond its input at 0.499
// and runs away at 0.4999; 0.49 keeps a margin. Below it the value is used unchanged.
inline constexpr double kMaxFrequencyFraction = 0.49;

// The order value truncated toward zero, kept to 1..maxOrder (the storage's capacity).
int DesignOrder(double orderValue, int maxOrder);

// hz / sampleRate, with hz limited to kMaxFrequencyFraction of the sample rate.
double NormalisedFrequency(double hz, double sampleRate);

} // namespace Dsp
