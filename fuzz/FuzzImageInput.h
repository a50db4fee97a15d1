#pragma once
// Shared by the fuzz targets of the picture readers: the sizes left out to keep a run on
// the reader rather than on filling large pictures from a few bytes, and the check of a
// bitmap that a read gave.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "graphics/YBitmap.h"

constexpr size_t MaxFuzzImageBytes = 1 << 20;
constexpr int64_t MaxFuzzImagePixels = 4 << 20;

// Whether a picture of the size is left out: one the readers decode, but larger than a
// run should fill. Pictures above the readers' budget stay in: the readers must refuse
// them from the header alone.
inline bool IsSlowFuzzPicture(int64_t width, int64_t height)
{
    return YBitmap::IsWithinImageBudget(width, height) && width * height > MaxFuzzImagePixels;
}

// Whether a JPEG start-of-frame marker anywhere in the data announces a slow picture.
inline bool HasSlowJPEGFrame(const uint8_t* data, size_t size)
{
    for (size_t i = 0; i + 9 <= size; ++i)
    {
        const uint8_t marker = data[i + 1];
        if (data[i] != 0xFF || marker < 0xC0 || marker > 0xCF || marker == 0xC4 || marker == 0xC8 || marker == 0xCC)
            continue;
        const int64_t height = data[i + 5] << 8 | data[i + 6];
        const int64_t width = data[i + 7] << 8 | data[i + 8];
        if (IsSlowFuzzPicture(width, height))
            return true;
    }
    return false;
}

// A read bitmap is within the readers' budget and has rows that all exist: touching the
// last pixel shows a short allocation. Readers that only give 32-bit pixels are held to
// that.
inline void CheckFuzzBitmap(const YBitmap& bitmap, bool trueColourOnly)
{
    if (!YBitmap::IsWithinImageBudget(bitmap.GetWidth(), bitmap.GetHeight()))
        std::abort();
    if (trueColourOnly && (bitmap.IsIndexed() || (!bitmap.IsEmpty() && !bitmap.GetPixels())))
        std::abort();
    if (!bitmap.IsEmpty())
    {
        volatile uint32_t last = bitmap.GetPixel(bitmap.GetWidth() - 1, bitmap.GetHeight() - 1).value;
        (void)last;
    }
}

// Reads the bytes with one of the bitmap's stream readers; a YException is a refused
// picture, anything else reaches the fuzzer.
template <typename Read>
void ReadFuzzImage(const uint8_t* data, size_t size, bool trueColourOnly, Read read)
{
    YMemoryStream stream;
    stream.AttachBuffer(data, int64_t(size));
    YBitmap bitmap;
    try
    {
        read(bitmap, stream);
    }
    catch (const YException&)
    {
        return;
    }
    CheckFuzzBitmap(bitmap, trueColourOnly);
}
