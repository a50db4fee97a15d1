/*
 * Checks how the analyser's settings are written to a data node and read back. One Store method
 * serves both directions, and the flag in the context decides which. Saving leaves out values
 * equal to their stored defaults, and loading puts the default in for each missing key. A fresh
 * analyser can differ from those defaults, so even an untouched one writes some keys. The
 * remaining tests cover older keys, values out of range, the comparison spectrum, the palette and
 * the zoom.
 */
#include "multiband/analyser/YAnalyzer.h"
#include "multiband/analyser/YAnalyzerStyleStore.h"

#include "core/YKeywordSets.h"
#include "data/YStoreContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// HasAttribute also selects the attribute that GetAttribute then returns, so it has to be called
// first.
YString Text(YDataNode& node, const char* key)
{
    return node.HasAttribute(YHashedString(key)) ? node.GetAttribute().ToText() : YString("<none>");
}

void Save(YAnalyzer& analyzer, YDataNode& node)
{
    YStoreContext context{YStoreContext::Saving, &node};
    analyzer.Store(context);
}

void Load(YAnalyzer& analyzer, YDataNode& node)
{
    // Without the Saving flag the same Store call reads the node into the settings.
    YStoreContext context{0, &node};
    analyzer.Store(context);
}

// The multiband owner's options: input and output sources, the second dB axis.
void AsMultibandOwner(YAnalyzer& analyzer)
{
    // Clears bits 1, 2, 4 and 5, then sets 2 and 5; the other option bits stay as they were.
    analyzer.Options = uint8_t((analyzer.Options & ~0x36) | 0x24);
    analyzer.Settings.Source = 2;
    // Alpha is saved by comparing it with DefaultAlpha, so both are set; with Alpha alone the key
    // would appear in the node.
    analyzer.Settings.Alpha = analyzer.Settings.DefaultAlpha = 0.3f;
}
} // namespace

TEST(YAnalyzerStore, FreshMultibandAnalyserSavesItsDifferences)
{
    YAnalyzer analyzer;
    AsMultibandOwner(analyzer);
    YDataNode node;
    Save(analyzer, node);
    EXPECT_EQ(Text(node, "Source"), YString("2"));
    // Smoothness and RainbowEnabled are written because a fresh analyser starts with other values
    // than the ones a missing key stands for.
    EXPECT_NE(Text(node, "Smoothness"), YString("<none>"));
    EXPECT_TRUE(node.HasAttribute(YHashedString("RainbowEnabled")) && node.GetAttribute().ToBool());
    EXPECT_EQ(Text(node, "WindowType"), YString("Hann"));
    EXPECT_EQ(Text(node, "AxisColor"), YString("00000000"));
    EXPECT_EQ(Text(node, "GridColor"), YString("00000000"));
    EXPECT_EQ(Text(node, "Alpha"), YString("<none>"));
    YDataNode* plot = node.FindSubItem(YString("AP0"));
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->GetAttributeCount(), 3); // Enabled, Peaks, ShowColorValues
    for (const char* absent : {"AP1", "AP2", "AP3", "Sonogram", "Colors", "Comparison"})
        EXPECT_EQ(node.FindSubItem(YString(absent)), nullptr) << absent;
}

TEST(YAnalyzerStore, EmptyNodeLoadsStoredDefaults)
{
    YAnalyzer analyzer; // no owner: neither source bit
    // These two are moved off their defaults first, to show that a missing key resets a setting
    // and does not keep the current value.
    analyzer.Settings.Colors[3] = YColor(0xFF123456u);
    analyzer.Settings.PlotEnabled[0] = false;
    YDataNode node;
    Load(analyzer, node);
    const YAnalyzerSettings& s = analyzer.Settings;
    EXPECT_DOUBLE_EQ(s.Smoothness, 0.01);
    EXPECT_FALSE(s.RainbowEnabled);
    EXPECT_TRUE(s.PlotEnabled[0]);
    EXPECT_FALSE(s.ComparisonEnable);
    EXPECT_EQ(s.Source, 0);
    EXPECT_EQ(s.Colors[3], YAnalyzerSettings::DefaultColors[3]);
    EXPECT_EQ(analyzer.GetSmootherBank().GetCount(), 1); // width 10.24
    // A smoothness of 0.01 over 1024 points is a width of 10.24, and the half length is the next
    // whole number above it.
    EXPECT_EQ(analyzer.GetSmootherBank().GetSmoother(0).GetHalfLength(), 11);
}

TEST(YAnalyzerStore, LegacyKeysAndNames)
{
    YAnalyzer analyzer;
    YDataNode node;
    // Both the newer and the older size key are present, and the older one wins: 2048 is 2 to the
    // 11th, so the 14 is overridden. An overlap of 8 becomes the power 3 in the same way.
    node.SetAttribute(YHashedString("FFTSizePow"), YVariant(int32_t(14)));
    node.SetAttribute(YHashedString("FFTSize"), YVariant(int32_t(2048)));
    node.SetAttribute(YHashedString("Overlap"), YVariant(int32_t(8)));
    // The channel mode is matched by its text without regard to case.
    node.SetAttribute(YHashedString("AnalyzerChannelMode"), YVariant(YString("left AND right")));
    node.SetAttribute(YHashedString("WindowType"), YVariant(YString("Triangle")));
    Load(analyzer, node);
    EXPECT_EQ(analyzer.Settings.FFTSizePow, 11);
    EXPECT_EQ(analyzer.Settings.OverlapPow, 3);
    EXPECT_EQ(analyzer.Settings.AnalyzerChannelMode, 3);
    // The name Triangle ends at index 2, the index that the keyword set gives for Hann.
    EXPECT_EQ(analyzer.Settings.WindowType, 2);
    for (const char* name : {"hann", "HANN", "Hann"})
        EXPECT_EQ(YKeywordSets::WindowType().IndexOf(YString(name)), 2) << name;
    EXPECT_EQ(YKeywordSets::WindowType().IndexOf(YString("Kaiser")), 8);
}

// Loaded values are brought into the ranges the engine takes.
TEST(YAnalyzerStore, LoadClampsOutsideValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* key;
        YVariant value;
        double expected;
        // Takes the setting out of the structure as a double, so one table can hold integer, float
        // and double settings. The lambdas capture nothing and therefore convert to this plain
        // function pointer.
        double (*read)(const YAnalyzerSettings&);
    };
    // Numbers outside a range go to its nearer end: an FFTSize of 1 << 30 gives the power 30,
    // which is cut to 16. NaN has no nearer end and gives the default, 0.3 or 0.01. A ResolutiondB
    // of 0 becomes -1.
    const Case cases[] = {
        {"FFTSizePow", YVariant(int32_t(40)), 16, [](const YAnalyzerSettings& s) { return double(s.FFTSizePow); }},
        {"FFTSizePow", YVariant(int32_t(-3)), 8, [](const YAnalyzerSettings& s) { return double(s.FFTSizePow); }},
        {"FFTSize", YVariant(int32_t(1 << 30)), 16, [](const YAnalyzerSettings& s) { return double(s.FFTSizePow); }},
        {"OverlapPow", YVariant(int32_t(-1)), 0, [](const YAnalyzerSettings& s) { return double(s.OverlapPow); }},
        {"OverlapPow", YVariant(int32_t(31)), 6, [](const YAnalyzerSettings& s) { return double(s.OverlapPow); }},
        {"Source", YVariant(int32_t(9)), 5, [](const YAnalyzerSettings& s) { return double(s.Source); }},
        {"Source", YVariant(int32_t(-2)), 0, [](const YAnalyzerSettings& s) { return double(s.Source); }},
        {"AverageLength", YVariant(1e9), 30, [](const YAnalyzerSettings& s) { return s.AverageLength; }},
        {"AverageLength", YVariant(nan), 0.3, [](const YAnalyzerSettings& s) { return s.AverageLength; }},
        {"TimeResolution", YVariant(-4.0), 0, [](const YAnalyzerSettings& s) { return s.TimeResolution; }},
        {"Decay", YVariant(7.0), 1, [](const YAnalyzerSettings& s) { return s.Decay; }},
        {"Alpha", YVariant(5.0f), 1, [](const YAnalyzerSettings& s) { return double(s.Alpha); }},
        {"RainbowAlpha", YVariant(-1.0f), 0, [](const YAnalyzerSettings& s) { return double(s.RainbowAlpha); }},
        {"ResolutiondB", YVariant(int32_t(0)), -1, [](const YAnalyzerSettings& s) { return double(s.ResolutiondB); }},
        {"Smoothness", YVariant(nan), 0.01, [](const YAnalyzerSettings& s) { return s.Smoothness; }},
    };
    for (const Case& c : cases)
    {
        // A new analyser for each case keeps one loaded value from hiding the next.
        YAnalyzer analyzer;
        // With both source options on, a Source of 9 is expected to stop at 5.
        analyzer.Options |= YAnalyzer::SideChainSource | YAnalyzer::InputOutputSources;
        YDataNode node;
        node.SetAttribute(YHashedString(c.key), c.value);
        Load(analyzer, node);
        EXPECT_NEAR(c.read(analyzer.Settings), c.expected, 1e-6) << c.key;
    }
}

TEST(YAnalyzerStyleStore, ComparisonSpectrumSizes)
{
    // Shared by the three blocks below, whose order matters: the last one expects to find what the
    // second one loaded.
    std::vector<float> values(1024);
    {
        std::vector<float> stored(2048);
        for (size_t i = 0; i < stored.size(); ++i)
            stored[i] = float(i);
        YDataNode node;
        // The size is given in bytes, four for each float.
        node.GetValue().SetBuffer(stored.data(), int64_t(stored.size() * 4), false);
        YStoreContext context{0, &node};
        StoreComparisonSpectrum(values.data(), context);
        // 2048 stored values are resampled to 1024 points with the ends kept: point 1 reads
        // position 2.001 of the ramp and point 1023 reads 2047.
        for (int32_t i : {0, 1, 500, 1022, 1023})
            EXPECT_NEAR(values[size_t(i)], 2047.0 * i / 1023.0, 1e-3) << i;
    }
    {
        const float one = 0.5f;
        YDataNode node;
        node.GetValue().SetBuffer(&one, 4, false);
        YStoreContext context{0, &node};
        StoreComparisonSpectrum(values.data(), context);
        // A single stored value is spread over all points.
        EXPECT_EQ(values[0], 0.5f);
        EXPECT_EQ(values[1023], 0.5f);
    }
    {
        YDataNode node;
        node.GetValue().SetBuffer("ab", 2, false); // too short: unchanged
        YStoreContext context{0, &node};
        StoreComparisonSpectrum(values.data(), context);
        EXPECT_EQ(values[700], 0.5f);
    }
}

TEST(YAnalyzerStyleStore, StylesAndPaletteWriteOnlyDifferences)
{
    YAnalyzerSettings settings;
    {
        YDataNode node;
        YStoreContext context{YStoreContext::Saving, &node};
        settings.Styles[1].Store(context);
        // A style that still has its defaults writes no attribute at all.
        EXPECT_EQ(node.GetAttributeCount(), 0);
        settings.Styles[1].Color1 = YColor(0xFF000000u);
        settings.Styles[1].Store(context);
        EXPECT_EQ(node.GetAttributeCount(), 1);
        // The number holds alpha in its top byte, but the text puts alpha last, so opaque black
        // reads 000000FF.
        EXPECT_EQ(Text(node, "Color1"), YString("000000FF"));
    }
    YAnalyzer analyzer;
    analyzer.Settings.Colors[2] = YColor(0xFF010203u);
    YDataNode node;
    Save(analyzer, node);
    YDataNode* colors = node.FindSubItem(YString("Colors"));
    ASSERT_NE(colors, nullptr);
    // Changing one colour writes the whole palette of five; only an unchanged palette is left out.
    EXPECT_EQ(colors->GetAttributeCount(), 5);
    YAnalyzer loaded;
    Load(loaded, node);
    EXPECT_EQ(loaded.Settings.Colors[2], YColor(0xFF010203u));
    EXPECT_EQ(loaded.Settings.Colors[0], YAnalyzerSettings::DefaultColors[0]);
}

TEST(YAnalyzerStore, ZoomRoundTripsThroughTheGraphRange)
{
    YAnalyzer analyzer;
    YDataNode fresh;
    Save(analyzer, fresh);
    EXPECT_EQ(fresh.FindSubItem(YString("Zoom")), nullptr); // the default view leaves nothing

    analyzer.Settings.Zoom = YGraphRange{0.2, 0.7, 0.0, 0.9, false, true};
    YDataNode node;
    Save(analyzer, node);
    YDataNode* zoom = node.FindSubItem(YString("Zoom"));
    ASSERT_NE(zoom, nullptr);
    // MinY at 0 and LX at false equal their defaults and are not written, so loading has to supply
    // them again.
    EXPECT_EQ(zoom->GetAttributeCount(), 4); // MinX, MaxX, MaxY, LY
    YAnalyzer loaded;
    Load(loaded, node);
    EXPECT_EQ(loaded.Settings.Zoom, analyzer.Settings.Zoom);
}

// A state saved before the zoom became a graph range: the same subitem and keys.
TEST(YAnalyzerStore, ZoomOfAnOlderSaveLoadsUnchanged)
{
    // The node is built by hand with fixed keys, so renaming a key in the store would fail here,
    // while a round trip alone would not notice.
    YDataNode node;
    node.SetAttribute(YHashedString("Source"), YVariant(int32_t(1)));
    YDataNode* zoom = node.AddSubItem(YString("Zoom"));
    zoom->SetAttribute(YHashedString("MinX"), YVariant(0.2));
    zoom->SetAttribute(YHashedString("MaxX"), YVariant(0.7));
    zoom->SetAttribute(YHashedString("MinY"), YVariant(0.35));
    zoom->SetAttribute(YHashedString("MaxY"), YVariant(0.8));
    zoom->SetAttribute(YHashedString("LX"), YVariant(true));
    YAnalyzer analyzer;
    Load(analyzer, node);
    // LY is missing from the node and loads as false.
    EXPECT_EQ(analyzer.Settings.Zoom, (YGraphRange{0.2, 0.7, 0.35, 0.8, true, false}));

    YDataNode saved;
    Save(analyzer, saved);
    YDataNode* again = saved.FindSubItem(YString("Zoom"));
    ASSERT_NE(again, nullptr);
    // The four bounds and LX are written; LY is false and left out.
    EXPECT_EQ(again->GetAttributeCount(), 5);
    // The bounds are compared without a tolerance, since loading and saving must not change them.
    // The two fallbacks differ, so a key missing from both nodes still fails.
    for (const char* key : {"MinX", "MaxX", "MinY", "MaxY"})
        EXPECT_EQ(again->HasAttribute(YHashedString(key)) ? again->GetAttribute().ToDouble() : -1.0,
                  zoom->HasAttribute(YHashedString(key)) ? zoom->GetAttribute().ToDouble() : -2.0)
            << key;
}
