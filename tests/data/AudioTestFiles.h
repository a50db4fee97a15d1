/*
 * Builds WAV files in memory, byte by byte, so that tests control each header field. The Append
 * functions add to the end of a byte vector; format and sample bytes are wrapped into chunks, and
 * RiffWave puts the file header before them. Sizes are computed from finished parts, so inner
 * parts must be built first.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builders of small audio files for the reader tests.
using Bytes = std::vector<uint8_t>;

inline void Append(Bytes& out, const void* data, size_t count)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + count);
}

inline void AppendText(Bytes& out, const char* text)
{
    Append(out, text, std::strlen(text));
}

inline void AppendLittle(Bytes& out, uint64_t value, int bytes)
{
    // Lowest byte first: 44100 (0xAC44) in 2 bytes gives 44 AC.
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

inline void AppendBig(Bytes& out, uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(uint8_t(value >> (8 * i)));
}

// A RIFF chunk with its pad byte.
inline void AppendChunk(Bytes& out, const char* id, const Bytes& data, int64_t declaredSize = -1)
{
    AppendText(out, id);
    // A negative size means the real one; any other value is written as given, even if it
    // disagrees with the data.
    AppendLittle(out, uint64_t(declaredSize < 0 ? int64_t(data.size()) : declaredSize), 4);
    Append(out, data.data(), data.size());
    // Chunks start at even offsets. The pad byte follows the real data length and is not counted
    // in the size field.
    if (data.size() & 1)
        out.push_back(0);
}

// The 16 bytes of a plain format chunk.
inline Bytes WavFormat(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits)
{
    Bytes f;
    AppendLittle(f, tag, 2);
    AppendLittle(f, channels, 2);
    AppendLittle(f, rate, 4);
    // Bytes per second, widened to 64 bits before multiplying: 48000 * 2 * 16 / 8 = 192000.
    AppendLittle(f, uint64_t(rate) * channels * bits / 8, 4);
    AppendLittle(f, channels * bits / 8, 2);
    AppendLittle(f, bits, 2);
    return f;
}

// The 40 bytes of an extensible format chunk with the given sub-format tag.
inline Bytes WavExtensibleFormat(uint16_t subTag, uint16_t channels, uint32_t rate, uint16_t bits)
{
    Bytes f = WavFormat(0xFFFE, channels, rate, bits);
    // Counts the bytes after this field: 2 + 4 + 2 + 14 = 22.
    AppendLittle(f, 22, 2);
    AppendLittle(f, bits, 2);
    AppendLittle(f, 0, 4);
    // The tag forms the first two bytes of the sub-format GUID, and the tail supplies the other
    // 14.
    AppendLittle(f, subTag, 2);
    const uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    Append(f, guidTail, sizeof(guidTail));
    return f;
}

// "RIFF", size, "WAVE", then the chunks.
inline Bytes RiffWave(const Bytes& chunks)
{
    Bytes out;
    AppendText(out, "RIFF");
    // The size includes "WAVE" but not "RIFF" or itself: 36 bytes of chunks give 40 in a 48-byte
    // file.
    AppendLittle(out, chunks.size() + 4, 4);
    AppendText(out, "WAVE");
    Append(out, chunks.data(), chunks.size());
    return out;
}

inline Bytes SimpleWav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& samples)
{
    Bytes chunks;
    AppendChunk(chunks, "fmt ", WavFormat(tag, channels, rate, bits));
    AppendChunk(chunks, "data", samples);
    return RiffWave(chunks);
}

std::string WriteTempFile(const std::string& name, const Bytes& bytes);
std::string TestDataPath(const char* name);
Bytes ReadFileBytes(const std::string& path);
