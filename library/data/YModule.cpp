#include "data/YModule.h"

#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "core/YScopedLock.h"
#include "core/YStringMap.h"
#include "data/YFile.h"
#include "data/YGlobals.h"
#include "platform/YInstructionSet.h"
#include "platform/YLibraryObject.h"
#include "platform/YSystemServices.h"
#include "platform/YThreadId.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
using ModuleRegistry = YStringMap<YModule*, YMapValues::Owned>;

// Emptied by the end step below, freed after it at the library's end.
ModuleRegistry& Registry()
{
    static constinit YLibraryObject<ModuleRegistry> s_Registry;
    return s_Registry.Get();
}

YModule* CreatePlainModule(const YString&)
{
    return new YModule;
}

std::atomic<YProductModuleFactory> g_Factory{&CreatePlainModule};

// The registered parts, in the order of registration, and the number of modules that have
// started them. Freed at the library's end, after the modules still registered then were
// destroyed (their ends stop the parts), so that unloading leaves nothing behind.
struct ModuleParts
{
    std::mutex lock;
    std::vector<const YModulePart*> parts;
    int32_t startedModules = 0;
};

ModuleParts& Parts()
{
    static constinit YLibraryObject<ModuleParts> s_Parts;
    return s_Parts.Get();
}

// At the library's end, modules still registered (no instance holds them then) are
// destroyed, their destructors stopping what they started, and the globals stop, waiting
// for their workers: nothing of the library may run once it is unloaded. Listed while
// modules may exist.
void EndModules(void*)
{
    RunGuarded("YModule end", [] {
        YScopedLock lock(YGlobals::Get().GetRegistryLock());
        Registry().Clear(false, true);
        YGlobals::Get().Stop();
    });
}
constinit YLibraryLifetime::Step g_ModulesEnd{&EndModules, nullptr};

// Under the registry lock: the module of the name, created, registered and initialised
// when missing. The globals are stopped again when the first module failed to come up.
YModule* FindOrCreateLocked(const YString& productName)
{
    ModuleRegistry& registry = Registry();
    if (YModule** found = registry.Find(productName))
        return *found;
    if (registry.GetCount() == 0)
        DetectInstructionSet();
    YLibraryLifetime::AddEndStep(g_ModulesEnd);
    std::unique_ptr<YModule> module;
    try
    {
        module.reset(CreateProductModule(productName));
    }
    catch (...)
    {
        if (registry.GetCount() == 0)
            YGlobals::Get().Stop();
        throw;
    }
    YModule* created = module.get();
    registry.Add(productName, module.release());
    created->Initialize();
    return created;
}
} // namespace

YModule::YModule()
{
    DetectInstructionSet();
    if (!YSystemServices::StartNetworking())
        throw YException(YString(), YString::Literal("WinSock could not be initialized."), 512);
    try
    {
        YGlobals::Get().Start();
    }
    catch (...)
    {
        YSystemServices::StopNetworking();
        throw;
    }
    mainThread = YThreadId::GetCurrent();
    RunGuarded("YModule::YModule", [] {
        YSystemServices::InitializeComponents();
        YModulePart::StartAll();
    });
}

YModule::~YModule()
{
    RunGuarded("YModule::~YModule", [] {
        YSystemServices::StopNetworking();
        YSystemServices::UninitializeComponents();
        YModulePart::StopAll();
    });
}

void YModule::Initialize()
{
    RunGuarded("YModule::Initialize", [&] {
        filePath = YString::FromUtf8(YSystemServices::GetLibraryFilePath().c_str());
        if (folderName.IsEmpty())
            folderName = YFile::GetFileNameWithoutExtension(filePath);
        LoadResourceFileBeside(filePath);
    });
}

void YModule::LoadResourceFileBeside(const YString& libraryPath)
{
    YResourceLibrary& library = YGlobals::Get().GetResourceLibrary();
    if (library.GetSubItemCount() > 0 || library.GetAttributeCount() > 0)
        return;
    const YString path = YFile::ReplaceExtension(libraryPath, YString::Literal("yrf"));
    if (YFile::Exists(path))
        library.LoadFromFile(path);
}

void YModulePart::Register(const YModulePart& part)
{
    ModuleParts& registry = Parts();
    std::lock_guard<std::mutex> hold(registry.lock);
    if (std::find(registry.parts.begin(), registry.parts.end(), &part) != registry.parts.end())
        return;
    registry.parts.push_back(&part);
    if (part.start)
        RunGuarded("YModulePart::Register", [&] {
            for (int32_t module = 0; module < registry.startedModules; ++module)
                part.start();
        });
}

// Kept out of line, under its own name, in a library optimised at its link: tests read it
// through the symbol table of a bundle that exports only the host entries.
[[gnu::used]] int32_t YModulePart::GetRegisteredCount()
{
    ModuleParts& registry = Parts();
    std::lock_guard<std::mutex> hold(registry.lock);
    return int32_t(registry.parts.size());
}

void YModulePart::StartAll()
{
    ModuleParts& registry = Parts();
    std::lock_guard<std::mutex> hold(registry.lock);
    ++registry.startedModules;
    for (const YModulePart* part : registry.parts)
        if (part->start)
            part->start();
}

void YModulePart::StopAll()
{
    ModuleParts& registry = Parts();
    std::lock_guard<std::mutex> hold(registry.lock);
    --registry.startedModules;
    for (auto part = registry.parts.rbegin(); part != registry.parts.rend(); ++part)
        if ((*part)->stop)
            (*part)->stop();
}

void SetModuleFactory(YProductModuleFactory factory)
{
    g_Factory.store(factory ? factory : &CreatePlainModule);
}

YModule* CreateProductModule(const YString& productName)
{
    std::unique_ptr<YModule> module(g_Factory.load()(productName));
    module->SetName(productName);
    return module.release();
}

void EnsureModule(YString productName)
{
    YScopedLock lock(YGlobals::Get().GetRegistryLock());
    FindOrCreateLocked(productName);
}

YModule* GetOrCreateModule(const YString& productName)
{
    YScopedLock lock(YGlobals::Get().GetRegistryLock());
    YModule* module = FindOrCreateLocked(productName);
    module->referenceCount.fetch_add(1);
    return module;
}

YModule* FindModule(const YString& productName)
{
    YScopedLock lock(YGlobals::Get().GetRegistryLock());
    YModule** found = Registry().Find(productName);
    return found ? *found : nullptr;
}

void YModuleIncRef(YModule* module)
{
    module->referenceCount.fetch_add(1);
}

void YModuleDecRef(YModule* module)
{
    RunGuarded("YModuleDecRef", [&] {
        // The count only reaches 0 under the lock, so no other thread can hand the module
        // out again between the last release and the removal.
        YScopedLock lock(YGlobals::Get().GetRegistryLock());
        if (module->referenceCount.fetch_sub(1) > 1)
            return;
        ModuleRegistry& registry = Registry();
        const YString name = module->GetName();
        registry.Remove(name);
        if (registry.GetCount() == 0)
            YGlobals::Get().Stop();
    });
}

int32_t GetModuleCount()
{
    YScopedLock lock(YGlobals::Get().GetRegistryLock());
    return Registry().GetCount();
}
