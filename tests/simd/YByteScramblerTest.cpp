#include "simd/YByteScrambler.h"

#include <gtest/gtest.h>

#include <vector>

TEST(XorScrambleBytes, IsItsOwnInverseAndCarriesItsKeyAcrossCalls)
{
    const std::vector<uint8_t> original = {0, 1, 2, 3, 250, 251, 252, 253, 254, 255};
    std::vector<uint8_t> once = original;
    uint8_t key = ScramblerStartKey;
    XorScrambleBytes(once.data(), 10, &key);
    EXPECT_NE(once, original);
    const uint8_t keyAfterOne = key;

    std::vector<uint8_t> pieces = original;
    uint8_t pieceKey = ScramblerStartKey;
    XorScrambleBytes(pieces.data(), 4, &pieceKey);
    XorScrambleBytes(pieces.data() + 4, 6, &pieceKey);
    EXPECT_EQ(pieces, once);
    EXPECT_EQ(pieceKey, keyAfterOne);

    std::vector<uint8_t> twice = once;
    key = ScramblerStartKey;
    XorScrambleBytes(twice.data(), 10, &key);
    EXPECT_EQ(twice, original);
    EXPECT_EQ(key, keyAfterOne);

    key = 0x33;
    XorScrambleBytes(twice.data(), 0, &key);
    XorScrambleBytes(twice.data(), -5, &key);
    EXPECT_EQ(key, 0x33);
    EXPECT_EQ(twice, original);
}
