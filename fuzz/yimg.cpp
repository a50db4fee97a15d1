// YIMG images from outside: every read either gives a bitmap or throws YException.
// Slow images, by the YIMG header or by any JPEG frame header in the data, are left out.
#include "FuzzImageInput.h"
#include "graphics/YIMGHeader.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > MaxFuzzImageBytes || HasSlowJPEGFrame(data, size))
        return 0;
    YIMGHeader header;
    if (size >= sizeof header)
    {
        std::memcpy(&header, data, sizeof header);
        if (IsSlowFuzzPicture(header.width, header.height))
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
    CheckFuzzBitmap(bitmap, true);
    return 0;
}
