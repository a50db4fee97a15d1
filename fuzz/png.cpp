// PNG pictures from outside: every read either gives a bitmap whose rows all exist or
// throws YException. Pictures of more than 4 Mi pixels are left out (read from the
// header chunk), so that the run measures the reader rather than the allocator.
#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "graphics/YBitmap.h"

#include <cstddef>
#include <cstdint>

namespace
{
uint32_t BigEndian(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    if (size >= 24 && uint64_t(BigEndian(data + 16)) * BigEndian(data + 20) > (4u << 20))
        return 0;
    YMemoryStream stream;
    stream.AttachBuffer(data, int64_t(size));
    YBitmap bitmap;
    try
    {
        bitmap.ReadPNG(stream);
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
