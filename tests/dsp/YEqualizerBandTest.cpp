/*
 * Checks how an equalizer band, and a list of bands, travel to and from a YDataNode tree. Store
 * serves both directions: a context made with YStoreContext::Saving writes the band into the node,
 * and one made with 0 reads the node into the band. Saving skips values that still equal those of
 * a new band, so the tests count attributes and subitems as well as comparing values. Some nodes
 * are built by hand to reach input that saving would not produce.
 */
#include "dsp/YEqualizerBand.h"

#include "core/YException.h"
#include "data/YStoreContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(YEqualizerBand, NewBandStoresOnlyItsPoint)
{
    YEqualizerBand band;
    band.X = 3.0;
    YDataNode node;
    YStoreContext save{YStoreContext::Saving, &node};
    band.Store(save);
    EXPECT_EQ(node.GetAttributeCount(), 1);
    EXPECT_TRUE(node.HasAttribute(YHashedString("X")));
    EXPECT_EQ(node.GetSubItemCount(), 0);
}

TEST(YEqualizerBand, StoredValuesComeBack)
{
    YEqualizerBand band;
    // The node holds q instead of Width, with q = 20 - 19.95 x the fourth root of Width. The root
    // here is 18 / 19.95, so q is 20 - 18 = 2.
    band.Width = std::pow((20.0 - 2.0) / 19.95, 4.0); // Q 2
    band.BandType = YEqualizerBand::LowShelf;
    band.HarmonicsMaxCount = 40;
    band.HarmonicEnabled[3] = false;
    band.R = false;
    YDataNode node;
    YStoreContext save{YStoreContext::Saving, &node};
    band.Store(save);
    EXPECT_NEAR(node.GetRequiredAttribute(YHashedString("q")).ToDouble(), 2.0, 1e-12);
    YDataNode* harmonics = node.FindSubItem(YString("Harmonics"));
    ASSERT_NE(harmonics, nullptr);
    // One attribute for the one switch turned off; the others are left out and load as on.
    EXPECT_EQ(harmonics->GetAttributeCount(), 1);
    EXPECT_FALSE(harmonics->GetRequiredAttribute(YHashedString("Item3")).ToBool());

    YEqualizerBand loaded;
    YStoreContext load{0, &node};
    loaded.Store(load);
    EXPECT_NEAR(loaded.Width, band.Width, 1e-12);
    EXPECT_EQ(loaded.BandType, YEqualizerBand::LowShelf);
    EXPECT_EQ(loaded.HarmonicsMaxCount, 40);
    EXPECT_FALSE(loaded.HarmonicEnabled[3]);
    EXPECT_TRUE(loaded.HarmonicEnabled[4]);
    EXPECT_FALSE(loaded.R);
    // Nothing here sets DesignWidth: loading fills it along with Width.
    EXPECT_NEAR(loaded.DesignWidth, band.Width, 1e-12);
}

TEST(YEqualizerBand, LoadingEdgeCases)
{
    // Type names match in any letter case; unknown or empty text leaves a new band at type 0.
    const struct
    {
        const char* type;
        int32_t expected;
    } types[] = {{"lowshelf", 2}, {"Shelf", 0}, {"NOTCH", 9}, {"", 0}};
    for (const auto& t : types)
    {
        YDataNode node;
        node.SetAttribute(YHashedString("type"), YVariant(YString(t.type)));
        // Far above the limit, so the load must clamp it to MaxOrder.
        node.SetAttribute(YHashedString("Order"), YVariant(int32_t(1000000)));
        YEqualizerBand band;
        YStoreContext load{0, &node};
        band.Store(load);
        EXPECT_EQ(band.BandType, t.expected) << t.type;
        EXPECT_EQ(band.Order, YEqualizerBand::MaxOrder);
    }
    // A switch as a subitem with a "value" attribute; without it the load fails.
    YDataNode node;
    node.AddSubItem(YString("Harmonics"))->AddSubItem(YString("Item3"))->SetAttribute(YHashedString("value"),
                                                                                    YVariant(YString("0")));
    YEqualizerBand band;
    YStoreContext load{0, &node};
    band.Store(load);
    EXPECT_FALSE(band.HarmonicEnabled[3]);
    // Item3 still has its value, so the throw can come only from Item5.
    node.FindSubItem(YString("Harmonics"))->AddSubItem(YString("Item5"));
    EXPECT_THROW(band.Store(load), YException);
}

TEST(YEqualizerBand, ListStoreAppendsOrReplaces)
{
    YEqualizerBandList bands;
    bands.push_back(std::make_unique<YEqualizerBand>());
    bands[0]->Y = 4;
    YDataNode node;
    YStoreContext save{YStoreContext::Saving, &node};
    StoreBandList(save, bands, "point", false);
    StoreBandList(save, bands, "point", false);
    EXPECT_EQ(node.GetSubItemCount(), 2);
    YStoreContext load{0, &node};
    // With false the loaded bands are appended: 1 already there + 2 subitems = 3.
    StoreBandList(load, bands, "point", false);
    EXPECT_EQ(bands.size(), 3u);
    // With true the list is emptied first, leaving just the 2 from the node.
    StoreBandList(load, bands, "point", true);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[1]->Y, 4);
}
} // namespace
