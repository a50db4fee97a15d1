#include "graphics/YAlphaMask.h"

#include "core/YException.h"
#include "core/YTextReader.h"
#include "graphics/YFont.h"
#include "graphics/YTextLayout.h"

#include <algorithm>

YAlphaMask::~YAlphaMask() = default;

void YAlphaMask::Clear()
{
    coverage.reset();
    runs.reset();
    ResetGeometry();
}

void YAlphaMask::SetSize(int32_t width_, int32_t height_)
{
    Clear();
    if (width_ <= 0 || height_ <= 0)
        return;
    if (int64_t(width_) * height_ > INT32_MAX)
        throw YException(YString("Image is too large."), YErrorInvalidArgument);
    coverage = std::make_unique<uint8_t[]>(size_t(width_) * size_t(height_));
    width = width_;
    height = height_;
    clip = YRect{0, 0, width - 1, height - 1};
    SetChanged(true);
}

void YAlphaMask::AddMask(YRect rect, const YAlphaMask& source, int32_t sourceX, int32_t sourceY, uint8_t value,
                         bool invert)
{
    runs.reset();
    if (rect.IsEmpty() || IsEmpty() || source.IsEmpty())
        return;
    // A negative source offset moves the destination instead.
    if (sourceX < 0)
    {
        rect.left -= sourceX;
        sourceX = 0;
    }
    if (sourceY < 0)
    {
        rect.top -= sourceY;
        sourceY = 0;
    }
    if (rect.left < clip.left)
    {
        sourceX += clip.left - rect.left;
        rect.left = clip.left;
    }
    if (rect.top < clip.top)
    {
        sourceY += clip.top - rect.top;
        rect.top = clip.top;
    }
    rect.right = std::min({rect.right, clip.right, rect.left + (source.width - sourceX) - 1});
    rect.bottom = std::min({rect.bottom, clip.bottom, rect.top + (source.height - sourceY) - 1});
    if (rect.IsEmpty())
        return;
    const int32_t weight = value + 1;
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
    {
        uint8_t* target = coverage.get() + size_t(y) * size_t(width) + size_t(rect.left);
        const uint8_t* from =
            source.coverage.get() + size_t(sourceY + y - rect.top) * size_t(source.width) + size_t(sourceX);
        for (int32_t x = 0; x <= rect.right - rect.left; ++x)
        {
            const int32_t s = invert ? 255 - from[x] : from[x];
            target[x] = uint8_t(std::min(255, target[x] + ((weight * s) >> 8)));
        }
    }
    SetChanged(true);
}

void YAlphaMask::PaintText(const YRect& rect, const YString& text, YFont& font, YTextFlags flags, uint8_t value)
{
    if (!font.HasFace())
        return;
    YTextReader reader(text, &font);
    YTextLayout layout(rect, &reader, flags);
    YLayoutGlyph glyph;
    while (layout.NextGlyph(glyph))
    {
        if (glyph.mask)
            AddMask(YRect{glyph.maskX, glyph.maskY, glyph.maskX + glyph.mask->GetWidth() - 1,
                          glyph.maskY + glyph.mask->GetHeight() - 1},
                    *glyph.mask, 0, 0, value, false);
    }
}
