// Makes CustomPlugin the plug-in that the bundle's entries create, and a GUI module the
// product's module.

#include "CustomPlugin.h"

#include "gui/YWindowsModule.h"

namespace
{
YModule* CreateGUIModule(const YString&)
{
    return new YWindowsModule;
}

const bool registered = [] {
    RegisterPluginCreator(&CustomPlugin::Create);
    SetModuleFactory(&CreateGUIModule);
    return true;
}();
} // namespace
