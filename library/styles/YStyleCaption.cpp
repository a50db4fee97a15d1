#include "styles/YStyleCaption.h"

#include "data/YDataNode.h"
#include "styles/YStyleElementLoader.h"
#include "styles/YStyleFontIndex.h"
#include "styles/YStyleLength.h"
#include "styles/YStyleNamedValues.h"

#include <algorithm>

namespace
{
// value = kept + zoomed rest, where kept is the part the shape's inset accounts for;
// nothing changes when the value lies below it.
template <typename Scale>
void ZoomBeyond(int32_t& value, int32_t kept, const Scale& scale)
{
    if (value - kept >= 0)
        value = kept + scale(value - kept);
}
} // namespace

void YStyleCaption::Load(YDataNode& node, const YStyleElementLoader& loader, int32_t baseOversampling)
{
    const bool oversampled = baseOversampling >= 2;
    loader.Load(element, node, oversampled ? YStyleElementState::LoadZoomed : YStyleElementState::LoadOversampledOnly);
    const auto scaleX = [&loader](int32_t value) { return loader.GetContext().ScaleX(value); };
    const auto scaleY = [&loader](int32_t value) { return loader.GetContext().ScaleY(value); };
    CaptionTextColorBW = uint8_t(ReadStyleInt(node, "captiontextcolorbw", 1));
    CaptionFont = ReadStyleFontIndex(node, "captionfont", 0);
    CaptionHeight = ReadStyleLength(node, "captionheight", 0);
    TopBorder = ReadStyleLength(node, "topborder", 0);
    const int32_t readImageHeight = ReadStyleLength(node, "captionimageheight", CaptionHeight);
    CaptionImageHeight = readImageHeight;
    ContentTopBorder = ReadStyleLength(node, "contenttopborder", 0);
    ContentBottomBorder = ReadStyleLength(node, "contentbottomborder", 0);
    ContentLeftBorder = ReadStyleLength(node, "contentleftborder", 0);
    ContentRightBorder = ReadStyleLength(node, "contentrightborder", 0);
    const bool resizeLeft = ReadStyleInt(node, "resizeleftborder", 1) != 0;
    const bool resizeRight = ReadStyleInt(node, "resizerightborder", 1) != 0;
    const bool resizeTop = ReadStyleInt(node, "resizetopborder", 0) != 0;
    const bool resizeBottom = ReadStyleInt(node, "resizebottomborder", 0) != 0;

    if (!oversampled)
    {
        const YStyleRectangle& shape = element.states[YStyleElement::Normal].rectangle;
        if (resizeLeft)
            ZoomBeyond(ContentLeftBorder, shape.rectangleOfsX + shape.rectangleBorderX, scaleX);
        if (resizeRight)
            ZoomBeyond(ContentRightBorder, shape.rectangleBorderX - shape.rectangleOfsX, scaleX);
        ZoomBeyond(CaptionImageHeight, ContentTopBorder + ContentBottomBorder, scaleY);
        CaptionHeight = CaptionImageHeight + scaleY(std::max(CaptionHeight - readImageHeight, 0));
        if (resizeTop)
            ZoomBeyond(ContentTopBorder, shape.rectangleOfsY + shape.rectangleBorderY, scaleY);
        if (resizeBottom)
            ContentBottomBorder = scaleY(ContentBottomBorder);
        TopBorder = scaleY(TopBorder);
    }
    else
    {
        for (int32_t* length : {&CaptionHeight, &TopBorder, &CaptionImageHeight, &ContentTopBorder, &ContentBottomBorder})
            *length = scaleY(*length) / baseOversampling;
        for (int32_t* length : {&ContentLeftBorder, &ContentRightBorder})
            *length = scaleX(*length) / baseOversampling;
    }

    CaptionTextOffset = ReadStyleLength(node, "captiontextoffset", 0);
    BackgroundUnderCaption = uint8_t(ReadStyleInt(node, "backgroundundercaption", 0));
    PaintHighCaption = uint8_t(ReadStyleInt(node, "painthighcaption", 1));
    CenterText = uint8_t(ReadStyleInt(node, "centertext", 1));
}
