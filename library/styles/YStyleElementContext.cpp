#include "styles/YStyleElementContext.h"

#include "data/YResourceLibrary.h"
#include "graphics/YBitmap.h"
#include "styles/YStyle.h"
#include "styles/YStyleResources.h"

namespace
{
// Element images are read without zoom resampling, which takes nothing of a loaded
// style's resources: one unloaded reader serves every style.
const YStyleResources& UnscaledImageReader()
{
    static const YStyleResources reader;
    return reader;
}
} // namespace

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
    context.loadBitmap = [library = context.library](YBitmap& bitmap, const YString& name) {
        if (library)
            UnscaledImageReader().LoadStyleBitmap(*library, bitmap, name, false);
        else
        {
            bitmap.SetSize(1, 1);
            bitmap.Fill(YColor());
        }
    };
    return context;
}
