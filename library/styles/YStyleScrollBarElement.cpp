#include "styles/YStyleScrollBarElement.h"

#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "styles/YStyle.h"
#include "styles/YStyleGroupSupport.h"
#include "styles/YStyleNamedValues.h"

#include <algorithm>

namespace
{
constexpr YHashedString ArrowSizeKey = YHashedString::Constant("arrowsize");
constexpr YHashedString ScrollBarSizeKey = YHashedString::Constant("scrollbarsize");

// The dark variant from its own child, else a copy of the plain element.
void LoadDark(YStyleElement& dark, const YStyleElement& plain, YDataNode& node, const char* name, YStyle& style)
{
    if (node.FindSubItem(YString(name)))
        YStyleGroupSupport::LoadChild(dark, node, name, style, YStyleElementState::LoadZoomed);
    else
        dark.Assign(plain);
}
} // namespace

void YStyleScrollBarElement::Clear()
{
    image.Clear();
    locator.Clear();
    imagedark.Clear();
    locatordark.Clear();
}

void YStyleScrollBarElement::Load(YDataNode& node, YStyle& style)
{
    const int32_t mode = YStyleElementState::LoadZoomed;
    YStyleGroupSupport::LoadChild(image, node, "image", style, mode);
    YStyleGroupSupport::LoadChild(locator, node, "locator", style, mode);
    LoadDark(imagedark, image, node, "imagedark", style);
    LoadDark(locatordark, locator, node, "locatordark", style);

    const int32_t arrowSize = ReadStyleInt(node, ArrowSizeKey, DefaultArrowSize);
    arrowsizex = style.ScaleX(arrowSize);
    arrowsizey = style.ScaleY(arrowSize);
    int32_t width = 0;
    int32_t height = 0;
    YStyleGroupSupport::GetNormalNaturalSize(locator, width, height);
    minlocatorx = style.ScaleX(std::max(width, MinimumLocatorSize));
    minlocatory = style.ScaleY(std::max(height, MinimumLocatorSize));
    scrollbarsize = style.ScaleX(ReadStyleInt(node, ScrollBarSizeKey, DefaultScrollBarSize));
}
