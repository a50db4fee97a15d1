// Makes CustomPlugin the plug-in that the bundle's entries create, and a GUI module the
// product's module.

#include "CustomPlugin.h"

#include "gui/YWindowsModule.h"
#include "styles/YTexturedStyle.h"

namespace
{
// The product's GUI module: once it has read its resource file, its windows get textured
// styles, the first one from the built-in style definition.
class VARNOModule : public YWindowsModule
{
public:
    void Initialize() override
    {
        YWindowsModule::Initialize();
        YTexturedStyle::InstallStyleFactory();
    }
};

YModule* CreateGUIModule(const YString&)
{
    return new VARNOModule;
}

const bool registered = [] {
    RegisterPluginCreator(&CustomPlugin::Create);
    SetModuleFactory(&CreateGUIModule);
    return true;
}();
} // namespace
