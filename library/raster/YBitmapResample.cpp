// Resampling a bitmap to another size: halving where it fits, otherwise the stretched blit.
#include "graphics/YBitmap.h"

#include <memory>

void YBitmap::ResampleFrom(const YBitmap& source, int32_t width_, int32_t height_, int32_t filter)
{
    if (width_ == width && height_ == height)
    {
        Clear();
        Copy(source);
    }
    else if (width_ == source.width / 2 && height_ == source.height / 2)
        Halve(source);
    else
    {
        SetSize(width_, height_);
        if (!IsEmpty() && !source.IsEmpty())
        {
            // The stretch reads 32-bit pixels: an indexed source is expanded in a copy.
            std::unique_ptr<YBitmap> expanded;
            if (source.indexed)
            {
                expanded = std::make_unique<YBitmap>(source);
                expanded->ExpandIndexed();
            }
            const YBitmap& from = expanded ? *expanded : source;
            YRect whole{0, 0, width - 1, height - 1};
            StretchBlt<YBlendMode::Copy>(whole, from, 0, 0, float(from.width - 1), float(from.height - 1),
                                         YColor(0xFFFFFFFFu), filter < 2 && width > from.width ? 1 : filter);
        }
    }
    SetChanged(true);
}

void YBitmap::Resample(int32_t width_, int32_t height_, int32_t filter)
{
    if (width_ == width && height_ == height)
        return;
    YBitmap resampled;
    resampled.ResampleFrom(*this, width_, height_, filter);
    Clear();
    TakeOver(resampled);
}
