#include "toolwindows/YPresetsCaptionButton.h"

#include "controls/YButton.h"
#include "graphics/YTextFlags.h"
#include "presets/YPresetManager.h"
#include "toolwindows/YPresetsMenu.h"
#include "window/YModifierKeys.h"

YPresetsCaptionButton::YPresetsCaptionButton(YPresetManager& manager, bool menuFirstForm)
    : YPresetBarCaptionButton(manager, YString("Presets"), PresetsIcon, Action::None), menuFirst(menuFirstForm)
{
}

YPresetsCaptionButton::~YPresetsCaptionButton()
{
    YControlEventArgs args;
    args.Control = CreatedButton;
    OnDestroyed.ExecuteImmediately(args);
}

void YPresetsCaptionButton::ShowPresetName(const YString& text, bool isPresetName)
{
    YItemContentRef content = YItemContentRef::MakeTextWithIcon(text, PresetsIcon);
    if (isPresetName)
    {
        YItemContent& record = *content.GetForWriting();
        record.SetTextFlags(YTextFlags(record.GetTextFlags() | TextSingleLine));
    }
    AlternateContent = content;
    if (auto* button = dynamic_cast<YButton*>(CreatedButton))
    {
        button->SetAlternateContent(content);
        button->UpdateLayout();
    }
}

void YPresetsCaptionButton::Clicked(YControlEventArgs& args)
{
    YPresetManager* manager = GetManager();
    if (!manager)
        return;
    YControl* clicked = args.Control;
    if (menuFirst)
    {
        if (ShowPresetsMenu(*manager, clicked, false) != PresetsMenuDone)
            manager->OpenPresetWindow(clicked, false);
        return;
    }
    if (!manager->IsConfigured())
        return;
    const uint8_t keys = clicked ? clicked->GetModifierKeys() : YModifierKeys::Get();
    if (keys & YModifierKeys::Ctrl)
        manager->LoadRandomPreset(clicked);
    else
        manager->OpenPresetWindow(clicked, false);
}
