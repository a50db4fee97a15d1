// Makes CustomPlugin the plug-in that the bundle's entries create, a GUI module the
// product's module, and the vendor's folders the product's data roots and the home of
// its FFT wisdom; registers the hooks the framework's layers fill for those beneath them.

#include "CustomPlugin.h"
#include "VARNODataRoots.h"

#include "editor/YPluginEditorHooks.h"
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
    UseVARNODataRoots();
    // Before any module: each module starts the parts registered.
    RegisterPluginEditorHooks();
    RegisterPluginCreator(&CustomPlugin::Create);
    SetModuleFactory(&CreateGUIModule);
    return true;
}();
} // namespace
