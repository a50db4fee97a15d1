#include "hosts/vst3/YVST3PluginFactory.h"

#include <cstring>

using namespace Steinberg;

namespace
{
// Widens 8-bit (ASCII) text into a UTF-16 field of `size` units.
void Widen(const char* text, char16* field, size_t size)
{
    size_t i = 0;
    for (; i + 1 < size && text[i] != 0; ++i)
        field[i] = char16(uint8_t(text[i]));
    field[i] = 0;
}
} // namespace

void YVST3PluginFactory::RegisterClass(const PClassInfo2& info, CreateFunction create)
{
    classes.push_back({info, create});
}

tresult YVST3PluginFactory::queryInterface(const TUID iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    if (FUnknown::iid.Matches(iid) || IPluginFactory::iid.Matches(iid) || IPluginFactory2::iid.Matches(iid) ||
        IPluginFactory3::iid.Matches(iid))
    {
        addRef();
        *obj = static_cast<IPluginFactory3*>(this);
        return kResultOk;
    }
    return kNoInterface;
}

uint32 YVST3PluginFactory::addRef()
{
    return ++references;
}

uint32 YVST3PluginFactory::release()
{
    const uint32 left = --references;
    if (left == 0)
        delete this;
    return left;
}

tresult YVST3PluginFactory::getFactoryInfo(PFactoryInfo* info)
{
    if (!info)
        return kInvalidArgument;
    *info = factoryInfo;
    return kResultOk;
}

const YVST3PluginFactory::ClassEntry* YVST3PluginFactory::Find(int32 index) const
{
    return index >= 0 && size_t(index) < classes.size() ? &classes[size_t(index)] : nullptr;
}

tresult YVST3PluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
    const ClassEntry* entry = Find(index);
    if (!entry || !info)
        return kInvalidArgument;
    std::memcpy(info->cid, entry->Info.cid, sizeof(TUID));
    info->cardinality = entry->Info.cardinality;
    std::memcpy(info->category, entry->Info.category, sizeof(info->category));
    std::memcpy(info->name, entry->Info.name, sizeof(info->name));
    return kResultOk;
}

tresult YVST3PluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
    const ClassEntry* entry = Find(index);
    if (!entry || !info)
        return kInvalidArgument;
    *info = entry->Info;
    return kResultOk;
}

tresult YVST3PluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
    const ClassEntry* entry = Find(index);
    if (!entry || !info)
        return kInvalidArgument;
    std::memset(info, 0, sizeof(*info));
    std::memcpy(info->cid, entry->Info.cid, sizeof(TUID));
    info->cardinality = entry->Info.cardinality;
    std::memcpy(info->category, entry->Info.category, sizeof(info->category));
    Widen(entry->Info.name, info->name, 64);
    info->classFlags = entry->Info.classFlags;
    std::memcpy(info->subCategories, entry->Info.subCategories, sizeof(info->subCategories));
    Widen(entry->Info.vendor, info->vendor, 64);
    Widen(entry->Info.version, info->version, 64);
    Widen(entry->Info.sdkVersion, info->sdkVersion, 64);
    return kResultOk;
}

tresult YVST3PluginFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    if (!cid || !iid)
        return kInvalidArgument;
    for (const ClassEntry& entry : classes)
    {
        if (std::memcmp(entry.Info.cid, cid, sizeof(TUID)) != 0)
            continue;
        FUnknown* instance = entry.Create(hostContext);
        if (!instance)
            return kResultFalse;
        const tresult result = instance->queryInterface(iid, obj);
        instance->release();
        return result == kResultOk ? kResultOk : kNoInterface;
    }
    return kNoInterface;
}

tresult YVST3PluginFactory::setHostContext(FUnknown* context)
{
    hostContext = context;
    return kResultOk;
}
