#include "styles/YStyleGroupSupport.h"

#include "data/YDataNode.h"
#include "styles/YStyleElement.h"
#include "styles/YStyleElementLoader.h"
#include "styles/YStyleNamedValues.h"

void YStyleGroupSupport::ClearElement(YStyleElement& element)
{
    element.Clear();
    for (YStyleElementState& state : element.states)
        state.defined = 0;
}

void YStyleGroupSupport::LoadChild(YStyleElement& element, YDataNode& node, const char* name,
                                   const YStyleElementLoader& loader, int32_t mode)
{
    loader.Load(element, *node.GetOrAddSubItem(YString(name)), mode);
}

bool YStyleGroupSupport::ReadFlag(YDataNode& node, const YHashedString& key, bool defaultValue)
{
    return uint8_t(ReadStyleInt(node, key, defaultValue ? 1 : 0)) != 0;
}

void YStyleGroupSupport::GetNormalSize(const YStyleElement& element, int32_t& width, int32_t& height)
{
    const YStyleElementState& normal = element.states[YStyleElement::Normal];
    width = normal.rectangle.width;
    height = normal.value ? width : normal.rectangle.height;
}

void YStyleGroupSupport::GetNormalNaturalSize(const YStyleElement& element, int32_t& width, int32_t& height)
{
    const YStyleElementState& normal = element.states[YStyleElement::Normal];
    width = height = 0;
    if (normal.images.empty())
        return;
    width = normal.naturalWidth;
    height = normal.value ? width : normal.naturalHeight;
}
