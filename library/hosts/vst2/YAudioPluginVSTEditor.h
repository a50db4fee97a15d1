#pragma once

#include "hosts/YHostEditor.h"
#include "hosts/vst2/YAudioPluginVSTAdapter.h"
#include "platform/YVST2AEffEditor.h"

// The editor a VST 2 host opens through the effect (effFlagsHasEditor): it embeds the
// plug-in's editor window in the X11 window the host passes to open, reports its size,
// drives the plug-in's editor update and the window's events from the host's idle calls
// and hands the host's keys to the control tree. The adapter owns it.
class YAudioPluginVSTAdapter::YEditor final : public AEffEditor
{
public:
    explicit YEditor(YAudioPluginVSTAdapter& adapter);

    // The editor window's size in this editor's own rectangle, which the host may keep and
    // read later; false without an editor.
    bool getRect(ERect** rect) override;
    bool open(void* window) override;
    // Detaches and hides the window; the host's window stays noted.
    void close() override;
    void idle() override;
    bool onKeyDown(VstKeyCode& keyCode) override;
    bool onKeyUp(VstKeyCode& keyCode) override;

    YHostEditor& GetHostEditor() { return hostEditor; }
    // For a host that refused to resize the editor's frame: resizes the host's windows
    // from the one the editor sits in outwards to the new size, each grown by what its
    // parent had around it, and stops at the top-level window or at a parent more than
    // 80 pixels larger (a window of its own, not a frame around the editor). False when
    // the editor has no native window or the host's window is not known.
    bool FitHostWindows(int32_t width, int32_t height);

private:
    bool ProcessKey(const VstKeyCode& keyCode, bool down, const char* entryName);

    YAudioPluginVSTAdapter& adapter;
    YHostEditor hostEditor;
    ERect reportedRect{}; // as getRect last filled it
};
