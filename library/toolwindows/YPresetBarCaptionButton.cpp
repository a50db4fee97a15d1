#include "toolwindows/YPresetBarCaptionButton.h"

#include "core/YDialogHook.h"
#include "core/YException.h"
#include "presets/YPresetManager.h"
#include "presets/YPresetNames.h"

YPresetBarCaptionButton::YPresetBarCaptionButton(YPresetManager& presetManager, const YString& identifier,
                                                 int32_t icon, Action buttonAction)
    : YCaptionButton(identifier, YItemContentRef::MakeIcon(icon), false, YValueBinding<uint8_t>()),
      manager(&presetManager), action(buttonAction)
{
    presetManager.AddBarButton(this);
    OnClick.Subscribe(this, &YPresetBarCaptionButton::Clicked);
}

YPresetBarCaptionButton::~YPresetBarCaptionButton()
{
    if (manager)
        manager->RemoveBarButton(this);
}

void YPresetBarCaptionButton::SetBarButtonEnabled(bool enabled)
{
    Flags1 = enabled ? uint8_t(Flags1 | Enabled) : uint8_t(Flags1 & ~Enabled);
    if (CreatedButton)
        CreatedButton->SetEnabled(enabled);
}

void YPresetBarCaptionButton::Clicked(YControlEventArgs& args)
{
    if (!manager)
        return;
    YControl* clicked = args.Control;
    switch (action)
    {
    case Action::None:
        break;
    case Action::Previous:
        manager->LoadRelativePreset(clicked, -1);
        break;
    case Action::Next:
        manager->LoadRelativePreset(clicked, 1);
        break;
    case Action::Random:
        manager->LoadRandomPreset(clicked);
        break;
    case Action::Save:
        manager->ReplaceCurrentPreset(clicked);
        break;
    case Action::Create:
        if (!manager->IsConfigured())
            break;
        try
        {
            manager->CreatePreset(clicked, GetRandomPresetName(), false, true);
        }
        catch (const YException& error)
        {
            YDialogHook::ShowErrorBox(clicked, error.GetMessage(), YString());
        }
        break;
    case Action::Copy:
        manager->ClipboardCopy(clicked);
        break;
    case Action::Paste:
        manager->ClipboardPaste(clicked);
        break;
    case Action::GenerateRandom:
        manager->GenerateRandomSettings();
        break;
    }
}
