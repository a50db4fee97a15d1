// WAV files from outside: every read, strict or taking cut data (a file cut short or
// streamed), either loads a consistent buffer or throws YException; the custom-chunk
// reader walks the same bytes.
#include "core/YException.h"
#include "data/YCustomChunkList.h"
#include "data/YMemoryStream.h"
#include "data/YSampleBuffer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    YMemoryStream stream;
    stream.AttachBuffer(data, int64_t(size));
    for (const bool takeCutData : {false, true})
    {
        stream.Seek(0, YStream::FromStart);
        YSampleBuffer buffer;
        try
        {
            const bool cut = buffer.ReadWAV(stream, takeCutData);
            // A load gives at least one frame in a channel count the readers accept; only
            // a read that takes cut data may find some.
            if (buffer.GetLength() < 1 || buffer.GetChannelCount() < 1 ||
                buffer.GetChannelCount() > YSampleBuffer::MaxChannels || (cut && !takeCutData))
                std::abort();
            for (int32_t c = 0; c < buffer.GetChannelCount(); ++c)
                if (!buffer.GetChannel(c) || buffer.GetChannel(c)[buffer.GetLength() + 2] != 0.0f)
                    std::abort();
        }
        catch (const YException&)
        {
        }
    }
    YCustomChunkList chunks;
    stream.Seek(0, YStream::FromStart);
    try
    {
        chunks.Read(stream);
    }
    catch (const YException&)
    {
    }
    return 0;
}
