/*
 * Works out the rectangles and outer sizes of controls from numbers a style element already holds.
 * The functions keep no state: scaling comes in as function arguments, and results go out as
 * return values or through reference parameters. The knob functions share one image side, so the
 * content rectangle and the outer size agree on the square the picture takes. Rectangles include
 * their right and bottom edges, which is where the - 1 terms come from.
 */
#include "styles/YStyleElementGeometry.h"

#include "styles/YStyleElement.h"

#include <algorithm>

namespace
{
constexpr uint8_t ClickedBit = 8;
} // namespace

YPoint YStyleElementGeometry::GetElementBorders(const YStyleElement& element)
{
    return YPoint{element.borderx, element.bordery};
}

void YStyleElementGeometry::ApplyContentOffset(const YStyleElement& element, YRect& body, YRect& content)
{
    for (YRect* rect : {&body, &content})
    {
        rect->left += element.contentoffsetx;
        rect->right += element.contentoffsetx;
        rect->top += element.contentoffsety;
        rect->bottom += element.contentoffsety;
    }
}

bool YStyleElementGeometry::GetTrackerContentRects(bool elementEnablesValueButton, uint32_t controlOptions,
                                                   const YRect& valueButton, YRect& body, YRect& content)
{
    // On false, body and content are left untouched, so the caller's earlier values stand.
    if (!elementEnablesValueButton || !(controlOptions & ValueButtonOption) || valueButton.IsEmpty())
        return false;
    body = valueButton;
    content = valueButton;
    return true;
}

int32_t YStyleElementGeometry::GetKnobImageSide(const YStyleElementState& mainNormal, const Scale& scaleY)
{
    if (mainNormal.images.empty())
        return 0;
    // With a value pointer the picture is a strip of square frames, so the width is one frame's
    // side; the height would count all frames. A strip 128 wide with oversampling 2 gives 64, and
    // 96 after scaling by 1.5.
    const int32_t natural = mainNormal.value ? mainNormal.naturalWidth : mainNormal.naturalHeight;
    return scaleY(natural / std::max(mainNormal.images.front()->layout.oversampling, 1));
}

YRect YStyleElementGeometry::GetKnobContentRect(const YStyleElementState& mainNormal, bool enableValueButton,
                                                YPoint borders, int32_t width, int32_t height, const Scale& scaleX,
                                                const Scale& scaleY)
{
    const int32_t s = GetKnobImageSide(mainNormal, scaleY);
    const int32_t top = (height - s) / 2;
    const int32_t bottom = top + s - 1;
    // Height 50 and s 40 give rows 5 to 44. With a value button, width 100 and borders of 2 at
    // scale 1, the result is left 41, top 7, right 97, bottom 42.
    const int32_t left = enableValueButton ? s - 1 : 0;
    return YRect{left + scaleX(borders.x), top + scaleY(borders.y), width - 1 - scaleX(borders.x),
                 bottom - scaleY(borders.y)};
}

YPoint YStyleElementGeometry::KnobContentSizeToControlSize(const YStyleElementState& mainNormal,
                                                           bool enableValueButton, YPoint borders, YPoint content,
                                                           const Scale& scaleX, const Scale& scaleY)
{
    const int32_t bx = scaleX(borders.x);
    const int32_t by = scaleY(borders.y);
    const int32_t s = GetKnobImageSide(mainNormal, scaleY);
    // Content beside the knob adds to its side, content over it only has to fit: s 40, content 60
    // and bx 2 give 104 or 64.
    const int32_t width = enableValueButton ? s + content.x + 2 * bx : std::max(content.x + 2 * bx, s);
    return YPoint{width, std::max(content.y + 2 * by, s)};
}

YPoint YStyleElementGeometry::ScrollBarContentSizeToControlSize(const YStyleElementState& imageNormal,
                                                                int32_t scrollBarSize, YPoint content)
{
    const int32_t w = imageNormal.rectangle.width;
    const int32_t h = imageNormal.value ? w : imageNormal.rectangle.height;
    return YPoint{std::max({content.x, w, scrollBarSize}), std::max({content.y, h, scrollBarSize})};
}

YPoint YStyleElementGeometry::RaiseToProgressBarImage(const YStyleElementState& imageNormal, YPoint size)
{
    const int32_t w = imageNormal.rectangle.width;
    const int32_t h = imageNormal.value ? w : imageNormal.rectangle.height;
    return YPoint{std::max(size.x, w), std::max(size.y, h)};
}

int32_t YStyleElementGeometry::GetCaptionInsetY(bool hasCaption, int32_t captionHeight, bool backgroundUnderCaption,
                                                int32_t borderY)
{
    // Without a caption the border counts at both top and bottom.
    if (!hasCaption)
        return 2 * borderY;
    return backgroundUnderCaption ? captionHeight : captionHeight + borderY;
}

bool YStyleElementGeometry::IsContentInverted(bool baseInverted, uint8_t drawState, const YStyleElement& element)
{
    return (drawState & ClickedBit) && element.invertclicked ? !baseInverted : baseInverted;
}
