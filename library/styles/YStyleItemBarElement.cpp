#include "styles/YStyleItemBarElement.h"

#include "styles/YStyleGroupSupport.h"

void YStyleItemBarElement::Clear()
{
    YStyleGroupSupport::ClearElement(image);
    YStyleGroupSupport::ClearElement(item);
    YStyleGroupSupport::ClearElement(selecteditem);
}

void YStyleItemBarElement::Load(YDataNode& node, const YStyleElementLoader& loader)
{
    const int32_t mode = YStyleElementState::LoadOversampledOnly;
    YStyleGroupSupport::LoadChild(image, node, "image", loader, mode);
    YStyleGroupSupport::LoadChild(item, node, "item", loader, mode);
    YStyleGroupSupport::LoadChild(selecteditem, node, "selecteditem", loader, mode);
}
