/*
 * Supplies the colour arithmetic, the shared background painting and the stacking container of
 * mark-up texts. The container passes each request down to its elements and combines the answers:
 * heights add up, widths take the maximum. Layout has to run before Paint, because painting places
 * elements by their stored heights. The inverted flag travels down as well, after PaintBackground
 * has decided what the contents receive.
 */
#include "guidesc/YMarkupElement.h"

#include "graphics/YDrawer.h"

#include <algorithm>

namespace
{
uint8_t MaxChannel(YColor c) { return std::max({c.GetRed(), c.GetGreen(), c.GetBlue()}); }

// Scales the three colour channels by multiply / divide in integers, capped at 255. The divisor
// must not be 0, which is why the callers deal with black first.
YColor MapChannels(YColor c, uint32_t multiply, uint32_t divide)
{
    auto scale = [&](uint8_t channel) { return uint8_t(std::min<uint32_t>(255, channel * multiply / divide)); };
    return YColor::FromRGBA(scale(c.GetRed()), scale(c.GetGreen()), scale(c.GetBlue()), c.GetAlpha());
}
} // namespace

YColor InvertColour(YColor c) { return YColor(c.value ^ 0x00FFFFFFu); }

// Dark colours are brightened until their largest channel is 255, bright ones become black: (100,
// 50, 0) gives (255, 127, 0), (200, 50, 0) gives (0, 0, 0). Black itself turns white.
YColor ContrastFlip(YColor c)
{
    const uint32_t m = MaxChannel(c);
    if (m == 0)
        return YColor(c.value | 0x00FFFFFFu);
    return m < 128 ? MapChannels(c, 255, m) : YColor(c.value & 0xFF000000u);
}

// Moves the largest channel by 16, down from 128 upwards and up below that, and keeps the
// proportions: (128, 64, 0) gives (112, 56, 0), (64, 32, 0) gives (80, 40, 0). Black has no
// proportions to keep and becomes a dark grey.
YColor ShadeColour(YColor c)
{
    const uint32_t m = MaxChannel(c);
    if (m == 0)
        return YColor::FromRGBA(16, 16, 16, c.GetAlpha());
    return m >= 128 ? MapChannels(c, m - 16, m) : MapChannels(c, m + 16, m);
}

YColor WithOpacity(YColor c, uint8_t opacity)
{
    // The added 1 lets the shift by 8 stand in for a division by 255 without loss at the ends:
    // opacity 255 keeps the alpha as it is, and alpha 255 yields exactly the opacity.
    c.SetAlpha(uint8_t(((uint32_t(c.GetAlpha()) + 1) * opacity) >> 8));
    return c;
}

bool YMarkupElement::PaintBackground(YMarkupContext& context, YRect rect, bool inverted, int32_t borders,
                                     uint8_t borderAlpha) const
{
    YDrawer& drawer = *context.drawer;
    const YColor text = inverted ? InvertColour(drawer.GetStdColor(0)) : drawer.GetStdColor(0);
    YColor colour;
    bool contents = inverted;
    // Inversion wins over both fills and draws no borders; the contents flip because they now
    // stand on the text colour.
    if (invert)
    {
        colour = text;
        contents = !inverted;
    }
    else
    {
        // The rectangle is a copy that shrinks by one pixel per ring, so the fill below stays
        // inside the borders. Bounds are inclusive: a width of 0 to 2 takes two rings, then left
        // passes right and the loop stops.
        for (int32_t i = 0; i < borders && rect.left <= rect.right && rect.top <= rect.bottom; ++i)
        {
            drawer.Rectangle(rect, WithOpacity(text, borderAlpha), YBlendMode::AlphaBlend);
            rect = YRect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
        }
        if (fillAlpha != 0)
            colour = WithOpacity(text, fillAlpha);
        else if (fill.GetAlpha() != 0)
        {
            // The element's own colour is already adapted to the inversion here, so the contents
            // are painted as not inverted.
            colour = inverted ? ContrastFlip(fill) : fill;
            contents = false;
        }
        else
            return contents;
    }
    // Two mirrored gradients share the rectangle without overlapping: rows 0 to 9 split into 0 to
    // 4 and 5 to 9.
    const int32_t middle = (rect.top + rect.bottom) / 2;
    const YColor shade = ShadeColour(colour);
    drawer.FillRectangleGradient(YRect{rect.left, rect.top, rect.right, middle}, colour, shade, 2,
                                 YBlendMode::AlphaBlend);
    drawer.FillRectangleGradient(YRect{rect.left, middle + 1, rect.right, rect.bottom}, shade, colour, 2,
                                 YBlendMode::AlphaBlend);
    return contents;
}

YMarkupTextBase::YMarkupTextBase(const YMarkupTextBase& other) : YMarkupElement(other)
{
    // Elements are uniquely owned, so the copy clones each one and shares none with the source.
    for (const auto& element : other.elements)
        elements.push_back(element->Clone());
}

std::unique_ptr<YMarkupElement> YMarkupTextBase::Clone() const
{
    return std::unique_ptr<YMarkupElement>(new YMarkupTextBase(*this));
}

YMarkupElement& YMarkupTextBase::Append(std::unique_ptr<YMarkupElement> element)
{
    elements.push_back(std::move(element));
    return *elements.back();
}

int32_t YMarkupTextBase::Layout(YMarkupContext& context, int32_t width, int32_t maxHeight)
{
    int32_t used = 0;
    // Each element is offered the height the earlier ones left: of 100, after one of 30, the next
    // gets 70. Only the container's own height is capped at the end.
    for (auto& element : elements)
        used += element->Layout(context, width, maxHeight - used);
    height = std::min(used, maxHeight);
    return height;
}

int32_t YMarkupTextBase::Measure(YMarkupContext& context, int32_t availableWidth, int32_t& outWidth)
{
    int32_t sum = 0;
    outWidth = 0;
    for (auto& element : elements)
    {
        int32_t width = 0;
        sum += element->Measure(context, availableWidth, width);
        outWidth = std::max(outWidth, width);
    }
    return sum;
}

int32_t YMarkupTextBase::GetMinWidth(YMarkupContext& context)
{
    int32_t width = 0;
    for (auto& element : elements)
        width = std::max(width, element->GetMinWidth(context));
    return width;
}

int32_t YMarkupTextBase::GetMinHeight(YMarkupContext& context)
{
    int32_t sum = 0;
    for (auto& element : elements)
        sum += element->GetMinHeight(context);
    return sum;
}

void YMarkupTextBase::Paint(YMarkupContext& context, const YRect& rect, bool inverted)
{
    // The background is painted while the argument is evaluated, hence before and beneath the
    // elements.
    PaintElements(context, rect, PaintBackground(context, rect, inverted, 0, 255));
}

void YMarkupTextBase::PaintElements(YMarkupContext& context, const YRect& rect, bool inverted)
{
    int32_t top = rect.top;
    for (auto& element : elements)
    {
        // The bottom is inclusive: a height of 20 from row 5 covers 5 to 24, and the next element
        // starts at 25.
        element->Paint(context, YRect{rect.left, top, rect.right, top + element->GetHeight() - 1}, inverted);
        top += element->GetHeight();
    }
}

bool YMarkupTextBase::CanWrap() const
{
    return std::any_of(elements.begin(), elements.end(), [](const auto& element) { return element->CanWrap(); });
}
