#include "styles/YCaptionTextArea.h"

#include "graphics/YControlDrawer.h"
#include "graphics/YFont.h"
#include "styles/YCaptionPanel.h"
#include "styles/YStyleCaption.h"
#include "styles/YStyleFontIndex.h"
#include "styles/YStyleLook.h"

#include <algorithm>

YCaptionTextArea::YCaptionTextArea(YControl* panel, const YStyleCaption* definition_)
    : YControl(panel, YString("Dummy")), definition(definition_)
{
    SetControlType(YStyleLook::Empty);
    SetNoBackground(true);
    SetFlag(Flag::FramePart, true);
    SetMinimumSize(0, 0);
}

int32_t YCaptionTextArea::ProcessEvent(YControlEvent& event)
{
    if (event.Type == YControlEventType::RightButtonDown && OnRightClick.GetHandlerCount() != 0)
        return 1;
    return YControl::ProcessEvent(event);
}

void YCaptionTextArea::GetContentExtent(int32_t& contentWidth, int32_t& /*contentHeight*/)
{
    YControl* panel = GetParent();
    YControl* captioned = panel ? panel->GetParent() : nullptr;
    const YStyleCaption* const caption = captioned ? YCaptionPanel::CurrentDefinition(*captioned, definition) : nullptr;
    if (!caption)
        return;
    const int32_t font = std::clamp(caption->CaptionFont, 0, StyleFontNameCount - 1);
    // Measured as painted: in the caption's letter case.
    SetUpperCaseText(captioned->HasUpperCaseCaption());
    YStyleInterface& look = captioned->GetLook();
    YControlDrawer drawer(nullptr, 0, 0, 0, 0, this, &look);
    int32_t width = 0;
    const YItemContentRef& content = captioned->GetCaptionContent();
    if (!content.IsEmpty())
    {
        YItemContentRef measured = content;
        measured.GetForWriting()->fontNumber = font;
        int32_t height = 0;
        measured.GetSize(drawer, width, height);
    }
    else if (YFont* captionFont = drawer.GetStdFont(font))
        width = captionFont->GetTextWidth(captioned->GetCaption().View());
    contentWidth = width + TextMargin;
}

void YCaptionTextArea::UpdateGeometry()
{
    Layout();
    YControl::UpdateGeometry();
}
