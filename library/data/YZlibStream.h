#pragma once

#include <memory>

#include "data/YCompressingStream.h"

struct z_stream_s;

// Compresses into or decompresses from a target stream in the zlib format (RFC 1950).
// With the scrambled flag set before Open, the compressed bytes also pass through the
// framework's byte scrambler on their way to and from the target.
class YZlibStream : public YCompressingStream
{
public:
    YZlibStream();
    // Releases the compressor state without the check of Close; never throws.
    ~YZlibStream() override;

    void SetScrambled(bool scramble) { scrambled = scramble; }

    // Whether the stream's next two bytes form a zlib header (deflate method, header
    // check divisible by 31). The stream is left where it was.
    static bool StartsWithHeader(YStream& stream);

    // Quality 1 to 100 gives deflate levels 0 to 9 ((quality - 1) / 10).
    void Open(YStream* target, bool compress, int32_t quality) override;

protected:
    bool HasState() const override { return state != nullptr; }
    void ReleaseState() override;
    void SetCoderInput(const uint8_t* data, int64_t count) override;
    int64_t GetCoderInputLeft() const override;
    CoderResult RunCoder(CoderAction action, uint8_t* output, int64_t room, int64_t& produced) override;
    void TransformCompressed(uint8_t* bytes, int64_t count) override;

private:
    std::unique_ptr<z_stream_s> state;
    bool deflating = false;
    bool scrambled = false;
    uint8_t scramblerKey = 0;
    uint8_t output[4096];
};
