#include "styles/YStyleElementContext.h"

#include "data/YResourceLibrary.h"
#include "graphics/YBitmap.h"
#include "styles/YStyle.h"

YStyleElementContext YStyleElementContext::For(YStyle& style)
{
    YStyleElementContext context;
    context.zoom = style.GetZoom();
    context.scaleX = [&style](int32_t value) { return style.ScaleX(value); };
    context.scaleY = [&style](int32_t value) { return style.ScaleY(value); };
    context.library = style.GetResourceLibrary();
    context.loadBitmap = [library = context.library](YBitmap& bitmap, const YString& name) {
        if (library && library->HasResource(name))
            bitmap.ReadTGAResource(library->GetResource(name));
        else
        {
            bitmap.SetSize(1, 1);
            bitmap.Fill(YColor());
        }
    };
    return context;
}
