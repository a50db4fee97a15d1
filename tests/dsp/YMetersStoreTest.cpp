#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "dsp/YLevelDisplay.h"
#include "dsp/YLevelDisplayLayer.h"
#include "dsp/YLevelSource.h"
#include "dsp/YMeters.h"
#include "dsp/YPitchDetector.h"

#include "FakeMeterControls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
YStoreContext Saving(YDataNode& node)
{
    return YStoreContext{YStoreContext::Saving, &node};
}
YStoreContext Loading(YDataNode& node)
{
    return YStoreContext{0, &node};
}

// Active meters with a display and a layer named "Level Min" over one source.
struct MetersWithItems
{
    MetersWithItems()
    {
        YLevelSource& source = meters.AddSource(std::make_unique<YChannelLevelSource>(nullptr));
        display = &static_cast<YLevelDisplay&>(
            meters.AddMeter(std::make_unique<YLevelDisplay>(YString::Literal("Level Min"), &source)));
        layer = &static_cast<YLevelDisplayLayer&>(
            meters.AddTimeGraphLayer(std::make_unique<YLevelDisplayLayer>(YString::Literal("Level Min"), &source)));
        meters.Active = true;
    }

    YMeters meters;
    YLevelDisplay* display = nullptr;
    YLevelDisplayLayer* layer = nullptr;
};

struct StoredMeters : ::testing::Test, MetersWithItems
{
};
} // namespace

TEST(YMeters, ItemKeysKeepOnlyAsciiLettersAndDigits)
{
    EXPECT_EQ(YMeters::GetItemKey(YString::Literal("Level Min"), 'M'), YString::Literal("LevelMinM"));
    EXPECT_EQ(YMeters::GetItemKey(YString::Literal(" In-put 2 (dB)\t"), 'T'), YString::Literal("Input2dBT"));
    EXPECT_EQ(YMeters::GetItemKey(YString(u"Pegel \u00e4"), 'M'), YString::Literal("PegelM"));
    EXPECT_EQ(YMeters::GetItemKey(YString(), 'T'), YString::Literal("T"));
}

// All defaults write nothing, and the empty item subitems are removed again.
TEST_F(StoredMeters, DefaultsStoreNothing)
{
    YDataNode node(YString::Literal("Meters2"));
    YStoreContext save = Saving(node);
    meters.Store(save);
    EXPECT_EQ(node.GetAttributeCount(), 0);
    EXPECT_EQ(node.GetSubItemCount(), 0);
}

// Changed settings round-trip: keys, guides, and the display and layer subitems.
TEST_F(StoredMeters, SettingsRoundTrip)
{
    meters.SecondsPerPixel = 0.02;
    meters.Enabled = false;
    meters.ProcessHiddenGraphs = true;
    meters.TimeGraphStatic = false;
    meters.Guides[1] = 0.25;
    display->DisplayMaximum = true;
    layer->Alpha = 0.75f;
    YDataNode node(YString::Literal("Meters2"));
    YStoreContext save = Saving(node);
    meters.Store(save);
    EXPECT_TRUE(node.HasAttribute(YHashedString("Guide1")));
    EXPECT_FALSE(node.HasAttribute(YHashedString("Guide0")));
    EXPECT_FALSE(node.HasAttribute(YHashedString("Mode"))); // no view: not stored
    ASSERT_NE(node.FindSubItem(YString::Literal("LevelMinM")), nullptr);
    ASSERT_NE(node.FindSubItem(YString::Literal("LevelMinT")), nullptr);

    MetersWithItems other;
    YStoreContext load = Loading(node);
    other.meters.Store(load);
    EXPECT_DOUBLE_EQ(other.meters.SecondsPerPixel, 0.02);
    EXPECT_FALSE(other.meters.Enabled);
    EXPECT_TRUE(other.meters.ProcessHiddenGraphs);
    EXPECT_FALSE(other.meters.TimeGraphStatic);
    EXPECT_EQ(other.meters.Guides[1], 0.25);
    EXPECT_EQ(other.meters.Guides[0], 1.0);
    EXPECT_TRUE(other.display->DisplayMaximum);
    EXPECT_FLOAT_EQ(other.layer->Alpha, 0.75f);
}

// Guides load from a subitem's "value" text (comma as decimal point) or an attribute;
// absent ones become 1.
TEST_F(StoredMeters, GuidesLoadInBothForms)
{
    YDataNode node(YString::Literal("Meters2"));
    node.GetOrAddSubItem(YString::Literal("Guide2"))->SetAttribute(YHashedString("value"), YVariant(YString("0,5")));
    node.SetAttribute(YHashedString("Guide3"), YVariant(YString("0.125")));
    meters.Guides[0] = 0.3;
    YStoreContext load = Loading(node);
    meters.Store(load);
    EXPECT_EQ(meters.Guides[2], 0.5);
    EXPECT_EQ(meters.Guides[3], 0.125);
    EXPECT_EQ(meters.Guides[0], 1.0);
    // The guide lines read the values.
    EXPECT_EQ(meters.GuideLayers.lines[2].Value, &meters.Guides[2]);
}

// A missing layer subitem restores the layer's visibility, alpha and colour; a missing
// display subitem leaves the display alone.
TEST_F(StoredMeters, MissingSubitemsRestoreOnlyLayers)
{
    layer->Visible = false;
    layer->Alpha = 0.2f;
    layer->Color = YColor(0xFF102030u);
    display->DisplayMaximum = true;
    YDataNode empty(YString::Literal("Meters2"));
    YStoreContext load = Loading(empty);
    meters.Store(load);
    EXPECT_TRUE(layer->Visible);
    EXPECT_FLOAT_EQ(layer->Alpha, 0.5f);
    EXPECT_EQ(layer->Color.value, 0u);
    EXPECT_TRUE(display->DisplayMaximum);
}

// Inactive meters pass the node through unchanged, and a save keeps the node's own name.
TEST_F(StoredMeters, InactiveMetersKeepTheNodeVerbatim)
{
    meters.Active = false;
    YDataNode saved(YString::Literal("Meters2"));
    YStoreContext save = Saving(saved);
    meters.Store(save); // nothing loaded yet: the empty kept node
    EXPECT_EQ(saved.GetName(), YString::Literal("Meters2"));
    EXPECT_EQ(saved.GetAttributeCount(), 0);

    YDataNode node(YString::Literal("Meters2"));
    node.SetAttribute(YHashedString("SecondsPerPixel"), YVariant(0.5));
    node.GetOrAddSubItem(YString::Literal("Unknown"))->SetAttribute(YHashedString("x"), YVariant(int32_t(1)));
    YStoreContext load = Loading(node);
    meters.Store(load);
    EXPECT_TRUE(meters.SettingsPending);
    EXPECT_DOUBLE_EQ(meters.SecondsPerPixel, 0.005);
    YDataNode again(YString::Literal("Meters2"));
    YStoreContext resave = Saving(again);
    meters.Store(resave);
    EXPECT_EQ(again.GetName(), YString::Literal("Meters2"));
    EXPECT_EQ(again.Compare(node), 0);
}

// Stored time steps that would make the graph meaningless load as the default.
TEST_F(StoredMeters, BadTimeStepsLoadAsDefault)
{
    for (const double bad : {0.0, -1.0, std::nan("")})
    {
        YDataNode node(YString::Literal("Meters2"));
        node.SetAttribute(YHashedString("SecondsPerPixel"), YVariant(bad));
        YStoreContext load = Loading(node);
        meters.Store(load);
        EXPECT_DOUBLE_EQ(meters.SecondsPerPixel, 0.005) << bad;
    }
}

// 4096 samples at 48 kHz, to the nearest power of two (a tie takes the lower).
TEST(YMeters, PitchFrameSizeIsTheNearestPowerOfTwo)
{
    const struct
    {
        double rate;
        int32_t size;
    } cases[] = {{48000, 4096}, {44100, 4096}, {96000, 8192}, {36000, 2048}, {72000, 4096},
                 {73000, 8192}, {8000, 512},   {23.4, 2},     {0.5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(YMeters::GetPitchFrameSize(c.rate), c.size) << c.rate;
}

// The detector is configured only while its key is enabled; the rate sets its frame.
TEST(YMeters, SetupPitchDetectorConfiguresTheDetector)
{
    YMeters meters;
    meters.PitchDetector = std::make_unique<YPitchDetector>();
    meters.SetSampleRate(48000);
    EXPECT_EQ(meters.PitchDetector->FrameSize, 0);
    meters.OptionalKeys = YMeters::StoreDetectSecondsPerPixel;
    meters.SetSampleRate(96000);
    EXPECT_EQ(meters.PitchDetector->FrameSize, 8192);
    EXPECT_DOUBLE_EQ(meters.PitchDetector->Overlap, 0.8);
    EXPECT_DOUBLE_EQ(meters.PitchDetector->Pitch.Speed, 0.75);
    EXPECT_DOUBLE_EQ(meters.PitchDetector->Pitch.MinimumFrequency, 20.0);
    EXPECT_DOUBLE_EQ(meters.PitchDetector->Pitch.StabilityTime, 0.001);
    // Rates far below audio rates give tiny frames, never a failure.
    for (const double rate : {1.0, 20.0, 40.0})
        EXPECT_NO_THROW(meters.SetSampleRate(rate)) << rate;
}

// The optional keys and the mode are stored only where they are enabled.
TEST_F(StoredMeters, OptionalKeysAndModeFollowTheirSwitches)
{
    meters.DetectSecondsPerPixel = true;
    meters.TempoSyncValue = 3;
    meters.Mode = true;
    YDataNode plain(YString::Literal("Meters2"));
    YStoreContext save = Saving(plain);
    meters.Store(save);
    EXPECT_EQ(plain.GetAttributeCount(), 0);

    FakeControl view;
    meters.View = &view;
    meters.OptionalKeys = YMeters::StoreDetectSecondsPerPixel | YMeters::StoreTempoSyncValue;
    YDataNode full(YString::Literal("Meters2"));
    YStoreContext saveAll = Saving(full);
    meters.Store(saveAll);
    for (const char* key : {"DetectSecondsPerPixel", "TempoSyncValue", "Mode"})
        EXPECT_TRUE(full.HasAttribute(YHashedString(key))) << key;
    meters.StoredItems = 0;
    YDataNode noMode(YString::Literal("Meters2"));
    YStoreContext saveNoMode = Saving(noMode);
    meters.Store(saveNoMode);
    EXPECT_FALSE(noMode.HasAttribute(YHashedString("Mode")));
}
