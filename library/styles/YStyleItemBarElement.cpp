#include "styles/YStyleItemBarElement.h"

#include "styles/YStyleGroupSupport.h"

void YStyleItemBarElement::Clear()
{
    image.Clear();
    item.Clear();
    selecteditem.Clear();
}

void YStyleItemBarElement::Load(YDataNode& node, YStyle& style)
{
    const int32_t mode = YStyleElementState::LoadOversampledOnly;
    YStyleGroupSupport::LoadChild(image, node, "image", style, mode);
    YStyleGroupSupport::LoadChild(item, node, "item", style, mode);
    YStyleGroupSupport::LoadChild(selecteditem, node, "selecteditem", style, mode);
}
