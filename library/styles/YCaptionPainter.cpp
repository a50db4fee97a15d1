#include "styles/YCaptionPainter.h"

#include "core/YEntryGuard.h"
#include "graphics/YDrawer.h"
#include "graphics/YFont.h"
#include "graphics/YItemContent.h"
#include "styles/YStyle.h"
#include "gui/YControl.h"
#include "styles/YCaptionButtons.h"
#include "styles/YCaptionPanel.h"
#include "styles/YCaptionTextArea.h"
#include "styles/YStyleCaption.h"

namespace
{
// The control paints with the caption's font and upper-case switch meanwhile; it gets its
// own back, and the drawer its clip, however painting ends.
class CaptionPaintScope
{
public:
    CaptionPaintScope(YControl& control_, YDrawer& drawer_, int32_t captionFont)
        : control(control_), drawer(drawer_), font(control_.GetFontIndex()), upperCase(control_.HasUpperCaseText()),
          clip(drawer_.GetClipRect())
    {
        control.SetFont(captionFont);
        control.SetUpperCaseText(control.HasUpperCaseCaption());
    }
    ~CaptionPaintScope()
    {
        control.SetFont(font);
        control.SetUpperCaseText(upperCase);
        drawer.SetClipRect(clip);
    }
    CaptionPaintScope(const CaptionPaintScope&) = delete;
    CaptionPaintScope& operator=(const CaptionPaintScope&) = delete;

private:
    YControl& control;
    YDrawer& drawer;
    int32_t font;
    bool upperCase;
    YRect clip;
};


void PaintCaptionText(YControl& control, YDrawer& drawer, YStyle& style, const YStyleCaption& definition,
                      YCaptionPanel& panel)
{
    const YCaptionTextArea& area = panel.GetTextArea();
    const int32_t left = panel.GetX() + area.GetX();
    const int32_t top = panel.GetY() + area.GetY() + definition.CaptionTextOffset;
    const YRect shown{left, top, left + area.GetWidth() - 1, top + area.GetHeight() - 1};
    if (shown.IsEmpty())
        return;
    const YRect clip = YRectIntersection(drawer.GetClipRect(), shown);
    if (clip.IsEmpty())
        return;
    CaptionPaintScope scope(control, drawer, definition.CaptionFont);
    drawer.SetClipRect(clip);

    uint8_t state = 0;
    control.GetDrawState(state);
    // The caption's state for the draw state sets the panel's inverted-content switch.
    uint8_t stateAlpha = 0;
    definition.element.ChooseState(state, stateAlpha).ApplyInversion(panel);
    YColor colour;
    if (definition.CaptionTextColorBW)
        colour = style.IsContentInverted(panel, state) ? YColor(0xFF000000u) : YColor(0xFFFFFFFFu);
    else
        colour = style.GetStdColor(0, &panel, state);
    colour.SetAlpha(style.GetResources().ScaleAlphaByState(colour.GetAlpha(), state));

    YRect rect = shown;
    const YItemContentRef& content = control.GetCaptionContent();
    if (!content.IsEmpty())
    {
        YItemContentRef painted = content;
        YItemContent* record = painted.GetForWriting();
        record->fontNumber = definition.CaptionFont;
        record->colourIndex = -1;
        record->fixedColour = colour;
        record->textFlags = YTextFlags(record->textFlags | TextSingleLine);
        int32_t width = 0;
        int32_t height = 0;
        painted.GetSize(drawer, width, height);
        if (height > rect.GetHeight())
        {
            rect.top -= (height - rect.GetHeight()) / 2;
            rect.bottom = rect.top + height - 1;
        }
        if (definition.CenterText && shown.GetWidth() > width)
            rect = YCaptionPainter::CentreText(shown, width);
        painted.Paint(drawer, rect, -1, 255);
        return;
    }
    YFont* font = style.GetStdFont(definition.CaptionFont, &control, state);
    if (!font)
        return;
    const YString& text = control.GetCaption();
    if (definition.CenterText)
        rect = YCaptionPainter::CentreText(rect, font->GetTextWidth(text.View()));
    drawer.AlignedTextOut(*font, rect, text, YTextFlags(TextVCenter | TextSingleLine), colour, YBlendMode::AlphaBlend);
}
} // namespace

void YCaptionPainter::Paint(YControl& control, YDrawer& drawer, YStyle& style, const YStyleCaption* definition)
{
    RunGuarded("PaintCaption", [&] {
        const YCaptionButtons* buttons = YCaptionButtons::Find(control);
        YCaptionPanel* panel = buttons ? buttons->GetPanel() : nullptr;
        if (definition && panel)
            PaintCaptionText(control, drawer, style, *definition, *panel);
    });
}

YRect YCaptionPainter::CentreText(const YRect& area, int32_t textWidth)
{
    const int32_t free = area.GetWidth() - textWidth;
    if (free <= 0)
        return area;
    return YRect{area.left + free / 2, area.top, area.right - free / 2, area.bottom};
}
