#include "plugin/YAnalyserFeedEntry.h"

#include <gtest/gtest.h>

namespace
{
struct View : YAnalyserView
{
    void Feed(const float* const*, int32_t, int32_t) override {}
};
} // namespace

// A later display takes the slot over; the earlier one's entry then leaves it alone, and
// the slot empties once its display goes. Kinds are apart.
TEST(YAnalyserFeedEntry, TheLastTakerHoldsTheSlotUntilItLeaves)
{
    YAnalyserFeed feed;
    View first, second, spectrum;
    YAnalyserFeedEntry spectrumEntry;
    spectrumEntry.Take(feed, 4, &YAnalyserFeed::Slot::Spectrum, spectrum);
    {
        YAnalyserFeedEntry a;
        a.Take(feed, 4, &YAnalyserFeed::Slot::Tuner, first);
        EXPECT_EQ(feed.GetSlot(4).Tuner, &first);
        {
            YAnalyserFeedEntry b;
            b.Take(feed, 4, &YAnalyserFeed::Slot::Tuner, second);
            EXPECT_EQ(feed.GetSlot(4).Tuner, &second);
            a.Leave();
            EXPECT_FALSE(a.IsTaken());
            EXPECT_EQ(feed.GetSlot(4).Tuner, &second);
            // Moving to another slot frees the old one.
            b.Take(feed, 9, &YAnalyserFeed::Slot::Tuner, second);
            EXPECT_EQ(feed.GetSlot(4).Tuner, nullptr);
            EXPECT_EQ(feed.GetSlot(9).Tuner, &second);
        }
        EXPECT_EQ(feed.GetSlot(9).Tuner, nullptr);
    }
    EXPECT_EQ(feed.GetSlot(4).Spectrum, &spectrum);
    EXPECT_TRUE(feed.HasViews());
    spectrumEntry.Leave();
    EXPECT_FALSE(feed.HasViews());
}
