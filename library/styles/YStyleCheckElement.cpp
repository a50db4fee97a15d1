#include "styles/YStyleCheckElement.h"

#include "core/YHashedString.h"
#include "styles/YStyleGroupSupport.h"
#include "styles/YStyleNamedValues.h"

namespace
{
constexpr YHashedString ContentSpaceKey = YHashedString::Constant("contentspace");
} // namespace

void YStyleCheckElement::Clear()
{
    image.Clear();
    on.Clear();
    off.Clear();
    grayed.Clear();
}

void YStyleCheckElement::Load(YDataNode& node, YStyle& style)
{
    using Support = YStyleGroupSupport;
    Support::LoadChild(image, node, "image", style, YStyleElementState::LoadOversampledOnly);
    Support::LoadChild(on, node, "on", style, YStyleElementState::LoadZoomed);
    Support::LoadChild(off, node, "off", style, YStyleElementState::LoadZoomed);
    Support::LoadChild(grayed, node, "grayed", style, YStyleElementState::LoadZoomed);
    contentspace = ReadStyleInt(node, ContentSpaceKey, 2);
}

YStyleElement& YStyleCheckElement::GetBox(int32_t checkState)
{
    switch (checkState & 3)
    {
    case 0:
        return off;
    case 2:
        return grayed;
    default:
        return on;
    }
}
