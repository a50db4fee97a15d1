/*
 * Fills a state's size and shape record from the attributes of one node, falling back field by
 * field on a second record. Each field depends on its own key and its own default alone, so a
 * record may be passed as its own defaults.
 */
#include "styles/YStyleRectangle.h"

#include "data/YDataNode.h"
#include "graphics/YColorHSV.h"
#include "graphics/YColorText.h"
#include "styles/YStyleNamedValues.h"

#include <algorithm>

namespace
{
YColor ReadColour(YDataNode& node, const YHashedString& key, bool invertColors, YColor defaultColour)
{
    // HasAttribute also makes the found attribute the one GetAttribute returns, so no other lookup
    // on the node may come between the two.
    if (!node.HasAttribute(key))
        return defaultColour;
    const YString text = node.GetAttribute().ToText();
    // The default is returned as it stands, without inversion; inverting it here would undo the
    // inversion it got when first read.
    if (text.IsEmpty())
        return defaultColour;
    const YColor colour = ParseColorHex(text);
    return invertColors ? InvertColorValue(colour) : colour;
}
} // namespace

void YStyleRectangle::Load(YDataNode& node, bool invertColors, const YStyleRectangle& defaults)
{
    width = ReadStyleInt(node, "width", defaults.width);
    height = ReadStyleInt(node, "height", defaults.height);
    minimalSizeByCorners = uint8_t(ReadStyleInt(node, "minimalsizebycorners", defaults.minimalSizeByCorners));
    cornerSize = ReadStyleInt(node, "cornersize", defaults.cornerSize);
    lineWidth = ReadStyleInt(node, "linewidth", defaults.lineWidth);
    op = ReadStyleBlendMode(node, "op", defaults.op);
    // The cast keeps the low 8 bits, so 255 stays 255 and 256 becomes 0.
    alpha = uint8_t(ReadStyleInt(node, "alpha", defaults.alpha));
    color = ReadColour(node, "color", invertColors, defaults.color);
    rectangleColor = ReadColour(node, "rectanglecolor", invertColors, defaults.rectangleColor);
    rectangleBorderX = ReadStyleInt(node, "rectangleborderx", defaults.rectangleBorderX);
    rectangleBorderY = ReadStyleInt(node, "rectanglebordery", defaults.rectangleBorderY);
    rectangleOfsX = ReadStyleInt(node, "rectangleofsx", defaults.rectangleOfsX);
    rectangleOfsY = ReadStyleInt(node, "rectangleofsy", defaults.rectangleOfsY);
    gradient = ReadStyleInt(node, "gradient", defaults.gradient);
    gradientType = ReadStyleGradientType(node, "gradienttype", defaults.gradientType);
    cornerType = ReadStyleCornerType(node, "cornertype", defaults.cornerType);
    inversion = ReadStyleInversion(node, "inversion", defaults.inversion);
}
