// MP3 streams from outside, decoded through libmad: damaged frames are skipped.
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
    buffer.LoadMP3(stream);
    if (buffer.GetChannelCount() > 2)
        std::abort();
    return 0;
}
