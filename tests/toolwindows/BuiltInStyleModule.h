#pragma once

#include "data/YGlobals.h"
#include "data/YResourceLibrary.h"
#include "gui/YWindowsModule.h"
#include "styles/YBuiltInStyle.h"
#include "styles/YTexturedStyle.h"
#include "toolwindows/YToolWindowModuleParts.h"

#include "graphics/FontFixture.h"

#include <memory>

// The window module as a plug-in starts it with the built-in style: every module part
// registered, the DejaVu faces as the system fonts, the registered style library handed to
// a textured style the module owns. The module is in place before its GUI starts, so that
// a test can close it even when the start throws.
inline void StartBuiltInStyleModule(std::unique_ptr<YWindowsModule>& module, FontFolders& fonts)
{
    RegisterAllModuleParts();
    fonts.Copy(DejaVuFiles::Get().sans, "system");
    fonts.Copy(DejaVuFiles::Get().sansBold, "system");
    YGlobals::Get().GetResourceLibrary().Clear();
    RegisterBuiltInStyle();
    module = std::make_unique<YWindowsModule>();
    auto library = std::make_unique<YResourceLibrary>();
    library->Load(*YGlobals::Get().GetResourceLibrary().GetResource(YString("ystyle")).OpenStream());
    auto* style = new YTexturedStyle(); // the module's
    style->AttachResourceLibrary(std::move(library));
    module->InitializeGUI(nullptr, style, nullptr);
}
