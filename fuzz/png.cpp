// PNG pictures from outside: every read either gives a bitmap whose rows all exist or
// throws YException. Slow pictures are left out by their header chunk.
#include "FuzzImageInput.h"

namespace
{
uint64_t BigEndian(const uint8_t* bytes)
{
    return uint64_t(bytes[0]) << 24 | uint64_t(bytes[1]) << 16 | uint64_t(bytes[2]) << 8 | bytes[3];
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > MaxFuzzImageBytes)
        return 0;
    if (size >= 24 && IsSlowFuzzPicture(int64_t(BigEndian(data + 16)), int64_t(BigEndian(data + 20))))
        return 0;
    ReadFuzzImage(data, size, false, [](YBitmap& bitmap, YMemoryStream& stream) { bitmap.ReadPNG(stream); });
    return 0;
}
