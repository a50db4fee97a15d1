// YBitmap's system bitmaps: sections and lent memory that the bitmap draws into directly,
// and copies of the pixels for the system (plain and premultiplied).
#include "graphics/YBitmap.h"

#include "core/YException.h"
#include "graphics/YDeviceContext.h"

#include <algorithm>
#include <cstring>

namespace
{
YGDI::BitmapInfo SectionInfo(int32_t width, int32_t height, uint16_t bitCount)
{
    YGDI::BitmapInfo info;
    info.header.width = width;
    // A negative height makes the section top-down, so row 0 comes first in memory as it does in
    // the bitmap.
    info.header.height = -height;
    info.header.bitCount = bitCount;
    info.header.clrUsed = bitCount == 8 ? 256 : 0;
    return info;
}

// An 8-bit section with the palette as its colour table, or null.
YGDI::HBITMAP CreateIndexedDIB(int32_t width, int32_t height, const YColor* palette, void** bits)
{
    YGDI::BitmapInfo info = SectionInfo(width, height, 8);
    for (int32_t i = 0; i < 256; ++i)
        info.colours[i] = palette[i].value;
    YGDI::HBITMAP section = YGDI::CreateDIBSection(nullptr, info, bits);
    return *bits ? section : nullptr;
}

[[noreturn]] void ThrowNoDirectAccess()
{
    throw YException(YString("Could not create system bitmap with direct access."), 0);
}
} // namespace

void YBitmap::SetSizeWithDirectAccess(int32_t width_, int32_t height_)
{
    // Pixels of the right size are kept with their present contents; nothing is allocated or
    // erased.
    if (!indexed && pixels && width == width_ && height == height_)
        return;
    Clear();
    if (width_ <= 0 || height_ <= 0)
        return;
    CheckSize(width_, height_);
    void* bits = nullptr;
    YGDI::HBITMAP section = YGDI::CreateDIBSection(nullptr, SectionInfo(width_, height_, 32), &bits);
    if (!bits)
        ThrowNoDirectAccess();
    // The pixels live in the section's memory, so they are valid only while systemBitmap holds it;
    // ownPixels stays out of use.
    systemBitmap = std::make_unique<YGDIObject>(section);
    pixels = static_cast<YColor*>(bits);
    SetExtent(width_, height_);
}

// The memory is borrowed, not copied: it must hold width_ * height_ colours in rows without gaps
// and outlive its use by the bitmap. A null pointer or a size of zero or less leaves the bitmap
// cleared.
void YBitmap::SetSizeOnMemory(int32_t width_, int32_t height_, YColor* memory)
{
    Clear();
    if (width_ <= 0 || height_ <= 0 || !memory)
        return;
    CheckSize(width_, height_);
    pixels = memory;
    SetExtent(width_, height_);
    SetChanged(true);
}

// newPalette must have 256 entries. They are copied twice, into the section's colour table and
// into the bitmap's own palette.
void YBitmap::SetSizeIndexedWithDirectAccess(int32_t width_, int32_t height_, const YColor* newPalette)
{
    if (!ClearForIndexed(width_, height_))
        return;
    void* bits = nullptr;
    YGDI::HBITMAP section = CreateIndexedDIB(width_, height_, newPalette, &bits);
    if (!section)
        ThrowNoDirectAccess();
    systemBitmap = std::make_unique<YGDIObject>(section);
    palette = std::make_unique<YColor[]>(256);
    std::copy_n(newPalette, 256, palette.get());
    indices = static_cast<uint8_t*>(bits);
    indexed = true;
    SetExtent(width_, height_);
    SetChanged(true);
}

// Gives the system a copy of the pixels as they are now. The bitmap goes on working in its own
// block, so later drawing does not reach the section until this is called again.
void YBitmap::AttachGDIBitmap()
{
    // Pixels that live in the current section move into the bitmap's own block first,
    // since the section goes.
    if (indexed && indices && !ownIndices)
    {
        ownIndices = std::make_unique_for_overwrite<uint8_t[]>(size_t(width) * size_t(height));
        std::memcpy(ownIndices.get(), indices, size_t(width) * size_t(height));
        indices = ownIndices.get();
    }
    // Memory lent through SetSizeOnMemory has no ownPixels either, so it is copied too, and from
    // here on the bitmap no longer draws into the lender's block.
    if (!indexed && pixels && !ownPixels)
    {
        ownPixels = MakePixels(size_t(width) * size_t(height));
        std::copy_n(pixels, size_t(width) * size_t(height), ownPixels.get());
        pixels = ownPixels.get();
    }
    // Only now may the old section go, as the pixels copied above may have been in it.
    systemBitmap.reset();
    void* bits = nullptr;
    YGDI::HBITMAP section = nullptr;
    if (indexed && indices)
    {
        section = CreateIndexedDIB(width, height, palette.get(), &bits);
        // Rows of an 8-bit section are padded to a multiple of 4 bytes while the rows in indices
        // are not: a width of 5 gives a pitch of 8. Hence the copy row by row; 32-bit rows need no
        // padding and go in one block.
        const int32_t pitch = (width + 3) / 4 * 4;
        for (int32_t y = 0; section && y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(bits) + size_t(y) * size_t(pitch), indices + size_t(y) * size_t(width),
                        size_t(width));
    }
    else if (pixels)
    {
        section = YGDI::CreateDIBSection(nullptr, SectionInfo(width, height, 32), &bits);
        if (section && bits)
            std::memcpy(bits, pixels, size_t(width) * size_t(height) * 4);
        else
            section = nullptr;
    }
    // A failure does not throw here, unlike in the direct-access methods: the object then holds a
    // null handle, as it does for a bitmap without pixels.
    systemBitmap = std::make_unique<YGDIObject>(section);
}

// Makes a separate 32-bit copy with the colours multiplied by their alpha, leaving the bitmap's
// own pixels as they are. The previous copy is released first, so none is left when this throws,
// which it also does for an empty bitmap.
void YBitmap::CreateGDIAlphaBitmap()
{
    alphaSystemBitmap.reset();
    void* bits = nullptr;
    YGDI::HBITMAP section = IsEmpty() ? nullptr : YGDI::CreateDIBSection(nullptr, SectionInfo(width, height, 32), &bits);
    if (!section || !bits)
        throw YException(YString("Could not create system bitmap with alpha."), 0);
    YColor* target = static_cast<YColor*>(bits);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const YColor c = GetPixel(x, y);
            const uint32_t a = c.GetAlpha();
            // The shift divides by 256 rather than 255, so results come out slightly low: red 200
            // at alpha 128 gives 100, and red 255 at alpha 255 gives 254. Alpha itself is stored
            // unchanged.
            target[size_t(y) * size_t(width) + size_t(x)] =
                YColor::FromRGBA(uint8_t((c.GetRed() * a) >> 8), uint8_t((c.GetGreen() * a) >> 8),
                                 uint8_t((c.GetBlue() * a) >> 8), uint8_t(a));
        }
    alphaSystemBitmap = std::make_unique<YGDIObject>(section);
}

void YBitmap::ReleaseGDIAlphaBitmap()
{
    alphaSystemBitmap.reset();
}
