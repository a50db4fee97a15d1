// Decoders of outside bytes: zlib (plain and scrambled) and bzip2 decompression with an
// output limit, and the base64 and hexadecimal text decoders.
#include <cstddef>
#include <cstdint>

#include "core/YException.h"
#include "data/YBzip2Stream.h"
#include "data/YMemoryStream.h"
#include "data/YStreamUtilities.h"
#include "data/YZlibStream.h"

namespace
{
// Reads the stream to its end and drops the output; a YException passes through to the caller's
// catch.
void Decompress(YCompressingStream& stream, YMemoryStream& source)
{
    // Caps the output at 1,048,576 bytes, since a few compressed bytes can expand enormously.
    stream.SetOutputLimit(1 << 20);
    stream.Open(&source, false, 100);
    uint8_t buffer[4096];
    while (stream.Read(buffer, sizeof(buffer)) > 0)
    {
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without a selector byte, data[0] would be out of bounds and size - 1 would wrap around.
    if (size == 0)
        return 0;
    YMemoryStream source;
    source.AttachBuffer(data + 1, static_cast<int64_t>(size - 1));
    try
    {
        // The low two bits choose the decoder: 0x06 % 4 is 2, so bzip2.
        switch (data[0] % 4)
        {
        case 0:
        {
            YZlibStream stream;
            Decompress(stream, source);
            break;
        }
        case 1:
        {
            YZlibStream stream;
            stream.SetScrambled(true);
            Decompress(stream, source);
            break;
        }
        case 2:
        {
            YBzip2Stream stream;
            Decompress(stream, source);
            break;
        }
        default:
        {
            const YString text = YString::FromUtf8(reinterpret_cast<const char*>(data + 1),
                                                   static_cast<int32_t>(size - 1));
            YMemoryStream decoded;
            // Bit 2 lies outside the selector, so 3 and 7 both arrive here, passing false and
            // true.
            DecodeTextToStream(decoded, text, (data[0] & 4) != 0);
            break;
        }
        }
    }
    catch (const YException&)
    {
    }
    // Input refused with YException also ends here, as an ordinary result.
    return 0;
}
