#pragma once

#include <cstdint>

class YSampleBuffer;
class YStream;

// Reads the sample chunk of one RIFF/WAVE stream: integer PCM of 8, 16, 24, 32 and 64
// bits and IEEE floats of 32 and 64 bits, plain or in the extensible format (where the
// sub-format decides between integers and floats). The channel count (1 to
// YSampleBuffer::MaxChannels), the rate (1 Hz to 1 GHz) and the block align (one frame of
// the format) are checked; a file without a sample frame is refused as empty, and one with
// more than MaxAudioChunks chunks before its samples as damaged. The samples are read in
// pieces. A data chunk that claims more bytes than the stream holds is refused, unless the
// header is read to take cut data: a file cut short, or a stream whose header was written
// before its length was known (0 or 0xFFFFFFFF), then gives the bytes there are.
class YWAVReader
{
public:
    // Walks the chunks up to the data chunk. Afterwards HasData tells whether one was found,
    // IsCut whether it holds fewer bytes than it claims (only when taking cut data).
    void ReadHeader(YStream& stream, bool takeCutData = false);
    // Reads the data chunk into a buffer already shaped to the file's channels.
    void ReadSamples(YSampleBuffer& buffer);

    bool HasFormat() const { return channels > 0; }
    bool HasData() const { return stream != nullptr; }
    bool IsFloat() const { return floatSamples; }
    int32_t GetChannels() const { return channels; }
    int32_t GetBitsPerSample() const { return bitsPerSample; }
    int32_t GetSampleRate() const { return sampleRate; }
    int32_t GetBlockAlign() const { return blockAlign; }
    int64_t GetDataSize() const { return dataSize; }
    bool IsCut() const { return cut; }

private:
    void ReadFormat(YStream& source, int32_t size);

    bool floatSamples = false;
    bool cut = false;
    YStream* stream = nullptr;
    int32_t channels = 0;
    int32_t bitsPerSample = 0;
    int64_t dataSize = 0;
    int64_t remaining = 0;
    int32_t sampleRate = 0;
    int32_t blockAlign = 0;
};
