/*
 * A host object that the plug-in calls back into. It records begin, perform and end edits in the
 * order they arrive, counts restart requests and passes the allowed ones to a callback, and hands
 * out a run loop when one is set. The function table is the first member, so the object's pointer
 * is a pointer to that table.
 */
#include "tools/vst3host/ComponentHandler.h"

#include "tools/vst3host/HostObject.h"
#include "tools/vst3host/RunLoop.h"

#include <cstddef>

// The slots must follow the interface's order: the three unknown functions first, then the three
// edit calls, then restart.
const ComponentHandlerTable ComponentHandler::kTable = {
    {&ComponentHandler::QueryInterface, &ComponentHandler::AddRef, &ComponentHandler::Release},
    &ComponentHandler::BeginEdit,
    &ComponentHandler::PerformEdit,
    &ComponentHandler::EndEdit,
    &ComponentHandler::RestartComponent,
};

ComponentHandler::ComponentHandler() : table_(&kTable)
{
    // The plug-in reads the table through the object pointer, which only works while table_ sits
    // at offset 0.
    static_assert(offsetof(ComponentHandler, table_) == 0);
}

ComResult ComponentHandler::QueryInterface(void* self, const uint8_t* interfaceId, void** object)
{
    RunLoop* loop = static_cast<ComponentHandler*>(self)->runLoop_;
    // A run-loop request is answered by the run loop's own object, so that object counts the
    // reference. Every other request is answered with this handler's identity and references_.
    if (loop && InterfaceIds::Equals(interfaceId, InterfaceIds::kRunLoop))
    {
        return TableOf<UnknownSlots>(loop->Object()).queryInterface(loop->Object(), interfaceId, object);
    }
    return HostObject::QueryInterface(self, static_cast<ComponentHandler*>(self)->references_,
                                      InterfaceIds::kComponentHandler, interfaceId, object);
}

uint32_t ComponentHandler::AddRef(void* self)
{
    // AddRef and Release only count; nothing here deletes the object.
    return ++static_cast<ComponentHandler*>(self)->references_;
}

uint32_t ComponentHandler::Release(void* self)
{
    return --static_cast<ComponentHandler*>(self)->references_;
}

ComResult ComponentHandler::BeginEdit(void* self, uint32_t id)
{
    static_cast<ComponentHandler*>(self)->edits_.push_back({Edit::Kind::Begin, id, 0.0});
    return kComOk;
}

ComResult ComponentHandler::PerformEdit(void* self, uint32_t id, double value)
{
    static_cast<ComponentHandler*>(self)->edits_.push_back({Edit::Kind::Perform, id, value});
    return kComOk;
}

ComResult ComponentHandler::EndEdit(void* self, uint32_t id)
{
    static_cast<ComponentHandler*>(self)->edits_.push_back({Edit::Kind::End, id, 0.0});
    return kComOk;
}

ComResult ComponentHandler::RestartComponent(void* self, int32_t flags)
{
    auto* handler = static_cast<ComponentHandler*>(self);
    // Each call is counted, refused ones included. While restarts are not allowed, the call counts
    // as reentrant and returns kComFalse without calling onRestart_.
    ++handler->restarts_;
    if (!handler->restartsAllowed_)
    {
        ++handler->reentrantRestarts_;
        return kComFalse;
    }
    if (handler->onRestart_)
        handler->onRestart_(flags);
    return kComOk;
}
