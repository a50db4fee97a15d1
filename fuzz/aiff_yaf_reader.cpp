// AIFF, AIFC and YAF files from outside: load or throw YException, never read or
// allocate beyond what the file holds.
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
        LoadAIFF(buffer, stream);
    }
    catch (const YException&)
    {
    }
    stream.Seek(0, YStream::FromStart);
    try
    {
        buffer.LoadYAF(stream);
    }
    catch (const YException&)
    {
    }
    return 0;
}
