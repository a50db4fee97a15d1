// Reads arbitrary bytes as the user's "StyleSettingsV13.cfg" while a GUI module makes its
// style (there is no built-in description here, so the settings file decides), acquires the
// style a second time with the same settings, makes it unique and fits a window to the
// screen with it. Whatever the file says: every reference count stays right (the styles
// all go with the module's windows), a style made unique is held once, and a window
// reported as fitting does fit the work area with the extra height.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzChecks.h"
#include "FuzzTempFolder.h"
#include "core/YException.h"
#include "core/YHashedString.h"
#include "core/YMessageHook.h"
#include "data/YDataNode.h"
#include "data/YDataPaths.h"
#include "gui/YControl.h"
#include "gui/YWindows.h"
#include "gui/YWindowsModule.h"
#include "platform/YMemoryNativeLayer.h"
#include "styles/YPlainStyle.h"

namespace
{
int g_stylesAlive = 0;

// A style that takes its zoom from "Resize" (out-of-range zooms count as 1.0) and refuses
// settings that ask it to ("Fail"), so that loads fail as a broken style's would.
class FuzzStyle : public YPlainStyle
{
public:
    static YStyleInterface* Make() { return new FuzzStyle(); }
    FuzzStyle() { ++g_stylesAlive; }
    ~FuzzStyle() override { --g_stylesAlive; }

    void ApplySettings(const YDataNode& settings) override
    {
        if (settings.GetAttributes().Find(YHashedString("Fail")))
            throw YException(YString("The style refuses these settings."));
        YPlainStyle::ApplySettings(settings);
        const YDataNode::Attribute* resize = settings.GetAttributes().Find(YHashedString("Resize"));
        const double asked = resize ? resize->Value.ToDouble() : 1.0;
        zoom = asked >= 0.01 && asked <= 100 ? asked : 1.0;
    }
    YStyleInterface* Clone() override { return new FuzzStyle(); }
    int32_t GetMetric(int32_t /*index*/) override { return Zoomed(4); }
    int32_t ScaleX(int32_t value) override { return Zoomed(value); }
    int32_t ScaleY(int32_t value) override { return Zoomed(value); }

private:
    int32_t Zoomed(int32_t value) const
    {
        return int32_t(std::clamp(std::round(value * zoom), -2147483648.0, 2147483647.0));
    }
    double zoom = 1.0;
};

// A window whose minimum size is 1500 x 900 style lengths.
class Window : public YControl
{
public:
    explicit Window(YControl* desktop) : YControl(desktop, YString("Fuzz")) {}
    void GetContentExtent(int32_t& width, int32_t& height) override
    {
        width = GetLook().ScaleX(1500);
        height = GetLook().ScaleY(900);
    }
};

constexpr int32_t ExtraHeight = 50;
// The in-memory layer's primary work area (1920 x 1040).
constexpr int32_t AreaWidth = 1920;
constexpr int32_t AreaHeight = 1040;

// The process's module, in a private data root with the in-memory window layer; its style
// settings are the common file's.
YWindowsModule& Module()
{
    static YWindowsModule* const module = [] {
        UseFuzzDataFolders("style-settings");
        YMessageHook::SetHandler(&Silent);
        static YMemoryNativeLayer layer;
        YNativeLayer::Install(&layer);
        YWindowsModule::SetStyleFactory(&FuzzStyle::Make);
        auto* made = new YWindowsModule();
        made->SetPerProductStyleSettings(false);
        return made;
    }();
    return *module;
}

void CheckAllStylesGone(YWindowsModule& module)
{
    module.CloseYWindows();
    Check(module.GetWindows().GetStyleCount() == 0);
    Check(g_stylesAlive == 0);
}

void UseStyle(YWindowsModule& module)
{
    YWindows& windows = module.GetWindows();
    YStyleInterface* const style = module.GetStyle();
    Check(windows.GetStyleReferenceCount(style) == 1);

    // The same settings again: a style that matches them is shared.
    YDataNode settings;
    style->StoreSettings(settings);
    YStyleInterface* const acquired = windows.AcquireStyle(module, settings);
    Check(acquired != nullptr);
    Check(windows.GetStyleReferenceCount(acquired) == (acquired == style ? 2 : 1));
    YStyleInterface* const unique = windows.MakeStyleUnique(acquired);
    Check(windows.GetStyleReferenceCount(unique) == 1);
    Check(windows.GetStyleReferenceCount(style) == 1);
    windows.ReleaseStyle(unique);

    Window window(module.GetDesktopControl());
    if (module.EnsureWindowFitsTheScreen(window, false, 0, ExtraHeight))
        Check(window.GetMinWidth() <= AreaWidth && int64_t(window.GetMinHeight()) + ExtraHeight <= AreaHeight);
    Check(windows.GetStyleReferenceCount(module.GetStyle()) == 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YWindowsModule& module = Module();
    YDataNode::MaxDataSize = 16 << 20;
    const std::string path = module.GetStyleSettingsPath(false).ToUtf8();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    try
    {
        module.InitializeGUI(nullptr, nullptr, nullptr);
        UseStyle(module);
    }
    catch (const YException&)
    {
        // A style that refuses its settings: nothing may stay behind.
    }
    CheckAllStylesGone(module);
    return 0;
}
