/*
 * Gathers a style's zoom, colours, inversion flag and resource library pointer by value for
 * element loading, while the scaling functions keep a reference to the style, which must therefore
 * outlive the context.
 */
#include "styles/YStyleElementContext.h"

#include "data/YResourceLibrary.h"
#include "graphics/YBitmap.h"
#include "styles/YStyle.h"
#include "styles/YStyleResources.h"

YStyleElementContext YStyleElementContext::For(YStyle& style)
{
    YStyleElementContext context;
    context.zoom = style.GetZoom();
    context.scaleX = [&style](int32_t value) { return style.ScaleX(value); };
    context.scaleY = [&style](int32_t value) { return style.ScaleY(value); };
    for (int32_t i = 0; i < YStyleColorization::MainColourCount; ++i)
        context.mainColours[i] = style.GetMainColor(i);
    context.invertColors = style.IsInvertColors();
    context.library = style.GetResourceLibrary();
    // The library pointer is captured by value, so the function stays valid after the context is
    // copied or moved.
    context.loadBitmap = [library = context.library](YBitmap& bitmap, const YString& name) {
        if (library)
            YStyleResources::ReadStyleBitmap(*library, bitmap, name);
        else
        {
            bitmap.SetSize(1, 1);
            bitmap.Fill(YColor());
        }
    };
    return context;
}
