/*
 * Stores YSurroundSettings in a data node, loads them back and checks what is written and how
 * unusual numbers are corrected. One Store call serves both directions, and the context's mode
 * decides between saving and loading. The fixture's node carries the data from Save to Load, or a
 * test fills it by hand to imitate stored settings. Every object is resized to 8 channels before
 * it is used.
 */
#include "core/YException.h"
#include "data/YStoreContext.h"
#include "plugin/YSurroundSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
YHashedString Key(const char* text) { return YHashedString(YString::Literal(text)); }

struct SurroundStore : ::testing::Test
{
    YSurroundSettings settings;
    YDataNode node{YString::Literal("Settings")};

    void SetUp() override { settings.Resize(8); }
    void Save()
    {
        YStoreContext context{YStoreContext::Saving, &node};
        settings.Store(context);
    }
    void Load(YSurroundSettings& target)
    {
        YStoreContext context{0, &node};
        target.Store(context);
    }
};

TEST_F(SurroundStore, DefaultsWriteNothing)
{
    // Differs from the default 1.0 by only 1e-11, which counts as unchanged, so no volume entry is
    // written.
    settings.SetVolume(3, 1.00000000001);
    Save();
    EXPECT_EQ(node.GetAttributeCount(), 0);
    EXPECT_EQ(node.GetSubItemCount(), 0);
}

TEST_F(SurroundStore, DisabledChannelAndVolumesRoundTrip)
{
    settings.SetChannelEnabled(3, false);
    settings.SetVolume(5, 0.25);
    settings.SetAmbisonicsOrder(2);
    settings.SetCustomChannels(20);
    Save();
    ASSERT_TRUE(node.HasAttribute(Key("SurroundChannelsEnable")));
    // One character per channel, starting with channel 0, so the disabled channel 3 is the fourth.
    // GetAttribute takes no key: it reads the attribute that HasAttribute has just found, so the
    // two calls belong together.
    EXPECT_TRUE(node.GetAttribute().ToText() == YString::Literal("11101111"));

    YSurroundSettings loaded;
    loaded.Resize(8);
    Load(loaded);
    for (int32_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(loaded.IsChannelEnabled(i), i != 3) << i;
        EXPECT_EQ(loaded.GetVolume(i), i == 5 ? 0.25 : 1.0) << i;
    }
    EXPECT_EQ(loaded.GetAmbisonicsOrder(), 2);
    // Order 2 gives 16 channels by itself; the custom count of 20 is stored but plays no part at
    // this order.
    EXPECT_EQ(loaded.GetAmbisonicsChannelCount(), 16);
    EXPECT_EQ(loaded.GetCustomChannels(), 20);
}

TEST_F(SurroundStore, LoadedNumbersAreBroughtIntoRange)
{
    struct Case
    {
        int32_t order, custom;
        double volume;
        int32_t wantOrder, wantCustom;
        double wantVolume;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Orders are held to 0..7 and custom counts to 1..64, so 8 becomes 7 and 0 becomes 1. A volume
    // that is not finite goes back to the default 1.0, not to a limit.
    const Case cases[] = {{-5, 0, nan, 0, 1, 1.0},
                          {8, 65, inf, 7, 64, 1.0},
                          {1000000, -1000000, 0.5, 7, 1, 0.5},
                          {7, 33, -inf, 7, 33, 1.0}};
    for (const Case& c : cases)
    {
        // The cases share the fixture's node, so the entries of the previous one are removed
        // first.
        node.Clear();
        node.SetAttribute(Key("AmbisonicsOrder"), YVariant(c.order));
        node.SetAttribute(Key("AmbisonicsCustomChannels"), YVariant(c.custom));
        node.AddSubItem(YString::Literal("SurroundVolume"))->SetAttribute(Key("Channel1"), YVariant(c.volume));
        YSurroundSettings loaded;
        loaded.Resize(8);
        Load(loaded);
        EXPECT_EQ(loaded.GetAmbisonicsOrder(), c.wantOrder);
        EXPECT_EQ(loaded.GetCustomChannels(), c.wantCustom);
        EXPECT_EQ(loaded.GetVolume(1), c.wantVolume);
        EXPECT_GE(loaded.GetAmbisonicsChannelCount(), 1);
        EXPECT_LE(loaded.GetAmbisonicsChannelCount(), 64);
    }
}

TEST_F(SurroundStore, EnableTextCoversOnlyItsChannelsAndOldVolumeFormLoads)
{
    node.SetAttribute(Key("SurroundChannelsEnable"), YVariant(YString::Literal("0x0")));
    YDataNode* volumes = node.AddSubItem(YString::Literal("SurroundVolume"));
    // The old form has a sub-item per channel with a "value" attribute; the current one keeps
    // Channel1 and the rest as attributes of SurroundVolume itself.
    volumes->AddSubItem(YString::Literal("Channel2"))->SetAttribute(Key("value"), YVariant(0.5));
    YSurroundSettings loaded;
    loaded.Resize(8);
    // Switched off beforehand because channels start enabled: only an off state can show that the
    // load left this one alone.
    loaded.SetChannelEnabled(6, false);
    Load(loaded);
    EXPECT_FALSE(loaded.IsChannelEnabled(0));
    EXPECT_TRUE(loaded.IsChannelEnabled(1));
    EXPECT_FALSE(loaded.IsChannelEnabled(2));
    EXPECT_FALSE(loaded.IsChannelEnabled(6)); // beyond the text: kept
    EXPECT_EQ(loaded.GetVolume(2), 0.5);
}

// An old-style channel entry must carry its value; without one the load throws and does not fall
// back to 1.0.
TEST_F(SurroundStore, OldVolumeFormWithoutValueThrows)
{
    node.AddSubItem(YString::Literal("SurroundVolume"))->AddSubItem(YString::Literal("Channel0"));
    YSurroundSettings loaded;
    loaded.Resize(8);
    EXPECT_THROW(Load(loaded), YException);
}
} // namespace
