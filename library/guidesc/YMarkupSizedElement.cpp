/*
 * Fits a box into a given rectangle and draws a picture, a horizontal line, a rectangle or a level
 * bar in it. The shared base answers layout and measuring from GetNaturalSize. Its Paint enlarges
 * that size by the width and height attributes, aligns the box, cuts it to the rectangle and hands
 * it to PaintContent. A percentage takes effect in Paint alone, because Layout ignores the space
 * it is offered.
 */
#include "guidesc/YMarkupSizedElement.h"

#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawer.h"
#include "guidesc/YMarkupText.h"

#include <algorithm>
#include <cmath>

namespace
{
// The size attribute in pixels for a space of `space` pixels; 0 when not set.
int32_t Resolve(YDrawer& drawer, const YMarkupSize& size, int32_t space, bool horizontal)
{
    if (!size.IsSet())
        return 0;
    switch (size.kind)
    {
    case YMarkupSize::Metric:
        return std::min(space, drawer.GetMetric(size.metric));
    case YMarkupSize::Percent:
        // The product is formed in 64 bits so that a large space cannot overflow; 50 percent of
        // 301 pixels is 15050 / 100 = 150.
        return int32_t(int64_t(size.value) * space / 100);
    default:
        return std::min(space, horizontal ? drawer.ScaleX(size.value) : drawer.ScaleY(size.value));
    }
}

// Gives the first coordinate of an extent within low..high, both ends included. For 0..99 and an
// extent of 20 that is 0 at the left, (0 + 99 - 20 + 1) / 2 = 40 in the centre and 80 at the
// right. Vertical alignment uses the same numbers.
int32_t Place(int32_t low, int32_t high, int32_t extent, int32_t align)
{
    // An oversized box starts at low whatever its alignment, so clipping in Paint takes its far
    // end and keeps its start.
    if (extent >= high - low + 1)
        return low;
    if (align == YMarkupSizedElement::Right)
        return high - extent + 1;
    if (align == YMarkupSizedElement::Center)
        return (low + high - extent + 1) / 2;
    return low;
}
} // namespace

int32_t YMarkupSizedElement::Layout(YMarkupContext& context, int32_t, int32_t)
{
    int32_t w = 0, h = 0;
    GetNaturalSize(context, w, h);
    if (height.kind == YMarkupSize::Metric)
        h = std::max(h, context.drawer->GetMetric(height.metric));
    else if (height.kind == YMarkupSize::Pixels)
        h = std::max(h, context.drawer->ScaleY(height.value));
    // The size attribute hides the base class member of the same name; the qualified name stores
    // the laid-out pixel height.
    YMarkupElement::height = h;
    return h;
}

int32_t YMarkupSizedElement::Measure(YMarkupContext& context, int32_t, int32_t& outWidth)
{
    int32_t h = 0;
    GetNaturalSize(context, outWidth, h);
    return h;
}

int32_t YMarkupSizedElement::GetMinWidth(YMarkupContext& context)
{
    int32_t w = 0, h = 0;
    GetNaturalSize(context, w, h);
    return w;
}

int32_t YMarkupSizedElement::GetMinHeight(YMarkupContext& context)
{
    int32_t w = 0, h = 0;
    GetNaturalSize(context, w, h);
    return h;
}

void YMarkupSizedElement::Paint(YMarkupContext& context, const YRect& rect, bool inverted)
{
    YDrawer& drawer = *context.drawer;
    int32_t w = 0, h = 0;
    GetNaturalSize(context, w, h);
    // The natural size is the lower limit: an attribute can enlarge the box but not shrink it.
    w = std::max(w, Resolve(drawer, width, rect.right - rect.left + 1, true));
    h = std::max(h, Resolve(drawer, height, rect.bottom - rect.top + 1, false));
    const int32_t x = Place(rect.left, rect.right, w, align);
    const int32_t y = Place(rect.top, rect.bottom, h, valign);
    const YRect content{std::max(x, rect.left), std::max(y, rect.top), std::min(x + w - 1, rect.right),
                        std::min(y + h - 1, rect.bottom)};
    // PaintContent can rely on at least one pixel in each direction.
    if (content.left <= content.right && content.top <= content.bottom)
        PaintContent(context, content, inverted);
}

std::unique_ptr<YMarkupElement> YMarkupImage::Clone() const
{
    // The copy constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<YMarkupElement>(new YMarkupImage(*this));
}

void YMarkupImage::GetNaturalSize(YMarkupContext& context, int32_t& w, int32_t& h)
{
    w = h = 0;
    YDrawer& drawer = *context.drawer;
    if (source == Icon)
    {
        if (const YAlphaMask* mask = drawer.GetStdBitmap(index))
            w = mask->GetWidth(), h = mask->GetHeight();
    }
    else if (source == StyleBitmap)
    {
        if (const YBitmap* bitmap = drawer.GetStyleBitmap(index))
            w = bitmap->GetWidth(), h = bitmap->GetHeight();
    }
    else if (source == Table && context.owner)
    {
        if (const YMarkupImageTable::Entry* entry = context.owner->GetImageTable().Find(index))
        {
            // The bitmap goes before the mask, as in PaintContent, so the measured size belongs to
            // the picture that is drawn.
            if (entry->bitmap)
                w = entry->bitmap->GetWidth(), h = entry->bitmap->GetHeight();
            else if (entry->mask)
                w = entry->mask->GetWidth(), h = entry->mask->GetHeight();
        }
    }
}

void YMarkupImage::PaintContent(YMarkupContext& context, const YRect& content, bool inverted)
{
    YDrawer& drawer = *context.drawer;
    const YBitmap* bitmap = nullptr;
    YAlphaMask* mask = nullptr;
    if (source == Icon)
        mask = drawer.GetStdBitmap(index);
    else if (source == StyleBitmap)
        bitmap = drawer.GetStyleBitmap(index);
    else if (source == Table && context.owner)
        if (const YMarkupImageTable::Entry* entry = context.owner->GetImageTable().Find(index))
            bitmap = entry->bitmap, mask = entry->mask;
    // Only a mask takes the context's colour and reacts to inversion; a bitmap keeps its own
    // colours and is blended with the alpha of standard colour 1.
    if (bitmap)
        drawer.StretchBlt(content, *bitmap, YRect{0, 0, bitmap->GetWidth() - 1, bitmap->GetHeight() - 1},
                          drawer.GetStdColor(1).GetAlpha(), YBlendMode::AlphaBlend);
    else if (mask)
        drawer.StretchBltAspect(content, *mask, YRect{0, 0, mask->GetWidth() - 1, mask->GetHeight() - 1}, 0,
                                inverted ? ContrastFlip(context.defaultColour) : context.defaultColour,
                                YBlendMode::AlphaBlend);
}

// The line fills the given width by default, while its natural width stays small enough for narrow
// cells.
YMarkupHLine::YMarkupHLine() { width = YMarkupSize{YMarkupSize::Percent, 100, 0}; }

std::unique_ptr<YMarkupElement> YMarkupHLine::Clone() const
{
    return std::unique_ptr<YMarkupElement>(new YMarkupHLine(*this));
}

void YMarkupHLine::GetNaturalSize(YMarkupContext&, int32_t& w, int32_t& h)
{
    // The defaults give 2 * 6 + 1 = 13 in both directions: a single pixel of line between its side
    // spaces.
    w = 2 * hspace + 1;
    h = 2 * vspace + size;
}

void YMarkupHLine::PaintContent(YMarkupContext& context, const YRect& content, bool inverted)
{
    YColor colour = WithOpacity(context.drawer->GetStdColor(colourIndex), alpha);
    if (colour.GetAlpha() == 0)
        return;
    if (inverted)
        colour = InvertColour(colour);
    // Centres the line between inclusive rows: 10 to 22 with a size of 1 give (10 + 22 - 1 + 1) /
    // 2 = 16, with six free rows on each side.
    const int32_t top = (content.top + content.bottom - size + 1) / 2;
    context.drawer->FillRectangle(YRect{content.left + hspace, top, content.right - hspace, top + size - 1}, colour,
                                  YBlendMode::AlphaBlend);
}

std::unique_ptr<YMarkupElement> YMarkupRectangle::Clone() const
{
    return std::unique_ptr<YMarkupElement>(new YMarkupRectangle(*this));
}

void YMarkupRectangle::GetNaturalSize(YMarkupContext&, int32_t& w, int32_t& h) { w = h = 1; }

void YMarkupRectangle::PaintContent(YMarkupContext& context, const YRect& content, bool)
{
    YDrawer& drawer = *context.drawer;
    YRect rect = content;
    if (borderColour.GetAlpha() != 0)
    {
        drawer.Rectangle(rect, drawer.AdjustColor(borderColour), YBlendMode::AlphaBlend);
        rect = YRect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    }
    // The inset for the outline can use up a small box: columns 5 to 6 become 6 to 5, and nothing
    // is left to fill.
    if (colour.GetAlpha() != 0 && rect.left <= rect.right && rect.top <= rect.bottom)
        drawer.FillRectangle(rect, drawer.AdjustColor(colour), YBlendMode::AlphaBlend);
}

std::unique_ptr<YMarkupElement> YMarkupIndicator::Clone() const
{
    return std::unique_ptr<YMarkupElement>(new YMarkupIndicator(*this));
}

void YMarkupIndicator::GetNaturalSize(YMarkupContext&, int32_t& w, int32_t& h) { w = h = 1; }

void YMarkupIndicator::PaintContent(YMarkupContext& context, const YRect& content, bool)
{
    // No bar position exists without a range (or with one that is not a number).
    if (!(max != min) || !std::isfinite(max - min) || !std::isfinite(value) || !std::isfinite(middle))
        return;
    YDrawer& drawer = *context.drawer;
    const double span = content.right - content.left;
    auto position = [&](double v) {
        // min falls on the first column and max on the last. With min 0, max 10 and columns 100 to
        // 200, a value of 2.5 gives 100 + 2.5 * 100 / 10 = 125.
        const double x = content.left + (v - min) * span / (max - min);
        // middle is not held within min and max, so its column can be huge; the limit keeps the
        // conversion to int32_t defined.
        return int32_t(std::clamp(std::trunc(x), -1e9, 1e9));
    };
    const int32_t marker = position(middle);
    if (colour.GetAlpha() != 0)
    {
        // max may lie below min, which reverses the bar, but std::clamp needs its limits in
        // ascending order.
        const int32_t bar = position(std::clamp(value, std::min(min, max), std::max(min, max)));
        const int32_t left = std::min(bar, marker), right = std::max(bar, marker);
        const int32_t top = content.top + 1, bottom = content.bottom - 1;
        // The two gradients mirror each other at this row: rows 1 to 9 give m = 5, so the first
        // covers 1 to 5 and the second 6 to 9.
        const int32_t m = (top + bottom) / 2;
        const YColor shade = ShadeColour(colour);
        drawer.FillRectangleGradient(YRect{left, top, right, m}, colour, shade, 2, YBlendMode::AlphaBlend);
        drawer.FillRectangleGradient(YRect{left, m + 1, right, bottom}, shade, colour, 2, YBlendMode::AlphaBlend);
    }
    if (borderColour.GetAlpha() != 0)
    {
        const YColor outline = drawer.AdjustColor(borderColour);
        const YRect frame{content.left + 1, content.top + 1, content.right - 1, content.bottom - 1};
        drawer.Rectangle(frame, outline, YBlendMode::AlphaBlend);
        // Drawn after the bar, so the three-pixel marker stays visible on top of it.
        drawer.FillRectangle(YRect{marker - 1, frame.top + 1, marker + 1, frame.bottom - 1}, outline,
                             YBlendMode::AlphaBlend);
    }
}
