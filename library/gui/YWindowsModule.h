#pragma once

#include "core/YCriticalSection.h"
#include "data/YDataNode.h"
#include "data/YModule.h"
#include "graphics/YRect.h"

#include <memory>

class YControl;
class YStyleInterface;
class YWin32WindowSystem;
class YWindows;
class YWindowsModule;

// Makes a new, empty style of the built-in style class, which settings or a description
// then fill; the styles layer installs it (YWindowsModule::SetStyleFactory).
using YStyleFactory = YStyleInterface* (*)();

// The product's module when it has a GUI. It holds one reference on the process-wide
// window manager (YWindows) for its whole life. Once its GUI is initialised it owns the
// desktop control, under which every window of the module hangs, and holds its default
// style (one reference in the manager's style list). It also keeps the style settings
// that the product applies (its main colours, "MainColor0" to "MainColor3"), from which
// the module's style is made.
class YWindowsModule : public YModule
{
public:
    YWindowsModule();
    // Closes the module's windows and gives the manager's reference back.
    ~YWindowsModule() override;

    // Makes the window system (the given one, else the manager's own), the desktop control
    // and, unless the module has one, its style: the given one (its resources built for the
    // module), else CreateStyle with the description; settings that could not be read are
    // written at once when the module asks for it (SetSaveUnreadStyleSettings). On a
    // YException the user is told "Could not initialize the GUI
    // subsystem.\n\nError: " with its message, the module is left without desktop control
    // and style, and the exception goes on to the caller. May be called again after
    // CloseYWindows.
    void InitializeGUI(const YDataNode* description, YStyleInterface* style, YWin32WindowSystem* windowSystem);
    // Deletes the module's windows that the window manager lists (newest first; whoever
    // made them must not delete them again), then the desktop control, and releases the
    // module's style.
    void CloseYWindows();

    // --- The GUI's holders. An editor a host shows holds its module's GUI; the last one
    // going closes the module's windows, before the display goes. The first holder
    // initialises the GUI (the style settings the product applied, ApplyStyleSettings, as
    // the description) unless it was initialised already; the last one closes the windows
    // only when the holders initialised them. GUI thread. AcquireGUI passes InitializeGUI's
    // exception on and then holds nothing.
    void AcquireGUI();
    void ReleaseGUI();
    int32_t GetGUIHolderCount() const { return guiHolders; }

    YWindows& GetWindows() const { return windows; }
    YControl* GetDesktopControl() const { return desktop.get(); }
    YStyleInterface* GetStyle() const { return style; }
    // Replaces the module's style by one the module alone holds (YWindows::MakeStyleUnique:
    // the style itself when nobody else holds it) and answers it; none without a style.
    YStyleInterface* MakeStyleUnique();

    // --- The module's style ---
    // Makes the module's default style (the module has none): a new style of the factory's
    // class takes the resource "ystyle" of the framework's resource library as its
    // description library, with the description (the product's main colours) merged into
    // its tree. When that fails with a YException, the style comes from the style settings
    // file instead (the description merged in when the common file stood in for the
    // product's own), and when that fails too, from the description alone with the origin
    // -1. Throws YException "No style couldn't be created. ..." when no style results.
    void CreateStyle(const YDataNode* description);
    // nullptr: none (no style can be made then).
    static void SetStyleFactory(YStyleFactory factory);
    // A new, empty style from the installed factory; null without one.
    static YStyleInterface* MakeNewStyle();

    // Applies the node's attributes to the module's style settings: each one is set,
    // replacing an earlier value of the same key.
    void ApplyStyleSettings(const YDataNode& settings);

    // --- Style settings: "StyleSettingsV13.cfg", in the user data folder (common) or in
    // the module's folder below it (per product); neither folder is created here ---
    // The file's path; throws YException when the user data folder is unknown.
    YString GetStyleSettingsPath(bool perProduct) const;
    // Fills the node from the file. With per-product settings the product's file when it
    // exists (origin 1), else the common one (origin 0, answer true: the common file stood
    // in); without, the common file (origin 0). A missing or unreadable file throws and
    // leaves the origin as it was.
    bool LoadStyleSettings(YDataNode& settings);
    // Names the node "StyleConfiguration" and fills it with the module style's settings,
    // with the settings applied to the module (ApplyStyleSettings) over them.
    void GetStyleSettings(YDataNode& settings);
    // Writes the style settings to the file: place below 0 as the per-product flag says, 0
    // the common file, 1 the product's file.
    void SaveStyleSettings(int32_t place);
    // Where the style settings came from: -1 reading failed, 0 the common file, 1 the
    // product's own.
    int32_t GetStyleSettingsOrigin() const { return styleSettingsOrigin; }
    void SetStyleSettingsOrigin(int32_t origin) { styleSettingsOrigin = origin; }
    bool HasPerProductStyleSettings() const { return perProductStyleSettings; }
    void SetPerProductStyleSettings(bool on) { perProductStyleSettings = on; }
    // When set and reading the style settings failed, InitializeGUI writes them at once.
    bool SavesUnreadStyleSettings() const { return saveUnreadStyleSettings; }
    void SetSaveUnreadStyleSettings(bool on) { saveUnreadStyleSettings = on; }

    // Makes the window fit the primary monitor's work area together with the extra size:
    // while its minimum size does not fit, the module's style (made private first) is
    // zoomed down in steps of 0.2 (to 1.0, or to 0.6 on a screen scaled 1.5 or more), and
    // as a last resort switched to "Neon" with its default colours. True when the window
    // fits (nothing changes when it did already); with save, settings that made it fit are
    // written (SaveStyleSettings (-1)). Exceptions of the style and of saving go on.
    bool EnsureWindowFitsTheScreen(YControl& window, bool save, int32_t extraWidth, int32_t extraHeight);

private:
    // Deletes the desktop control and releases the style, both when present.
    void DropDesktopAndStyle();
    // Releases the module's style, when it has one, and clears it.
    void DropStyle();
    // The first way of CreateStyle: the built-in description with the product's merged in.
    void CreateStyleFromResource(const YDataNode* description);
    // Loads the module's style with the settings, rebuilds its resources and lays the
    // windows out again; true when the window then fits.
    bool ApplyFitSettings(YControl& window, const YDataNode& settings, const YRect& area, int32_t extraWidth,
                          int32_t extraHeight);

    YWindows& windows;
    std::unique_ptr<YControl> desktop;
    YStyleInterface* style = nullptr;
    YCriticalSection lock;
    YDataNode styleSettings;
    int32_t styleSettingsOrigin = 0;
    bool perProductStyleSettings = true;
    bool saveUnreadStyleSettings = false;
    int32_t guiHolders = 0;
    bool guiInitializedByHolders = false;
};
