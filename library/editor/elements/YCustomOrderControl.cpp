#include "editor/elements/YCustomOrderControl.h"

#include "core/YException.h"
#include "core/YStringArray.h"
#include "data/YDataNode.h"
#include "editor/elements/YBoundedCoordinate.h"
#include "editor/elements/YElementAttributes.h"
#include "editor/elements/YElementImages.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorHSV.h"
#include "graphics/YColorText.h"
#include "graphics/YColorize.h"
#include "graphics/YDrawer.h"

#include <algorithm>

namespace
{
// The alpha of a switched-off item: (A x 80 + 80) / 256.
uint8_t DimmedAlpha(uint8_t alpha)
{
    return uint8_t((alpha * 80 + 80) >> 8);
}

YException UnusableItemCount()
{
    return YException(YString::Literal("Unusable number of items for order control."), 0);
}
}

YCustomOrderControl::YCustomOrderControl(YControl* parent, const YString& identifier, YValueObject* orderValue)
    : YOrderControl(parent, identifier, orderValue)
{
    SetControlType(NoBackgroundLook);
}

YCustomOrderControl::~YCustomOrderControl() = default;

void YCustomOrderControl::ReleasePictures()
{
    YImageSet::ReleasePicturesOf({&image, &disabledImage});
}

void YCustomOrderControl::Load(YDataNode& element, YImageLibrary* library)
{
    const YString vertical = element.GetAttributeText("vertical", YString());
    const bool column = !vertical.IsEmpty() && vertical[0] != u'0';
    SetOrderFlags(uint8_t(column ? GetOrderFlags() | Vertical : GetOrderFlags() & ~Vertical));
    const YPoint size = ReadPair(YString(element.GetRequiredAttribute("size").GetText()));
    SetSize(size.x, size.y);
    disabledAlpha = uint8_t(YFontTemplate::ReadDisabledAlpha(element));
    otherAlpha = uint8_t(ReadIntAttribute(element, "bgalpha", 160));
    currentAlpha = uint8_t(ReadIntAttribute(element, "bgalphaselected", 160));
    SetBackgroundAlphas(otherAlpha, currentAlpha);
    const YColorizeSettings plain;
    LoadImageSet(image, element, "image", library, plain);
    LoadImageSet(disabledImage, element, "imagedisabled", library, plain);
    if (UsesPictures())
        SetSpacing(0);
    else
    {
        font.Load(element);
        cornerRadius = ReadIntAttribute(element, "round", 0);
    }
    if (GetItemCount() > 0)
        return;
    int32_t count = 0;
    if (!UsesPictures())
    {
        AddTextItems(element);
        count = GetItemCount();
    }
    else
    {
        count = element.GetRequiredAttribute("count").ToInt();
        // The order holds at most 12 items: a larger count is refused like a text list.
        if (count < MinItems || count > MaxItems)
            throw UnusableItemCount();
        YOrderControl::SetItemCount(count);
        for (int32_t i = 0; i < count; ++i)
            AddItem(YItemContentRef::MakeText(YString::FromInt(i)), YColor(0u));
    }
    YOrderControl::SetItemCount(count);
    UpdateFromValue();
}

void YCustomOrderControl::AddTextItems(const YDataNode& element)
{
    YString text = element.GetAttributeText("items", YString());
    if (ReadFlagAttribute(element, "spaceisnewline", false))
        text.ReplaceCharacter(u' ', YString::Literal("\n"));
    text.ReplaceCharacter(u'^', YString::Literal("\n"));
    YStringArray pieces;
    text.Split(u';', pieces, YString());
    const int32_t count = pieces.GetCount();
    if (count < MinItems || count > MaxItems)
        throw UnusableItemCount();
    YStringArray colours;
    element.GetAttributeText("itemcolors", YString()).Split(u';', colours, YString());
    if (colours.GetCount() > 0 && colours.GetCount() != count)
        throw YException(YString::Literal("Incorrect number of item colors for order control."), 0);
    YOrderControl::SetItemCount(count);
    for (int32_t i = 0; i < count; ++i)
    {
        const YColor colour = colours.GetCount() > 0 ? ParseColorHex(colours[i]) : IndexColor(i);
        AddItem(YItemContentRef::MakeText(pieces[i]), colour);
    }
}

bool YCustomOrderControl::Paint(YDrawer& /*drawer*/)
{
    if (!UsesPictures())
        font.UpdateFont(zoom);
    return true;
}

void YCustomOrderControl::PaintItem(YDrawer& drawer, int32_t position, int32_t itemIndex, const YRect& rect,
                                    bool current)
{
    if (UsesPictures())
        PaintPictureItem(drawer, position, itemIndex, rect);
    else
        PaintTextItem(drawer, position, itemIndex, rect, current);
}

void YCustomOrderControl::PaintPictureItem(YDrawer& drawer, int32_t position, int32_t itemIndex, const YRect& rect)
{
    const int32_t width = ScaleLength(GetReferenceSize(image).x, zoom.x);
    YImageSet* set = &image;
    uint8_t alpha = 255;
    if (!IsEnabledInTree() || !IsItemEnabled(position))
    {
        if (disabledImage.GetCount() > 0)
            set = &disabledImage;
        else
            alpha = disabledAlpha;
    }
    const YBitmap* strip = set->GetBitmapForSize(width, true);
    if (!strip)
        return;
    const int32_t frameHeight = int32_t(strip->GetHeight()) / std::max(GetItemCount(), 1);
    const YRect frame{0, itemIndex * frameHeight, int32_t(strip->GetWidth()) - 1, (itemIndex + 1) * frameHeight - 1};
    drawer.StretchBlt(rect, *strip, frame, alpha, YBlendMode::AlphaBlend);
}

void YCustomOrderControl::PaintTextItem(YDrawer& drawer, int32_t position, int32_t itemIndex, const YRect& rect,
                                        bool current)
{
    const bool on = IsItemEnabled(position);
    YColor colour = GetItemColour(itemIndex);
    uint8_t alpha = colour.GetAlpha();
    if (!on)
        alpha = DimmedAlpha(alpha);
    colour.SetAlpha(CombineAlpha(alpha, current ? currentAlpha : otherAlpha));
    drawer.FillRoundRectangle(rect, cornerRadius, colour, YBlendMode::AlphaBlend);

    const YPoint shift = font.GetShift();
    YRect textRect = rect;
    const int64_t dx = ScaleLength(shift.x, zoom.x);
    const int64_t dy = ScaleLength(shift.y, zoom.y);
    textRect.left = BoundedCoordinate(textRect.left + dx);
    textRect.right = BoundedCoordinate(textRect.right + dx);
    textRect.top = BoundedCoordinate(textRect.top + dy);
    textRect.bottom = BoundedCoordinate(textRect.bottom + dy);
    YColor textColour = font.GetColor();
    if (!on)
        textColour.SetAlpha(DimmedAlpha(textColour.GetAlpha()));
    drawer.AlignedTextOut(font.GetFont(), textRect, font.FormatText(GetItemContent(itemIndex).GetText()),
                          font.GetLayout(), textColour, YBlendMode::AlphaBlend);
}
