/*
 * Saves and restores the plug-in's parameter values and its bank of preset slots as byte chunks.
 * Parameter values go out as one double each, in index order, under the plug-in lock. Preset
 * operations hold the state lock and reach the parameters through SerializeState and
 * UnserializeState. Loading happens in two steps: PrepareState and PreparePresetRecord read and
 * limit every value into a separate chunk or slot without touching the plug-in, and only then do
 * UnserializeState or slot swaps change it.
 */
#include "framework/IEffectBase.h"

#include "framework/ScopedLock.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// A slot whose name contains this text counts as a user preset, and SelectPreset numbers a new one
// after those already counted.
constexpr const char* kUserPresetName = "user preset";
// Differences are taken in float, so doubles that agree to float precision still match.
constexpr float kMatchTolerance = 0.00001f;
}

bool IEffectBase::WriteChunkHeader(StateChunk& chunk)
{
    chunk.Clear();
    // The header is always at offset 0: the magic first, then the version, 32 bits each, which is
    // where SetChunk looks for them.
    return chunk.AppendInt32(kChunkMagic) && chunk.AppendInt32(kChunkVersion);
}

bool IEffectBase::SerializeParams(StateChunk& chunk)
{
    ScopedLock lock(mLock);
    // One double per parameter in index order, the layout PrepareState and UnserializeParams read
    // back; the first failed append stops the write.
    for (int i = 0; i < GetParamCount(); ++i)
        if (!chunk.AppendDouble(GetParam(i)->Value()))
            return false;
    return true;
}

// Reads one double per parameter from `start`, passes each through that parameter's Limit and
// appends it to `prepared`. It returns the position after the last value, or -1 as soon as a read
// or append fails, and the plug-in itself is left untouched either way.
int IEffectBase::PrepareState(const StateChunk& chunk, int start, StateChunk& prepared)
{
    int position = start;
    for (int i = 0; i < GetParamCount(); ++i)
    {
        double value = 0.0;
        position = chunk.ReadDouble(value, position);
        if (position < 0 || !prepared.AppendDouble(GetParam(i)->Limit(value)))
            return -1;
    }
    return position;
}

int IEffectBase::UnserializeParams(const StateChunk& chunk, int start)
{
    ScopedLock lock(mLock);
    int position = start;
    // The loop stops once a read has returned a negative position.
    for (int i = 0; i < GetParamCount() && position >= 0; ++i)
    {
        double value = 0.0;
        position = chunk.ReadDouble(value, position);
        GetParam(i)->SetPlain(value);
    }
    // ParamChanged runs only after every value is set, so each handler sees the whole new state.
    for (int i = 0; i < GetParamCount(); ++i)
        ParamChanged(i);
    return position;
}

bool IEffectBase::MatchesValues(const double* values, int start)
{
    bool matches = true;
    for (int i = 0; i < GetParamCount(); ++i)
    {
        // For example, 0.5 against 0.500002 differs by 2e-6 and matches; a NaN difference fails
        // the `<` test and counts as a mismatch.
        const float difference = static_cast<float>(GetParam(i)->Value()) - static_cast<float>(values[start + i]);
        if (!(std::fabs(difference) < kMatchTolerance))
            matches = false;
    }
    return matches;
}

void IEffectBase::AddFactoryPreset(const char* name, const StateChunk& state)
{
    // Fills the first uninitialised slot; when every slot is already initialised the preset is not
    // stored.
    ScopedLock stateLock(mStateLock);
    for (int i = 0; i < GetPresetCount(); ++i)
    {
        PresetSlot* preset = GetPreset(i);
        if (preset->initialised)
            continue;
        preset->initialised = true;
        preset->SetName(name);
        // An uninitialised current preset may hold a chunk from ModifyCurrentPreset.
        preset->state.Clear();
        preset->state.AppendBytes(state.Data(), state.Size());
        return;
    }
}

int IEffectBase::CountUserPresets() const
{
    int count = 0;
    for (int i = 0; i < GetPresetCount(); ++i)
        if (std::strstr(GetPreset(i)->name, kUserPresetName))
            ++count;
    return count;
}

bool IEffectBase::SelectPreset(int index)
{
    ScopedLock stateLock(mStateLock);
    PresetSlot* preset = GetPreset(index);
    if (!preset)
        return false;
    bool selected = false;
    // A filled slot loads its stored state and counts as selected only when UnserializeState
    // returns a position above 0.
    if (preset->initialised)
    {
        selected = UnserializeState(preset->state, 0) > 0;
    }
    else
    {
        // An empty slot instead captures the current state under a new name: with two user presets
        // already present it becomes "user preset 3".
        preset->initialised = true;
        char name[PresetSlot::kNameSize];
        std::snprintf(name, sizeof name, "%s %d", kUserPresetName, CountUserPresets() + 1);
        preset->SetName(name);
        preset->state.Clear();
        selected = SerializeState(preset->state);
    }
    if (selected)
    {
        // Only a successful selection moves mCurrentPreset and notifies; after a failed load the
        // previous index stays.
        ++mPresetSelections;
        mCurrentPreset = index;
        OnPresetChanged();
        PushAllParamsToGui();
    }
    return selected;
}

void IEffectBase::ModifyCurrentPreset(const char* name)
{
    ScopedLock stateLock(mStateLock);
    PresetSlot* preset = GetPreset(mCurrentPreset);
    if (!preset)
        return;
    // Written aside and swapped in, so the preset's old storage is freed after the plug-in
    // lock that SerializeState takes.
    StateChunk state;
    SerializeState(state);
    preset->state.Swap(state);
    // A null or empty name keeps the slot's existing name.
    if (name && name[0] != '\0')
        preset->SetName(name);
}

bool IEffectBase::SerializePresets(StateChunk& chunk)
{
    ScopedLock stateLock(mStateLock);
    for (int i = 0; i < GetPresetCount(); ++i)
    {
        const PresetSlot* preset = GetPreset(i);
        // Each record is a name, a flag byte, and the state only when the flag is 1, matching what
        // PreparePresetRecord reads.
        if (!chunk.AppendText(preset->name) || !chunk.AppendByte(preset->initialised ? 1 : 0))
            return false;
        if (preset->initialised && !chunk.AppendBytes(preset->state.Data(), preset->state.Size()))
            return false;
    }
    return true;
}

int IEffectBase::PreparePresetRecord(const StateChunk& chunk, int position, PresetSlot& slot)
{
    int32_t length = 0;
    const int nameStart = chunk.ReadInt32(length, position);
    // The declared name length is checked against the chunk before any of its bytes are read.
    if (nameStart < 0 || length < 0 || !chunk.HasBytes(length, nameStart))
        return -1;
    // A longer name is kept cut to the slot's size but skipped whole.
    char name[PresetSlot::kNameSize] = {};
    const uint8_t* bytes = chunk.Data() + nameStart;
    // Copying stops at a zero byte, at the declared length or at kNameSize - 1 characters; the
    // zeroed buffer supplies the terminator.
    for (int32_t kept = 0; kept < length && kept < PresetSlot::kNameSize - 1 && bytes[kept] != 0; ++kept)
        name[kept] = static_cast<char>(bytes[kept]);
    slot.SetName(name);

    uint8_t flag = 0;
    position = chunk.ReadByte(flag, nameStart + length);
    if (position < 0)
        return -1;
    slot.initialised = flag != 0;
    // An uninitialised record has no state bytes, so the next record starts right after its flag.
    return slot.initialised ? PrepareState(chunk, position, slot.state) : position;
}

int IEffectBase::UnserializePresets(const StateChunk& chunk, int position)
{
    ScopedLock stateLock(mStateLock);
    // Every record is read and checked before a preset changes, so a damaged bank changes
    // nothing; and the presets never pass through the plug-in, which only loads the current one.
    std::vector<std::unique_ptr<PresetSlot>> loaded;
    // One fresh slot per preset; the loop ends early once a record fails.
    for (int i = 0; i < GetPresetCount() && position >= 0; ++i)
    {
        loaded.push_back(std::make_unique<PresetSlot>());
        position = PreparePresetRecord(chunk, position, *loaded.back());
    }
    if (position < 0)
        return -1;
    for (int i = 0; i < GetPresetCount(); ++i)
        GetPreset(i)->Swap(*loaded[static_cast<size_t>(i)]);
    // Reselecting the current index loads that preset's new state into the plug-in and tells the
    // GUI.
    SelectPreset(mCurrentPreset);
    return position;
}

void IEffectBase::NotifyHostOfAllParams()
{
    ScopedLock lock(mLock);
    // Every parameter is reported as automation at its current normalised value.
    for (int i = 0; i < GetParamCount(); ++i)
        AutomateParam(i, GetParam(i)->GetNormalized());
}
