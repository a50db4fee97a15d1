#include "controls/YColorStatic.h"

#include "graphics/YDrawer.h"

namespace
{
constexpr int32_t NoBackgroundLook = 1;
} // namespace

YColorStatic::YColorStatic(YControl* parent, const YString& identifier)
    : YTextControl(parent, identifier, YItemContentRef::MakeText(YString(), YItemContent::CenteredItem))
{
    SetFlag(Flag::TabStop, false);
    SetRepaintOnFocusChange(false);
    SetControlType(NoBackgroundLook);
}

YColor YColorStatic::GetFillColor(YDrawer& drawer) const
{
    YColor colour = ownColor.GetAlpha() != 0 ? ownColor : drawer.GetStdColor(colorNumber);
    const int32_t scaled = ((colour.GetAlpha() + 1) * alpha) >> 8;
    colour.SetAlpha(uint8_t(((scaled + 1) * drawer.GetStdColor(1).GetAlpha()) >> 8));
    return colour;
}

bool YColorStatic::ShowsContent()
{
    const YItemContentRef shown = GetPaintContent(nullptr, 0, 0);
    const YItemContent* record = shown.Get();
    return record && ((record->contentFlags & (YItemContent::HasImage | YItemContent::HasMarkup)) ||
                      ((record->contentFlags & YItemContent::HasText) && !shown.GetText().IsEmpty()));
}

void YColorStatic::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    if (ShowsContent())
    {
        YTextControl::GetContentExtent(contentWidth, contentHeight);
        return;
    }
    contentWidth = 1;
    contentHeight = 1;
}

void YColorStatic::PaintContents(YDrawer& drawer)
{
    const YRect hit = GetControlRect();
    const YRect patch{hit.left + inset, hit.top + inset, hit.right - inset, hit.bottom - inset};
    const YColor colour = GetFillColor(drawer);
    if (radius != 0)
        drawer.FillRoundRectangle(patch, radius, colour, YBlendMode::AlphaBlend);
    else
        drawer.FillRectangle(patch, colour, YBlendMode::AlphaBlend);
    if (ShowsContent())
        YTextControl::PaintContents(drawer);
}

int32_t YColorStatic::GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor)
{
    return link ? LinkCursor : YTextControl::GetCursorShape(pointX, pointY, cursor);
}
