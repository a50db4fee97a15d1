// YIMG images from outside: every read either gives a bitmap of the header's size or
// throws YException. Images whose pixels would take more than 16 MiB are left out, so
// that the run measures the reader rather than the allocator.
#include "core/YException.h"
#include "graphics/YBitmap.h"
#include "graphics/YIMGHeader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    YIMGHeader header;
    if (size >= sizeof header)
    {
        std::memcpy(&header, data, sizeof header);
        if (int64_t(header.width) * header.height > (4 << 20))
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
