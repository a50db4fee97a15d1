#pragma once

#include "data/YHashStream.h"

// MD5 (RFC 1321) as a hash stream: set the seed (0 for standard MD5), Reset, Write as
// often as needed, Finish once, then Digest the 16 bytes.
class YMD5Stream : public YHashStream
{
public:
    static constexpr int32_t DigestSize = 16;

    YMD5Stream();

    void SetSeed(uint32_t value) { seed = value; }

    void Write(const void* data, int64_t count) override;
    void Reset() override;
    // MD5 padding and length; afterwards the state is the digest.
    void Finish() override;
    void Digest(YStream& target) override;
    int32_t GetDigestSize() const override { return DigestSize; }
    // The digest bytes after Finish.
    void GetDigest(uint8_t (&digest)[DigestSize]) const;
    // MD5's compression function over one 64-byte block.
    void ProcessBlock(const uint8_t* block) override;

private:
    uint32_t seed = 0;
    uint64_t bitCount = 0;
    uint32_t state[4];
};
