/*
 * Drives a periodic callback from the host's run loop. StartPlatform looks for an IRunLoop on the
 * component handler, then on the host context, and registers a TimerHandler that calls the given
 * function at each tick. StopPlatform unregisters it, detaches the function and drops the
 * references taken at start. StartPlatform returns null when no run loop is offered or
 * registration fails.
 */
#include "vst3/RestartTimer.h"

#include "vst3/abi/IRunLoop.h"
#include "vst3/abi/ResultCodes.h"
#include "vst3/base/RefCountedObject.h"

namespace
{
// The object the run loop calls. The host may keep a reference past Stop, so it lives on its
// own count and forgets the callback when the timer stops.
class TimerHandler : public Vst3::ITimerHandler, public Vst3::RefCountedObject
{
public:
    explicit TimerHandler(const std::function<void()>* onTick) : mOnTick(onTick) {}

    Vst3::tresult PLUGIN_API queryInterface(const Vst3::TUID interfaceId, void** object) override
    {
        if (!object)
            return Vst3::kInvalidArgument;
        if (!Vst3::FUnknown::kIid.Matches(interfaceId) && !Vst3::ITimerHandler::kIid.Matches(interfaceId))
        {
            *object = nullptr;
            return Vst3::kNoInterface;
        }
        *object = static_cast<Vst3::ITimerHandler*>(this);
        AddReference();
        return Vst3::kResultOk;
    }
    Vst3::uint32 PLUGIN_API addRef() override { return AddReference(); }
    Vst3::uint32 PLUGIN_API release() override { return ReleaseReference(); }

    void PLUGIN_API onTimer() override
    {
        // After Forget, any tick the host still delivers does nothing.
        if (mOnTick)
            (*mOnTick)();
    }

    void Forget() { mOnTick = nullptr; }

private:
    // Borrowed; the function must stay alive until Forget is called.
    const std::function<void()>* mOnTick;
};

Vst3::IRunLoop* AskForRunLoop(Vst3::FUnknown* object)
{
    void* answer = nullptr;
    // A successful query leaves a reference on the run loop, which the failure path and
    // StopPlatform release.
    if (!object || object->queryInterface(Vst3::IRunLoop::kIid.bytes, &answer) != Vst3::kResultOk)
        return nullptr;
    return static_cast<Vst3::IRunLoop*>(answer);
}
}

struct RestartTimer::Platform
{
    Vst3::IRunLoop* runLoop = nullptr;
    TimerHandler* handler = nullptr;
};

RestartTimer::Platform* RestartTimer::StartPlatform(const std::function<void()>* onTick, Vst3::FUnknown* hostContext,
                                                    Vst3::FUnknown* componentHandler)
{
    Vst3::IRunLoop* runLoop = AskForRunLoop(componentHandler);
    if (!runLoop)
        runLoop = AskForRunLoop(hostContext);
    if (!runLoop)
        return nullptr;
    auto* handler = new TimerHandler(onTick);
    if (runLoop->registerTimer(handler, kIntervalMilliseconds) != Vst3::kResultOk)
    {
        // Forget comes before release, so a reference the run loop may already hold can never
        // reach the callback.
        handler->Forget();
        handler->release();
        runLoop->release();
        return nullptr;
    }
    return new Platform{runLoop, handler};
}

void RestartTimer::StopPlatform(Platform* platform)
{
    // Unregistering first stops further ticks; Forget then covers a host that still keeps the
    // handler.
    platform->runLoop->unregisterTimer(platform->handler);
    platform->handler->Forget();
    platform->handler->release();
    platform->runLoop->release();
    delete platform;
}
