#pragma once

#include <memory>

#include "data/YStream.h"

// A write-only stream that digests what is written to it instead of storing it. The
// base cuts the bytes into blocks of the hash's block size and hands each full block
// to ProcessBlock; a derived hash sets the block size and does the rest.
class YHashStream : public YStream
{
public:
    YHashStream() = default;

    void Write(const void* data, int64_t count) override;

    // Starts a new digest.
    virtual void Reset();
    // Pads the waiting bytes with zeros to a full block and processes it.
    virtual void Finish();
    // Writes the digest to the target stream.
    virtual void Digest(YStream& target) = 0;
    virtual int32_t GetDigestSize() const = 0;
    virtual void ProcessBlock(const uint8_t* block);

protected:
    // Sets the block length and allocates the block buffer; count 0.
    void SetBlockSize(int64_t size);

private:
    int64_t blockSize = 0;
    int64_t count = 0;
    std::unique_ptr<uint8_t[]> block;
};
