/*
 * Loads, copies, recolours and turns one state of an element. Loading reads the state's blocks,
 * then its images, then brings pixel lengths to the zoom, and ends in Finish, which derives sizes
 * and final colours from the result. Recolouring for a control starts from these stored colours
 * and leaves the state unchanged. The images belong to the state, while the value pointers are
 * borrowed.
 */
#include "styles/YStyleElementState.h"

#include "data/YDataNode.h"
#include "gui/YControl.h"
#include "styles/YStyle.h"
#include "styles/YStyleElementContext.h"

#include <algorithm>
#include <utility>

// Goes through the assignment so the list of copied fields is kept in one place.
YStyleElementState::YStyleElementState(const YStyleElementState& source)
{
    *this = source;
}

YStyleElementState& YStyleElementState::operator=(const YStyleElementState& source)
{
    if (&source == this)
        return *this;
    layout = source.layout;
    rectangle = source.rectangle;
    defined = source.defined;
    images.Assign(source.images);
    naturalWidth = source.naturalWidth;
    naturalHeight = source.naturalHeight;
    // The pointers themselves are copied, so both states follow the same doubles, which must
    // outlive both.
    value = source.value;
    arcStart = source.arcStart;
    arc = source.arc;
    rotation = source.rotation;
    baseAngle = source.baseAngle;
    return *this;
}

int32_t YStyleElementState::Load(YDataNode& node, const YStyleElementContext& style,
                                 const YStyleElementState& defaults, int32_t mode)
{
    rectangle.Load(node, style.invertColors, defaults.rectangle);
    layout.Load(node, defaults.layout);
    ClearImages();
    int32_t result = 1;
    YDataNode::NamedIterator child;
    child.Begin(&node, YString("image"));
    while (child.Next())
    {
        images.Add(std::make_unique<YStyleImage>());
        YStyleImage& image = *images.back();
        // Each image receives the state's layout, so that block has to be loaded before this loop.
        image.Load(*child.GetCurrent(), style, layout);
        const int32_t o = image.layout.oversampling;
        if (mode == LoadZoomed || (mode == LoadOversampledOnly && o >= 2))
        {
            // The bitmap is first reckoned down to its shown size, then zoomed: 200 pixels with
            // oversampling 2 at scale 1.5 become 100, then 150. The corners below get the same
            // treatment so they still match the bitmap.
            const int32_t width = style.ScaleX(image.bitmap.GetWidth() / o);
            const int32_t height = style.ScaleY(image.bitmap.GetHeight() / o);
            // A zoom taken from outside settings must not blow a picture up beyond what
            // the image readers would ever make.
            YBitmap::CheckImageBudget(width, height);
            image.bitmap.Resample(width, height, 2);
            image.layout.hcorner = style.ScaleX(image.layout.hcorner / o);
            image.layout.vcorner = style.ScaleY(image.layout.vcorner / o);
            result = o;
        }
    }
    // LoadUnscaled also enters here: its images keep their size but the lengths are zoomed. With
    // LoadOversampledOnly the lengths stay as read unless an image was resampled.
    if (mode != LoadOversampledOnly || result >= 2)
    {
        rectangle.width = style.ScaleX(rectangle.width);
        rectangle.rectangleBorderX = style.ScaleX(rectangle.rectangleBorderX);
        rectangle.rectangleOfsX = style.ScaleX(rectangle.rectangleOfsX);
        rectangle.lineWidth = style.ScaleX(rectangle.lineWidth);
        rectangle.cornerSize = style.ScaleX(rectangle.cornerSize);
        rectangle.height = style.ScaleY(rectangle.height);
        rectangle.rectangleBorderY = style.ScaleY(rectangle.rectangleBorderY);
        rectangle.rectangleOfsY = style.ScaleY(rectangle.rectangleOfsY);
    }
    // Has to follow the scaling, since Finish mixes in bitmap sizes that must not be zoomed a
    // second time.
    Finish(style);
    return result;
}

void YStyleElementState::Finish(const YStyleElementContext& style)
{
    if (!images.empty())
    {
        naturalWidth = images.front()->bitmap.GetWidth();
        naturalHeight = images.front()->bitmap.GetHeight();
        // The natural size comes from the first image, but the rectangle is raised to the last
        // one.
        rectangle.width = std::max(rectangle.width, images.back()->bitmap.GetWidth());
        rectangle.height = std::max(rectangle.height, images.back()->bitmap.GetHeight());
    }
    defined = 1;
    // The mapped colour replaces the loaded one, so a second Finish would map an already mapped
    // colour.
    rectangle.color = layout.colorization.MapColor(rectangle.color, 0, style.mainColours);
    rectangle.rectangleColor = layout.colorization.MapColor(rectangle.rectangleColor, 1, style.mainColours);
    if (!images.empty() && rectangle.minimalSizeByCorners)
    {
        // This discards the sizes set above: two images with minw 20 and 12 give a width of 20,
        // whatever their bitmaps measure.
        rectangle.width = 0;
        rectangle.height = 0;
        for (const auto& image : images)
        {
            rectangle.width = std::max(rectangle.width, image->layout.minw);
            rectangle.height = std::max(rectangle.height, image->layout.minh);
        }
    }
    // A lone stretched picture without corners looks sharper enlarged without smoothing.
    if (images.size() == 1 && (style.zoom >= 1.2 || style.zoom <= 0.8))
    {
        YStyleImage& image = *images.front();
        if (image.layout.fill == 0 && image.layout.hcorner == 0 && image.layout.vcorner == 0)
            image.bitmap.SetSharp(true);
    }
}

void YStyleElementState::ColorizeRectangleColors(const YControl& control, YColor& fill, YColor& border) const
{
    fill = rectangle.color;
    border = rectangle.rectangleColor;
    const YColor colorize = control.GetColorize();
    const YStyleColorization& record = layout.colorization;
    fill = record.ColorizeByControl(fill, colorize, record.changeColorByColorize);
    border = record.ColorizeByControl(border, colorize, record.changeRectColorByColorize);
}

bool YStyleElementState::ApplyInversion(YControl& control) const
{
    YColor fill;
    YColor border;
    ColorizeRectangleColors(control, fill, border);
    return YStyle::ApplyInversionMode(control, rectangle.inversion, fill);
}

void YStyleElementState::ClearImages()
{
    images.Clear();
}

void YStyleElementState::Rotate90()
{
    for (const auto& image : images)
        image->Rotate90();
    // Lengths tied to one axis change places with their partner; lineWidth and cornerSize have
    // none and stay.
    std::swap(layout.minw, layout.minh);
    std::swap(layout.hfill, layout.vfill);
    std::swap(rectangle.width, rectangle.height);
    std::swap(rectangle.rectangleBorderX, rectangle.rectangleBorderY);
    std::swap(rectangle.rectangleOfsX, rectangle.rectangleOfsY);
}
