/*
 * Deflates each frame of a strip separately with zlib, so one can be restored without the others.
 * Packing clears the old state first and records the source only after every frame has succeeded;
 * a zlib failure throws. Lookups try two slots, then inflate into the one used longer ago.
 */
#include "graphics/YPackedFrames.h"

#include <new>
#include <zlib.h>

void YPackedFrames::Pack(const YImage* image, const YBitmap& strip, int32_t count)
{
    Clear();
    if (strip.IsEmpty() || strip.IsIndexed() || count <= 0 || strip.GetHeight() < count)
        return;
    width = strip.GetWidth();
    // Integer division drops leftover rows: height 10 with count 3 gives frames of 3 rows and
    // leaves the last row out.
    frameHeight = strip.GetHeight() / count;
    const uLong bytes = uLong(width) * uLong(frameHeight) * sizeof(YColor);
    packed.resize(size_t(count));
    for (int32_t k = 0; k < count; ++k)
    {
        const auto* pixels = reinterpret_cast<const Bytef*>(strip.GetPixels() + size_t(k) * width * frameHeight);
        std::vector<uint8_t>& frame = packed[size_t(k)];
        uLongf size = compressBound(bytes);
        frame.resize(size);
        // The fastest level: a strip is packed while its editor opens.
        if (compress2(frame.data(), &size, pixels, bytes, 1) != Z_OK)
            throw std::bad_alloc();
        frame.resize(size);
        frame.shrink_to_fit();
    }
    source = image;
}

const YBitmap& YPackedFrames::GetFrame(int32_t index)
{
    for (int32_t s = 0; s < 2; ++s)
        if (unpacked[s].index == index)
        {
            // The slot just returned survives the next miss, which goes to the other one; a second
            // miss in a row overwrites it.
            older = 1 - s;
            return unpacked[s].bitmap;
        }
    Unpacked& slot = unpacked[older];
    older = 1 - older;
    // Marked empty first, so a throw below cannot leave a half-written slot passing for a frame.
    slot.index = -1;
    slot.bitmap.SetSize(width, frameHeight);
    const std::vector<uint8_t>& frame = packed[size_t(index)];
    uLongf bytes = uLongf(width) * uLongf(frameHeight) * sizeof(YColor);
    if (uncompress(reinterpret_cast<Bytef*>(slot.bitmap.GetPixels()), &bytes, frame.data(), uLong(frame.size())) !=
        Z_OK)
        throw std::bad_alloc();
    slot.index = index;
    return slot.bitmap;
}

void YPackedFrames::Clear()
{
    source = nullptr;
    packed.clear();
    packed.shrink_to_fit();
    for (Unpacked& slot : unpacked)
    {
        slot.index = -1;
        slot.bitmap.Clear();
    }
}
