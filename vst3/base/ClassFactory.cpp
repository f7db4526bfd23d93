/*
 * Keeps the factory record and a list of registered classes, each with its record, a creation
 * function and an opaque context passed back to that function. Hosts read the records by index in
 * three forms (narrow, extended and UTF-16), all derived from the stored PClassInfo2.
 * createInstance finds a class by its 16-byte id, calls its creation function and hands out the
 * interface asked for. The factory is reference counted and answers as one object to every factory
 * interface.
 */
#include "vst3/base/ClassFactory.h"

#include "vst3/abi/ResultCodes.h"
#include "vst3/base/Utf16Text.h"

#include <cstring>

namespace Vst3
{
namespace
{
// The width of the name, vendor and version fields of a class record.
constexpr int32 kDisplayTextSize = 64;
}

ClassFactory::ClassFactory(const PFactoryInfo& info) : mInfo(info)
{
}

bool ClassFactory::RegisterClass(const PClassInfo2& info, CreateFunction create, void* context)
{
    // push_back can throw on allocation; that failure is reported as false instead of leaving
    // setup through an exception.
    try
    {
        mClasses.push_back({info, create, context});
        return true;
    }
    catch (...)
    {
        return false;
    }
}

tresult PLUGIN_API ClassFactory::queryInterface(const TUID interfaceId, void** object)
{
    if (!object)
        return kInvalidArgument;
    *object = nullptr;
    // Any id outside the four factory interfaces, a null one included, is refused with *object
    // left null.
    if (!FUnknown::kIid.Matches(interfaceId) && !IClassFactory::kIid.Matches(interfaceId) &&
        !IClassFactory2::kIid.Matches(interfaceId) && !IClassFactory3::kIid.Matches(interfaceId))
        return kNoInterface;
    // One chain of interfaces: every one of them is this object at the same address.
    *object = static_cast<IClassFactory3*>(this);
    // The caller owns the reference added here.
    AddReference();
    return kResultOk;
}

uint32 PLUGIN_API ClassFactory::addRef()
{
    return AddReference();
}

uint32 PLUGIN_API ClassFactory::release()
{
    return ReleaseReference();
}

tresult PLUGIN_API ClassFactory::getFactoryInfo(PFactoryInfo* info)
{
    if (!info)
        return kInvalidArgument;
    *info = mInfo;
    return kResultOk;
}

int32 PLUGIN_API ClassFactory::countClasses()
{
    return static_cast<int32>(mClasses.size());
}

const ClassFactory::ClassEntry* ClassFactory::Entry(int32 index) const
{
    // Shared range check: a negative or too-large index yields null, which the getters report as
    // kInvalidArgument.
    if (index < 0 || index >= static_cast<int32>(mClasses.size()))
        return nullptr;
    return &mClasses[static_cast<size_t>(index)];
}

tresult PLUGIN_API ClassFactory::getClassInfo(int32 index, PClassInfo* info)
{
    const ClassEntry* entry = Entry(index);
    if (!info || !entry)
        return kInvalidArgument;
    // Only the fields that PClassInfo has are copied out of the extended record.
    std::memcpy(info->cid, entry->info.cid, sizeof info->cid);
    info->cardinality = entry->info.cardinality;
    std::memcpy(info->category, entry->info.category, sizeof info->category);
    std::memcpy(info->name, entry->info.name, sizeof info->name);
    return kResultOk;
}

tresult PLUGIN_API ClassFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
    const ClassEntry* entry = Entry(index);
    if (!info || !entry)
        return kInvalidArgument;
    *info = entry->info;
    return kResultOk;
}

tresult PLUGIN_API ClassFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
    const ClassEntry* entry = Entry(index);
    if (!info || !entry)
        return kInvalidArgument;
    const PClassInfo2& narrow = entry->info;
    *info = PClassInfoW{};
    std::memcpy(info->cid, narrow.cid, sizeof info->cid);
    info->cardinality = narrow.cardinality;
    std::memcpy(info->category, narrow.category, sizeof info->category);
    info->classFlags = narrow.classFlags;
    std::memcpy(info->subCategories, narrow.subCategories, sizeof info->subCategories);
    // The narrow fields need not be terminated when they fill their width.
    auto widen = [](const char(&text)[kDisplayTextSize], char16(&out)[kDisplayTextSize]) {
        // One byte longer than the field and zero-filled, so a name that fills all 64 bytes still
        // ends in a terminator before widening.
        char terminated[kDisplayTextSize + 1] = {};
        std::memcpy(terminated, text, kDisplayTextSize);
        WidenText(terminated, out, kDisplayTextSize);
    };
    widen(narrow.name, info->name);
    widen(narrow.vendor, info->vendor);
    widen(narrow.version, info->version);
    widen(narrow.sdkVersion, info->sdkVersion);
    return kResultOk;
}

FUnknown* ClassFactory::CreateObject(FIDString cid) const
{
    for (const ClassEntry& entry : mClasses)
    {
        // The first registered class with a matching id wins; a null cid, or an entry without a
        // creation function, gives null.
        if (cid && std::memcmp(entry.info.cid, cid, sizeof entry.info.cid) == 0)
            return entry.create ? entry.create(entry.context) : nullptr;
    }
    return nullptr;
}

tresult PLUGIN_API ClassFactory::createInstance(FIDString cid, FIDString interfaceId, void** object)
{
    if (!object)
        return kInvalidArgument;
    *object = nullptr;
    FUnknown* instance = nullptr;
    try
    {
        instance = CreateObject(cid);
    }
    catch (...)
    {
        // An exception from a creation function is not let through the interface; it is reported
        // like an unknown class.
        return kNoInterface;
    }
    if (!instance)
        return kNoInterface;
    // The creation reference is handed over through the interface asked for; when the object
    // does not offer it, this release deletes it.
    const tresult result = instance->queryInterface(interfaceId, object);
    // Drops the creation reference; on success the object lives on through the reference that
    // queryInterface added.
    instance->release();
    if (result != kResultOk)
    {
        *object = nullptr;
        return kNoInterface;
    }
    return kResultOk;
}

tresult PLUGIN_API ClassFactory::setHostContext(FUnknown*)
{
    return kNotImplemented;
}
}
