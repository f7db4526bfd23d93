/*
 * Adapts the product's IEffectBase to a VST3 component. initialize reads the host's name, adds
 * buses, selects preset 0 and then declares the parameters; setupProcessing checks the setup,
 * sizes the block, resets and prepares the bypass path under mLock. Parameter edits pass straight
 * to the host's component handler. Restart requests are OR-ed into an atomic, and a timer started
 * with each new handler delivers them together. Time queries read mProcessContext, and the entry
 * points that catch turn exceptions into kInternalError.
 */
#include "vst3/IEffectVST3.h"

#include "dsp/units/GlideTimes.h"
#include "framework/HostId.h"
#include "framework/ScopedLock.h"
#include "framework/UsableSampleRate.h"
#include "vst3/IEffectParameter.h"
#include "vst3/SpeakerArrangements.h"
#include "vst3/abi/IHostApplication.h"
#include "vst3/abi/ResultCodes.h"
#include "vst3/abi/Vst3Constants.h"
#include "vst3/base/ListParameter.h"
#include "vst3/base/Utf16Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr char kClassName[] = "IEffectVST3";
constexpr char kMainInputName[] = "Main Input";
constexpr char kOutputName[] = "Output";
// The program and bypass parameters, which the binding adds to the product's.
constexpr size_t kBindingParamCount = 2;

constexpr char kProgramTitle[] = "Preset";
constexpr Vst3::int32 kProgramPrecision = 4;
constexpr char kBypassTitle[] = "Bypass";
constexpr char kBypassOff[] = "off";
constexpr char kBypassOn[] = "on";
constexpr Vst3::int32 kBypassFlags = Vst3::kParamCanAutomate | Vst3::kParamIsList | Vst3::kParamIsBypass;

Vst3::ParameterInfo HostParameterInfo(Vst3::ParamID id, const char* title, Vst3::int32 stepCount, Vst3::int32 flags)
{
    Vst3::ParameterInfo info{};
    info.id = id;
    Vst3::WidenText(title, info.title, Vst3::kString128Size);
    info.stepCount = stepCount;
    info.defaultNormalizedValue = 0.0;
    info.unitId = Vst3::kRootUnitId;
    info.flags = flags;
    return info;
}
}

// The point walk gets room for the product's parameters plus the two the binding adds.
IEffectVST3::IEffectVST3()
    : IEffectBase(kPluginApiVst3),
      mRestartTimer([this] { DeliverRestarts(); }),
      mPointWalk(static_cast<size_t>(GetParamCount()) + kBindingParamCount)
{
    mPointsLeftForPiece.reserve(static_cast<size_t>(GetParamCount()) + kBindingParamCount);
    // One bypass delay and one bypassed-signal buffer per input channel; a negative count gives
    // none.
    mBypassDelays.resize(static_cast<size_t>(std::max(GetInChannelCount(), 0)));
    mBypassedSignal.resize(mBypassDelays.size());
    // Every channel is marked connected from the start.
    for (int i = 0; i < GetInChannelCount(); ++i)
        GetInChannel(i)->connected = true;
    for (int i = 0; i < GetOutChannelCount(); ++i)
        GetOutChannel(i)->connected = true;
}

// The argument is ignored; this only forwards to the default constructor.
IEffectVST3::IEffectVST3(void*) : IEffectVST3()
{
}

IEffectVST3::~IEffectVST3() = default;

Vst3::tresult PLUGIN_API IEffectVST3::initialize(Vst3::FUnknown* context)
{
    try
    {
        // The host name, OnHostConfigured and preset 0 happen even when the base fails; buses and
        // parameters are added only when it succeeds.
        const Vst3::tresult result = EffectComponent::initialize(context);
        ReadHostName(context);
        if (result == Vst3::kResultOk)
            AddBuses();
        OnHostConfigured();
        SelectPreset(0);
        // After preset 0, whose values the parameters declare as their defaults.
        if (result == Vst3::kResultOk)
            AddParameters();
        return result;
    }
    catch (...)
    {
        return Vst3::kInternalError;
    }
}

Vst3::tresult PLUGIN_API IEffectVST3::terminate()
{
    // The timer stops before the base terminates, so no pending restart is delivered during
    // teardown.
    mRestartTimer.Stop();
    return EffectComponent::terminate();
}

void IEffectVST3::ReadHostName(Vst3::FUnknown* context)
{
    if (!context)
        return;
    void* answer = nullptr;
    // Only a host that offers IHostApplication names itself; the reference the query adds is given
    // back by release below.
    if (context->queryInterface(Vst3::IHostApplication::kIid.bytes, &answer) != Vst3::kResultOk || !answer)
        return;
    auto* host = static_cast<Vst3::IHostApplication*>(answer);
    Vst3::String128 wide = {};
    if (host->getName(wide) == Vst3::kResultOk)
    {
        // A host that fills all 128 units leaves no terminator.
        wide[Vst3::kString128Size - 1] = u'\0';
        char name[Vst3::kString128Size];
        Vst3::NarrowText(wide, name, Vst3::kString128Size);
        mHostId = GetHostIdFromName(name);
        // The host interface gives no version, so it is set to 0.
        mHostVersion = 0;
    }
    host->release();
}

void IEffectVST3::AddBuses()
{
    const Vst3::SpeakerArrangement input = ArrangementForChannels(GetInChannelCount());
    // With no input channels the arrangement is empty and no input bus is added; the output bus is
    // always added.
    if (input != Vst3::kArrangementEmpty)
        AddAudioInput(kMainInputName, input, Vst3::kBusTypeMain);
    AddAudioOutput(kOutputName, ArrangementForChannels(GetOutChannelCount()), Vst3::kBusTypeMain);
}

void IEffectVST3::AddParameters()
{
    // The program parameter exists only when there are presets, with the preset count as its step
    // count.
    if (GetPresetCount() > 0)
    {
        const auto info =
            HostParameterInfo(kProgramParamId, kProgramTitle, GetPresetCount(), Vst3::kParamIsProgramChange);
        Parameters().Add(new Vst3::Parameter(info, kProgramPrecision));
    }
    // Bypass is a two-entry list, off then on, flagged as the bypass parameter.
    auto* bypass = new Vst3::ListParameter(HostParameterInfo(kBypassParamId, kBypassTitle, 0, kBypassFlags));
    bypass->AppendString(kBypassOff);
    bypass->AppendString(kBypassOn);
    Parameters().Add(bypass);
    for (int i = 0; i < GetParamCount(); ++i)
    {
        const IParameter* record = GetParam(i);
        const Vst3::int32 unitId = UnitIdForGroup(record->Group());
        // A product parameter's ParamID is its index.
        Parameters().Add(new IEffectParameter(record, static_cast<Vst3::ParamID>(i), unitId, this));
    }
}

// Null or empty groups go to the root unit; each new group name gets the next id from 1, and a
// repeated name gets its first id, so "EQ", "Comp", "EQ" give 1, 2, 1.
Vst3::int32 IEffectVST3::UnitIdForGroup(const char* group)
{
    if (!group || group[0] == '\0')
        return Vst3::kRootUnitId;
    for (size_t i = 0; i < mUnitNames.size(); ++i)
    {
        if (mUnitNames[i] == group)
            return static_cast<Vst3::int32>(i) + 1;
    }
    mUnitNames.emplace_back(group);
    return static_cast<Vst3::int32>(mUnitNames.size());
}

Vst3::tresult PLUGIN_API IEffectVST3::setActive(Vst3::TBool state)
{
    try
    {
        SetActive(state != 0);
        return Vst3::kResultOk;
    }
    catch (...)
    {
        return Vst3::kInternalError;
    }
}

Vst3::tresult PLUGIN_API IEffectVST3::canProcessSampleSize(Vst3::int32 symbolicSampleSize)
{
    const bool supported = symbolicSampleSize == Vst3::kSampleSize32 || symbolicSampleSize == Vst3::kSampleSize64;
    return supported ? Vst3::kResultOk : Vst3::kResultFalse;
}

Vst3::uint32 PLUGIN_API IEffectVST3::getLatencySamples()
{
    // A negative latency is reported as 0, as is a negative tail below.
    return mLatency > 0 ? static_cast<Vst3::uint32>(mLatency) : 0;
}

Vst3::uint32 PLUGIN_API IEffectVST3::getTailSamples()
{
    return mTailSize > 0 ? static_cast<Vst3::uint32>(mTailSize) : 0;
}

Vst3::tresult PLUGIN_API IEffectVST3::setupProcessing(Vst3::ProcessSetup& setup)
{
    // A rate or block size the product cannot work with is refused like an unknown sample size.
    if (canProcessSampleSize(setup.symbolicSampleSize) != Vst3::kResultOk || !IsUsableSampleRate(setup.sampleRate) ||
        setup.maxSamplesPerBlock < 0)
        return Vst3::kResultFalse;
    try
    {
        // mLock stays held across resizing, Reset and bypass preparation, so code taking the same
        // lock sees none of it half done.
        ScopedLock lock(mLock);
        SetBlockSize(setup.maxSamplesPerBlock);
        // A block size SetBlockSize did not take is reported as kOutOfMemory.
        if (GetBlockSize() != setup.maxSamplesPerBlock)
            return Vst3::kOutOfMemory;
        mSampleRate = setup.sampleRate;
        // The bypass switch is a parameter the host restores and keeps: a new setup leaves it.
        Reset();
        PrepareBypass();
        return EffectComponent::setupProcessing(setup);
    }
    catch (...)
    {
        return Vst3::kInternalError;
    }
}

void IEffectVST3::BeginParamEdit(int index)
{
    // Without a handler the edit goes nowhere; the product's index is the ParamID, and the same
    // holds for performEdit and endEdit.
    if (Vst3::IComponentHandler* handler = ComponentHandler())
        handler->beginEdit(static_cast<Vst3::ParamID>(index));
}

void IEffectVST3::AutomateParam(int index, double normalised)
{
    if (Vst3::IComponentHandler* handler = ComponentHandler())
        handler->performEdit(static_cast<Vst3::ParamID>(index), normalised);
}

void IEffectVST3::EndParamEdit(int index)
{
    if (Vst3::IComponentHandler* handler = ComponentHandler())
        handler->endEdit(static_cast<Vst3::ParamID>(index));
}

void IEffectVST3::UpdateHostDisplay()
{
    // Display updates become a values-changed restart, delivered later by the timer.
    RequestRestart(Vst3::kRestartParamValuesChanged);
}

void IEffectVST3::TellHostOfLinkedParam(int, double)
{
    RequestRestart(Vst3::kRestartParamValuesChanged);
}

bool IEffectVST3::IsRenderingOffline()
{
    return LastSetup().processMode == Vst3::kProcessModeOffline;
}

int IEffectVST3::GetSamplePos()
{
    // Past the int range the position holds at its end instead of wrapping.
    constexpr auto kLowest = static_cast<Vst3::int64>(std::numeric_limits<int>::min());
    constexpr auto kHighest = static_cast<Vst3::int64>(std::numeric_limits<int>::max());
    // For example, a project time of 3,000,000,000 samples reads as INT_MAX.
    return static_cast<int>(std::clamp(mProcessContext.projectTimeSamples, kLowest, kHighest));
}

double IEffectVST3::GetTempo()
{
    return mProcessContext.tempo;
}

void IEffectVST3::GetTimeSig(int* numerator, int* denominator)
{
    *numerator = mProcessContext.timeSigNumerator;
    *denominator = mProcessContext.timeSigDenominator;
}

void IEffectVST3::GetTimeInfo(HostTimeInfo* info)
{
    info->tempo = mProcessContext.tempo;
    info->samplePos = static_cast<double>(mProcessContext.projectTimeSamples);
    info->ppqPos = mProcessContext.projectTimeMusic;
    info->lastBar = mProcessContext.barPositionMusic;
    info->cycleStart = mProcessContext.cycleStartMusic;
    info->cycleEnd = mProcessContext.cycleEndMusic;
    info->numerator = mProcessContext.timeSigNumerator;
    info->denominator = mProcessContext.timeSigDenominator;
    // Playing and looping come from bits of the context's state.
    info->playing = (mProcessContext.state & Vst3::kContextPlaying) != 0;
    info->looping = (mProcessContext.state & Vst3::kContextCycleActive) != 0;
}

void IEffectVST3::SetLatency(int samples)
{
    IEffectBase::SetLatency(samples);
    // The bypass delays follow the new latency so the bypassed input stays aligned with the
    // effect's output.
    for (ChannelDelay& delay : mBypassDelays)
        delay.SetDelay(samples);
    RequestRestart(Vst3::kRestartLatencyChanged);
}

void IEffectVST3::RequestRestart(Vst3::int32 flags)
{
    // Requests before the timer fires merge, so several become one restartComponent call with all
    // their bits.
    mPendingRestarts.fetch_or(flags);
}

void IEffectVST3::DeliverRestarts()
{
    Vst3::IComponentHandler* handler = ComponentHandler();
    if (!handler)
        return;
    // Taking and clearing happen in one step, so a request arriving meanwhile waits for the next
    // tick rather than being lost.
    const Vst3::int32 flags = mPendingRestarts.exchange(0);
    if (flags != 0)
        handler->restartComponent(flags);
}

Vst3::tresult PLUGIN_API IEffectVST3::setComponentHandler(Vst3::IComponentHandler* handler)
{
    // Setting the same handler again passes to the base and leaves the timer and pending restarts
    // as they are.
    if (handler == ComponentHandler())
        return EffectComponent::setComponentHandler(handler);
    const Vst3::tresult result = EffectComponent::setComponentHandler(handler);
    mRestartTimer.Stop();
    // A new handler reads latency and values itself; only later changes are told.
    mPendingRestarts = 0;
    // The timer restarts only for a handler; clearing the handler leaves it stopped.
    if (handler)
        mRestartTimer.Start(HostContext(), handler);
    return result;
}

// The delays are sized for the most latency the product may report, so that a change while
// processing does not allocate.
void IEffectVST3::PrepareBypass()
{
    const int32_t frames = GetBlockSize();
    for (ChannelDelay& delay : mBypassDelays)
    {
        // Capacity is the larger of the product's most latency and the current one.
        delay.Prepare(std::max(LatencyAtMost(), mLatency));
        delay.SetDelay(mLatency);
    }
    for (std::vector<double>& signal : mBypassedSignal)
        signal.assign(static_cast<size_t>(std::max(frames, 0)), 0.0);
    // Switched off, the effect first runs unheard long enough for its filters and glides to
    // settle on the signal.
    const double rate = GetSampleRate();
    // The fade and warm-up lengths are turned from seconds into frames at the current rate.
    mBypassFade.Prepare(GlideTimes::Frames(kBypassFadeSeconds, rate),
                        GlideTimes::Frames(TimeConstants::kPathWarmUpSeconds, rate), frames);
}

bool IEffectVST3::SendMidiMsg(const MidiMessage*)
{
    // No MIDI or SysEx goes out through this binding: both senders answer false.
    return false;
}

bool IEffectVST3::SendSysEx(const SysExMessage*)
{
    return false;
}

const char* IEffectVST3::ClassName() const
{
    return kClassName;
}

bool IEffectVST3::IsTypeOf(const char* name) const
{
    return (name && std::strcmp(name, kClassName) == 0) || EffectComponent::IsTypeOf(name);
}
