/*
 * Computes MD5, with an optional seed mixed into the first state word. Write counts the message
 * bits and passes the bytes on to YHashStream; Finish sends padding and length the same way.
 * ProcessBlock folds a 64-byte block into the four state words, which GetDigest turns into bytes.
 */
#include "data/YMD5Stream.h"

#include <bit>

namespace
{
constexpr int64_t BlockSize = 64;

// Per-round shift amounts and the sine-derived constants of RFC 1321.
constexpr int Shifts[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

constexpr uint32_t Sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr uint32_t InitialState[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
}

YMD5Stream::YMD5Stream()
{
    SetBlockSize(BlockSize);
    Reset();
}

// SetSeed alone leaves the state as it is; a new seed takes effect at the next Reset.
void YMD5Stream::Reset()
{
    YHashStream::Reset();
    bitCount = 0;
    for (int i = 0; i < 4; ++i)
        state[i] = InitialState[i];
    state[0] ^= seed; // a seed of 0 gives standard MD5
}

void YMD5Stream::Write(const void* data, int64_t count)
{
    if (count <= 0)
        return;
    bitCount += static_cast<uint64_t>(count) * 8;
    YHashStream::Write(data, count);
}

void YMD5Stream::Finish()
{
    uint8_t padding[BlockSize + 8] = {0x80};
    const int64_t waiting = static_cast<int64_t>((bitCount / 8) % BlockSize);
    // Message, padding and the 8 length bytes must fill whole blocks: with 3 bytes waiting
    // padLength is 53 (3 + 53 + 8 = 64), with 60 it is 60 (60 + 60 + 8 = 128). The longest, 64
    // with 56 waiting, just fits the array.
    const int64_t padLength = (waiting < 56 ? 56 : 120) - waiting;
    for (int i = 0; i < 8; ++i)
        padding[padLength + i] = static_cast<uint8_t>(bitCount >> (8 * i));
    // Calling the base class directly keeps the padding out of bitCount.
    YHashStream::Write(padding, padLength + 8);
}

void YMD5Stream::GetDigest(uint8_t (&digest)[DigestSize]) const
{
    // The low byte of each word comes first: 0x67452301 gives 01 23 45 67.
    for (int i = 0; i < DigestSize; ++i)
        digest[i] = static_cast<uint8_t>(state[i / 4] >> (8 * (i % 4)));
}

void YMD5Stream::Digest(YStream& target)
{
    uint8_t digest[DigestSize];
    GetDigest(digest);
    target.Write(digest, DigestSize);
}

void YMD5Stream::ProcessBlock(const uint8_t* block)
{
    uint32_t words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16 |
                   uint32_t(block[4 * i + 3]) << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i)
    {
        uint32_t f = 0;
        int g = 0;
        // Each group of 16 steps has its own mixing function and word order; at i = 17, g is (5 *
        // 17 + 1) % 16 = 6.
        switch (i / 16)
        {
        case 0: f = (b & c) | (~b & d); g = i; break;
        case 1: f = (d & b) | (~d & c); g = (5 * i + 1) % 16; break;
        case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
        default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
        }
        const uint32_t rotated = std::rotl(a + f + Sines[i] + words[g], Shifts[i]);
        // The order matters: c must take the old b before b changes.
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}
