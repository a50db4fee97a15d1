/*
 * Fills an element from its description node, using the scaling and colours of the stored context.
 * The node's own attributes are read first because the states take them as defaults. The normal
 * state is loaded next, since the factor its images were resampled by decides how borders and
 * content offsets are converted. The other states and their alphas follow, and the element's own
 * lengths are scaled last.
 */
#include "styles/YStyleElementLoader.h"

#include "data/YDataNode.h"
#include "styles/YStyleElement.h"
#include "styles/YStyleNamedValues.h"

namespace
{
uint8_t ReadAlpha(YDataNode& node, const char* key)
{
    return uint8_t(ReadStyleInt(node, key, 255));
}
} // namespace

void YStyleElementLoader::Load(YStyleElement& element, YDataNode& node, int32_t mode) const
{
    // The element node's own attributes are the defaults of every state.
    YStyleElementState defaults;
    // Untouched copies serve as fallbacks, so the blocks being loaded are not also their own
    // source of defaults.
    const YStyleRectangle startRectangle = defaults.rectangle;
    const YStyleImageLayout startLayout = defaults.layout;
    defaults.rectangle.Load(node, context.invertColors, startRectangle);
    defaults.layout.Load(node, startLayout);

    YDataNode& normal = *node.GetOrAddSubItem(YString(YStyleElement::StateNames[YStyleElement::Normal]));
    const int32_t resampledBy = element.states[YStyleElement::Normal].Load(normal, context, defaults, mode);
    element.alphas[YStyleElement::Normal] = ReadAlpha(node, YStyleElement::AlphaKeys[YStyleElement::Normal]);
    for (int32_t i = YStyleElement::Normal + 1; i < YStyleElement::StateCount; ++i)
    {
        YStyleElementState& state = element.states[i];
        if (YDataNode* child = node.FindSubItem(YString(YStyleElement::StateNames[i])))
            state.Load(*child, context, defaults, mode);
        else
        {
            // An element loaded before would otherwise keep this state's old images and defined
            // flag.
            state.ClearImages();
            state.defined = 0;
        }
        element.alphas[i] = ReadAlpha(node, YStyleElement::AlphaKeys[i]);
    }

    element.borderx = ReadStyleInt(node, "borderx", 2);
    element.bordery = ReadStyleInt(node, "bordery", 2);
    element.contentoffsetx = ReadStyleInt(node, "contentoffsetx", 0);
    element.contentoffsety = ReadStyleInt(node, "contentoffsety", 0);
    element.deflayoutborderx = ReadStyleInt(node, "deflayoutborderx", 0);
    element.deflayoutbordery = ReadStyleInt(node, "deflayoutbordery", 0);
    if (resampledBy >= 2)
    {
        // Scaling comes before the integer division: a border of 4 at scale 1.5 with factor 2
        // gives 6 / 2 = 3. With factor 1 these lengths stay as read.
        element.borderx = context.ScaleX(element.borderx) / resampledBy;
        element.bordery = context.ScaleY(element.bordery) / resampledBy;
        element.contentoffsetx = context.ScaleX(element.contentoffsetx) / resampledBy;
        element.contentoffsety = context.ScaleY(element.contentoffsety) / resampledBy;
    }
    // These two are scaled whatever the images' factor was.
    element.deflayoutborderx = context.ScaleX(element.deflayoutborderx);
    element.deflayoutbordery = context.ScaleY(element.deflayoutbordery);
    element.invertclicked = uint8_t(ReadStyleInt(node, "invertclicked", 0));
}
