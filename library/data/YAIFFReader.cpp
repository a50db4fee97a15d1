#include "core/YException.h"
#include "data/YAudioFile.h"
#include "data/YSampleBuffer.h"
#include "data/YStream.h"
#include "data/YStreamUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace
{
const char* const NotAIFF = "The stream is not an AIFF standard file.";
const char* const AIFFSamplesShort = "Could not load AIFF samples.";

uint32_t Big32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

int16_t Big16(const uint8_t* p)
{
    return int16_t(uint16_t(p[0] << 8 | p[1]));
}

void ReadExactly(YStream& stream, void* buffer, int64_t count)
{
    if (stream.Read(buffer, count) != count)
        ThrowStreamReadError();
}

// The value of an 80-bit IEEE 754 extended number, big-endian.
double ExtendedToDouble(const uint8_t* b)
{
    const int32_t exponent = (b[0] & 0x7F) << 8 | b[1];
    const uint32_t hi = Big32(b + 2), lo = Big32(b + 6);
    if (exponent == 0 && hi == 0 && lo == 0)
        return 0.0;
    if (exponent == 0x7FFF)
        return HUGE_VAL;
    const double value = std::ldexp(double(hi), exponent - 16414) + std::ldexp(double(lo), exponent - 16446);
    return (b[0] & 0x80) ? -value : value;
}

// Reverses the bytes of every sample of the given width.
void SwapSampleBytes(uint8_t* data, int64_t count, int32_t width)
{
    if (width < 2)
        return;
    for (int64_t i = 0; i + width <= count; i += width)
        std::reverse(data + i, data + i + width);
}

// The common description of the "COMM" chunk.
struct AIFFFormat
{
    int32_t channels = 0;
    int32_t bits = 0;
    bool swap = true;
    bool floats = false;
};

void ReadCommon(YSampleBuffer& buffer, YStream& stream, int64_t size, AIFFFormat& format)
{
    if (size < 18)
        ThrowInvalidFileContents(NotAIFF);
    uint8_t common[18];
    ReadExactly(stream, common, 18);
    format.channels = Big16(common);
    format.bits = Big16(common + 6);
    if (format.channels <= 0 || format.channels > YSampleBuffer::MaxChannels)
        ThrowInvalidFileContents("Invalid channel count.");
    const double rate = ExtendedToDouble(common + 8);
    if (!(rate >= 0.0 && rate <= 1e9))
        ThrowInvalidFileContents("Invalid sample rate.");
    buffer.SetSourceBits(format.bits);
    buffer.SetFloatSource(false);
    buffer.SetSampleRate(std::round(rate));
    format.swap = true;
    format.floats = false;
    if (size >= 22)
    {
        // AIFC: the compression type. "sowt" is little-endian PCM; "fl32" and "fl64"
        // (either case) are big-endian floats.
        char type[4];
        ReadExactly(stream, type, 4);
        if (std::memcmp(type, "sowt", 4) == 0)
            format.swap = false;
        else if (std::memcmp(type, "fl32", 4) == 0 || std::memcmp(type, "FL32", 4) == 0 ||
                 std::memcmp(type, "fl64", 4) == 0 || std::memcmp(type, "FL64", 4) == 0)
            format.floats = true;
        buffer.SetFloatSource(format.floats);
    }
}

// The "FORM" header of an AIFF or an AIFC file; anything else is no AIFF.
void ReadFormHeader(YStream& stream)
{
    uint8_t header[12];
    if (stream.Read(header, 12) != 12 || std::memcmp(header, "FORM", 4) != 0 ||
        (std::memcmp(header + 8, "AIFF", 4) != 0 && std::memcmp(header + 8, "AIFC", 4) != 0))
        ThrowInvalidFileContents(NotAIFF);
}

// Where the contents of the "SSND" chunk begin (-1 until it is met) and the size it gives.
struct AIFFSamples
{
    int64_t start = -1;
    int64_t size = 0;
};

// The chunks may come in any order: the walk goes on until it has met both the format
// ("COMM") and the samples ("SSND"), whichever comes first. Returns whether it met the
// format.
bool WalkChunks(YSampleBuffer& buffer, YStream& stream, AIFFFormat& format, AIFFSamples& samples)
{
    bool haveCommon = false;
    for (int32_t walked = 0; !haveCommon || samples.start < 0;)
    {
        CountAudioChunk(walked);
        // Samples without a format: the caller names the file as no AIFF.
        if (samples.start >= 0 && GetRemainingBytes(stream) < 8)
            break;
        uint8_t chunk[8];
        ReadExactly(stream, chunk, 8);
        const int64_t size = Big32(chunk + 4);
        const int64_t chunkEnd = stream.GetPosition() + size + (size & 1);
        if (std::memcmp(chunk, "SSND", 4) == 0)
        {
            samples.start = stream.GetPosition();
            samples.size = size;
        }
        else if (std::memcmp(chunk, "COMM", 4) == 0)
        {
            ReadCommon(buffer, stream, size, format);
            haveCommon = true;
        }
        // Every step moves forward. Samples that run past the end are checked by the
        // caller; any other chunk that does ends the file.
        if (chunkEnd > stream.GetSize())
        {
            if (samples.start < 0)
                ThrowStreamReadError();
            break;
        }
        stream.Seek(chunkEnd, YStream::FromStart);
    }
    return haveCommon;
}

// Checks the sample chunk's offset and size against the format and the bytes the stream
// holds, and moves to its first frame; returns the number of frames.
int64_t SeekFirstFrame(YStream& stream, const AIFFFormat& format, const AIFFSamples& samples)
{
    stream.Seek(samples.start, YStream::FromStart);
    uint8_t offsets[8];
    ReadExactly(stream, offsets, 8);
    const int64_t offset = Big32(offsets);
    const int64_t dataBytes = samples.size - offset - 8;
    if (dataBytes < 0 || offset + dataBytes > GetRemainingBytes(stream))
        ThrowInvalidFileContents(AIFFSamplesShort);
    const int64_t frames = dataBytes / (int64_t(format.channels) * (format.bits / 8));
    if (frames <= 0)
        ThrowEmptyAudioFile();
    if (frames > YSampleBuffer::MaxLength)
        throw YException(YString("Invalid sample buffer size."));
    if (offset > 0)
        stream.Seek(offset, YStream::FromCurrent);
    return frames;
}

// Reads the frames into the allocated buffer.
void ReadFrames(YSampleBuffer& buffer, YStream& stream, const AIFFFormat& format, int64_t frames)
{
    const bool swap = format.swap;
    const int32_t bits = format.bits;
    ReadSampleFrames(stream, buffer.GetChannels(), 0, frames, bits, format.channels, format.floats, AIFFSamplesShort,
                     [=](uint8_t* bytes, int64_t count) {
                         if (swap)
                             SwapSampleBytes(bytes, count, bits / 8);
                         // AIFF's 8-bit samples are signed; the conversion takes 8-bit data
                         // centred on 128.
                         if (bits == 8)
                             for (int64_t i = 0; i < count; ++i)
                                 bytes[i] ^= 0x80;
                     });
}
}

void LoadAIFF(YSampleBuffer& buffer, YStream& stream)
{
    buffer.Free();
    ReadFormHeader(stream);
    AIFFFormat format;
    AIFFSamples samples;
    const bool haveCommon = WalkChunks(buffer, stream, format, samples);
    if (!haveCommon || format.channels <= 0)
        ThrowInvalidFileContents(NotAIFF);
    if (format.bits != 8 && format.bits != 16 && format.bits != 24 && format.bits != 32 && format.bits != 64)
        throw YException(YString("Invalid source bitrate."));
    const int64_t frames = SeekFirstFrame(stream, format, samples);
    buffer.Allocate(format.channels, int32_t(frames));
    ReadFrames(buffer, stream, format, frames);
}

void YSampleBuffer::LoadYAF(YStream& stream)
{
    Free();
    uint8_t header[60];
    if (stream.Read(header, 60) != 60)
        ThrowInvalidFileContents("No YAF header found.");
    auto little32 = [&](int32_t at) {
        return int32_t(uint32_t(header[at]) | uint32_t(header[at + 1]) << 8 | uint32_t(header[at + 2]) << 16 |
                       uint32_t(header[at + 3]) << 24);
    };
    const int32_t rate = little32(36), channelTotal = little32(40), frames = little32(44);
    float scale;
    std::memcpy(&scale, header + 48, 4);
    if (std::memcmp(header, "YAF1", 4) != 0 || rate <= 0 || channelTotal <= 0 || channelTotal > MaxChannels ||
        frames <= 0 || frames > MaxLength)
        ThrowInvalidFileContents("Invalid YAF header.");
    // The header's counts are checked against the bytes that follow before anything is
    // allocated, so a small file cannot ask for gigabytes.
    const int64_t channelBytes = int64_t(frames) * 4;
    if (channelBytes > GetRemainingBytes(stream) / channelTotal)
        ThrowInvalidFileContents("Could not load samples.");
    sampleRate = rate;
    sourceBits = 32;
    Allocate(channelTotal, frames);
    const double factor = double(scale) * (1.0 / 2147483647.0);
    for (int32_t c = 0; c < channelTotal; ++c)
    {
        float* out = channels[c];
        ReadAudioBytes(stream, out, channelBytes, "Could not load samples.");
        const uint8_t* in = reinterpret_cast<const uint8_t*>(out);
        for (int32_t i = 0; i < frames; ++i)
        {
            int32_t s;
            std::memcpy(&s, in + 4 * int64_t(i), 4);
            out[i] = float(double(s) * factor);
        }
    }
}
