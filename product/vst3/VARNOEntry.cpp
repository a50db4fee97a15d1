// The entries a VST 3 host looks up in the bundle's library.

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
