#include "editor/YPluginWindow.h"

#include "editor/YPluginEditorHooks.h"
#include "gui/YWindows.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginInterface.h"
#include "window/YWindowConfiguration.h"

YPluginWindow::YPluginWindow(YControl* parent, const YString& identifier, YAudioPlugin& plugin)
    : YWindowControl(parent, identifier), plugin(plugin)
{
    // A program that makes plug-in windows gets every hook of the layers beneath, also when
    // its start did not register them; a module that lives already starts them now.
    RegisterPluginEditorHooks();
    SetFlag(Flag::PluginWindow, true);
    RunHostCheck();
    FollowFrameTimer();
}

void YPluginWindow::FollowFrameTimer()
{
    if (YWindows* windows = YWindows::GetGlobal())
        windows->OnTimerEvent.SubscribeUnique(this, &YPluginWindow::OnGUITimer);
}

YPluginWindow::~YPluginWindow()
{
    if (YWindows* windows = YWindows::GetGlobal())
        windows->OnTimerEvent.RemoveSubscriber(this);
}

bool YPluginWindow::HostNeedsKeyboardQuirk(const YString& hostName)
{
    static const YString quirkHost("Reason");
    return hostName.GetLength() >= quirkHost.GetLength() &&
           hostName.CompareNoCase(0, quirkHost.View(), 0, quirkHost.GetLength()) == 0;
}

void YPluginWindow::RunHostCheck()
{
    YAudioPlugin* top = &plugin;
    while (top->GetParent())
        top = top->GetParent();
    YAudioPluginInterface* host = top->GetInterface();
    if (host && HostNeedsKeyboardQuirk(host->HostName))
        YWindowConfiguration::Set(YWindowConfiguration::EnablePluginKeyboardInput, 0);
}

void YPluginWindow::ActivateAsEditor()
{
    // The window manager may have come after the window: its timer drives the editor.
    FollowFrameTimer();
    SetFocus();
    UpdateLayout();
}

void YPluginWindow::OnGUITimer(YEventArgs&)
{
    plugin.OnGUITimer();
}

void YPluginWindow::SizeChanged(int32_t oldWidth, int32_t oldHeight, int32_t newWidth, int32_t newHeight)
{
    YWindowControl::SizeChanged(oldWidth, oldHeight, newWidth, newHeight);
    if (newWidth != reportedWidth || newHeight != reportedHeight)
        if (YAudioPluginInterface* host = plugin.GetInterface())
            host->ChangeEditorSize(newWidth, newHeight);
    reportedWidth = newWidth;
    reportedHeight = newHeight;
}
