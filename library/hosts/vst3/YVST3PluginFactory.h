#pragma once

#include "platform/YVST3Interfaces.h"

#include <atomic>
#include <vector>

// The module's class factory: the factory information and the registered classes, each
// with the function that makes an instance (reference count 1, or null on failure) and is
// handed the host context of setHostContext (null when none was given).
class YVST3PluginFactory : public Steinberg::IPluginFactory3
{
public:
    using CreateFunction = Steinberg::FUnknown* (*)(Steinberg::FUnknown* hostContext);

    explicit YVST3PluginFactory(const Steinberg::PFactoryInfo& info) : factoryInfo(info) {}
    virtual ~YVST3PluginFactory() = default;

    void RegisterClass(const Steinberg::PClassInfo2& info, CreateFunction create);

    Steinberg::tresult queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 addRef() override;
    Steinberg::uint32 release() override;
    Steinberg::tresult getFactoryInfo(Steinberg::PFactoryInfo* info) override;
    Steinberg::int32 countClasses() override { return Steinberg::int32(classes.size()); }
    Steinberg::tresult getClassInfo(Steinberg::int32 index, Steinberg::PClassInfo* info) override;
    Steinberg::tresult createInstance(Steinberg::FIDString cid, Steinberg::FIDString iid, void** obj) override;
    Steinberg::tresult getClassInfo2(Steinberg::int32 index, Steinberg::PClassInfo2* info) override;
    Steinberg::tresult getClassInfoUnicode(Steinberg::int32 index, Steinberg::PClassInfoW* info) override;
    Steinberg::tresult setHostContext(Steinberg::FUnknown* context) override;

    Steinberg::uint32 GetReferenceCount() const { return references.load(); }

private:
    struct ClassEntry
    {
        Steinberg::PClassInfo2 Info;
        CreateFunction Create;
    };
    const ClassEntry* Find(Steinberg::int32 index) const;

    Steinberg::PFactoryInfo factoryInfo;
    std::vector<ClassEntry> classes;
    std::atomic<Steinberg::uint32> references{1};
    Steinberg::FUnknown* hostContext = nullptr;
};
