#include "toolwindows/YBaseStyleConfiguration.h"

#include "gui/YWindows.h"
#include "gui/YWindowsModule.h"
#include "styles/YStyle.h"

#include <algorithm>

namespace
{
YControl* DesktopOf(const YControl& opener)
{
    return opener.GetModule() ? opener.GetModule()->GetDesktopControl() : nullptr;
}

// The presets' window when it has a size and shows.
YControl* ShownPresetWindow(YPresetManager& presets)
{
    YControlInterface* window = presets.GetPresetWindow();
    YControl* control = window ? window->GetControl() : nullptr;
    return control && control->GetWidth() > 0 && control->GetHeight() > 0 && control->IsShown() ? control : nullptr;
}
} // namespace

YBaseStyleConfiguration::YBaseStyleConfiguration(YControl& opener, YStyle& edited)
    : YControl(DesktopOf(opener), YString("YBaseStyleConfiguration")), style(&edited)
{
    CreateWindow(&opener, YString("Style configuration"), false, YPoint{0, 0}, 1, 1, false);
    SetFlag(Flag::AutoSaveState, true);
    SetFlag(Flag::SaveWindowSize, false);
    SetFlag(Flag::SaveSubControlState, false);
    const YWindowsModule* module = edited.GetModule();
    if (!module || module->GetStyle() != &edited)
        SetStyle(&edited);
    edited.StoreSettings(savedSettings);
    presets.SetStyle(&edited);
    presets.OnPresetLoaded.Subscribe(this, &YBaseStyleConfiguration::OnSchemeApplied);
}

YBaseStyleConfiguration::~YBaseStyleConfiguration() = default;

void YBaseStyleConfiguration::OnStyleSelected(YControlEventArgs& /*args*/) { ApplySettings(true, false); }

void YBaseStyleConfiguration::OnSettingChanged(YControlEventArgs& /*args*/) { ApplySettings(false, false); }

void YBaseStyleConfiguration::OnSchemeApplied(YControlEventArgs& /*args*/) { ApplySettings(false, true); }

void YBaseStyleConfiguration::UnshareModuleStyle()
{
    YWindowsModule* module = style->GetModule();
    if (!module || !module->GetStyle())
        return;
    module->MakeStyleUnique();
    if (auto* shown = dynamic_cast<YStyle*>(GetStyle() ? GetStyle() : module->GetStyle()))
        style = shown;
    presets.SetStyle(style);
}

void YBaseStyleConfiguration::RefreshStyle(bool unshare)
{
    if (unshare)
        UnshareModuleStyle();
    const YControl* before = ShownPresetWindow(presets);
    const int32_t oldWidth = before ? before->GetWidth() : 0;
    const int32_t oldHeight = before ? before->GetHeight() : 0;
    if (YWindowsModule* module = style->GetModule())
        style->LoadResources(*module);
    if (YWindows* windows = YWindows::GetGlobal())
        windows->UpdateStyle(style);
    YControl* after = before ? ShownPresetWindow(presets) : nullptr;
    if (after)
    {
        after->SetSize(std::max(after->GetWidth(), oldWidth), std::max(after->GetHeight(), oldHeight));
        after->ActivateWindow();
    }
    else
        ActivateWindow();
}

void YBaseStyleConfiguration::OnCancel(YControlPointArgs& /*args*/)
{
    UnshareModuleStyle();
    style->ApplySettings(savedSettings);
    RefreshStyle(true);
    EndModal(CancelResult);
}
