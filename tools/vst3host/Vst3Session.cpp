/*
 * Runs one check of a VST3 module: it loads the library, takes the factory, picks the first audio
 * effect class, then takes an effect instance through initialize, bus setup, state loading,
 * editor, rendering at each precision, state saving and terminate. Each step reports failure
 * through Fail, which prints the reason and returns false, so steps chain with &&. Leftover
 * reference counts on the factory, effect, view and host objects also fail a run. In strict mode,
 * Settle follows each stage: it turns the UI loop until the latency reaches the host and compares
 * controller values with the component state.
 */
#include "tools/vst3host/Vst3Session.h"

#include "tools/vst3host/ComponentHandler.h"
#include "tools/vst3host/EffectInstance.h"
#include "tools/vst3host/HostApplication.h"
#include "tools/vst3host/InterfaceIds.h"
#include "tools/vst3host/MemoryStream.h"
#include "tools/vst3host/ModuleLibrary.h"
#include "tools/vst3host/ParameterChanges.h"
#include "tools/vst3host/PlugViewEditor.h"
#include "tools/vst3host/RunLoop.h"
#include "tools/vst3host/Vst3Renderer.h"
#include "tools/vst3host/Vst3Report.h"
#include "tools/vsthost/ByteFile.h"
#include "tools/vsthost/RenderReport.h"
#include "tools/vsthost/WavFile.h"
#include "tools/vsthost/WindowMode.h"

#include <cstring>
#include <iterator>

namespace
{
constexpr uint32_t kProgramParamId = 0x70727374; // 'prst'
constexpr int32_t kProgramChangeFlag = 0x8000;
constexpr int32_t kLatencyChangedFlag = 8;
constexpr int kSampleSizeNameWidth = 7;
constexpr char kEditorViewName[] = "editor";

const char* SampleSizeName(int32_t sampleSize)
{
    return sampleSize == kSample64 ? "64-bit" : "32-bit";
}

// A reference the factory entry handed out, released when the run ends.
class FactoryReference
{
public:
    explicit FactoryReference(void* factory) : factory_(factory) {}
    // Releases only if Release was not called first, so the reference is dropped exactly once,
    // including on every early return from Run.
    ~FactoryReference()
    {
        if (factory_)
            TableOf<UnknownSlots>(factory_).release(factory_);
    }
    FactoryReference(const FactoryReference&) = delete;
    FactoryReference& operator=(const FactoryReference&) = delete;

    // The count the release reported.
    uint32_t Release()
    {
        const uint32_t remaining = TableOf<UnknownSlots>(factory_).release(factory_);
        // Clearing the pointer stops the destructor from releasing a second time.
        factory_ = nullptr;
        return remaining;
    }

private:
    void* factory_;
};

// An interface of the factory beyond the first, or null.
void* AskFactory(void* factory, const InterfaceId& id)
{
    void* answer = nullptr;
    // A failed query and a success that returns null both count as absent.
    if (TableOf<UnknownSlots>(factory).queryInterface(factory, id.data(), &answer) != kComOk || !answer)
        return nullptr;
    // The reference the query added is dropped at once, so the returned pointer is borrowed and
    // the caller releases nothing.
    TableOf<UnknownSlots>(answer).release(answer);
    return answer;
}
}

Vst3Session::Vst3Session(const Vst3HostOptions& options, const AudioBuffer& input, std::FILE* out)
    : options_(options),
      input_(input),
      out_(out)
{
}

bool Vst3Session::Fail(const std::string& reason)
{
    // Errors go to the same stream as the report, so they stay in order with its lines.
    std::fprintf(out_, "error: %s\n", reason.c_str());
    return false;
}

bool Vst3Session::Run(bool printReport)
{
    // The module object is declared first, so everything below, the factory reference included, is
    // destroyed before it.
    ModuleLibrary module(options_.modulePath);
    if (!module.IsLoaded())
        return Fail(module.Error());
    const ModuleLibrary::GetFactoryProc entry = module.FindFactoryEntry();
    if (!entry)
        return Fail(module.FilePath() + " exports no GetPluginFactory");
    void* factory = entry();
    if (!factory)
        return Fail("GetPluginFactory gave no factory");
    FactoryReference reference(factory);

    ClassInfo2Record effectClass{};
    if (!FindEffectClass(factory, printReport, effectClass))
        return false;
    bool passed = false;
    {
        // The effect lives in its own scope, so it is destroyed before the factory's count is
        // taken.
        EffectInstance effect(factory, effectClass.cid);
        if (!effect.IsValid())
            return Fail(effect.Error());
        passed = RunEffect(effect, printReport);
        // ReleaseAll returns the count left after the host's release. Any nonzero value fails a
        // run that had passed, while an earlier failure keeps its own message.
        const uint32_t remaining = effect.ReleaseAll();
        if (passed && remaining != 0)
            passed = Fail("the effect still holds " + std::to_string(remaining) + " references after its release");
    }
    const uint32_t factoryReferences = reference.Release();
    if (passed && factoryReferences != 0)
        passed = Fail("the factory still holds " + std::to_string(factoryReferences) + " references");
    return passed;
}

bool Vst3Session::FindEffectClass(void* factory, bool printReport, ClassInfo2Record& found)
{
    const auto& table = TableOf<PluginFactoryTable>(factory);
    FactoryInfoRecord info{};
    if (table.getFactoryInfo(factory, &info) != kComOk)
        return Fail("the factory gave no factory record");
    // Only the presence of the extended factory interface is checked; the class records are then
    // read through the first table's getClassInfo2 slot.
    if (!AskFactory(factory, InterfaceIds::kPluginFactory2))
        return Fail("the factory offers no extended class records");
    if (printReport)
        Vst3Report::PrintFactory(info, out_);

    // Every class is read and printed, but only the first one in the effect category is kept, so
    // categories other, effect, effect pick index 1.
    int32_t effectIndex = -1;
    const int32_t count = table.countClasses(factory);
    for (int32_t index = 0; index < count; ++index)
    {
        ClassInfo2Record record{};
        // A class that yields no record fails the whole search, even after an effect has been
        // found.
        if (table.getClassInfo2(factory, index, &record) != kComOk)
            return Fail("class " + std::to_string(index) + " has no record");
        if (printReport)
            Vst3Report::PrintClass(index, record, out_);
        if (effectIndex < 0 && Vst3Report::FieldText(record.category, sizeof record.category) == kEffectCategory)
        {
            effectIndex = index;
            found = record;
        }
    }
    if (effectIndex < 0)
        return Fail("the factory offers no audio effect class");
    const std::string name = Vst3Report::FieldText(found.name, sizeof found.name);
    if (!options_.expectedClass.empty() && name != options_.expectedClass)
        return Fail("the effect class is \"" + name + "\", expected \"" + options_.expectedClass + "\"");
    // The UTF-16 record is compared only when the factory's flags announce one.
    if ((info.flags & kUnicodeFactory) && !CheckUnicodeRecord(factory, effectIndex, found))
        return false;
    return true;
}

bool Vst3Session::CheckUnicodeRecord(void* factory, int32_t index, const ClassInfo2Record& narrow)
{
    void* factory3 = AskFactory(factory, InterfaceIds::kPluginFactory3);
    if (!factory3)
        return Fail("the factory promises UTF-16 class records but offers none");
    ClassInfoWRecord wide{};
    if (TableOf<PluginFactoryTable>(factory3).getClassInfoUnicode(factory3, index, &wide) != kComOk)
        return Fail("the UTF-16 class record is missing");
    // Only the class id, the name and the version are compared, with the wide text narrowed by
    // Narrow before it is matched against the 8-bit fields.
    const bool same =
        std::memcmp(wide.cid, narrow.cid, sizeof wide.cid) == 0 &&
        Vst3Report::Narrow(wide.name, std::size(wide.name)) == Vst3Report::FieldText(narrow.name, sizeof narrow.name) &&
        Vst3Report::Narrow(wide.version, std::size(wide.version)) ==
            Vst3Report::FieldText(narrow.version, sizeof narrow.version);
    return same || Fail("the UTF-16 class record differs from the 8-bit one");
}

bool Vst3Session::RunEffect(EffectInstance& effect, bool printReport)
{
    if (!effect.HasOneIdentity())
        return Fail("the effect's interfaces do not lead to one object");
    HostApplication host;
    ComponentHandler handler;
    RunLoop loop;
    const bool strict = options_.strict;
    // In strict mode, the handler offers the UI loop and holds restarts as not allowed until
    // Settle opens them. It also reports each restart, so the latency announced through a restart
    // can be recorded.
    if (strict)
    {
        handler.OfferRunLoop(&loop);
        handler.AllowRestarts(false);
        handler.OnRestart([this, &effect](int32_t flags) {
            // A latency restart makes the host read the processor's latency anew, and Settle waits
            // for this value to match the processor.
            if (flags & kLatencyChangedFlag)
                toldLatency_ = effect.Processor().getLatencySamples(effect.ProcessorObject());
        });
    }
    // Outside strict mode, every settle step passes without doing anything.
    const auto settle = [&](const char* step) { return !strict || Settle(effect, handler, loop, step); };
    if (effect.Component().initialize(effect.ComponentObject(), host.Object()) != kComOk)
        return Fail("initialize failed");
    // The controller is the same object, which is initialised once.
    effect.Controller().setComponentHandler(effect.ControllerObject(), handler.Object());
    // The latency known right after initialize is the starting value Settle compares against.
    toldLatency_ = effect.Processor().getLatencySamples(effect.ProcessorObject());
    if (printReport)
        Vst3Report::PrintEffect(effect, options_.brief, out_);

    int32_t inputChannels = 0;
    int32_t outputChannels = 0;
    // The steps run in order and stop at the first failure. State is loaded after the buses are
    // set up, and the editor runs only when the window options ask for it.
    bool passed = settle("initialize") && PrepareBuses(effect, inputChannels, outputChannels) && LoadState(effect) &&
                  settle("loading the state") && (!options_.WantsEditor() || RunEditorTurningLoop(effect, handler));
    if (passed)
    {
        // The renderer uses the channel counts of the first bus on each side, as found by
        // PrepareBuses.
        Vst3Renderer renderer(effect, {inputChannels, outputChannels}, options_.sampleRate);
        passed = RenderAll(effect, renderer) && settle("rendering") && SaveState(effect) &&
                 (!options_.roundTripState || RoundTripState(effect)) && settle("saving the state");
    }
    if (passed && strict)
        PrintValues(effect);
    // Any reentrant restart the handler counted fails a run that otherwise passed.
    if (passed && handler.ReentrantRestarts() != 0)
        passed = Fail("the plug-in called restartComponent " + std::to_string(handler.ReentrantRestarts()) +
                      " times from inside a host call into it");
    // The handler is withdrawn before terminate, leaving the plug-in no host handler during
    // teardown.
    effect.Controller().setComponentHandler(effect.ControllerObject(), nullptr);
    // Terminate runs even after a failure, and its own failure only replaces a passing result.
    if (effect.Component().terminate(effect.ComponentObject()) != kComOk && passed)
        passed = Fail("terminate failed");
    // The run fails if any of the three host objects still reports foreign references after
    // terminate.
    if (passed && (host.ForeignReferences() != 0 || handler.ForeignReferences() != 0 || loop.ForeignReferences() != 0))
        passed = Fail("the effect kept references to the host's objects after terminate");
    return passed;
}

// The editor's window runs the UI loop itself, between the host's calls.
bool Vst3Session::RunEditorTurningLoop(EffectInstance& effect, ComponentHandler& handler)
{
    // The earlier permission is saved and restored, so strict mode goes back to holding restarts
    // once the editor closes.
    const bool allowed = handler.RestartsAllowed();
    handler.AllowRestarts(true);
    const bool passed = RunEditor(effect, handler);
    handler.AllowRestarts(allowed);
    return passed;
}

bool Vst3Session::RunEditor(EffectInstance& effect, const ComponentHandler& handler)
{
    void* view = effect.Controller().createView(effect.ControllerObject(), kEditorViewName);
    if (!view)
        return Fail("the plug-in has no editor");
    bool passed = false;
    uint32_t frameReferences = 0;
    {
        PlugViewEditor editor(view, out_);
        // The window reports edits by asking for the handler's edit count and printing the edits
        // from a given index on.
        const WindowMode::EditRecord edits{[&handler] { return handler.Edits().size(); },
                                           [this, &handler](size_t first) { PrintEdits(handler, first); }};
        std::string error;
        // A failed window run records its error through Fail, so passed is false in that case.
        passed = WindowMode::Run(editor, options_, edits, out_, error) || Fail(error);
        // The frame count is read before the editor is destroyed, since the frame is a member of
        // the editor.
        frameReferences = editor.FrameReferences();
    }
    // The view is released only after the editor is gone, and its remaining count must be zero.
    const uint32_t remaining = TableOf<UnknownSlots>(view).release(view);
    if (passed && remaining != 0)
        passed = Fail("the editor view still holds " + std::to_string(remaining) + " references after its release");
    if (passed && frameReferences != 0)
        passed = Fail("the editor view kept references to the host's frame");
    return passed;
}

void Vst3Session::PrintEdits(const ComponentHandler& handler, size_t first)
{
    const std::vector<ComponentHandler::Edit>& edits = handler.Edits();
    for (size_t i = first; i < edits.size(); ++i)
    {
        const ComponentHandler::Edit& edit = edits[i];
        if (edit.kind == ComponentHandler::Edit::Kind::Begin)
            std::fprintf(out_, "edit: begin %u\n", edit.id);
        else if (edit.kind == ComponentHandler::Edit::Kind::End)
            std::fprintf(out_, "edit: end %u\n", edit.id);
        else
            std::fprintf(out_, "edit: perform %u = %.6f\n", edit.id, edit.value);
    }
}

bool Vst3Session::PrepareBuses(EffectInstance& effect, int32_t& inputChannels, int32_t& outputChannels)
{
    const auto& component = effect.Component();
    void* object = effect.ComponentObject();
    // Both arrays are indexed by the direction value itself.
    std::vector<uint64_t> arrangements[2];
    int32_t* channels[2] = {&inputChannels, &outputChannels};
    for (int32_t direction : {kInputDirection, kOutputDirection})
    {
        const int32_t count = component.getBusCount(object, kAudioMedia, direction);
        for (int32_t index = 0; index < count; ++index)
        {
            uint64_t arrangement = 0;
            // Each bus keeps the arrangement the processor already reports, so setBusArrangements
            // offers the plug-in its own layout back.
            effect.Processor().getBusArrangement(effect.ProcessorObject(), direction, index, &arrangement);
            arrangements[direction].push_back(arrangement);
            BusInfoRecord bus{};
            if (component.getBusInfo(object, kAudioMedia, direction, index, &bus) != kComOk)
                return Fail("a bus has no record");
            // Only the first bus on each side sets the channel count the renderer uses; further
            // buses are activated but not fed.
            if (index == 0)
                *channels[direction] = bus.channelCount;
            // Every audio bus is activated, not just the first.
            component.activateBus(object, kAudioMedia, direction, index, 1);
        }
    }
    if (effect.Processor().setBusArrangements(effect.ProcessorObject(), arrangements[kInputDirection].data(),
                                              static_cast<int32_t>(arrangements[kInputDirection].size()),
                                              arrangements[kOutputDirection].data(),
                                              static_cast<int32_t>(arrangements[kOutputDirection].size())) != kComOk)
        return Fail("the effect refused its own bus arrangements");
    return true;
}

bool Vst3Session::LoadState(EffectInstance& effect)
{
    if (options_.loadStatePath.empty())
        return true;
    std::vector<uint8_t> bytes;
    if (!ByteFile::Read(options_.loadStatePath, bytes))
        return Fail("cannot read " + options_.loadStatePath);
    MemoryStream stream(bytes);
    if (effect.Component().setState(effect.ComponentObject(), stream.Object()) != kComOk)
        return Fail("the state in " + options_.loadStatePath + " was not accepted");
    std::fprintf(out_, "loaded state: %zu bytes\n", bytes.size());
    return true;
}

bool Vst3Session::QueueChanges(EffectInstance& effect, ParameterChanges& changes)
{
    if (options_.program)
    {
        const UnitInfoTable* units = effect.Units();
        ProgramListRecord list{};
        // The program must lie inside the first program list, so a module with no unit interface
        // or no list cannot take --program.
        if (!units || units->getProgramListCount(effect.UnitsObject()) < 1 ||
            units->getProgramListInfo(effect.UnitsObject(), 0, &list) != kComOk ||
            *options_.program >= list.programCount)
            return Fail("the effect has no program " + std::to_string(*options_.program));
        // The program is sent as the normalised value program/count, so program 3 of 8 gives
        // 0.375.
        changes.Add(kProgramParamId, 0, static_cast<double>(*options_.program) / list.programCount);
    }
    for (const auto& [id, value] : options_.parameters)
        changes.Add(id, 0, value);
    return true;
}

bool Vst3Session::RenderAll(EffectInstance& effect, Vst3Renderer& renderer)
{
    // With no output path, written starts true and nothing is written. Otherwise only the first
    // precision's output is written.
    bool written = options_.outputPath.empty();
    for (int32_t sampleSize : options_.sampleSizes)
    {
        void* processor = effect.ProcessorObject();
        if (effect.Processor().canProcessSampleSize(processor, sampleSize) != kComOk)
            return Fail(std::string("the effect cannot process ") + SampleSizeName(sampleSize) + " samples");
        // Setup is redone for each precision, before activation, with the chosen sample size.
        ProcessSetupRecord setup{kRealtimeMode, sampleSize, options_.blockSize, options_.sampleRate};
        if (effect.Processor().setupProcessing(processor, &setup) != kComOk)
            return Fail("setupProcessing failed");
        // Each precision gets a fresh change list, so every render starts from the same requested
        // values.
        ParameterChanges changes;
        if (!QueueChanges(effect, changes))
            return false;
        // The component is active only around the render, and it is deactivated even when
        // rendering fails.
        effect.Component().setActive(effect.ComponentObject(), 1);
        AudioBuffer output;
        std::string error;
        const bool rendered = renderer.Render(input_, sampleSize, options_.blockSize, &changes, output, error);
        effect.Component().setActive(effect.ComponentObject(), 0);
        if (!rendered)
            return Fail(error);

        RenderReport::PrintLevels(SampleSizeName(sampleSize), kSampleSizeNameWidth, output, out_);
        if (options_.expectPassThrough && !CheckPassThrough(renderer, sampleSize, output))
            return false;
        if (!written)
        {
            if (!WavFile::Write(options_.outputPath, output, options_.sampleRate, error))
                return Fail(error);
            written = true;
        }
    }
    PrintParameterResults(effect);
    return true;
}

void Vst3Session::PrintParameterResults(EffectInstance& effect)
{
    const auto& controller = effect.Controller();
    void* object = effect.ControllerObject();
    if (options_.program)
    {
        // If the effect has no unit interface, the name stays empty.
        char16_t name[128] = {};
        if (const UnitInfoTable* units = effect.Units())
            units->getProgramName(effect.UnitsObject(), static_cast<int32_t>(kProgramParamId), *options_.program, name);
        std::fprintf(out_, "program %d: %s\n", *options_.program, Vst3Report::Narrow(name, std::size(name)).c_str());
    }
    for (const auto& [id, requested] : options_.parameters)
    {
        // The controller's value after rendering is printed next to the value that was asked for,
        // so a change the plug-in rounded or ignored shows up.
        const double value = controller.getParamNormalized(object, id);
        char16_t text[128] = {};
        const bool hasText = controller.getParamStringByValue(object, id, value, text) == kComOk;
        std::fprintf(out_, "param %s = %.6f (asked %.6f): %s\n", Vst3Report::ParamIdText(id).c_str(), value, requested,
                     hasText ? Vst3Report::Narrow(text, std::size(text)).c_str() : "(no text)");
    }
}

bool Vst3Session::CheckPassThrough(const Vst3Renderer& renderer, int32_t sampleSize, const AudioBuffer& output)
{
    const std::string failure = RenderReport::CheckPassThrough(SampleSizeName(sampleSize), kSampleSizeNameWidth,
                                                               renderer.PluginInputs(input_), output, out_);
    return failure.empty() || Fail(failure);
}

std::vector<uint8_t> Vst3Session::GetState(EffectInstance& effect, bool fromController, bool& ok)
{
    MemoryStream stream;
    const ComResult result = fromController ? effect.Controller().getState(effect.ControllerObject(), stream.Object())
                                            : effect.Component().getState(effect.ComponentObject(), stream.Object());
    // A call that succeeds but writes no bytes still counts as a failure.
    ok = result == kComOk && !stream.Bytes().empty();
    return stream.Bytes();
}

bool Vst3Session::SaveState(EffectInstance& effect)
{
    if (options_.saveStatePath.empty())
        return true;
    bool ok = false;
    const std::vector<uint8_t> state = GetState(effect, false, ok);
    if (!ok)
        return Fail("the effect gave no state");
    if (!ByteFile::Write(options_.saveStatePath, state))
        return Fail("cannot write " + options_.saveStatePath);
    std::fprintf(out_, "saved state: %zu bytes\n", state.size());
    return true;
}

bool Vst3Session::RoundTripState(EffectInstance& effect)
{
    bool ok = false;
    // The round trip reads the component state, writes it back and reads it again, requiring
    // identical bytes. It then requires the controller's own state to equal the component's byte
    // for byte.
    const std::vector<uint8_t> first = GetState(effect, false, ok);
    if (!ok)
        return Fail("the component gave no state");
    MemoryStream stream(first);
    if (effect.Component().setState(effect.ComponentObject(), stream.Object()) != kComOk)
        return Fail("the component refused its own state");
    const std::vector<uint8_t> second = GetState(effect, false, ok);
    if (!ok || second != first)
        return Fail("the state changed in a round trip");
    const std::vector<uint8_t> controllerState = GetState(effect, true, ok);
    if (!ok || controllerState != first)
        return Fail("the controller's state differs from the component's");
    std::fprintf(out_, "state: %zu bytes, round trip unchanged, the same from component and controller\n",
                 first.size());
    return true;
}

std::vector<double> Vst3Session::ControllerValues(EffectInstance& effect)
{
    const auto& controller = effect.Controller();
    void* object = effect.ControllerObject();
    std::vector<double> values;
    const int32_t count = controller.getParameterCount(object);
    for (int32_t index = 0; index < count; ++index)
    {
        ParamInfoRecord info{};
        // Program-change parameters are left out, and so are parameters without info, so a
        // position in the result is not the parameter index.
        if (controller.getParameterInfo(object, index, &info) != kComOk || (info.flags & kProgramChangeFlag))
            continue;
        values.push_back(controller.getParamNormalized(object, info.id));
    }
    return values;
}

bool Vst3Session::Settle(EffectInstance& effect, ComponentHandler& handler, RunLoop& loop, const char* step)
{
    // A reentrant restart seen during the step fails it before anything else is checked.
    if (handler.ReentrantRestarts() != 0)
        return Fail(std::string("during ") + step +
                    ": the plug-in called restartComponent from inside a host call into it");
    const uint32_t latency = effect.Processor().getLatencySamples(effect.ProcessorObject());
    // Restarts are allowed only while the loop turns, and are held again afterwards.
    handler.AllowRestarts(true);
    // Turns the UI loop until the latency the handler last recorded matches the processor's
    // current one. A false result means the values never matched.
    const bool told = loop.RunUntil([&] { return toldLatency_ == latency; });
    handler.AllowRestarts(false);
    if (!told)
        return Fail(std::string("after ") + step + ": the latency change to " + std::to_string(latency) +
                    " never reached the host, which still has " + std::to_string(toldLatency_));

    // The controller values are read, the component state is pushed into the controller, and the
    // values are read again. Any change means the controller did not already hold the component's
    // state.
    const std::vector<double> before = ControllerValues(effect);
    bool ok = false;
    const std::vector<uint8_t> state = GetState(effect, false, ok);
    if (!ok)
        return Fail(std::string("after ") + step + ": the component gave no state");
    MemoryStream stream(state);
    if (effect.Controller().setComponentState(effect.ControllerObject(), stream.Object()) != kComOk)
        return Fail(std::string("after ") + step + ": the controller refused the component's state");
    const std::vector<double> after = ControllerValues(effect);
    std::string differences;
    // Differences are listed by position in the filtered list, as in " #2 0.500000 -> 0.250000".
    for (size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i])
            differences +=
                " #" + std::to_string(i) + " " + std::to_string(before[i]) + " -> " + std::to_string(after[i]);
    // A change in count fails too, even when the shared positions agree.
    if (!differences.empty() || before.size() != after.size())
        return Fail(std::string("after ") + step + ": the controller's values are not the component's:" + differences);
    return true;
}

void Vst3Session::PrintValues(EffectInstance& effect)
{
    std::fprintf(out_, "latency: %u\n", toldLatency_);
    const std::vector<double> values = ControllerValues(effect);
    std::fprintf(out_, "values:");
    // %.17g prints each double with enough digits to read it back exactly.
    for (double value : values)
        std::fprintf(out_, " %.17g", value);
    std::fprintf(out_, "\n");
}
