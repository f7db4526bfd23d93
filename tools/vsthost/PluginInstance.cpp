/*
 * Wraps one VST 2 effect made by the plug-in's entry function, and sends every call through
 * Dispatch, which answers 0 once there is no effect, so a failed or closed instance can still be
 * called. Open sets rate and block size, Resume and Suspend switch processing with running_
 * tracking the state, and Close, also run by the destructor, suspends before effClose. The
 * constructor leaves an error text when the entry gives no effect or a record without the VST 2
 * magic.
 */
#include "tools/vsthost/PluginInstance.h"

#include "framework/vst2/Vst2Constants.h"

#include <array>

namespace
{
constexpr size_t kTextBufferSize = 256;
constexpr VstInt32 kBankChunk = 0;
constexpr VstInt32 kProgramChunk = 1;
}

PluginInstance::PluginInstance(VstPluginMainProc entry, audioMasterCallback host)
{
    // A null entry gives the same error as an entry that returns no effect.
    AEffect* effect = entry ? entry(host) : nullptr;
    if (!effect)
        error_ = "the plug-in created no effect";
    else if (effect->magic != kEffectMagic)
        error_ = "the plug-in's record is not a VST 2 effect";
    else
        effect_ = effect;
}

PluginInstance::~PluginInstance()
{
    Close();
}

VstIntPtr PluginInstance::Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) const
{
    return effect_ ? effect_->dispatcher(effect_, opcode, index, value, ptr, opt) : 0;
}

std::string PluginInstance::Text(VstInt32 opcode, VstInt32 index) const
{
    // Zeroed, so a plug-in that writes nothing yields an empty string; the last byte is forced to
    // a terminator below in case all 256 are filled.
    std::array<char, kTextBufferSize> buffer{};
    Dispatch(opcode, index, 0, buffer.data());
    buffer.back() = '\0';
    return buffer.data();
}

bool PluginInstance::HasFlag(VstInt32 flag) const
{
    return effect_ && (effect_->flags & flag) != 0;
}

void PluginInstance::Open(double sampleRate, int32_t blockSize)
{
    Dispatch(effOpen);
    Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
    Dispatch(effSetBlockSize, 0, blockSize);
}

void PluginInstance::Resume(VstInt32 precision)
{
    // Suspending first means Resume on a running plug-in switches it off and on again.
    Suspend();
    // The precision may only change while the plug-in is switched off.
    Dispatch(effSetProcessPrecision, 0, precision);
    Dispatch(effMainsChanged, 0, 1);
    Dispatch(effStartProcess);
    running_ = true;
}

void PluginInstance::Suspend()
{
    // The running_ guard lets Close and the destructor call Suspend without a second stop.
    if (!running_)
        return;
    Dispatch(effStopProcess);
    Dispatch(effMainsChanged, 0, 0);
    running_ = false;
}

void PluginInstance::Close()
{
    if (!effect_)
        return;
    Suspend();
    Dispatch(effClose);
    // Cleared, so later calls dispatch nothing and a second Close returns at once.
    effect_ = nullptr;
}

std::vector<uint8_t> PluginInstance::GetChunk(bool bank) const
{
    void* data = nullptr;
    // The plug-in answers with the size and points data at its own buffer; the bytes are copied
    // out into the returned vector.
    const VstIntPtr size = Dispatch(effGetChunk, bank ? kBankChunk : kProgramChunk, 0, &data);
    if (size <= 0 || !data)
        return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
}

bool PluginInstance::SetChunk(bool bank, const std::vector<uint8_t>& bytes) const
{
    // effSetChunk takes a non-const pointer, so a copy is handed over and the caller's bytes stay
    // as they were; any nonzero answer counts as success.
    std::vector<uint8_t> copy = bytes;
    return Dispatch(effSetChunk, bank ? kBankChunk : kProgramChunk, static_cast<VstIntPtr>(copy.size()), copy.data()) !=
           0;
}
