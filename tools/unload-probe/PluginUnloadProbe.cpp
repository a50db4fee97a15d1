// Loads a plug-in library, makes an instance, runs a block, releases it and unloads the
// library, all on a worker thread that then ends, as a host's scanner or a host that
// closes its last instance of a plug-in does. After the library is unmapped nothing of it
// may run: a thread-exit destructor, an exit handler, a timer or a thread it left behind
// would call into unmapped code.
//     plugin-unload-probe vst3 <bundle.vst3> [ROUNDS]
//     plugin-unload-probe vst2 <library.so> [ROUNDS]
// Each round must create the instance and leave the library unmapped (checked with
// RTLD_NOLOAD and in /proc/self/maps) once its thread has ended. Exit 0 when every round did.

#include "vst2host/YVST2TestHost.h"
#include "vst3host/YVST3TestHost.h"

#include <dlfcn.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace
{
using namespace Steinberg;
using namespace Steinberg::Vst;

// True when the VST 3 instance was made, prepared and ran a block.
bool RunVST3Instance(const std::string& bundle)
{
    vst3host::Module module(bundle, true);
    PClassInfo classInfo{};
    if (!module.IsLoaded() || module.GetFactory()->getClassInfo(0, &classInfo) != kResultOk)
    {
        std::fprintf(stderr, "cannot load %s: %s\n", bundle.c_str(), module.GetError().c_str());
        return false;
    }
    vst3host::HostApplication application;
    vst3host::Instance instance(module.GetFactory(), classInfo.cid);
    if (!instance.Controller || vst3host::PrepareInstance(instance, &application, 48000.0, 512) != kResultOk)
    {
        std::fprintf(stderr, "the instance could not be prepared\n");
        return false;
    }
    vst3host::Block block(512);
    block.FillInputs(0.25f);
    const bool processed = instance.Processor->process(block.Data()) == kResultOk;
    instance.Processor->setProcessing(0);
    instance.Component->setActive(0);
    return processed;
}

// True when the VST 2 effect was made, opened and ran a block.
bool RunVST2Effect(const std::string& path)
{
    vst2host::Host host;
    vst2host::Library library(path, true);
    vst2host::Effect effect(library.CreateEffect());
    if (!effect.IsValid())
    {
        std::fprintf(stderr, "no effect in %s: %s\n", path.c_str(), library.GetError().c_str());
        return false;
    }
    effect.Prepare(48000.0f, 512);
    vst2host::Block block(512, effect.Get()->numInputs, effect.Get()->numOutputs);
    block.Fill({0.25f, 0.25f});
    effect.Process(block.In(), block.Out(), block.Samples);
    effect.Close();
    return true;
}

// Whether the library file is still loaded: known to the dynamic linker or mapped.
bool IsStillLoaded(const std::string& libraryPath)
{
    if (void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_NOLOAD))
    {
        dlclose(handle);
        return true;
    }
    char resolved[PATH_MAX];
    const std::string file = realpath(libraryPath.c_str(), resolved) ? resolved : libraryPath;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.size() >= file.size() && line.compare(line.size() - file.size(), file.size(), file) == 0)
            return true;
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    const bool vst3 = argc >= 3 && std::strcmp(argv[1], "vst3") == 0;
    if (argc < 3 || (!vst3 && std::strcmp(argv[1], "vst2") != 0))
    {
        std::fprintf(stderr, "usage: plugin-unload-probe vst3 <bundle.vst3> | vst2 <library.so> [ROUNDS]\n");
        return 2;
    }
    const std::string path = argv[2];
    const std::string libraryPath = vst3 ? vst3host::Module::LibraryPath(path) : path;
    char* end = nullptr;
    const long rounds = argc > 3 ? std::strtol(argv[3], &end, 10) : 3;
    if (argc > 3 && (*end != '\0' || rounds < 1))
    {
        std::fprintf(stderr, "plugin-unload-probe: ROUNDS takes a whole number above 0, not \"%s\"\n", argv[3]);
        return 2;
    }
    for (int round = 1; round <= rounds; ++round)
    {
        bool ran = false;
        std::thread worker([&] { ran = vst3 ? RunVST3Instance(path) : RunVST2Effect(path); });
        worker.join();
        const bool unloaded = !IsStillLoaded(libraryPath);
        std::printf("round %d: instance %s, library %s\n", round, ran ? "ran" : "failed",
                    unloaded ? "unloaded" : "still loaded");
        std::fflush(stdout);
        if (!ran || !unloaded)
            return 1;
    }
    return 0;
}
