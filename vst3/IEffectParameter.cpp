/*
 * Builds VST3 parameter descriptions from IParameter records and routes each conversion and text
 * back to the record or the plug-in. Describe fills the ParameterInfo the base Parameter is built
 * with. ToString and FromString try the plug-in's formatting and parsing first and fall back to
 * the record's, with the ParamID serving as the plug-in's parameter index.
 */
#include "vst3/IEffectParameter.h"

#include "vst3/abi/Vst3Constants.h"
#include "vst3/base/Utf16Text.h"

#include <cstdlib>
#include <cstring>

namespace
{
constexpr char kClassName[] = "IEffectParameter";

Vst3::ParameterInfo Describe(const IParameter& record, Vst3::ParamID id, Vst3::int32 unitId, const IEffectBase* plug)
{
    Vst3::ParameterInfo info{};
    info.id = id;
    Vst3::WidenText(record.Name(), info.title, Vst3::kString128Size);
    // With a plug-in the label comes from ParamLabelForHost keyed by the id; without one, from the
    // record.
    const char* label = plug ? plug->ParamLabelForHost(static_cast<int>(id)) : record.GetLabelForHost();
    Vst3::WidenText(label, info.units, Vst3::kString128Size);
    // Zero for a continuous double parameter; otherwise the span of the range, so a range of 0 to
    // 4 declares 4 steps over 5 values.
    info.stepCount =
        record.Type() == kParamTypeDouble ? 0 : static_cast<Vst3::int32>(record.Maximum() - record.Minimum());
    // Hosts take the default for the value of a new instance, which holds the values its first
    // program gave the record, and read the value itself only after a state or a restart.
    info.defaultNormalizedValue = record.GetNormalized();
    info.unitId = unitId;
    // Automation is the only flag this description can set.
    info.flags = record.CanAutomate() ? Vst3::kParamCanAutomate : 0;
    return info;
}
}

IEffectParameter::IEffectParameter(const IParameter* record, Vst3::ParamID id, Vst3::int32 unitId,
                                   const IEffectBase* plug)
    : Vst3::Parameter(Describe(*record, id, unitId, plug), record->DisplayPrecision()),
      mRecord(record),
      mPlug(plug)
{
}

void IEffectParameter::FormatValue(const IParameter& record, const IEffectBase* plug, int index, double normalized,
                                   Vst3::String128 text)
{
    char narrow[Vst3::kString128Size];
    // The plug-in formats the plain value; when there is no plug-in or it declines, the record
    // formats from the normalized value.
    if (!plug || !plug->FormatParamText(index, record.ValueAt(normalized), narrow, sizeof narrow))
        record.GetDisplayText(normalized, true, narrow, true, sizeof narrow);
    Vst3::WidenText(narrow, text, Vst3::kString128Size);
}

void IEffectParameter::ToString(Vst3::ParamValue normalized, Vst3::String128 text) const
{
    FormatValue(*mRecord, mPlug, static_cast<int>(Info().id), normalized, text);
}

bool IEffectParameter::FromString(const Vst3::char16* text, Vst3::ParamValue& normalized) const
{
    char narrow[Vst3::kString128Size];
    Vst3::NarrowText(text, narrow, Vst3::kString128Size);
    double plain = 0.0;
    // The plug-in parses first; otherwise strtod reads the leading number, 0 if there is none.
    // Either way the plain value goes through NormalizedOf, and the call always reports success.
    if (!mPlug || !mPlug->ParseParamText(static_cast<int>(Info().id), narrow, &plain))
        plain = std::strtod(narrow, nullptr);
    normalized = mRecord->NormalizedOf(plain);
    return true;
}

Vst3::ParamValue IEffectParameter::ToPlain(Vst3::ParamValue normalized) const
{
    return mRecord->ValueAt(normalized);
}

Vst3::ParamValue IEffectParameter::ToNormalized(Vst3::ParamValue plain) const
{
    return mRecord->NormalizedOf(plain);
}

const char* IEffectParameter::ClassName() const
{
    return kClassName;
}

bool IEffectParameter::IsTypeOf(const char* name) const
{
    // Answers yes for its own class name or any name the base Parameter accepts.
    return (name && std::strcmp(name, kClassName) == 0) || Vst3::Parameter::IsTypeOf(name);
}
