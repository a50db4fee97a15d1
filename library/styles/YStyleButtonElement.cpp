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
    image.Clear();
}

void YStyleButtonElement::Load(YDataNode& node, YStyle& style)
{
    YStyleGroupSupport::LoadChild(image, node, "image", style, YStyleElementState::LoadOversampledOnly);
    contentmovex = ReadStyleInt(node, ContentMoveXKey, 0);
    contentmovey = ReadStyleInt(node, ContentMoveYKey, 0);
}
