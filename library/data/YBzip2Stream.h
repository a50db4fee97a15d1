#pragma once

#include <memory>

#include "data/YCompressingStream.h"

// Compresses into or decompresses from a target stream in the bzip2 format.
class YBzip2Stream : public YCompressingStream
{
public:
    YBzip2Stream();
    // Releases the compressor state without the check of Close; never throws.
    ~YBzip2Stream() override;

    // Quality 11 to 100 gives block sizes 1 to 9 ((quality - 1) / 10) of 100,000 bytes;
    // bzip2 has no block size 0, so qualities up to 10 fail to open for compressing.
    void Open(YStream* target, bool compress, int32_t quality) override;

protected:
    bool HasState() const override { return state != nullptr; }
    void ReleaseState() override;
    void SetCoderInput(const uint8_t* data, int64_t count) override;
    int64_t GetCoderInputLeft() const override;
    CoderResult RunCoder(CoderAction action, uint8_t* output, int64_t room, int64_t& produced) override;

private:
    struct State; // the bzip2 stream record

    std::unique_ptr<State> state;
    bool compressing = false;
    uint8_t output[16384];
};
