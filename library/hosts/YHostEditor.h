#pragma once

#include <cstdint>
#include <memory>

class YAudioPlugin;
class YAudioPluginInterface;
class YControl;
class YHostDisplay;
class YHostRunLoop;
class YHostWindowAttachment;
class YWindowsModule;

// The plug-in's editor window as a host adapter shows it in the host's window: created on
// demand, embedded (a child of the host's window, driven by the host's run loop or idle
// calls), marked open and sized to the stored editor size; closed again by detaching it.
// The window itself belongs to the plug-in and outlives every embedding. The editor holds
// the host's display layer and the product's GUI module (its desktop, style and window
// system) from the window's creation until it goes, and the window hangs under the module's
// desktop, so that its menus, dialogs and tool windows get the module's style and windows.
// GUI thread only.
class YHostEditor
{
public:
    explicit YHostEditor(YAudioPluginInterface& pluginInterface);
    // Closes, deletes the plug-in's editor window and lets go of the GUI module, then of the
    // display layer.
    ~YHostEditor();
    YHostEditor(const YHostEditor&) = delete;
    YHostEditor& operator=(const YHostEditor&) = delete;

    // The plug-in's editor window, created when it does not exist yet; null when the
    // plug-in has no editor.
    YControl* CreateWindow();
    // The editor window if it exists (never creates it).
    YControl* GetWindow() const;
    // Creates the window, embeds it in the host's window (its X11 window id), driven by
    // the loop (null: by Idle calls), marks the editor open and gives it the stored size.
    // The interface's editor-resize guard is held meanwhile when free, so that the size
    // this gives reaches no host. False when there is no editor or it cannot be shown.
    bool Open(uint64_t hostWindowId, YHostRunLoop* loop);
    // Detaches the window from the host's window and marks the editor closed.
    void Close();
    bool IsOpen() const;
    // Delivers what is due to the editor (a host's idle call).
    void Idle();
    // The editor's size for a host: the collapse-aware size, a side of 4 or less as 0.
    // False without an editor window.
    bool GetReportedSize(int32_t& width, int32_t& height) const;

    // A host's key as a character and a key code of the control tree (the VST 2 virtual
    // keys; VST 3's carry the same numbers): a character event (key down only) and a key
    // event for the window, with the keyboard's modifiers and the pointer. Non-zero when
    // either was handled.
    static int32_t ProcessVSTKeyDown(int32_t character, int32_t virtualKey, YControl& window, bool down);

private:
    YAudioPlugin& Plugin() const;
    // Takes the plug-in's GUI module once (initialising its GUI when nobody has); the owner
    // of the editor window: the module's desktop, none when the product has no GUI module.
    // False when the module's GUI cannot be made.
    bool HoldGUI(YControl*& owner);

    YAudioPluginInterface& pluginInterface;
    std::unique_ptr<YHostDisplay> display; // from the window's creation on
    std::unique_ptr<YHostWindowAttachment> attachment;
    YWindowsModule* guiModule = nullptr;
};
