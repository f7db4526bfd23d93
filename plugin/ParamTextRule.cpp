/*
 * Holds the out-of-line pickers and name writers that the rules in ParamTextRule.h point at.
 * Pickers turn a plain value into a choice number, and writers put a choice's name into a bounded
 * buffer. Each one passes on to ParamConversions, the distortion unit, the curve label formatter
 * or ParamDisplayText.
 */
#include "plugin/ParamTextRule.h"

#include "dsp/units/curves/FormatShapeLabel.h"
#include "dsp/units/filters/FilterType.h"
#include "dsp/units/path/Distortion.h"
#include "framework/BoundedCopy.h"
#include "plugin/ParamConversions.h"
#include "plugin/ParamDisplayText.h"

namespace ParamTextRule
{
void CopyName(const char* name, char* out, size_t size)
{
    BoundedCopy(out, name, size);
}

uint32_t RoundedSteps(double v, int steps)
{
    return ParamConversions::Steps(v, steps);
}

uint32_t OnUnlessZero(double v)
{
    return ParamConversions::IsOff(v) ? 0 : 1;
}

uint32_t OnAboveHalf(double v)
{
    return ParamConversions::IsAboveHalf(v) ? 1 : 0;
}

uint32_t CurveOf(double v)
{
    return Wezmark::Distortion::CurveIdOf(v);
}

uint32_t PolarityOf(double v)
{
    // Clamping first keeps stray values inside the three polarity names. For example, 1.4 becomes
    // 1.0, and Steps(1.0, 2) = round(2) = 2, which is "NEG".
    return ParamConversions::Steps(std::clamp(v, 0.0, 1.0), ParamConversions::kThreeWaySteps);
}

void WriteCurve(uint32_t choice, char* out, size_t size)
{
    BoundedCopy(out, FormatShapeLabel(choice).c_str(), size);
}

void WriteOutputFilter(uint32_t choice, char* out, size_t size)
{
    ParamDisplayText::OutputFilterBand(out, static_cast<int>(size), choice);
}

const char* TransitionOf(uint32_t choice)
{
    return ParamDisplayText::TransitionName(static_cast<int32_t>(choice));
}

const char* FilterTypeOf(uint32_t choice)
{
    return GetFilterTypeName(static_cast<int>(choice));
}
}
