#include "controls/YTextControl.h"

#include "core/YScopedLock.h"
#include "graphics/YControlDrawer.h"
#include "graphics/YDrawerClipGuard.h"
#include "graphics/YDrawer.h"
#include "graphics/YFont.h"

#include <algorithm>

YTextControl::YTextControl(YControl* parent, const YString& identifier, const YItemContentRef& content)
    : YControl(parent, identifier), content(content)
{
}

void YTextControl::SetContent(const YItemContentRef& newContent)
{
    YScopedLock lock(contentLock);
    ReplaceContent(newContent);
    Invalidate();
}

void YTextControl::ReplaceContent(const YItemContentRef& newContent)
{
    YScopedLock lock(contentLock);
    content = newContent;
    OnContentChanged(content);
}

void YTextControl::SetVerticalText(const YString& text, bool upwardsText)
{
    YScopedLock lock(contentLock);
    verticalText = text;
    verticalMask.Clear();
    upwards = upwardsText;
}

void YTextControl::SetCaptionStretch()
{
    SetLayoutRatio(100, GetLayoutRatioY());
    SetLayoutPlacement(0);
    YScopedLock lock(contentLock);
    content.GetForWriting()->SetTextFlags(TextHCenter | TextVCenter | TextSingleLine);
}

YColor YTextControl::ContrastColor(YColor colour)
{
    const int32_t largest = std::max({colour.GetRed(), colour.GetGreen(), colour.GetBlue()});
    if (largest >= 128)
        return YColor::FromRGBA(0, 0, 0, colour.GetAlpha());
    if (largest == 0)
        return YColor::FromRGBA(255, 255, 255, colour.GetAlpha());
    const auto stretch = [largest](int32_t channel) { return uint8_t(channel * 255 / largest); };
    return YColor::FromRGBA(stretch(colour.GetRed()), stretch(colour.GetGreen()), stretch(colour.GetBlue()),
                            colour.GetAlpha());
}

YItemContentRef YTextControl::GetPaintContent(YDrawer* /*drawer*/, int32_t /*width*/, int32_t /*height*/)
{
    YScopedLock lock(contentLock);
    return content;
}

void YTextControl::LoadProperties(const YDataNode& element)
{
    YControl::LoadProperties(element);
    YScopedLock lock(contentLock);
    content.GetForWriting()->Load(element);
}

void YTextControl::UpdateStyle()
{
    YControl::UpdateStyle();
    YScopedLock lock(contentLock);
    verticalMask.Clear();
}

void YTextControl::PrepareVerticalText()
{
    if (verticalText.IsEmpty() || !verticalMask.IsEmpty())
        return;
    uint8_t state = 0;
    GetDrawState(state);
    YFont* font = GetLook().GetStdFont(GetFontIndex(), this, state);
    if (!font)
        return;
    font->RenderToAlphaMask(verticalText, verticalMask, upwards);
    content = YItemContentRef::MakeBitmapCell(&verticalMask, 1, 0);
}

template <typename Measure> auto YTextControl::MeasureContent(Measure measure)
{
    YScopedLock lock(contentLock);
    YControlDrawer drawer(nullptr, 0, 0, 0, 0, this, &GetLook());
    PrepareVerticalText();
    return measure(GetPaintContent(nullptr, 0, 0), drawer);
}

void YTextControl::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    if (!(sizeFromContent & (WidthFromContent | HeightFromContent)))
        return;
    const bool plastic = HasFlag(Flag::Plastic);
    const YPoint size = MeasureContent([plastic](const YItemContentRef& shown, YDrawer& drawer) {
        YPoint measured{};
        if (plastic)
            measured = YPoint{shown.GetMinimumWidth(drawer), shown.GetMinimumHeight(drawer)};
        else
            shown.GetSize(drawer, measured.x, measured.y);
        return measured;
    });
    if (sizeFromContent & WidthFromContent)
        contentWidth = size.x;
    if (sizeFromContent & HeightFromContent)
        contentHeight = size.y;
}

int32_t YTextControl::ComputePlasticSize(int32_t length, int32_t axis)
{
    return MeasureContent([length, axis](const YItemContentRef& shown, YDrawer& drawer) {
        return axis == 1 ? shown.GetWidth(drawer, length) : shown.GetHeight(drawer, length, nullptr);
    });
}

bool YTextControl::Paint(YDrawer& drawer)
{
    if (GetControlType() > 1)
        return YControl::Paint(drawer);
    if (HasBackdrop())
    {
        int32_t width = 0;
        int32_t height = 0;
        GetCollapseAwareSize(width, height);
        drawer.FillRectangle(YRect{0, 0, width - 1, height - 1}, ContrastColor(drawer.GetStdColor(1)),
                             YBlendMode::AlphaBlend);
    }
    return true;
}

void YTextControl::PaintContents(YDrawer& drawer)
{
    const YRect hit = GetControlRect();
    YDrawerClipGuard clip(drawer, hit, true);
    if (clip.IsEmpty())
        return;
    YScopedLock lock(contentLock);
    PrepareVerticalText();
    GetPaintContent(&drawer, hit.GetWidth(), hit.GetHeight()).Paint(drawer, hit, -1, textAlpha);
}
