/*
 * Reads and empties the background and the three marks of a check box or radio button, and picks
 * the mark for a check state.
 */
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
    YStyleGroupSupport::ClearElement(image);
    YStyleGroupSupport::ClearElement(on);
    YStyleGroupSupport::ClearElement(off);
    YStyleGroupSupport::ClearElement(grayed);
}

void YStyleCheckElement::Load(YDataNode& node, const YStyleElementLoader& loader)
{
    using Support = YStyleGroupSupport;
    Support::LoadChild(image, node, "image", loader, YStyleElementState::LoadOversampledOnly);
    // The marks are loaded zoomed, unlike the background, because the painter draws them at their
    // own size, while the background is fitted to the control.
    Support::LoadChild(on, node, "on", loader, YStyleElementState::LoadZoomed);
    Support::LoadChild(off, node, "off", loader, YStyleElementState::LoadZoomed);
    Support::LoadChild(grayed, node, "grayed", loader, YStyleElementState::LoadZoomed);
    contentspace = ReadStyleInt(node, ContentSpaceKey, 2);
}

YStyleElement& YStyleCheckElement::GetBox(int32_t checkState)
{
    return YStyleGroupSupport::ChooseByCheckState(on, off, grayed, checkState);
}
