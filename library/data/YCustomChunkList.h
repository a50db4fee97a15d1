#pragma once

#include "core/YArray.h"
#include "core/YBuffer.h"

#include <cstdint>

class YStream;

// The chunks of a WAV file other than "fmt " and "data", kept with its samples in file
// order, with the sampler and instrument chunks decoded for quick access.
class YCustomChunkList
{
public:
    // The largest chunk kept, in bytes of data; a larger one ends the list.
    static constexpr int32_t MaxChunkSize = 1048576;
    // The most bytes the records of the list hold in all; the list ends before a chunk
    // that would pass it, and after MaxAudioChunks chunks walked.
    static constexpr int64_t MaxListSize = int64_t(16) << 20;

    // Empties the list, then reads the chunks of the WAV file the stream starts with.
    // Throws YException (code 256) on a malformed file; the chunks read before the
    // failure stay in the list.
    void Read(YStream& stream);
    void Clear();

    // Each record holds the chunk as the file has it: identifier, little-endian size
    // (rounded up to an even number), then that many data bytes.
    int32_t GetCount() const { return chunks.GetCount(); }
    const YBuffer& GetChunk(int32_t index) const { return chunks[index]; }

    bool HasInstrument() const { return instrumentPresent; }
    bool HasSampler() const { return samplerPresent; }
    bool HasSamplerLoop() const { return samplerLoopPresent; }
    // Unshifted note, fine tune, gain, low and high note, low and high velocity.
    const uint8_t* GetInstrument() const { return instrument; }
    // Manufacturer, product, sample period, unity note, pitch fraction, SMPTE format and
    // offset, loop count and sampler data: nine little-endian 32-bit words.
    const uint8_t* GetSamplerHeader() const { return samplerHeader; }
    // Cue point identifier, type, start, end, fraction, play count.
    const uint8_t* GetFirstLoop() const { return firstLoop; }

private:
    void ReadChunks(YStream& stream);
    void KeepChunk(const char* identifier, YStream& stream, int64_t size);

    YArray<YBuffer> chunks;
    bool instrumentPresent = false;
    bool samplerPresent = false;
    bool samplerLoopPresent = false;
    uint8_t instrument[7] = {};
    uint8_t samplerHeader[36] = {};
    uint8_t firstLoop[24] = {};
};
