// Makes CustomPlugin the plug-in that the bundle's entries create, a GUI module the
// product's module, and the vendor's folders the product's data roots and the home of
// its FFT wisdom; registers the hooks the framework's layers fill for those beneath them.

#include "CustomPlugin.h"

#include "data/YDataPaths.h"
#include "data/YFFTWisdomFile.h"
#include "editor/YPluginEditorHooks.h"
#include "gui/YWindowsModule.h"
#include "modular/YProductInfo.h"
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
    // The product's files (settings, presets, styles, the font cache) lie in its vendor's
    // folders of the user's and the machine's data.
    SetDataVendorName(YString::Literal(YProductInfo::VendorName));
    // So are the measured FFT plans, which later instances and sessions start with.
    YFFTWisdomFile::UseForSharedPlans();
    // Before any module: each module starts the parts registered.
    RegisterPluginEditorHooks();
    RegisterPluginCreator(&CustomPlugin::Create);
    SetModuleFactory(&CreateGUIModule);
    return true;
}();
} // namespace
