#pragma once

#include "core/YCriticalSection.h"
#include "data/YDataNode.h"
#include "data/YModule.h"

#include <memory>

class YControl;
class YStyleInterface;
class YWin32WindowSystem;
class YWindows;
class YWindowsModule;

// Makes a module's default style from the style description (may be null); the styles
// layer installs it (YWindowsModule::SetStyleFactory). Answers null when it cannot.
using YStyleFactory = YStyleInterface* (*)(YWindowsModule& module, const YDataNode* description);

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
    // and, unless the module has one, its style: the given one, else CreateStyle with the
    // description. On a YException the user is told "Could not initialize the GUI
    // subsystem.\n\nError: " with its message, the module is left without desktop control
    // and style, and the exception goes on to the caller. May be called again after
    // CloseYWindows.
    void InitializeGUI(const YDataNode* description, YStyleInterface* style, YWin32WindowSystem* windowSystem);
    // Deletes the module's windows that the window manager lists (newest first; whoever
    // made them must not delete them again), then the desktop control, and releases the
    // module's style.
    void CloseYWindows();

    YWindows& GetWindows() const { return windows; }
    YControl* GetDesktopControl() const { return desktop.get(); }
    YStyleInterface* GetStyle() const { return style; }

    // Makes the module's default style through the installed style factory and lists it
    // with the manager. Throws YException when there is no factory or it made no style.
    void CreateStyle(const YDataNode* description);
    // nullptr: none (CreateStyle then fails).
    static void SetStyleFactory(YStyleFactory factory);

    // Applies the node's attributes to the module's style settings: each one is set,
    // replacing an earlier value of the same key.
    void ApplyStyleSettings(const YDataNode& settings);
    // A copy of the style settings applied so far.
    void GetStyleSettings(YDataNode& copy);

private:
    // Deletes the desktop control and releases the style, both when present.
    void DropDesktopAndStyle();

    YWindows& windows;
    std::unique_ptr<YControl> desktop;
    YStyleInterface* style = nullptr;
    YCriticalSection lock;
    YDataNode styleSettings;
};
