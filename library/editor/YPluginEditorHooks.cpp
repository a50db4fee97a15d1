#include "editor/YPluginEditorHooks.h"

#include "controls/YContextMenu.h"
#include "dialogs/YStandardDialogs.h"
#include "editor/YPluginWindow.h"
#include "graphics/YItemContent.h"
#include "modulation/YModulatorPart.h"
#include "plugin/YAudioPlugin.h"
#include "toolwindows/YToolWindowModuleParts.h"

#include <mutex>

namespace
{
// A plug-in without an editor of its own gets a bare plug-in window.
YWindowInterface* MakePluginWindow(YControl* parent, const YString& text, YAudioPlugin& plugin)
{
    return new YPluginWindow(parent, text, plugin);
}

// A menu of the plug-in core or of a modulator's display as a context menu over the
// control, run modally.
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
} // namespace

void RegisterPluginEditorHooks()
{
    RegisterAllModuleParts();
    static std::once_flag installed;
    std::call_once(installed, [] {
        YAudioPlugin::SetEditorWindowFactory(&MakePluginWindow);
        YAudioPlugin::SetEditorHooks(YAudioPlugin::EditorHooks{&RunContextMenu, &ShowMarkupHelp});
        YModulatorPart::SetMenuRunner(&RunContextMenu);
    });
}
