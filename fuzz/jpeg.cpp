// JPEG pictures from outside (grey, CMYK, progressive and truncated files included):
// every read either gives a 32-bit bitmap or throws YException. Pictures whose frame
// header announces more than 4 Mi pixels are left out, so that the run measures the
// reader rather than the decoding of huge pictures from a few bytes.
#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "graphics/YBitmap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
bool HasLargeFrame(const uint8_t* data, size_t size)
{
    for (size_t i = 0; i + 9 <= size; ++i)
    {
        const uint8_t marker = data[i + 1];
        if (data[i] != 0xFF || marker < 0xC0 || marker > 0xCF || marker == 0xC4 || marker == 0xC8 || marker == 0xCC)
            continue;
        const int64_t height = data[i + 5] << 8 | data[i + 6];
        const int64_t width = data[i + 7] << 8 | data[i + 8];
        if (width * height > (4 << 20))
            return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20 || HasLargeFrame(data, size))
        return 0;
    YMemoryStream stream;
    stream.AttachBuffer(data, int64_t(size));
    YBitmap bitmap;
    try
    {
        bitmap.ReadJPEG(stream);
    }
    catch (const YException&)
    {
        return 0;
    }
    if (bitmap.IsIndexed() || (!bitmap.IsEmpty() && !bitmap.GetPixels()))
        std::abort();
    if (!bitmap.IsEmpty())
    {
        volatile uint32_t last = bitmap.GetPixel(bitmap.GetWidth() - 1, bitmap.GetHeight() - 1).value;
        (void)last;
    }
    return 0;
}
