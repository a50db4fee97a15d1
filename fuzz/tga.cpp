// TGA pictures from outside: every read either gives a bitmap whose rows all exist or
// throws YException. Pictures of more than 4 Mi pixels are left out (read from the
// header), so that the run measures the reader rather than filling huge bitmaps.
#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "graphics/YBitmap.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    if (size >= 18 && uint64_t(data[12] | data[13] << 8) * uint64_t(data[14] | data[15] << 8) > (4u << 20))
        return 0;
    YMemoryStream stream;
    stream.AttachBuffer(data, int64_t(size));
    YBitmap bitmap;
    try
    {
        bitmap.ReadTGA(stream);
    }
    catch (const YException&)
    {
        return 0;
    }
    if (!bitmap.IsEmpty())
    {
        volatile uint32_t last = bitmap.GetPixel(bitmap.GetWidth() - 1, bitmap.GetHeight() - 1).value;
        (void)last;
    }
    return 0;
}
