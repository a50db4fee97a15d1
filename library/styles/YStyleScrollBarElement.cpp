#include "styles/YStyleScrollBarElement.h"

#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "styles/YStyleElementLoader.h"
#include "styles/YStyleGroupSupport.h"
#include "styles/YStyleNamedValues.h"

#include <algorithm>

namespace
{
constexpr YHashedString ArrowSizeKey = YHashedString::Constant("arrowsize");
constexpr YHashedString ScrollBarSizeKey = YHashedString::Constant("scrollbarsize");

// The dark variant from its own child, else a copy of the plain element.
void LoadDark(YStyleElement& dark, const YStyleElement& plain, YDataNode& node, const char* name,
              const YStyleElementLoader& loader)
{
    if (node.FindSubItem(YString(name)))
        YStyleGroupSupport::LoadChild(dark, node, name, loader, YStyleElementState::LoadZoomed);
    else
        dark.Assign(plain);
}
} // namespace

void YStyleScrollBarElement::Clear()
{
    YStyleGroupSupport::ClearElement(image);
    YStyleGroupSupport::ClearElement(locator);
    YStyleGroupSupport::ClearElement(imagedark);
    YStyleGroupSupport::ClearElement(locatordark);
}

void YStyleScrollBarElement::Load(YDataNode& node, const YStyleElementLoader& loader)
{
    const YStyleElementContext& scale = loader.GetContext();
    const int32_t mode = YStyleElementState::LoadZoomed;
    YStyleGroupSupport::LoadChild(image, node, "image", loader, mode);
    YStyleGroupSupport::LoadChild(locator, node, "locator", loader, mode);
    LoadDark(imagedark, image, node, "imagedark", loader);
    LoadDark(locatordark, locator, node, "locatordark", loader);

    const int32_t arrowSize = ReadStyleInt(node, ArrowSizeKey, DefaultArrowSize);
    arrowsizex = scale.ScaleX(arrowSize);
    arrowsizey = scale.ScaleY(arrowSize);
    int32_t width = 0;
    int32_t height = 0;
    YStyleGroupSupport::GetNormalNaturalSize(locator, width, height);
    minlocatorx = scale.ScaleX(std::max(width, MinimumLocatorSize));
    minlocatory = scale.ScaleY(std::max(height, MinimumLocatorSize));
    scrollbarsize = scale.ScaleX(ReadStyleInt(node, ScrollBarSizeKey, DefaultScrollBarSize));
}
