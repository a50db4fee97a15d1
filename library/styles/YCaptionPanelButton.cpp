#include "styles/YCaptionPanelButton.h"

#include "gui/YCaptionButton.h"

YCaptionPanelButton::YCaptionPanelButton(YControl* panel, const YString& identifier, const YItemContentRef& content,
                                         const YCaptionButton* item)
    : YButton(panel, identifier, content)
{
    SetFlag(Flag::TabStop, false);
    SetFlag(Flag::FramePart, true);
    // As wide as its content: the text area takes what the buttons leave.
    SetLayoutRatio(0, GetLayoutRatioY());
    const bool noBackground = item && (item->Flags1 & YCaptionButton::NoBackground);
    SetControlType(noBackground ? NoBackgroundLook : CaptionButtonLook);
    if (noBackground)
        SetHighlightAlphas(0, 0);
}

YCaptionButton* YCaptionPanelButton::GetItem() const
{
    const YAttachedValue* attached = GetAttachments().Get(ItemKey);
    return attached ? static_cast<YCaptionButton*>(attached->Pointer) : nullptr;
}

void YCaptionPanelButton::SetItem(YCaptionButton* item)
{
    GetAttachments().Set(ItemKey, YAttachedValue::FromPointer(item));
}

YControl& YCaptionPanelButton::GetSpacer()
{
    if (!spacer)
    {
        spacer = new YControl(GetParent(), YString());
        spacer->SetControlType(0);
        spacer->SetLayoutRatio(0, spacer->GetLayoutRatioY());
        spacer->SetNoBackground(true);
        spacer->SetFlag(Flag::FramePart, true);
        spacer->SetFlag(Flag::FixedMinimum, true);
        spacer->SetMinimumSize(SpacerWidth, 1);
        // A row keeps the width of a child that does not stretch.
        spacer->SetSize(SpacerWidth, 1);
    }
    return *spacer;
}
