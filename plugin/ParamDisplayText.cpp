/*
 * Writes the value texts for controls and host read-outs into caller-given buffers, each bounded
 * by `size` through snprintf, and maps mode numbers to fixed names. A number outside a name list
 * falls back on a set name: most lists use their first entry, and the transition list uses "Fast".
 * The output-filter text looks the mode up in a small table of band edges, and any mode without a
 * row reads "off".
 */
#include "plugin/ParamDisplayText.h"

#include "dsp/units/path/SmpRateConverter.h"
#include "framework/SignlessZero.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace
{
constexpr double kPercent = 100.0;

// Outside its list a mode shows the list's first name.
template <size_t N>
const char* NameOrFirst(const std::array<const char*, N>& names, uint32_t index)
{
    // The comparison is unsigned, so any number past the end falls back. For example,
    // ChannelModeName(7) gives "Stereo".
    return index < names.size() ? names[index] : names[0];
}

struct HighQualityBand
{
    uint32_t mode;
    double low;
    double high;
};
// Mode 1 prints "20.0Hz-20000.0Hz" and mode 2 prints "40.0Hz-20000.0Hz". Mode 0, or any other
// mode, has no row here.
constexpr std::array<HighQualityBand, 2> kHighQualityBands = {{{1, 20.0, 20000.0}, {2, 40.0, 20000.0}}};
}

namespace ParamDisplayText
{
void BitDepth(char* out, int size, double bits)
{
    std::snprintf(out, static_cast<size_t>(size), "%2.1fbit", bits);
}

void ReducedRate(char* out, int size, double ratio, double sampleRate)
{
    // A NaN ratio becomes 0 and is then raised to kSlowestRatio, and a ratio above 1 is cut to 1.
    // The shown rate therefore never tops the sample rate. Ratio 1.0 at 44100 Hz gives "44100Hz",
    // and the int cast truncates.
    const double kept = std::clamp(std::isnan(ratio) ? 0.0 : ratio, Wezmark::SmpRateConverter::kSlowestRatio, 1.0);
    std::snprintf(out, static_cast<size_t>(size), "%dHz", static_cast<int>(kept * sampleRate));
}

void GateLevel(char* out, int size, double level, double threshold)
{
    // The level only decides whether the text is minus infinity, and the threshold gives the
    // number shown. Threshold 0.1 gives 20·log10(0.1) = -20 before SignlessZero::Clean. A level of
    // 0 or below, or NaN, reads "-oodB".
    if (level > 0.0)
        std::snprintf(out, static_cast<size_t>(size), "%3.1fdB", SignlessZero::Clean(20.0 * std::log10(threshold), 1));
    else
        std::snprintf(out, static_cast<size_t>(size), "-oodB");
}

void Decibels(char* out, int size, double db)
{
    SignlessZero::SignedDecibels(out, static_cast<size_t>(size), db);
}

void Balance(char* out, int size, double balance)
{
    // The left share is 1 - balance. For example, 0.25 prints "75.0% / 25.0%".
    std::snprintf(out, static_cast<size_t>(size), "%3.1f%% / %3.1f%%", kPercent * (1.0 - balance), kPercent * balance);
}

void Frequency(char* out, int size, double hz)
{
    std::snprintf(out, static_cast<size_t>(size), "%.1fHz", hz);
}

void WholeHertz(char* out, int size, double hz)
{
    std::snprintf(out, static_cast<size_t>(size), "%d Hz", static_cast<int>(hz));
}

void Tooltip(char* out, int size, const char* prefix, const char* text)
{
    std::snprintf(out, static_cast<size_t>(size), "%s: %s", prefix, text);
}

void OutputFilterBand(char* out, int size, uint32_t mode)
{
    for (const HighQualityBand& band : kHighQualityBands)
        if (band.mode == mode)
        {
            std::snprintf(out, static_cast<size_t>(size), "%.1fHz-%.1fHz", band.low, band.high);
            return;
        }
    std::snprintf(out, static_cast<size_t>(size), "off");
}

const char* ChannelModeName(uint32_t mode)
{
    static constexpr std::array<const char*, 5> kNames = {"Stereo", "Inverse Stereo", "Mono Mix (L+R)", "Mono L/L",
                                                          "Mono R/R"};
    return NameOrFirst(kNames, mode);
}

const char* ShaperWaveformName(uint32_t waveform)
{
    static constexpr std::array<const char*, 9> kNames = {"Sine",   "Triangle", "Pulse",  "Saw",      "Sine2",
                                                          "Pulse2", "Noise1",   "Noise2", "Dyn-Noise"};
    return NameOrFirst(kNames, waveform);
}

const char* ShaperModeName(uint32_t mode)
{
    static constexpr std::array<const char*, 4> kNames = {"Shaper", "Sat.Shaper", "Boost Shaper", "Boost+Sat.Shaper"};
    return NameOrFirst(kNames, mode);
}

const char* TransitionName(int32_t speed)
{
    static constexpr std::array<const char*, 2> kNames = {"Slow", "Medium"};
    // Speed 0 is "Slow" and 1 is "Medium". Anything else, negative numbers included, is "Fast".
    return speed >= 0 && speed < static_cast<int32_t>(kNames.size()) ? kNames[static_cast<size_t>(speed)] : "Fast";
}
}
