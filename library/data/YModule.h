#pragma once

#include "core/YEventSubscriber.h"
#include "core/YString.h"
#include "data/YConsoleStream.h"

#include <atomic>
#include <cstdint>

// The per-product module shared by every plug-in instance of the process. A plug-in instance
// holds its product's module; the last one going destroys the module, and the last module
// stops the module parts, newest first. Constructing the first module starts the framework
// (the globals, the processor's denormal handling, the process services).
//
// Modules live in the module registry, keyed by product name without regard to the case of
// 'A'-'Z'. GetOrCreateModule hands out a counted reference, taken under the registry lock,
// which the holder gives back with YModuleDecRef: the module that a caller has just been
// handed can therefore never be destroyed by another thread's release in the meantime.
class YModule : public YEventSubscriber
{
public:
    // Starts the process-wide subsystems. Throws YException "WinSock could not be
    // initialized." (code 512) when the networking layer cannot be started, and passes on
    // a failure of the globals' start-up; nothing stays started then.
    YModule();
    // Stops the process-wide subsystems that the constructor started.
    ~YModule() override;

    virtual void SetName(const YString& name) { this->name = name; }
    // Determines the library file and the module's folder name, and loads the "yrf" file
    // beside the library when no built-in resource library was registered.
    virtual void Initialize();
    // Loads the resource library file with the library's name and the extension "yrf"
    // into the globals, unless they already hold a resource library or no such file exists.
    static void LoadResourceFileBeside(const YString& libraryPath);
    virtual int32_t QueryFlag() { return 0; }

    const YString& GetName() const { return name; }
    // Absolute path of the plug-in library file (after Initialize).
    const YString& GetFilePath() const { return filePath; }
    // Name of the module's folders below the data roots; by default the library's file
    // name without its extension.
    const YString& GetFolderName() const { return folderName; }
    void SetFolderName(const YString& folder) { folderName = folder; }
    uint64_t GetMainThread() const { return mainThread; }
    int32_t GetReferenceCount() const { return referenceCount.load(); }
    YConsoleStream& GetConsole() { return console; }

    // --- Data paths below the per-user and the machine-wide data roots (YDataPaths.h).
    // Each is empty when its root is unknown; folders are created when missing (a failure
    // to create one is left to the caller's later file operation to report).
    // The folder below the per-user root; when it is missing and useGlobalWhenMissing is
    // set, the machine-wide folder instead.
    static YString GetDataPath_User(const YString& subPath, bool useGlobalWhenMissing);
    static YString GetDataPath_Global(const YString& subPath);
    // A file directly in the per-user root; with copyFromGlobal a missing file (or folder)
    // is first copied there from the machine-wide root, when it is there.
    static YString GetDataPath_File_User(const YString& fileName, bool copyFromGlobal);
    static YString GetDataPath_File_Global(const YString& fileName);
    // The same in the module's own folder below each root.
    YString GetModuleDataPath_File_User(const YString& fileName, bool copyFromGlobal) const;
    YString GetModuleDataPath_File_Global(const YString& fileName) const;

private:
    friend YModule* GetOrCreateModule(const YString& productName);
    friend void YModuleIncRef(YModule* module);
    friend void YModuleDecRef(YModule* module);

    std::atomic<int32_t> referenceCount{0};
    YString name;
    YString filePath;
    YString folderName;
    uint64_t mainThread = 0;
    YConsoleStream console;
};

// A part of the framework above this layer that lives with the modules: each module's
// construction starts it, after the platform's components, and each module's destruction
// stops it, after them; a counted part therefore stays started while any module lives.
// Starts run in the order of registration, stops in the reverse order.
//
// A part is a constant of the file that holds it,
//     const YModulePart FontLibraryPart(&StartFontLibrary, &StopFontLibrary);
// registered by its layer's registration function: each layer with parts has one, which
// registers that layer's parts only. A product's start calls them all from one place, bottom
// to top, before it makes a module, so that a program gets every part its libraries hold
// whichever of their files it names (a part registering itself with a static object would
// be lost with a file the linker leaves out).
// Modules still registered at the library's end are destroyed by its end step, after the
// library's static objects were destroyed and before its process-wide objects are: a part's
// Stop may touch process-wide objects (YLibraryObject) and constant-initialised data, no
// other static object.
class YModulePart
{
public:
    using Step = void (*)();
    // Either step may be null.
    constexpr YModulePart(Step start, Step stop) : start(start), stop(stop) {}
    YModulePart(const YModulePart&) = delete;
    YModulePart& operator=(const YModulePart&) = delete;

    // Adds the part after those registered; a part registered already keeps its place. A
    // part registered while modules live is started at once, once for each of them, so that
    // every module's end finds it started. Any thread.
    static void Register(const YModulePart& part);
    // The number of parts registered.
    static int32_t GetRegisteredCount();

private:
    friend class YModule;
    // The starts, or the stops, of every part registered.
    static void StartAll();
    static void StopAll();

    Step start;
    Step stop;
};

// The product's factory of its module class; the framework calls it under the registry
// lock with the product name. Until a product installs one, plain YModules are made.
using YProductModuleFactory = YModule* (*)(const YString& productName);
void SetModuleFactory(YProductModuleFactory factory);
// Makes a module with the installed factory and names it.
YModule* CreateProductModule(const YString& productName);

// Every host entry calls this first: makes sure the product's module exists, without
// holding a reference to it (such a module stays until the library is unloaded).
void EnsureModule(YString productName);
// The product's module, created and initialised on the first call, with one reference
// taken for the caller.
YModule* GetOrCreateModule(const YString& productName);
// The registered module of the name, or null; looked up under the registry lock. The
// module stays valid while the caller (or anyone else) holds a reference to it.
YModule* FindModule(const YString& productName);
// One more reference for a holder that already holds one.
void YModuleIncRef(YModule* module);
// Gives one reference back; the last one removes and destroys the module, and the last
// module to go stops the framework globals.
void YModuleDecRef(YModule* module);
// Number of registered modules.
int32_t GetModuleCount();
