/*
 * Tests the single object that acts as component, processor and edit controller: how its
 * interfaces answer queryInterface and share one identity, what initialize and terminate do to the
 * host reference, parameters and buses, how component handlers are held and called, and a set of
 * fixed answers. Reference counts are checked exactly, so each test gives back every reference it
 * takes; HostedEffect holds the first reference, and the test host and handlers count their own
 * references. Latency changes are expected at the handler only once its UI loop turns.
 */
#include "tests/vst3/HostedEffect.h"
#include "tests/vst3/RecordingComponentHandler.h"
#include "vst3/abi/IClassFactory.h"
#include "vst3/abi/ResultCodes.h"
#include "vst3/abi/Vst3Constants.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The eight interfaces the effect answers; each must lead back to the same FUnknown identity.
const Vst3::Uid* const kOfferedInterfaces[] = {
    &Vst3::FUnknown::kIid,        &Vst3::ILifecycle::kIid,       &Vst3::IComponent::kIid, &Vst3::IAudioProcessor::kIid,
    &Vst3::IEditController::kIid, &Vst3::IEditController2::kIid, &Vst3::IUnitInfo::kIid,  &Vst3::IConnectionPoint::kIid,
};

// Returns the interface, or null for any result but kResultOk; a non-null answer carries one
// reference the caller must release.
Vst3::FUnknown* Ask(Vst3::FUnknown* object, const Vst3::Uid& id)
{
    void* answer = nullptr;
    if (object->queryInterface(id.bytes, &answer) != Vst3::kResultOk)
        return nullptr;
    return static_cast<Vst3::FUnknown*>(answer);
}

TEST(Component, EveryInterfaceLeadsToOneIdentity)
{
    HostedEffect effect;
    Vst3::FUnknown* identity = Ask(effect.Component(), Vst3::FUnknown::kIid);
    ASSERT_NE(identity, nullptr);
    for (const Vst3::Uid* id : kOfferedInterfaces)
    {
        Vst3::FUnknown* answer = Ask(effect.Component(), *id);
        ASSERT_NE(answer, nullptr);
        Vst3::FUnknown* itsIdentity = Ask(answer, Vst3::FUnknown::kIid);
        // Comparing the FUnknown answers is the COM way to tell whether two interface pointers
        // belong to one object.
        EXPECT_EQ(itsIdentity, identity);
        // The identity's reference and the answer's.
        itsIdentity->release();
        answer->release();
    }
    // Only the test's own reference and the identity's remain.
    EXPECT_EQ(identity->release(), 1u);
}

TEST(Component, UnknownInterfaceGivesNullAndAddsNoReference)
{
    HostedEffect effect;
    for (const Vst3::Uid* id : {&Vst3::IPlugView::kIid, &Vst3::IBStream::kIid, &Vst3::IClassFactory::kIid})
    {
        // Seeded with a non-null address so the test can see the effect clears it on refusal.
        void* answer = &effect;
        EXPECT_EQ(effect.Component()->queryInterface(id->bytes, &answer), Vst3::kNoInterface);
        EXPECT_EQ(answer, nullptr);
    }
    // addRef returning 2 shows the count was still 1, the HostedEffect's own, so no refused query
    // left a reference behind; the release gives the new one back.
    EXPECT_EQ(effect.Component()->addRef(), 2u);
    effect.Component()->release();
}

// Each host name maps to a host id, with 0 for a name not recognised. A bare RecordingProduct is
// created here instead of a HostedEffect, and its reference from new is given up by release at the
// end of each case.
TEST(Component, InitializeReadsTheHostNameAndConfiguresTheProduct)
{
    struct Case
    {
        const char16_t* name;
        int32_t hostId;
    };
    for (const Case& c : {Case{u"Cubase", 3}, Case{u"REAPER 7", 1}, Case{u"Some Other Host", 0}})
    {
        TestHostApplication host(c.name);
        auto* product = new RecordingProduct;
        // Initialize configures the product once and selects preset 0, which counts as one preset
        // change.
        EXPECT_EQ(product->initialize(&host), Vst3::kResultOk);
        EXPECT_EQ(product->HostId(), c.hostId);
        EXPECT_EQ(product->hostConfiguredCount, 1);
        EXPECT_EQ(product->GetCurrentPreset(), 0);
        EXPECT_EQ(product->presetChanges, 1);
        // The context keeps one reference; the host-application answer was given back.
        EXPECT_EQ(host.references, 2u);
        product->terminate();
        EXPECT_EQ(host.references, 1u);
        product->release();
    }
}

// A second initialize is refused with kResultFalse, yet it still reconfigures the product and
// selects preset 0 again; parameters and buses stay as they were, and no second host reference is
// kept.
TEST(Component, SecondInitializeIsRefusedButSelectsPresetZeroAgain)
{
    HostedEffect effect;
    RecordingProduct& product = effect.Product();
    // Preset 5 is selected first so the return to 0 is visible.
    ASSERT_TRUE(product.SelectPreset(5));
    const int parameters = effect.Controller()->getParameterCount();
    const int presetChanges = product.presetChanges;

    EXPECT_EQ(effect.Component()->initialize(&effect.Host()), Vst3::kResultFalse);
    EXPECT_EQ(product.GetCurrentPreset(), 0);
    EXPECT_EQ(product.presetChanges, presetChanges + 1);
    EXPECT_EQ(product.hostConfiguredCount, 2);
    EXPECT_EQ(effect.Controller()->getParameterCount(), parameters);
    EXPECT_EQ(effect.Component()->getBusCount(Vst3::kMediaTypeAudio, Vst3::kDirectionOutput), 1);
    EXPECT_EQ(effect.Host().references, 2u);
}

// Terminate drops the host and component-handler references and empties the parameter and bus
// lists; a later initialize rebuilds 87 parameters, one input bus and 4 units.
TEST(Component, TerminateReleasesTheHostAndAllowsANewStart)
{
    HostedEffect effect;
    RecordingComponentHandler handler;
    EXPECT_EQ(effect.Controller()->setComponentHandler(&handler), Vst3::kResultOk);
    // Two: the handler's own count plus the one the controller now holds.
    EXPECT_EQ(handler.references, 2u);

    EXPECT_EQ(effect.Component()->terminate(), Vst3::kResultOk);
    EXPECT_EQ(effect.Host().references, 1u);
    EXPECT_EQ(handler.references, 1u);
    EXPECT_EQ(effect.Controller()->getParameterCount(), 0);
    EXPECT_EQ(effect.Component()->getBusCount(Vst3::kMediaTypeAudio, Vst3::kDirectionInput), 0);

    EXPECT_EQ(effect.Component()->initialize(&effect.Host()), Vst3::kResultOk);
    EXPECT_EQ(effect.Controller()->getParameterCount(), 87);
    EXPECT_EQ(effect.Component()->getBusCount(Vst3::kMediaTypeAudio, Vst3::kDirectionInput), 1);
    EXPECT_EQ(effect.Units()->getUnitCount(), 4);
}

// Setting the same handler twice keeps a single reference, replacing it releases the old one, and
// null releases the current one.
TEST(Component, ComponentHandlerIsHeldOnceAndReplaced)
{
    HostedEffect effect;
    RecordingComponentHandler first;
    RecordingComponentHandler second;
    effect.Controller()->setComponentHandler(&first);
    effect.Controller()->setComponentHandler(&first);
    EXPECT_EQ(first.references, 2u);
    effect.Controller()->setComponentHandler(&second);
    EXPECT_EQ(first.references, 1u);
    EXPECT_EQ(second.references, 2u);
    effect.Controller()->setComponentHandler(nullptr);
    EXPECT_EQ(second.references, 1u);
}

// An edit from the product's editor side reaches the handler as begin, perform with the parameter
// id and value, and end, in that order.
TEST(Component, EditsFromTheProductReachTheComponentHandler)
{
    HostedEffect effect;
    RecordingComponentHandler handler;
    effect.Controller()->setComponentHandler(&handler);
    RecordingProduct& product = effect.Product();
    product.BeginParamEdit(3);
    product.SetParamFromEditor(3, 0.75);
    product.EndParamEdit(3);

    using Kind = RecordingComponentHandler::Kind;
    ASSERT_EQ(handler.calls.size(), 3u);
    EXPECT_EQ(handler.calls[0].kind, Kind::Begin);
    EXPECT_EQ(handler.calls[1].kind, Kind::Perform);
    EXPECT_EQ(handler.calls[1].id, 3u);
    EXPECT_EQ(handler.calls[1].value, 0.75);
    EXPECT_EQ(handler.calls[2].kind, Kind::End);
    // Clears the handler before the local handler goes out of scope, so the effect keeps no
    // reference to it.
    effect.Controller()->setComponentHandler(nullptr);
}

// The product may change its latency while process applies the host's queues; the host hears
// of it once, from the UI thread's loop, never from inside one of its calls into the plug-in.
TEST(Component, LatencyChangesReachTheHandlerFromTheUiLoopOnly)
{
    HostedEffect effect;
    RecordingComponentHandler handler;
    effect.Controller()->setComponentHandler(&handler);
    // The new latency is visible at once through getLatencySamples, but the restart request must
    // wait for the loop.
    effect.Product().SetLatency(5);
    EXPECT_EQ(effect.Processor()->getLatencySamples(), 5u);
    // Two host calls into the controller give the effect chances to report from inside a call,
    // which it must not do.
    for (int call = 0; call < 2; ++call)
        effect.Controller()->setParamNormalized(RecordingProduct::kGain, 0.5);
    EXPECT_TRUE(handler.calls.empty());
    ASSERT_TRUE(handler.AwaitRestart()) << "the latency change never reached the host";
    // Turning the loop once delivers a single restart flagged as a latency change.
    handler.loop.Turn();
    EXPECT_EQ(handler.Restarts(), std::vector<Vst3::int32>{Vst3::kRestartLatencyChanged});
    effect.Controller()->setComponentHandler(nullptr);
    // Removing the handler also leaves no timer on its loop.
    EXPECT_TRUE(handler.loop.timers.empty());
}

TEST(Component, FixedAnswers)
{
    HostedEffect effect;
    Vst3::TUID classId = {};
    Vst3::RoutingInfo routing{};
    struct Case
    {
        const char* call;
        Vst3::tresult result;
        Vst3::tresult expected;
    };
    // Each row calls its method while the array is built, in row order, and stores the result for
    // the loop to compare; sample sizes 0 and 1 are accepted and 2 is refused.
    const Case cases[] = {
        {"getControllerClassId", effect.Component()->getControllerClassId(classId), Vst3::kNotImplemented},
        {"setIoMode", effect.Component()->setIoMode(0), Vst3::kNotImplemented},
        {"getRoutingInfo", effect.Component()->getRoutingInfo(routing, routing), Vst3::kNotImplemented},
        {"setProcessing", effect.Processor()->setProcessing(1), Vst3::kNotImplemented},
        {"setComponentState without stream", effect.Controller()->setComponentState(nullptr), Vst3::kInvalidArgument},
        {"setKnobMode", effect.Product().setKnobMode(1), Vst3::kResultOk},
        {"openHelp", effect.Product().openHelp(0), Vst3::kResultFalse},
        {"openAboutBox", effect.Product().openAboutBox(0), Vst3::kResultFalse},
        {"canProcessSampleSize 32", effect.Processor()->canProcessSampleSize(0), Vst3::kResultOk},
        {"canProcessSampleSize 64", effect.Processor()->canProcessSampleSize(1), Vst3::kResultOk},
        {"canProcessSampleSize 2", effect.Processor()->canProcessSampleSize(2), Vst3::kResultFalse},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.call;
    EXPECT_EQ(effect.Processor()->getLatencySamples(), 0u);
    EXPECT_EQ(effect.Processor()->getTailSamples(), 0u);
    // No editor view is offered.
    EXPECT_EQ(effect.Controller()->createView("editor"), nullptr);
    EXPECT_EQ(effect.Product().GetPluginApi(), 1);
}

TEST(Component, SetActiveReachesTheProduct)
{
    HostedEffect effect;
    EXPECT_EQ(effect.Component()->setActive(1), Vst3::kResultOk);
    EXPECT_EQ(effect.Component()->setActive(0), Vst3::kResultOk);
    // Each setActive reaches the product in order, recorded as true then false.
    EXPECT_EQ(effect.Product().activeCalls, (std::vector<bool>{true, false}));
}

TEST(Component, NamesItsClassAndTheRolesItPlays)
{
    HostedEffect effect;
    const RecordingProduct& product = effect.Product();
    EXPECT_STREQ(product.ClassName(), "IEffectVST3");
    for (const char* name :
         {"IEffectVST3", "SingleComponentEffect", "EditControllerEx1", "EditController", "ComponentBase", "FObject"})
        EXPECT_TRUE(product.IsTypeOf(name)) << name;
    // Unrelated class names, the empty string and null all give false.
    for (const char* name : {"Parameter", "CPluginView", "", static_cast<const char*>(nullptr)})
        EXPECT_FALSE(product.IsTypeOf(name));
}
}
