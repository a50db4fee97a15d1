// TGA pictures from outside: every read either gives a bitmap whose rows all exist or
// throws YException. Slow pictures are left out by their header.
#include "FuzzImageInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > MaxFuzzImageBytes)
        return 0;
    if (size >= 18 && IsSlowFuzzPicture(data[12] | data[13] << 8, data[14] | data[15] << 8))
        return 0;
    ReadFuzzImage(data, size, false, [](YBitmap& bitmap, YMemoryStream& stream) { bitmap.ReadTGA(stream); });
    return 0;
}
