#include "styles/YCaptionPanel.h"

#include "styles/YCaptionItems.h"
#include "styles/YCaptionTextArea.h"
#include "styles/YStyleCaption.h"
#include "styles/YStyleLook.h"
#include "styles/YTexturedStyle.h"

YCaptionPanel::YCaptionPanel(YControl* captioned, const YStyleCaption* definition_)
    : YControl(captioned, YString("CaptionPanel")), definition(definition_),
      textArea(new YCaptionTextArea(this, definition_))
{
    // Frameless, and on top of the captioned control's frame: neither scrolled with its
    // content nor cut off at its client area.
    SetControlType(YStyleLook::Empty);
    SetNoBackground(true);
    SetFlag(Flag::FramePart, true);
    SetFlag(Flag::OverlayControl, true);
    SetFlag(Flag::TabStop, false);
    // Hidden until the caption's layout shows it.
    SetFlag(Flag::Visible, false);
    textArea->OnRightClick.Subscribe(this, &YCaptionPanel::OnTextAreaRightClick);
}

void YCaptionPanel::SetDefinition(const YStyleCaption* caption)
{
    definition = caption;
    textArea->SetDefinition(caption);
}

void YCaptionPanel::OnCaptionDoubleClick(YControlPointArgs& /*args*/)
{
    YControl* captioned = GetParent();
    if (!captioned)
        return;
    if (captioned->CanCollapse())
    {
        captioned->SetCollapsed(!captioned->IsCollapsed());
        return;
    }
    if (!captioned->IsWindowControl())
        return;
    if (YCaptionItems::Offers(*captioned, YCaptionItems::MaximizeButton) && captioned->IsResizable(false) &&
        !(captioned->GetModifierKeys() & ModifierCtrl))
    {
        if (captioned->IsWindowMaximized())
            captioned->RestoreWindow();
        else
            captioned->MaximizeWindow();
        return;
    }
    if (captioned->IsWindowMaximized())
        captioned->RestoreWindow();
    captioned->RelayoutKeepSize(true);
    captioned->UpdateLayout();
}

int32_t YCaptionPanel::ProcessEvent(YControlEvent& event)
{
    if (event.Type != YControlEventType::LeftDoubleClick)
        return YControl::ProcessEvent(event);
    YControlPointArgs args;
    args.Control = this;
    args.X = event.X;
    args.Y = event.Y;
    CaptionDoubleClick.ExecuteImmediately(args, "CaptionDoubleClick");
    return 1;
}

const YStyleCaption* YCaptionPanel::CurrentDefinition(YControl& captioned, const YStyleCaption* attached)
{
    auto* const style = dynamic_cast<YTexturedStyle*>(&captioned.GetLook());
    return style ? style->GetCaptionDefinition(captioned) : attached;
}

void YCaptionPanel::AdjustMinimumSize(int32_t& minimumWidth, int32_t& /*minimumHeight*/)
{
    YControl* const captioned = GetParent();
    if (const YStyleCaption* caption = captioned ? CurrentDefinition(*captioned, definition) : definition)
        minimumWidth += caption->ContentLeftBorder + caption->ContentRightBorder;
}

void YCaptionPanel::OnTextAreaRightClick(YControlPointArgs& /*args*/)
{
    if (YControl* captioned = GetParent())
        captioned->OnCaptionDeveloperClick();
}
