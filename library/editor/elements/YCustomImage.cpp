#include "editor/elements/YCustomImage.h"

#include "data/YDataNode.h"
#include "editor/elements/YElementAttributes.h"
#include "editor/elements/YElementImages.h"
#include "editor/elements/YFontTemplate.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorize.h"
#include "graphics/YDrawer.h"

YCustomImage::YCustomImage(YControl* parent, const YString& identifier) : YControl(parent, identifier)
{
    SetControlType(StaticLook);
    SetFlag(Flag::MouseTransparent, true);
}

void YCustomImage::ReleasePictures()
{
    YImageSet::ReleasePicturesOf({&image, &disabledImage});
}

void YCustomImage::Load(YDataNode& element, YImageLibrary* library)
{
    const YColorizeSettings plain;
    LoadImageSet(image, element, "image", library, plain);
    LoadImageSet(disabledImage, element, "imagedisabled", library, plain);
    alpha = uint8_t(ReadIntAttribute(element, "alpha", 255));
    disabledAlpha = uint8_t(YFontTemplate::ReadDisabledAlpha(element));
    const YPoint size = image.GetCount() > 0 ? GetReferenceSize(image) : GetReferenceSize(disabledImage);
    SetSize(size.x, size.y);
}

bool YCustomImage::Paint(YDrawer& drawer)
{
    YImageSet* set = &image;
    uint8_t layerAlpha = 255;
    if (!IsEnabledInTree())
    {
        if (disabledImage.GetCount() > 0)
            set = &disabledImage;
        else
            layerAlpha = disabledAlpha;
    }
    int32_t w = 0;
    int32_t h = 0;
    GetCollapseAwareSize(w, h);
    if (set->GetCount() == 0 || w <= 0 || h <= 0)
        return false;
    if (const YBitmap* picture = set->GetBitmapForSize(w, true))
        drawer.StretchBlt(YRect{0, 0, w - 1, h - 1}, *picture,
                          YRect{0, 0, int32_t(picture->GetWidth()) - 1, int32_t(picture->GetHeight()) - 1},
                          CombineAlpha(alpha, layerAlpha), YBlendMode::AlphaBlend);
    return false;
}
