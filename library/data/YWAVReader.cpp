/*
 * Parses a RIFF/WAVE stream and loads its samples into a YSampleBuffer. YSampleBuffer::ReadWAV
 * drives the work: ReadHeader walks the chunks, leaving the format fields to ReadFormat, and stops
 * at the first data chunk with the stream placed on its first sample byte. ReadWAV then checks the
 * sample width and block align, shapes the buffer and calls ReadSamples, which reads on from that
 * position. So the stream must outlive the reader and must not be moved between the two calls.
 */
#include "data/YWAVReader.h"

#include "core/YException.h"
#include "data/YAudioFile.h"
#include "data/YSampleBuffer.h"
#include "data/YSampleConversion.h"
#include "data/YStream.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint16_t TagPCM = 1;
constexpr uint16_t TagFloat = 3;
constexpr uint16_t TagExtensible = 0xFFFE;

uint16_t Little16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

// The bytes are widened to unsigned before the shift, since a high top byte would not fit a signed
// int. The result is signed: FF FF FF FF gives -1, and sizes from 2^31 up come out negative.
int32_t Little32(const uint8_t* p)
{
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

bool IsSupportedWidth(int32_t bits)
{
    return bits == 8 || bits == 16 || bits == 24 || bits == 32 || bits == 64;
}

int32_t ReadChunkSize(YStream& stream, const char* failText)
{
    uint8_t size[4];
    ReadAudioBytes(stream, size, 4, failText);
    return Little32(size);
}
}

// Returns normally even when no data chunk is found; HasData is then false and the caller has to
// decide. A format chunk behind the data chunk is not seen.
void YWAVReader::ReadHeader(YStream& source, bool takeCutData)
{
    uint8_t header[12];
    if (source.Read(header, 12) < 12)
        ThrowInvalidFileContents("No WAVe header found.");
    if (std::memcmp(header, "RIFF", 4) != 0)
        ThrowInvalidFileContents("The stream is not a RIFF standard file.");
    if (std::memcmp(header + 8, "WAVE", 4) != 0)
        ThrowInvalidFileContents("Note a WAVe file.");
    const int64_t streamSize = source.GetSize();
    for (int32_t walked = 0; source.GetPosition() < streamSize;)
    {
        CountAudioChunk(walked);
        char id[4];
        ReadAudioBytes(source, id, 4, "No chunk identifier found.");
        int64_t skip = 0;
        if (std::memcmp(id, "fmt ", 4) == 0)
        {
            const int32_t size = ReadChunkSize(source, "No format chunk found.");
            if (size < 16)
                ThrowInvalidFileContents("No format chunk found.");
            // Chunks are padded to an even length, so an odd size is followed by one more byte.
            // The end is fixed before ReadFormat, which takes 16 or 26 bytes: a chunk of 18 leaves
            // 2 to skip, an extensible one of 40 leaves 14.
            const int64_t chunkEnd = source.GetPosition() + size + (size & 1);
            ReadFormat(source, size);
            skip = chunkEnd - source.GetPosition();
        }
        else if (std::memcmp(id, "data", 4) == 0)
        {
            const int32_t size = ReadChunkSize(source, "No data chunk length found.");
            const int64_t held = GetRemainingBytes(source);
            // The size is compared as unsigned, so 0xFFFFFFFF, which reads as -1, counts as larger
            // than what the stream holds. Everything up to the stream's end is then taken as
            // samples.
            if (takeCutData && (size == 0 || int64_t(uint32_t(size)) > held))
            {
                dataSize = remaining = held;
                cut = true;
                stream = &source;
                return;
            }
            // Also catches sizes from 2^31 up, which are negative here, when they were not taken
            // as cut data above.
            if (size <= 0)
                ThrowInvalidFileContents("Invalid data chunk length.");
            // Refused before anything is allocated: a header may claim any size.
            if (size > held)
                ThrowInvalidFileContents("Invalid data chunk length.");
            dataSize = remaining = size;
            stream = &source;
            return;
        }
        else
        {
            const int32_t size = ReadChunkSize(source, "No unknown chunk length found.");
            if (size <= -3)
                ThrowInvalidFileContents("Invalid unknown chunk length.");
            // Sizes of -1 and -2 skip nothing, and the walk goes on right behind the size field.
            // The sum is made in 64 bits because the largest int32 is odd and its pad byte would
            // overflow.
            skip = size < 0 ? 0 : int64_t(size) + (size & 1);
        }
        // A chunk that reaches past the end leaves no room for a data chunk.
        if (skip > GetRemainingBytes(source))
            return;
        if (skip > 0)
            source.Seek(skip, YStream::FromCurrent);
    }
}

// Needs a size of at least 16, which ReadHeader has checked. The bit width and block align are
// stored unchecked; ReadWAV tests them.
void YWAVReader::ReadFormat(YStream& source, int32_t size)
{
    uint8_t format[16];
    ReadAudioBytes(source, format, 16, "No format chunk found.");
    uint16_t tag = Little16(format);
    if (tag == TagExtensible && size >= 40)
    {
        // cbSize, valid bits, channel mask, then the sub-format GUID whose first two
        // bytes are the plain format tag.
        uint8_t extension[10];
        ReadAudioBytes(source, extension, 10, "No format chunk found.");
        tag = Little16(extension + 8);
    }
    else if (tag == TagExtensible)
    {
        // An extensible chunk too short to hold the sub-format is read as integer PCM.
        tag = TagPCM;
    }
    if (tag != TagPCM && tag != TagFloat)
        ThrowInvalidFileContents("Invalid WAVe file format tag contents.");
    floatSamples = tag == TagFloat;
    const int32_t channelField = Little16(format + 2);
    const uint32_t rate = uint32_t(Little32(format + 4));
    const int32_t blockAlignField = Little16(format + 12);
    const int32_t bits = Little16(format + 14);
    if (channelField < 1 || channelField > YSampleBuffer::MaxChannels)
        ThrowInvalidFileContents("Invalid channel count.");
    // The rate is an unsigned field; the same range as the AIFF reader's, without 0.
    if (rate < 1 || rate > 1000000000)
        ThrowInvalidFileContents("Invalid sample rate.");
    // Set only after the checks above, because a channel count above 0 is what HasFormat reports.
    // The rate limit also makes the cast to int32_t lossless.
    channels = channelField;
    blockAlign = blockAlignField;
    sampleRate = int32_t(rate);
    bitsPerSample = bits;
}

// The format must have at least one channel and 8 bits, or frameBytes would be 0 and the division
// fail; ReadWAV ensures both.
void YWAVReader::ReadSamples(YSampleBuffer& buffer)
{
    const int32_t frameBytes = channels * (bitsPerSample / 8);
    // Only whole frames are read: in 16-bit stereo a frame has 4 bytes, so 10 remaining bytes give
    // 2 frames and 2 bytes stay unread.
    const int64_t frames = std::min<int64_t>(buffer.GetLength(), remaining / frameBytes);
    if (frames <= 0)
        return;
    // One channel of 32-bit floats needs neither separating nor converting, so the bytes go
    // straight into the channel's memory and are limited there.
    if (bitsPerSample == 32 && floatSamples && channels == 1)
    {
        ReadAudioBytes(*stream, buffer.GetChannel(0), frames * 4, "Could not load WAV samples.");
        LimitFloatSamples(buffer.GetChannel(0), frames);
    }
    else
    {
        ReadSampleFrames(*stream, buffer.GetChannels(), 0, frames, bitsPerSample, channels, floatSamples,
                         "Could not load WAV samples.");
    }
    remaining -= frames * frameBytes;
}

// Returns true when the samples were taken from a cut data chunk.
bool YSampleBuffer::ReadWAV(YStream& stream, bool takeCutData)
{
    // The header is read before the buffer changes: a file refused there leaves it as it
    // was, and a file of the buffer's own shape reuses its memory.
    YWAVReader reader;
    reader.ReadHeader(stream, takeCutData);
    SetCustomChunks(nullptr); // they described the buffer's previous file
    if (!reader.HasFormat())
    {
        if (reader.HasData())
            ThrowInvalidFileContents("No format chunk found.");
        ThrowEmptyAudioFile();
    }
    // Must precede the computations below: a width under 8 bits would make the frame size 0 and
    // the later division fail.
    if (!IsSupportedWidth(reader.GetBitsPerSample()))
        throw YException(YString("Invalid source bitrate."));
    // The frame size the reader uses must be the one the file was written with.
    if (reader.GetBlockAlign() != reader.GetChannels() * (reader.GetBitsPerSample() / 8))
        ThrowInvalidFileContents("Invalid block align.");
    sourceBits = reader.GetBitsPerSample();
    SetFloatSource(reader.IsFloat());
    // A stream with a format but no data chunk has a data size of 0 and is refused as empty here.
    const int64_t frames = reader.GetDataSize() / (int64_t(reader.GetChannels()) * (sourceBits / 8));
    if (frames <= 0)
        ThrowEmptyAudioFile();
    // Frames beyond MaxLength are dropped: the buffer is made no longer, and ReadSamples stops at
    // its length.
    Setup(reader.GetChannels(), reader.GetSampleRate(), int32_t(std::min<int64_t>(frames, MaxLength)), false);
    if (reader.HasData())
        reader.ReadSamples(*this);
    return reader.IsCut();
}
