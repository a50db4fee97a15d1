// The entries a VST 3 or a VST 2 host looks up in the bundle's library.

#include "hosts/vst2/YVST2ProductEntry.h"
#include "hosts/vst3/YVST3ProductFactory.h"

#define VARNO_EXPORT extern "C" __attribute__((visibility("default")))

VARNO_EXPORT Steinberg::IPluginFactory* GetPluginFactory()
{
    return YVST3GetPluginFactory();
}

VARNO_EXPORT bool ModuleEntry(void*)
{
    return true;
}

VARNO_EXPORT bool ModuleExit()
{
    return true;
}

VARNO_EXPORT bool InitDll()
{
    return true;
}

VARNO_EXPORT bool ExitDll()
{
    return true;
}

// The VST 2 entry, which hosts look up under three names. C++ cannot declare a function
// named main with this type, so the other two names are aliases of the one function.
VARNO_EXPORT AEffect* VSTPluginMain(audioMasterCallback host)
{
    return YVST2ProductMain(host);
}

VARNO_EXPORT AEffect* VARNOMainAlias(audioMasterCallback host) __asm__("main") __attribute__((alias("VSTPluginMain")));
VARNO_EXPORT AEffect* MAIN(audioMasterCallback host) __attribute__((alias("VSTPluginMain")));
