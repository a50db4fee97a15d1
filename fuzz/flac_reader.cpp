// FLAC streams from outside, decoded through libFLAC with the framework's callbacks.
// The sample limit keeps a tiny file of constant frames from decoding to gigabytes.
#include "core/YException.h"
#include "data/YAudioFile.h"
#include "data/YMemoryStream.h"
#include "data/YSampleBuffer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    YMemoryStream stream;
    stream.AttachBuffer(data, int64_t(size));
    YSampleBuffer buffer;
    try
    {
        LoadFLAC(buffer, stream, 1 << 20);
    }
    catch (const YException&)
    {
    }
    return 0;
}
