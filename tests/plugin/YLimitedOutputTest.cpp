#include "plugin/YLimitedOutput.h"

#include <gtest/gtest.h>

#include <vector>

// Channels are recorded in order from 0 and over one length; what breaks the order or
// the length is left out, so that the record never claims a buffer it did not see.
TEST(YLimitedOutput, CoversTheRecordedChannelsInOrderOverTheirLength)
{
    std::vector<float> a(16), b(16), c(16);
    float* pair[2] = {a.data(), b.data()};
    float* swapped[2] = {b.data(), a.data()};
    YLimitedOutput record;
    EXPECT_FALSE(record.Covers(pair, 1, 16));
    EXPECT_FALSE(record.HoldsFinite(a.data(), 16));

    record.Record(0, a.data(), 16, 0.25f);
    record.Record(1, b.data(), 16, 0.75f);
    record.Record(3, c.data(), 16, 9.0f); // out of order: not recorded
    record.Record(2, c.data(), 8, 9.0f);  // another length: not recorded
    const struct
    {
        float* const* Channels;
        int32_t Count, Length;
        bool Covered;
    } cases[] = {{pair, 1, 16, true},     {pair, 2, 16, true},  {pair, 2, 8, false},
                 {swapped, 2, 16, false}, {pair, 0, 16, false}, {pair, 3, 16, false}};
    for (const auto& k : cases)
        EXPECT_EQ(record.Covers(k.Channels, k.Count, k.Length), k.Covered) << k.Count << " " << k.Length;
    EXPECT_EQ(record.PeakOf(1), 0.25f);
    EXPECT_EQ(record.PeakOf(2), 0.75f);
    EXPECT_TRUE(record.HoldsFinite(b.data(), 16));
    EXPECT_FALSE(record.HoldsFinite(b.data(), 15));
    EXPECT_FALSE(record.HoldsFinite(c.data(), 16));
    EXPECT_FALSE(record.HoldsFinite(nullptr, 16));

    record.Clear();
    EXPECT_FALSE(record.Covers(pair, 1, 16));
    EXPECT_FALSE(record.HoldsFinite(a.data(), 16));

    // Without their peaks the channels are known finite, and no meter takes them.
    record.Record(0, a.data(), 16);
    EXPECT_FALSE(record.Covers(pair, 1, 16));
    EXPECT_TRUE(record.HoldsFinite(a.data(), 16));
}

// A list of channels goes in from channel 0 up to its first null, over the record's
// length, as channel by channel.
TEST(YLimitedOutput, RecordsAListOfChannelsUpToItsFirstNull)
{
    std::vector<float> a(16), b(16), c(16);
    float* three[3] = {a.data(), b.data(), c.data()};
    float* gap[3] = {a.data(), nullptr, c.data()};
    YLimitedOutput record;
    record.RecordChannels(three, 2, 16);
    EXPECT_TRUE(record.HoldsAll(three, 2, 16));
    EXPECT_FALSE(record.HoldsFinite(c.data(), 16));
    EXPECT_FALSE(record.Covers(three, 1, 16)); // no peaks measured

    record.Clear();
    record.RecordChannels(gap, 3, 16);
    EXPECT_TRUE(record.HoldsFinite(a.data(), 16));
    EXPECT_FALSE(record.HoldsFinite(c.data(), 16));

    record.RecordChannels(three, 3, 8); // another length than the record's: left out
    EXPECT_FALSE(record.HoldsFinite(b.data(), 8));
    EXPECT_FALSE(record.HoldsFinite(b.data(), 16));
    EXPECT_TRUE(record.HoldsFinite(a.data(), 16));
}
