#pragma once

// What the paint benchmarks share: installed fonts, a data root of the process's own,
// and a desktop of the in-memory window layer with the window-system service.
#include "data/YDataPaths.h"
#include "data/YFileStream.h"
#include "graphics/YFont.h"
#include "graphics/YFontLibrary.h"
#include "gui/YControl.h"
#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"
#include "platform/YMemoryNativeLayer.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>

#include <stdlib.h>

// The file of the first installed font that matches the fontconfig pattern ("DejaVu
// Sans:style=Bold"); empty when there is none.
inline std::string InstalledFontFile(const char* pattern)
{
    std::string path;
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* set = FcFontList(config, query, objects);
    FcChar8* file = nullptr;
    if (set && set->nfont > 0 && FcPatternGetString(set->fonts[0], FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(query);
    FcConfigDestroy(config);
    return path;
}

// Loads the installed font of the pattern at the size.
inline void LoadInstalledFont(YFont& font, const char* pattern, double size)
{
    YFileStream file(YString::FromUtf8(InstalledFontFile(pattern).c_str()), YFileStream::ReadAccess);
    font.LoadFromStream(file, false, false, size, 0);
}

// A data root of the process's own, so that the window manager's settings file and the
// font library never touch the real home folder.
struct PrivateDataRoot
{
    PrivateDataRoot()
    {
        static const bool made = [] {
            char folder[] = "/tmp/ylib-bench-paint-XXXXXX";
            if (!::mkdtemp(folder))
                std::abort();
            setenv("XDG_DATA_HOME", folder, 1);
            setenv("YLIB_COMMON_DATA_HOME", (std::string(folder) + "/common").c_str(), 1);
            ForgetSpecialFolders();
            StartFontLibrary();
            return true;
        }();
        (void)made;
    }
};

// Installs the layer for its own lifetime.
struct Installed
{
    explicit Installed(YNativeLayer& layer) { YNativeLayer::Install(&layer); }
    ~Installed() { YNativeLayer::Install(nullptr); }
};

// The window layer in memory with one 4K monitor, a window manager without its frame
// timer, and the window-system service.
struct Desktop
{
    Desktop()
    {
        layer.SetMonitors({{{0, 0, 3840, 2160}, {0, 0, 3840, 2160}, 96}});
        windows.Stop();
        system.Initialize(windows);
    }

    // Gives the window control its native window, its first layout and its first paint.
    void Open(YControl& window)
    {
        system.CreateNativeWindow(&window, YString("Window"), true, YPoint{0, 0}, 0, 0, false);
        window.RelayoutWindow();
        window.FlushInvalidRect();
        PaintInvalid(window);
    }
    // What the window procedure does for WM_PAINT.
    void PaintInvalid(YControl& window)
    {
        const YNativeWindowHandle handle = YWin32WindowSystem::FindNativeWindow(&window)->GetHandle();
        const YNativeRect invalid = layer.BeginPaint(handle);
        system.Paint(&window, YRect{invalid.left, invalid.top, invalid.right - 1, invalid.bottom - 1});
    }

    PrivateDataRoot root;
    YMemoryNativeLayer layer;
    Installed installed{layer};
    YWindows windows;
    YWin32WindowSystem system;
};
