/*
 * Runs the plug-in once for the host. It loads the library, finds the entry point, creates the
 * host context and the plug-in instance, checks the expected identity, opens the plug-in and may
 * print its report. Then it applies settings, runs the editor or UI load, renders each audio
 * entry, saves chunks and can round-trip them. The steps are chained with &&, so the first failure
 * skips the rest, though Close still runs once the plug-in was opened. Each failure is printed
 * through Fail, which returns false so it can end a return or follow a ||.
 */
#include "tools/vsthost/HostSession.h"

#include "framework/vst2/Vst2Constants.h"
#include "tools/vsthost/AudioRenderer.h"
#include "tools/vsthost/ByteFile.h"
#include "tools/vsthost/HostContext.h"
#include "tools/vsthost/PluginInstance.h"
#include "tools/vsthost/PluginLibrary.h"
#include "tools/vsthost/PluginReport.h"
#include "tools/vsthost/RenderReport.h"
#include "tools/vsthost/ScriptedAudio.h"
#include "tools/vsthost/UiLoad.h"
#include "tools/vsthost/Vst2Editor.h"
#include "tools/vsthost/WavFile.h"
#include "tools/vsthost/WindowMode.h"

namespace
{
// Width of the column for entry names in the level and pass-through reports.
constexpr int kEntryNameWidth = 10;

const char* ChunkName(bool bank)
{
    return bank ? "bank" : "program";
}

// Only the double entry asks for 64-bit processing; float and accumulate both run at 32 bits.
VstInt32 Precision(AudioEntry entry)
{
    return entry == AudioEntry::Double ? kVstProcessPrecision64 : kVstProcessPrecision32;
}
}

HostSession::HostSession(const HostOptions& options, const AudioBuffer& input, std::FILE* out)
    : options_(options),
      input_(input),
      out_(out)
{
}

bool HostSession::Fail(const std::string& reason)
{
    std::fprintf(out_, "error: %s\n", reason.c_str());
    return false;
}

bool HostSession::Run(bool printReport)
{
    PluginLibrary library(options_.pluginPath);
    if (!library.IsLoaded())
        return Fail(library.Error());
    const VstPluginMainProc entry = library.FindEntry();
    if (!entry)
        return Fail(options_.pluginPath + " exports neither VSTPluginMain nor main");

    // The host context is created before the instance, because the instance is handed the static
    // callback that answers for the current context.
    HostContext host(options_.sampleRate, options_.blockSize);
    PluginInstance plugin(entry, &HostContext::Callback);
    if (!plugin.Effect())
        return Fail(plugin.Error());
    if (!CheckIdentity(plugin))
        return false;
    plugin.Open(options_.sampleRate, options_.blockSize);
    if (printReport)
        PluginReport::Print(plugin, options_.brief, out_);

    AudioRenderer renderer(plugin, host);
    const bool passed = ApplySettings(plugin) && RunWindows(plugin, host, renderer) &&
                        RenderEntries(plugin, renderer) && SaveChunks(plugin) &&
                        (!options_.roundTripChunks || (RoundTripChunk(plugin, false) && RoundTripChunk(plugin, true)));
    plugin.Close();
    return passed;
}

bool HostSession::CheckIdentity(const PluginInstance& plugin)
{
    const AEffect* effect = plugin.Effect();
    if (options_.expectedUniqueId && effect->uniqueID != *options_.expectedUniqueId)
    {
        // The expected and actual ids are both shown as four characters, even when the expected id
        // was given as a number.
        char expected[5];
        char actual[5];
        PluginReport::FormatFourCharacters(*options_.expectedUniqueId, expected);
        PluginReport::FormatFourCharacters(effect->uniqueID, actual);
        return Fail(std::string("unique id is '") + actual + "', expected '" + expected + "'");
    }
    if (options_.expectedVersion && effect->version != *options_.expectedVersion)
        return Fail("version is " + std::to_string(effect->version) + ", expected " +
                    std::to_string(*options_.expectedVersion));
    return true;
}

// Steps run in this order: bank chunk, program choice, program chunk, program rename, then
// parameters. So a program chunk loads into the chosen program, and --param values override
// whatever the chunks set. Each step stops the run with an error when the plug-in lacks the
// program or parameter, or refuses a chunk.
bool HostSession::ApplySettings(PluginInstance& plugin)
{
    AEffect* effect = plugin.Effect();
    std::vector<uint8_t> bytes;
    if (!options_.loadBankPath.empty())
    {
        if (!ByteFile::Read(options_.loadBankPath, bytes) || !plugin.SetChunk(true, bytes))
            return Fail("the bank in " + options_.loadBankPath + " was not accepted");
        std::fprintf(out_, "loaded bank: %zu bytes\n", bytes.size());
    }
    if (options_.program)
    {
        if (*options_.program >= effect->numPrograms)
            return Fail("the plug-in has no program " + std::to_string(*options_.program));
        plugin.Dispatch(effSetProgram, 0, *options_.program);
        std::fprintf(out_, "program %d: %s\n", *options_.program, plugin.Text(effGetProgramName).c_str());
    }
    if (!options_.loadProgramPath.empty())
    {
        if (!ByteFile::Read(options_.loadProgramPath, bytes) || !plugin.SetChunk(false, bytes))
            return Fail("the program in " + options_.loadProgramPath + " was not accepted");
        std::fprintf(out_, "loaded program: %zu bytes\n", bytes.size());
    }
    if (!options_.programName.empty())
    {
        plugin.Dispatch(effSetProgramName, 0, 0, const_cast<char*>(options_.programName.c_str()));
        std::fprintf(out_, "program name: %s\n", plugin.Text(effGetProgramName).c_str());
    }
    for (const auto& [index, value] : options_.parameters)
    {
        if (index >= effect->numParams)
            return Fail("the plug-in has no parameter " + std::to_string(index));
        effect->setParameter(effect, index, value);
        // The value is read back from the plug-in, so the line shows what it kept, along with its
        // display text and label.
        std::fprintf(out_, "param %d = %.6f: %s %s\n", index, effect->getParameter(effect, index),
                     plugin.Text(effGetParamDisplay, index).c_str(), plugin.Text(effGetParamLabel, index).c_str());
    }
    return true;
}

bool HostSession::RunEditor(PluginInstance& plugin, const HostContext& host, AudioRenderer& renderer)
{
    Vst2Editor editor(plugin);
    // Lets the window code note how many edits exist and later print only those that came after.
    const WindowMode::EditRecord edits{[&host] { return host.Edits().size(); },
                                       [this, &host](size_t first) { PrintEdits(host, first); }};
    std::string error;
    const WindowMode::AudioPlayer play = [&](EditorWindow& window, double seconds) {
        // Always plays through the first entry, so the entries list must not be empty when a
        // script plays audio.
        ScriptedAudio::Play(renderer, input_, options_.entries.front(), options_.blockSize, options_.sampleRate, window,
                            seconds);
    };
    return WindowMode::Run(editor, options_, edits, out_, error, play) || Fail(error);
}

bool HostSession::RunWindows(PluginInstance& plugin, const HostContext& host, AudioRenderer& renderer)
{
    // UI load replaces the editor window. With neither one asked for, this step passes.
    if (options_.uiLoad)
        return RunUiLoad(plugin);
    return !options_.WantsEditor() || RunEditor(plugin, host, renderer);
}

bool HostSession::RunUiLoad(PluginInstance& plugin)
{
    std::string error;
    return UiLoad::Run(plugin, options_.editorActions, options_, options_.sampleRate, options_.blockSize, out_,
                       error) ||
           Fail(error);
}

void HostSession::PrintEdits(const HostContext& host, size_t first)
{
    const std::vector<HostContext::Edit>& edits = host.Edits();
    // Starts at first, so only edits recorded after the count taken earlier are printed. Any
    // opcode other than begin or end is shown as automate.
    for (size_t i = first; i < edits.size(); ++i)
    {
        const HostContext::Edit& edit = edits[i];
        if (edit.opcode == audioMasterBeginEdit)
            std::fprintf(out_, "edit: begin %d\n", edit.index);
        else if (edit.opcode == audioMasterEndEdit)
            std::fprintf(out_, "edit: end %d\n", edit.index);
        else
            std::fprintf(out_, "edit: automate %d = %.6f\n", edit.index, edit.value);
    }
}

bool HostSession::RenderEntries(PluginInstance& plugin, AudioRenderer& renderer)
{
    // With no output path this starts true, so nothing is written. Otherwise only the first
    // entry's output is written.
    bool written = options_.outputPath.empty();
    for (AudioEntry entry : options_.entries)
    {
        if (!renderer.Supports(entry))
            return Fail(std::string("the plug-in has no ") + AudioRenderer::EntryName(entry) + " audio entry");
        // Each entry gets its own resume and suspend, so the plug-in is set to that entry's
        // precision before rendering.
        plugin.Resume(Precision(entry));
        const AudioBuffer output = renderer.Render(input_, entry, options_.blockSize);
        plugin.Suspend();
        RenderReport::PrintLevels(AudioRenderer::EntryName(entry), kEntryNameWidth, output, out_);
        // The pass-through check runs before the write, so a failed check leaves no output file.
        if (options_.expectPassThrough && !CheckPassThrough(renderer, entry, output))
            return false;
        if (!written)
        {
            std::string error;
            if (!WavFile::Write(options_.outputPath, output, options_.sampleRate, error))
                return Fail(error);
            written = true;
        }
    }
    return true;
}

bool HostSession::CheckPassThrough(const AudioRenderer& renderer, AudioEntry entry, const AudioBuffer& output)
{
    // The output is compared with what the plug-in was actually given for this entry, not with the
    // raw input. An empty result means the check passed.
    const std::string failure = RenderReport::CheckPassThrough(AudioRenderer::EntryName(entry), kEntryNameWidth,
                                                               renderer.PluginInputs(input_, entry), output, out_);
    return failure.empty() || Fail(failure);
}

bool HostSession::SaveChunks(const PluginInstance& plugin)
{
    // Saves the program chunk first, then the bank chunk, and skips any kind with no path. An
    // empty chunk counts as a failure.
    for (bool bank : {false, true})
    {
        const std::string& path = bank ? options_.saveBankPath : options_.saveProgramPath;
        if (path.empty())
            continue;
        const std::vector<uint8_t> chunk = plugin.GetChunk(bank);
        if (chunk.empty())
            return Fail(std::string("the plug-in gave no ") + ChunkName(bank) + " chunk");
        if (!ByteFile::Write(path, chunk))
            return Fail("cannot write " + path);
        std::fprintf(out_, "saved %s chunk: %zu bytes\n", ChunkName(bank), chunk.size());
    }
    return true;
}

bool HostSession::RoundTripChunk(const PluginInstance& plugin, bool bank)
{
    // Run calls this for the program first and then the bank. Each reads the chunk, hands the same
    // bytes back, reads again and needs both reads to match byte for byte.
    if (!plugin.HasFlag(effFlagsProgramChunks))
        return Fail("the plug-in keeps no chunks");
    const std::vector<uint8_t> first = plugin.GetChunk(bank);
    if (first.empty())
        return Fail(std::string("the plug-in gave no ") + ChunkName(bank) + " chunk");
    if (!plugin.SetChunk(bank, first))
        return Fail(std::string("the plug-in refused its own ") + ChunkName(bank) + " chunk");
    const std::vector<uint8_t> second = plugin.GetChunk(bank);
    if (second != first)
        return Fail(std::string("the ") + ChunkName(bank) + " chunk changed in a round trip");
    std::fprintf(out_, "%s chunk: %zu bytes, round trip unchanged\n", ChunkName(bank), first.size());
    return true;
}
