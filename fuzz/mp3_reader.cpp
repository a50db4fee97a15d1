// MP3 streams from outside, decoded through libmad: damaged frames are skipped, and
// input without a single frame is refused.
#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "data/YSampleBuffer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    YMemoryStream stream;
    stream.AttachBuffer(data, int64_t(size));
    YSampleBuffer buffer;
    try
    {
        buffer.LoadMP3(stream);
    }
    catch (const YException&)
    {
        return 0;
    }
    if (buffer.GetChannelCount() < 1 || buffer.GetChannelCount() > 2 || buffer.GetLength() < 1)
        std::abort();
    return 0;
}
