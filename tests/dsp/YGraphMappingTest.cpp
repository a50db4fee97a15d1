#include "dsp/YGraphLayer.h"
#include "dsp/YGraphScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A plot 200 pixels wide from x 10, 100 pixels high above y 130.
const YRect kPlot{10, 30, 210, 130};
} // namespace

// Each axis maps its visible part of the value range onto the plot: x from the left edge
// rightwards, y from the bottom edge upwards (a negative scale).
TEST(YGraphMapping, ZoomedAndWholeRangesMapOntoThePlot)
{
    struct Case
    {
        bool follow;
        double start, end, value, pixelX, pixelY;
    };
    const Case cases[] = {
        {true, 0.25, 0.75, 25.0, 10.0, 130.0},  // the view's start lies at the plot's edge
        {true, 0.25, 0.75, 75.0, 210.0, 30.0},  // its end at the other edge
        {true, 0.25, 0.75, 50.0, 110.0, 80.0},
        {true, 0.25, 0.75, 0.0, -90.0, 180.0},  // values outside the view lie outside the plot
        {false, 0.25, 0.75, 25.0, 60.0, 105.0}, // without following, the whole range fills the plot
        {false, 0.25, 0.75, 100.0, 210.0, 30.0},
    };
    for (const Case& c : cases)
    {
        YGraphLayer layer;
        layer.SetValueRange(0.0, 100.0, 0.0, 100.0);
        layer.SetFlag(YGraphLayer::FollowViewX, c.follow);
        layer.SetFlag(YGraphLayer::FollowViewY, c.follow);
        layer.UpdateMapping(YGraphView{kPlot, c.start, c.end, c.start, c.end});
        const YAxisMapping& x = layer.GetMappingX();
        const YAxisMapping& y = layer.GetMappingY();
        EXPECT_DOUBLE_EQ(x.ToPixel(c.value), c.pixelX) << c.follow << " " << c.value;
        EXPECT_DOUBLE_EQ(y.ToPixel(c.value), c.pixelY) << c.follow << " " << c.value;
        // Pixels map back onto the same values.
        EXPECT_NEAR(x.ToValue(c.pixelX), c.value, 1e-9);
        EXPECT_NEAR(y.ToValue(c.pixelY), c.value, 1e-9);
        EXPECT_LT(y.Scale, 0.0);
        EXPECT_DOUBLE_EQ(x.ReciprocalRange, 0.01);
        EXPECT_EQ(x.Origin, 10);
        EXPECT_EQ(y.Origin, 130);
    }
}

// A view without span, a range without span or a plot without extent never gives an
// infinite or NaN mapping: the mapping is marked unusable and maps to its origin.
TEST(YGraphMapping, DegenerateViewsMapFinitelyAndAreUnusable)
{
    struct Case
    {
        const char* what;
        double minimum, maximum, start, end;
        YRect plot;
    };
    const Case cases[] = {
        {"zoom start = end", 0.0, 100.0, 0.5, 0.5, kPlot},
        {"min = max", 5.0, 5.0, 0.0, 1.0, kPlot},
        {"zero-width plot", 0.0, 100.0, 0.0, 1.0, YRect{10, 30, 10, 30}},
        {"NaN range", std::nan(""), 1.0, 0.0, 1.0, kPlot},
    };
    for (const Case& c : cases)
    {
        YGraphLayer layer;
        layer.SetValueRange(c.minimum, c.maximum, c.minimum, c.maximum);
        layer.UpdateMapping(YGraphView{c.plot, c.start, c.end, c.start, c.end});
        for (const YAxisMapping* axis : {&layer.GetMappingX(), &layer.GetMappingY()})
        {
            EXPECT_FALSE(axis->IsUsable()) << c.what;
            EXPECT_EQ(axis->Scale, 0.0) << c.what;
            EXPECT_EQ(axis->Inverse, 0.0) << c.what;
            EXPECT_TRUE(std::isfinite(axis->ReciprocalRange)) << c.what;
            EXPECT_TRUE(std::isfinite(axis->ToPixel(3.0))) << c.what;
        }
    }
    YGraphLayer healthy;
    healthy.UpdateMapping(YGraphView{kPlot});
    EXPECT_TRUE(healthy.GetMappingX().IsUsable());
    EXPECT_TRUE(healthy.GetMappingY().IsUsable());
}

namespace
{
// Labels at the given positions, inserted in turn; the array owns them.
struct LabelArray
{
    YPointerArray<YScaleLabel> labels;

    explicit LabelArray(const std::vector<double>& positions)
    {
        for (double position : positions)
            labels.Add(new YScaleLabel{position, YString()});
    }
    ~LabelArray() { labels.Truncate(0, false); }
    // Inserts a new label and answers its index; the label is recognised by its text.
    int32_t Insert(double position)
    {
        return YGraphScale::InsertLabel(labels, new YScaleLabel{position, YString("new")});
    }
    int32_t IndexOfNew() const
    {
        for (int32_t i = 0; i < labels.GetCount(); ++i)
            if (!labels[i]->Text.IsEmpty())
                return i;
        return -1;
    }
    bool IsSorted() const
    {
        for (int32_t i = 1; i < labels.GetCount(); ++i)
            if (labels[i]->Position < labels[i - 1]->Position - 1e-10)
                return false;
        return true;
    }
};
} // namespace

// Short arrays are scanned from the front, longer ones bisected; values within 1e-10 count
// as equal: the new label goes before an equal one, or after an equal last label.
TEST(YGraphScale, InsertLabelKeepsTheOrderAndPlacesEqualValues)
{
    const std::vector<double> eight{0, 1, 2, 3, 4, 5, 6, 7};
    const std::vector<double> five{0, 1, 2, 3, 4};
    struct Case
    {
        const char* what;
        std::vector<double> existing;
        double value;
        int32_t index;
    };
    const Case cases[] = {
        {"empty array", {}, 3.0, 0},
        {"scan: in between", five, 2.5, 3},
        {"scan: equal goes before", five, 2.0, 2},
        {"scan: within epsilon of an inner label", five, 2.0 + 5e-11, 2},
        {"scan: equal last goes before it", five, 4.0, 4},
        {"scan: after all", five, 9.0, 5},
        {"scan: duplicates, before the first equal", {0, 1, 1, 1, 2}, 1.0, 1},
        {"bisect: equal last appends", eight, 7.0, 8},
        {"bisect: within epsilon of the last appends", eight, 7.0 - 5e-11, 8},
        {"bisect: below the first", eight, -1.0, 0},
        {"bisect: equal first goes to the front", eight, 0.0, 0},
        {"bisect: equal inner goes before", eight, 3.0, 3},
        {"bisect: equal inner found at once", eight, 3.0 + 5e-11, 3},
        {"bisect: in between", eight, 5.5, 6},
        {"bisect: next to the first", eight, 0.5, 1},
        {"bisect: next to the last", eight, 6.5, 7},
        {"bisect: 1e-9 apart is not equal", eight, 3.0 + 1e-9, 4},
    };
    for (const Case& c : cases)
    {
        LabelArray array(c.existing);
        EXPECT_EQ(array.Insert(c.value), c.index) << c.what;
        EXPECT_EQ(array.IndexOfNew(), c.index) << c.what;
        EXPECT_EQ(array.labels.GetCount(), int32_t(c.existing.size()) + 1) << c.what;
        EXPECT_TRUE(array.IsSorted()) << c.what;
    }
}

// Many labels in any order end up sorted, and every insertion answers its own index.
TEST(YGraphScale, InsertLabelSortsAShuffledSequence)
{
    LabelArray array({});
    for (int32_t i = 0; i < 100; ++i)
    {
        const double value = double((i * 37) % 100);
        const int32_t index = array.Insert(value);
        ASSERT_EQ(array.labels[index]->Position, value);
        array.labels[index]->Text = YString();
    }
    EXPECT_TRUE(array.IsSorted());
    EXPECT_EQ(array.labels.GetCount(), 100);
    EXPECT_EQ(array.labels.GetCapacity(), 128);
}
