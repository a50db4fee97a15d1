#include "editor/YPluginWindow.h"

#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "gui/YWindows.h"
#include "gui/YWindowsModule.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginInterface.h"
#include "plugin/YPluginConfiguration.h"
#include "plugin/YPluginDescription.h"
#include "window/YWindowConfiguration.h"

YPluginWindow::YPluginWindow(YControl* parent, const YString& identifier, YAudioPlugin& plugin)
    : YWindowControl(parent, identifier), plugin(plugin)
{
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
    FitToScreenWhenAsked();
    UpdateLayout();
}

void YPluginWindow::FitToScreenWhenAsked()
{
    const YPluginDescription* description = plugin.GetDescription();
    YWindowsModule* module = GetModule();
    // Only the product's own settings file takes a zoom made for this screen: the common
    // one is every other product's too.
    if (plugin.GetParent() || !description || !description->FitToScreen || !module ||
        !module->HasPerProductStyleSettings())
        return;
    module->SetStyleSettingsOrigin(1);
    if (YPluginConfiguration::GetProcessOptions().AllowStyleChangeToFit == 0)
        return;
    try
    {
        module->EnsureWindowFitsTheScreen(*this, true, 0, FitExtraHeight);
    }
    catch (const YException& error)
    {
        // The editor opens at the size it has; only the smaller zoom is lost.
        ReportSwallowedException("YPluginWindow::FitToScreenWhenAsked", error);
    }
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
