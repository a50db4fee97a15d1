#pragma once

#include "gui/YWindowControl.h"

#include <cstdint>

class YAudioPlugin;

// The window control of one plug-in instance's editor inside the host's window. It holds
// its plug-in (not owned), runs the plug-in's GUI update on every tick of the window
// manager's frame timer, tells the host when its size changes, and turns the plug-in
// keyboard input off in the one host that needs it. A plug-in without an editor of its
// own gets a bare YPluginWindow; the product's editor derives from it.
class YPluginWindow : public YWindowControl
{
public:
    YPluginWindow(YControl* parent, const YString& identifier, YAudioPlugin& plugin);
    ~YPluginWindow() override;

    YAudioPlugin& GetPlugin() const { return plugin; }
    int32_t GetReportedWidth() const { return reportedWidth; }
    int32_t GetReportedHeight() const { return reportedHeight; }

    // Whether the host's product name asks for the keyboard quirk: its first six
    // characters are "Reason" in any case (a shorter or empty name never matches).
    static bool HostNeedsKeyboardQuirk(const YString& hostName);

    void ActivateAsEditor() override;
    // Each frame tick: the plug-in's GUI timer.
    void OnGUITimer(YEventArgs& args);

protected:
    // A size other than the one last reported goes to the host.
    void SizeChanged(int32_t oldWidth, int32_t oldHeight, int32_t newWidth, int32_t newHeight) override;

private:
    void RunHostCheck();
    // A root plug-in whose description asks for it: the module keeps its style settings
    // as the product's own, and, while "AllowStyleChangeToFit" is on, the window is made to
    // fit the screen with room for a host's frame below it (saved when that changes it).
    void FitToScreenWhenAsked();
    // Subscribes OnGUITimer to the window manager's frame timer once.
    void FollowFrameTimer();

    static constexpr int32_t FitExtraHeight = 50;

    YAudioPlugin& plugin;
    int32_t reportedWidth = 0;
    int32_t reportedHeight = 0;
};
