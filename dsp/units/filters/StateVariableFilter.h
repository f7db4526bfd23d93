/*
 * Defines a two-integrator state-variable filter. Its template Type picks a low-pass, high-pass,
 * band-pass or band-stop output, and Channels sets how many independent states it keeps. Cutoff
 * and resonance come either through SetCutoff and SetResonance (hertz and 0..1) or per sample as
 * 0..1 values through ProcessSample. Each setter clamps its value, works out the effective cutoff
 * against the sample rate and marks the coefficients dirty. UpdateCoefficients turns cutoff and Q
 * into k1..k6 only when they are dirty, and Step runs one sample through one channel's
 * integrators.
 */
#pragma once

#include "dsp/filters/DesignLimits.h"
#include "dsp/units/filters/IWzFilter.h"

#include <algorithm>
#include <cmath>

namespace Wezmark
{

enum StateVariableType
{
    kStateVariableLowPass = 0,
    kStateVariableHighPass = 1,
    kStateVariableBandPass = 2,
    kStateVariableBandStop = 3,
};

// Two-integrator state-variable filter; Type picks the output tap.
template <int Type, int Channels>
class StateVariableFilter final : public IWzFilter
{
    static_assert(Type >= kStateVariableLowPass && Type <= kStateVariableBandStop);
    static_assert(Channels >= 1);

public:
    static constexpr double kMinCutoff = 20.0;
    static constexpr double kMaxCutoff = 20000.0;
    static constexpr double kMinSampleRate = 1.0;
    static constexpr double kDefaultSampleRate = 44100.0;
    static constexpr double kDefaultCutoff = 1000.0;
    // The lowest Q the resonance mapping gives: 0.3 for band-stop and 1/√2 for the other types.
    static constexpr double kMinQ = Type == kStateVariableBandStop ? 0.3 : 0.7071067811865476;
    static constexpr double kMaxQ = 20.0;

    StateVariableFilter() { ApplyCutoff(); }

    double ProcessSample(double x, double cutoff01, double resonance01) override
    {
        if (std::isfinite(cutoff01) && std::isfinite(resonance01))
        {
            const double c = std::clamp(cutoff01, 0.0, 1.0);
            // The squared mapping gives more of the control's travel to low frequencies: 0.5 gives
            // 20 + 19980 × 0.25 = 5015 Hz.
            requestedCutoff = std::clamp(kMinCutoff + (kMaxCutoff - kMinCutoff) * c * c, kMinCutoff, kMaxCutoff);
            ApplyCutoff();
            ApplyResonance(resonance01);
        }
        // The coefficients are marked dirty on every call, so each sample recomputes them, tangent
        // included. Only channel 0's state is used here.
        dirty = true;
        UpdateCoefficients();
        return Step(x, state[0]);
    }

    // A non-finite rate is ignored. The requested cutoff is kept, so a rate that drops
    // and comes back up restores it.
    void SetSampleRate(double rate) override
    {
        if (!std::isfinite(rate))
            return;
        // The rate is floored at 1 Hz, so the divisions by the sample rate stay finite.
        sampleRate = std::max(rate, kMinSampleRate);
        ApplyCutoff();
    }

    void Reset() override
    {
        for (Memory& memory : state)
            memory = Memory{};
    }

    // Non-finite settings are ignored: one NaN must not poison the coefficients.
    void SetCutoff(double hz)
    {
        if (!std::isfinite(hz))
            return;
        requestedCutoff = std::clamp(hz, kMinCutoff, kMaxCutoff);
        ApplyCutoff();
    }

    void SetResonance(double r)
    {
        if (!std::isfinite(r))
            return;
        ApplyResonance(r);
    }

    // Channel 0 runs on io[0], channel 1 (when there is one) on io[1], in place.
    void ProcessBlock(double* const* io, int n)
    {
        // The coefficients are worked out once for the whole block. Frames run in order, with the
        // channels interleaved inside each frame.
        UpdateCoefficients();
        for (int i = 0; i < n; ++i)
            for (int channel = 0; channel < Channels; ++channel)
                io[channel][i] = Step(io[channel][i], state[channel]);
    }

    void UpdateCoefficients()
    {
        if (!dirty)
            return;
        // The prewarped gain of the bilinear transform: the default 1000 Hz at 44.1 kHz gives
        // tan(π × 0.02268) ≈ 0.0714.
        const double g = std::tan(kPi * normalisedCutoff);
        const double g2 = g * g;
        const double gq = g / q;
        k2 = 4.0 * g2 / (4.0 * g2 + 2.0 * gq);
        k1 = (4.0 * g2 + 2.0 * gq) / (1.0 + gq + g2);
        // k3 and k4 are the low-pass and high-pass weights of e; the band-stop tap adds them
        // together.
        k3 = k2 * k1 * 0.25;
        k4 = 1.0 - 0.5 * k1 + k3;
        k5 = 1.0 - k2;
        k6 = k1 * (1.0 - k2) * 0.5;
        dirty = false;
    }

    double GetSampleRate() const { return sampleRate; }
    double GetCutoff() const { return cutoff; }
    double GetNormalisedCutoff() const { return normalisedCutoff; }
    double GetQ() const { return q; }

private:
    static constexpr double kPi = 3.141592653589793;
    // Keeps the integrators out of denormal numbers on silence.
    static constexpr double kDenormalGuard = 1e-20;

    struct Memory
    {
        double a = 0.0;
        double b = 0.0;
    };

    // Below the Nyquist frequency as every design; below half the rate, pi times the normalised
    // cutoff stays below pi/2 and the tangent finite.
    void ApplyCutoff()
    {
        // The requested cutoff is stored separately, so a lowered rate caps only the effective
        // cutoff.
        cutoff = std::min(Dsp::kMaxFrequencyFraction * sampleRate, requestedCutoff);
        normalisedCutoff = std::clamp(cutoff / sampleRate, 0.0, Dsp::kMaxFrequencyFraction);
        dirty = true;
    }

    void ApplyResonance(double r)
    {
        const double clamped = std::clamp(r, 0.0, 1.0);
        // The squared mapping to Q: a resonance of 0.5 gives 0.7071 + 19.29 × 0.25 ≈ 5.53 for
        // every type except band-stop.
        q = std::clamp(kMinQ + (kMaxQ - kMinQ) * clamped * clamped, kMinQ, kMaxQ);
        dirty = true;
    }

    double Step(double x, Memory& memory) const
    {
        const double aOld = memory.a;
        const double e = (x - memory.a - memory.b) + kDenormalGuard;
        // b takes a's value from the previous sample, so it must be updated before a.
        memory.b += k2 * memory.a;
        memory.a += k1 * e;
        if constexpr (Type == kStateVariableLowPass)
            return k3 * e + memory.b;
        else if constexpr (Type == kStateVariableHighPass)
            return k4 * e;
        else if constexpr (Type == kStateVariableBandPass)
            return k5 * aOld + k6 * e;
        else
            return (k3 + k4) * e + memory.b;
    }

    Memory state[Channels] = {};
    double k1 = 0.0;
    double k2 = 0.0;
    double k3 = 0.0;
    double k4 = 0.0;
    double k5 = 0.0;
    double k6 = 0.0;
    double sampleRate = kDefaultSampleRate;
    double requestedCutoff = kDefaultCutoff;
    double cutoff = kDefaultCutoff;
    double normalisedCutoff = kDefaultCutoff / kDefaultSampleRate;
    double q = kMinQ;
    // The filter starts dirty, so the first UpdateCoefficients fills k1..k6 from the defaults.
    bool dirty = true;
};

} // namespace Wezmark
