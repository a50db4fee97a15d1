#include "editor/YPluginWindow.h"

#include "controls/YContextMenu.h"
#include "controls/YNoteToFrequencyControl.h"
#include "controls/YNoteToNumberControl.h"
#include "dialogs/YStandardDialogs.h"
#include "graphics/YItemContent.h"
#include "guidesc/YMarkupText.h"
#include "gui/YWindows.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginInterface.h"
#include "toolwindows/YColorSettingsPanel.h"
#include "window/YWindowConfiguration.h"

namespace
{
// The module parts that fill hooks of lower layers (mark-up in menus, help and dialogs, the
// note and frequency entries, the colour editor's preset bar): the code that calls the
// hooks names none of their files, so a plug-in's editor names them here, and the linker
// keeps them in every program with a plug-in window.
[[gnu::used]] const YModulePart* const linkedModuleParts[] = {&MarkupMakerPart, &NoteMakerPart, &HelperControlsPart,
                                                              &EditorPresetBarPart};

// A plug-in without an editor of its own gets a bare plug-in window.
YWindowInterface* MakePluginWindow(YControl* parent, const YString& text, YAudioPlugin& plugin)
{
    return new YPluginWindow(parent, text, plugin);
}

// The parameter menu as a context menu over the control, run modally.
int64_t RunContextMenu(YControl* owner, const std::function<void(YMenuInterface&)>& fill)
{
    YContextMenu menu(owner, YString("ParameterMenu"));
    fill(menu);
    return menu.ExecuteModal() == 1 ? menu.GetChosenValue() : -1;
}

void ShowMarkupHelp(YControl* owner, const YString& markup)
{
    YItemContentRef content = YItemContentRef::MakeNew();
    content.GetForWriting()->SetMarkup(markup, false);
    ShowInformationBox(owner, content, YString("Help"));
}

const bool factoryRegistered = [] {
    YAudioPlugin::SetEditorWindowFactory(&MakePluginWindow);
    YAudioPlugin::SetEditorHooks(YAudioPlugin::EditorHooks{&RunContextMenu, &ShowMarkupHelp});
    return true;
}();
} // namespace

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
