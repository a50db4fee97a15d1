// TGA pictures from outside: every read either gives a bitmap whose rows all exist or
// throws YException. Large pictures are left out by their header.
#include "FuzzImageInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > MaxFuzzImageBytes)
        return 0;
    if (size >= 18 && int64_t(data[12] | data[13] << 8) * int64_t(data[14] | data[15] << 8) > MaxFuzzImagePixels)
        return 0;
    ReadFuzzImage(data, size, false, [](YBitmap& bitmap, YMemoryStream& stream) { bitmap.ReadTGA(stream); });
    return 0;
}
