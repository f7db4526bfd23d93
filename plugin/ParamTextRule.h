#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

// How the text of a parameter's value is made and read back: the rule a parameter's row holds,
// which HostParamText carries out.
namespace ParamTextRule
{
enum class Kind
{
    // The value itself, three decimals; no way back.
    kNumber,
    kCaption,
    kBits,
    kReducedRate,
    kGate,
    kEqGain,
    kBalance,
    kCutoff,
    kSplit,
    kOutputSweep,
    kBypass,
    kChoice,
};

using NameWriter = void (*)(uint32_t choice, char* out, size_t size);
using Picker = uint32_t (*)(double v);

// A setting from a list: choice k of `steps` + 1 stands at value k / steps.
struct Choice
{
    int steps;
    NameWriter write;
    Picker pick;
};

struct Rule
{
    Kind kind;
    // One of the caption formats, for kCaption.
    int captionFormat = 0;
    Choice choice{};
};

// The editor's switch labels.
inline constexpr std::array<const char*, 2> kOnOff = {"OFF", "ON"};
inline constexpr std::array<const char*, 2> kLink = {"UNLINKED", "LINKED"};
inline constexpr std::array<const char*, 2> kOversampling = {"OS 1x", "OS 8x"};
inline constexpr std::array<const char*, 3> kSaturationModes = {"SOFT", "MEDIUM", "HARD"};
inline constexpr std::array<const char*, 3> kDistortionModes = {"MIX", "DRIVE", "SINE"};
inline constexpr std::array<const char*, 3> kPolarities = {"BOTH", "POS", "NEG"};
inline constexpr std::array<const char*, 3> kPreFilter = {"PRE OFF", "PRE LOW", "PRE ON"};
inline constexpr std::array<const char*, 3> kPostFilter = {"POST OFF", "POST LOW", "POST ON"};
inline constexpr std::array<const char*, 4> kBandSlopes = {"6 dB", "12 dB", "24 dB", "48 dB"};
inline constexpr std::array<const char*, 2> kOutputSweepSlopes = {"12 dB", "24 dB"};
inline constexpr std::array<const char*, 4> kLimiterModes = {"OFF", "SOFT", "FIRM", "HARD"};

void CopyName(const char* name, char* out, size_t size);

template <const auto& Names>
void WriteListed(uint32_t choice, char* out, size_t size)
{
    CopyName(Names[std::min<size_t>(choice, Names.size() - 1)], out, size);
}

template <const char* (*Name)(uint32_t)>
void WriteNamed(uint32_t choice, char* out, size_t size)
{
    CopyName(Name(choice), out, size);
}

// round(N * v).
uint32_t RoundedSteps(double v, int steps);

template <int N>
uint32_t Rounded(double v)
{
    return RoundedSteps(v, N);
}

constexpr Rule Of(Kind kind)
{
    return {kind, 0, {}};
}

constexpr Rule Caption(int format)
{
    return {Kind::kCaption, format, {}};
}

constexpr Rule Chosen(int steps, NameWriter write, Picker pick)
{
    return {Kind::kChoice, 0, {steps, write, pick}};
}

template <const auto& Names>
constexpr Rule Listed(Picker pick)
{
    return Chosen(static_cast<int>(Names.size()) - 1, WriteListed<Names>, pick);
}

template <const auto& Names>
constexpr Rule ListedRounded()
{
    return Listed<Names>(Rounded<static_cast<int>(Names.size()) - 1>);
}

uint32_t OnUnlessZero(double v);
uint32_t OnAboveHalf(double v);
uint32_t CurveOf(double v);
// Clamped to 0..1 first.
uint32_t PolarityOf(double v);
void WriteCurve(uint32_t choice, char* out, size_t size);
void WriteOutputFilter(uint32_t choice, char* out, size_t size);
const char* TransitionOf(uint32_t choice);
const char* FilterTypeOf(uint32_t choice);

constexpr Rule OnOff()
{
    return Listed<kOnOff>(OnUnlessZero);
}

// Named choices whose value is rounded to the nearest of `Steps` + 1.
template <int Steps, const char* (*Name)(uint32_t)>
constexpr Rule NamedRounded()
{
    return Chosen(Steps, WriteNamed<Name>, Rounded<Steps>);
}
}
