// YIMG images from outside: every read either gives a bitmap or throws YException.
// Images of more than 4 Mi pixels, by the YIMG header or by any JPEG frame header in
// the data, are left out, so that the run measures the readers rather than the time
// it takes to fill a huge picture from a few bytes.
#include "core/YException.h"
#include "graphics/YBitmap.h"
#include "graphics/YIMGHeader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int64_t MaxPixels = 4 << 20;

// Whether a JPEG start-of-frame marker anywhere in the data announces a large picture.
bool HasLargeJPEGFrame(const uint8_t* data, size_t size)
{
    for (size_t i = 0; i + 9 <= size; ++i)
    {
        const uint8_t marker = data[i + 1];
        if (data[i] != 0xFF || marker < 0xC0 || marker > 0xCF || marker == 0xC4 || marker == 0xC8 || marker == 0xCC)
            continue;
        const int64_t height = data[i + 5] << 8 | data[i + 6];
        const int64_t width = data[i + 7] << 8 | data[i + 8];
        if (width * height > MaxPixels)
            return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20 || HasLargeJPEGFrame(data, size))
        return 0;
    YIMGHeader header;
    if (size >= sizeof header)
    {
        std::memcpy(&header, data, sizeof header);
        if (int64_t(header.width) * header.height > MaxPixels)
            return 0;
    }
    YBitmap bitmap;
    try
    {
        bitmap.LoadYIMGFromMemory(data, int64_t(size));
    }
    catch (const YException&)
    {
        return 0;
    }
    if (bitmap.IsIndexed() || (!bitmap.IsEmpty() && !bitmap.GetPixels()))
        std::abort();
    // Touch the last pixel so that a short allocation shows.
    if (!bitmap.IsEmpty())
    {
        volatile uint32_t last = bitmap.GetPixel(bitmap.GetWidth() - 1, bitmap.GetHeight() - 1).value;
        (void)last;
    }
    return 0;
}
