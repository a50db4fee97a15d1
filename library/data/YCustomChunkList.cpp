/*
 * Reads a WAV file's chunk sequence and keeps a raw record of each chunk that is not format or
 * sample data. Read checks the file header and then walks the chunks; KeepChunk stores one and
 * also copies the known fields of sampler and instrument chunks into fixed arrays. Limits on chunk
 * size, total size and number of chunks bound what a file can make it allocate.
 */
#include "data/YCustomChunkList.h"

#include "data/YAudioFile.h"
#include "data/YStream.h"

#include <algorithm>
#include <cstring>

void YCustomChunkList::Clear()
{
    chunks.Free();
    instrumentPresent = samplerPresent = samplerLoopPresent = false;
    std::memset(instrument, 0, sizeof(instrument));
    std::memset(samplerHeader, 0, sizeof(samplerHeader));
    std::memset(firstLoop, 0, sizeof(firstLoop));
}

void YCustomChunkList::Read(YStream& stream)
{
    Clear();
    uint8_t header[12];
    if (stream.Read(header, 12) < 12)
        ThrowInvalidFileContents("No WAVe header found.");
    if (std::memcmp(header, "RIFF", 4) != 0)
        ThrowInvalidFileContents("The stream is not a RIFF standard file.");
    if (std::memcmp(header + 8, "WAVE", 4) != 0)
        ThrowInvalidFileContents("Note a WAVe file.");
    ReadChunks(stream);
}

void YCustomChunkList::ReadChunks(YStream& stream)
{
    const int64_t streamSize = stream.GetSize();
    int64_t keptBytes = 0;
    for (int32_t walked = 0; stream.GetPosition() < streamSize && walked < MaxAudioChunks; ++walked)
    {
        char id[4];
        ReadAudioBytes(stream, id, 4, "No chunk identifier found.");
        uint8_t sizeBytes[4];
        ReadAudioBytes(stream, sizeBytes, 4, "No unknown chunk length found.");
        // Sizes from 2 GiB up turn negative here and are rejected by the next test.
        const int32_t size = int32_t(uint32_t(sizeBytes[0]) | uint32_t(sizeBytes[1]) << 8 |
                                     uint32_t(sizeBytes[2]) << 16 | uint32_t(sizeBytes[3]) << 24);
        if (size < 0)
            ThrowInvalidFileContents("The file format seems to be broken.");
        // Chunk data is padded to an even length: a size of 5 occupies 6 bytes.
        const int64_t rounded = int64_t(size) + (size & 1);
        if (std::memcmp(id, "data", 4) == 0 || std::memcmp(id, "fmt ", 4) == 0)
        {
            // A skipped chunk that reaches the end of the stream has nothing after it, so the list
            // is complete.
            if (rounded >= GetRemainingBytes(stream))
                return;
            stream.Seek(rounded, YStream::FromCurrent);
            continue;
        }
        // The 8 bytes of identifier and size count too. The limits are tested before KeepChunk
        // allocates the record.
        keptBytes += rounded + 8;
        if (rounded > MaxChunkSize || keptBytes > MaxListSize)
            return;
        KeepChunk(id, stream, rounded);
    }
}

void YCustomChunkList::KeepChunk(const char* id, YStream& stream, int64_t size)
{
    YBuffer record;
    record.Resize(size + 8);
    uint8_t* bytes = record.GetData();
    // Bytes that the stream does not deliver stay zero.
    std::memset(bytes, 0, size_t(size) + 8);
    std::memcpy(bytes, id, 4);
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = uint8_t(uint64_t(size) >> (8 * i));
    uint8_t* data = bytes + 8;
    stream.Read(data, size);
    if (std::memcmp(id, "smpl", 4) == 0)
    {
        // A chunk shorter than the header fills its front part; the rest keeps the zeros from
        // Clear.
        std::memcpy(samplerHeader, data, size_t(std::min<int64_t>(size, 36)));
        samplerPresent = true;
        const uint32_t loops = uint32_t(samplerHeader[28]) | uint32_t(samplerHeader[29]) << 8 |
                               uint32_t(samplerHeader[30]) << 16 | uint32_t(samplerHeader[31]) << 24;
        if (loops != 0)
        {
            // The first loop takes bytes 36 to 59. A chunk of 40 bytes supplies 4 of its 24 bytes
            // and the others stay zero.
            if (size > 36)
                std::memcpy(firstLoop, data + 36, size_t(std::min<int64_t>(size, 60) - 36));
            samplerLoopPresent = true;
        }
    }
    else if (std::memcmp(id, "inst", 4) == 0)
    {
        std::memcpy(instrument, data, size_t(std::min<int64_t>(size, 7)));
        instrumentPresent = true;
    }
    chunks.Add(std::move(record));
}
