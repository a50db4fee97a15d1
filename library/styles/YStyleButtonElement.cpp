#include "styles/YStyleButtonElement.h"

#include "core/YHashedString.h"
#include "styles/YStyleGroupSupport.h"
#include "styles/YStyleNamedValues.h"

namespace
{
constexpr YHashedString ContentMoveXKey = YHashedString::Constant("contentmovex");
constexpr YHashedString ContentMoveYKey = YHashedString::Constant("contentmovey");
} // namespace

void YStyleButtonElement::Clear()
{
    YStyleGroupSupport::ClearElement(image);
}

void YStyleButtonElement::Load(YDataNode& node, const YStyleElementLoader& loader)
{
    YStyleGroupSupport::LoadChild(image, node, "image", loader, YStyleElementState::LoadOversampledOnly);
    contentmovex = ReadStyleInt(node, ContentMoveXKey, 0);
    contentmovey = ReadStyleInt(node, ContentMoveYKey, 0);
}
