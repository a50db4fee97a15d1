// The entries a VST 3 or a VST 2 host looks up in the bundle's library, and the
// framework's AAX entries.

#include "hosts/aax/YAAXDescription.h"
#include "hosts/aax/YAudioPluginAAXAdapter.h"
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

// The framework's AAX entries under their own names (the library's functions of the same
// names are C++ and stay inside). An AAX host's own registration exports are not built.
VARNO_EXPORT AAX_CEffectParameters* VARNOAAXCreateInstance(const char* product, const char* extra) __asm__(
    "YAAXDispatchCreateInstance");
VARNO_EXPORT AAX_CEffectParameters* VARNOAAXCreateInstance(const char* product, const char* extra)
{
    return YAAXDispatchCreateInstance(product, extra);
}

// 0 when the record was filled, AAX_ERROR_NULL_OBJECT when no plug-in could be made.
VARNO_EXPORT AAX_Result VARNOAAXGetPluginInformation(const char* product, const char* extra,
                                                     YAAXPluginInformation* info) __asm__("YAAXDispatchGetPluginInformation");
VARNO_EXPORT AAX_Result VARNOAAXGetPluginInformation(const char* product, const char* extra,
                                                     YAAXPluginInformation* info)
{
    return YAAXDispatchGetPluginInformation(product, extra, info) ? AAX_SUCCESS : AAX_ERROR_NULL_OBJECT;
}

VARNO_EXPORT void VARNOAAXProcessCallback(void* const* first, const void* last) __asm__("YAAXProcessCallback");
VARNO_EXPORT void VARNOAAXProcessCallback(void* const* first, const void* last)
{
    YAAXProcessCallback(first, last);
}
