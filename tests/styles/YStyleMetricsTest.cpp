/*
 * Checks how YStyleMetrics reads its numbers from the attributes of a data node and scales them by
 * the zoom. A table of cases covers the static Scale, and the other tests go through Loaded, which
 * fills a fresh object, so no metric carries over from one load to the next. Metrics follow
 * different rules: some scale, some stay as given, and the layout space grows by a difference.
 */
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "styles/YStyleMetrics.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
struct ScaleCase
{
    double zoom;
    int32_t value;
    int32_t expected;
};

class YStyleMetricsScaleTest : public testing::TestWithParam<ScaleCase>
{
};

YStyleMetrics Loaded(YDataNode& root, double zoom)
{
    YStyleMetrics metrics;
    metrics.Load(root, zoom);
    return metrics;
}
} // namespace

// Halves go to the even neighbour: 7 * 1.5 = 10.5 gives 10, but 13 * 1.5 = 19.5 gives 20. Products
// beyond int32_t stop at its limits instead of wrapping.
TEST_P(YStyleMetricsScaleTest, RoundsToEvenAndLeavesZoomsNearOne)
{
    const ScaleCase& c = GetParam();
    EXPECT_EQ(YStyleMetrics::Scale(c.value, c.zoom), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, YStyleMetricsScaleTest,
                         testing::Values(ScaleCase{1.005, 7, 7}, ScaleCase{1.5, 7, 10}, ScaleCase{1.25, 9, 11},
                                         ScaleCase{1.5, 13, 20}, ScaleCase{1.3, 13, 17}, ScaleCase{0.995, 100, 100},
                                         ScaleCase{0.98, 100, 98}, ScaleCase{1e12, 5, INT32_MAX},
                                         ScaleCase{1e12, -5, INT32_MIN}));

TEST(YStyleMetrics, AbsentKeysGiveTheDefaultsAtZoomOne)
{
    YDataNode root;
    const YStyleMetrics metrics = Loaded(root, 1.0);
    // At zoom 1 no scaling hides a wrong default; the key is printed to name the metric that
    // failed.
    for (int32_t i = 0; i < YStyleMetrics::Count; ++i)
        EXPECT_EQ(metrics.Get(i), YStyleMetrics::GetDefault(i)) << YStyleMetrics::GetKey(i);
    EXPECT_EQ(metrics.Get(YStyleMetrics::DefaultListBoxItemHeight), 14);
    EXPECT_EQ(metrics.Get(YStyleMetrics::SelectorAlpha), 200);
    EXPECT_STREQ(YStyleMetrics::GetKey(YStyleMetrics::UnitColorizeTracker), "UnitColorizeTracker");
}

TEST(YStyleMetrics, ScalesTheLengthsAlongTheirAxisOnly)
{
    YDataNode root;
    root.SetAttribute(YHashedString("XSpaceInYContent"), YVariant(int32_t(5)));
    root.SetAttribute(YHashedString("YSpaceInYContent"), YVariant(int32_t(5)));
    // A number stored as text is converted before it is scaled: "7" becomes 14.
    root.SetAttribute(YHashedString("hsplittersize"), YVariant(YString("7"))); // keys ignore case
    const YStyleMetrics metrics = Loaded(root, 2.0);
    EXPECT_EQ(metrics.Get(YStyleMetrics::XSpaceInYContent), 10);
    EXPECT_EQ(metrics.Get(YStyleMetrics::YSpaceInYContent), 5);
    EXPECT_EQ(metrics.Get(YStyleMetrics::HSplitterSize), 14);
    EXPECT_EQ(metrics.Get(YStyleMetrics::MaxStdIconSizeY), 32);
    EXPECT_EQ(metrics.Get(YStyleMetrics::WindowBorderSizeY), 6);
    EXPECT_EQ(metrics.Get(YStyleMetrics::DefaultTreeItemHeight), 14);
    EXPECT_EQ(metrics.Get(YStyleMetrics::SelectorGradient), 40);
}

TEST(YStyleMetrics, LayoutSpaceGrowsWithTheScaledGapOfTwo)
{
    YDataNode absent;
    // The default 1 gains the growth of a gap of 2: at zoom 2 that is 4 - 2, giving 3; at zoom 1.5
    // it is 3 - 2, giving 2.
    EXPECT_EQ(Loaded(absent, 2.0).Get(YStyleMetrics::DefLayoutSpace), 3);
    EXPECT_EQ(Loaded(absent, 1.5).Get(YStyleMetrics::DefLayoutSpace), 2);
    YDataNode given;
    given.SetAttribute(YHashedString("DefLayoutSpace"), YVariant(int32_t(4)));
    EXPECT_EQ(Loaded(given, 3.0).Get(YStyleMetrics::DefLayoutSpace), 8); // unscaled 4, plus 6 - 2
    EXPECT_EQ(Loaded(given, 1.0).Get(YStyleMetrics::DefLayoutSpace), 4);
}

TEST(YStyleMetrics, AnInvertLimitOfZeroMeansTheDefault)
{
    YDataNode root;
    root.SetAttribute(YHashedString("AutoColorInvertLimit"), YVariant(int32_t(0)));
    // A stored 0 counts as unset and cannot be used to ask for a limit of 0.
    EXPECT_EQ(Loaded(root, 1.0).Get(YStyleMetrics::AutoColorInvertLimit), 128);
    root.SetAttribute(YHashedString("AutoColorInvertLimit"), YVariant(int32_t(90)));
    EXPECT_EQ(Loaded(root, 1.0).Get(YStyleMetrics::AutoColorInvertLimit), 90);
}
