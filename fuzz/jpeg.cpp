// JPEG pictures from outside (grey, CMYK, progressive and truncated files included):
// every read either gives a 32-bit bitmap or throws YException.
#include "FuzzImageInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > MaxFuzzImageBytes || HasSlowJPEGFrame(data, size))
        return 0;
    ReadFuzzImage(data, size, true, [](YBitmap& bitmap, YMemoryStream& stream) { bitmap.ReadJPEG(stream); });
    return 0;
}
