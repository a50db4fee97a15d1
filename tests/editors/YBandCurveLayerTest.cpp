/*
 * Checks how a row of band values becomes a drawn curve or bars, using the static calculations and
 * a layer that no editor owns. The geometry and the view give a decimation step, the step decides
 * how neighbouring bands are combined for a column, and the level is then placed on a decibel
 * scale. PrepareValues has to run before the step and the bar values are read.
 */
#include "editors/YBandCurveLayer.h"
#include "modules/EsmorathPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A sawtooth 0 to 6 that repeats every seven bands, so a window's maximum can be worked out by
// hand.
std::vector<float> Ramp()
{
    std::vector<float> v(YBandValuesLayer::BandCount);
    for (int32_t i = 0; i < YBandValuesLayer::BandCount; ++i)
        v[size_t(i)] = float(i % 7);
    return v;
}
}

// 1024 pixels over the full range interpolate; 512 take the larger neighbour; 300 the
// maximum over a window of one band either side.
TEST(YBandCurveLayer, DecimationStepTable)
{
    struct Case
    {
        int32_t width;
        double viewMin, viewMax;
        int32_t step;
    };
    // Bands per pixel decide: 1024 / 512 = 2 gives 0, 1024 / 300 = 3.4 gives 1, 1024 / 100 = 10.2
    // gives 5. A quarter of the range on 300 pixels is 256 / 300 = 0.85, below one, so it
    // interpolates again.
    for (const Case& c : {Case{1024, 0.0, 1.0, -1}, Case{512, 0.0, 1.0, 0}, Case{300, 0.0, 1.0, 1},
                          Case{100, 0.0, 1.0, 5}, Case{300, 0.25, 0.5, -1}})
        EXPECT_EQ(YBandValuesLayer::ComputeDecimationStep(c.viewMin, c.viewMax, 10, 10 + c.width - 1), c.step)
            << c.width;
}

TEST(YBandCurveLayer, ColumnValues)
{
    const std::vector<float> v = Ramp();
    EXPECT_FLOAT_EQ(YBandValuesLayer::ColumnValue(v.data(), 5.25, -1), 5.25f);
    // Bands 6 and 7 hold 6 and 0; the larger is taken, not the mean.
    EXPECT_FLOAT_EQ(YBandValuesLayer::ColumnValue(v.data(), 6.5, 0), 6.0f);
    EXPECT_FLOAT_EQ(YBandValuesLayer::ColumnValue(v.data(), 8.0, 2), 6.0f); // bands 6..10
    EXPECT_FLOAT_EQ(YBandValuesLayer::ColumnValue(v.data(), 9.0, 1), 3.0f); // bands 8..10
    EXPECT_FLOAT_EQ(YBandValuesLayer::ColumnValue(v.data(), 1023.0, -1), float(1023 % 7));
}

// -60 dB sits at a quarter, 0 dB at the top, below -80 dB at the bottom.
TEST(YBandCurveLayer, DisplayPositions)
{
    EXPECT_NEAR(YBandCurveLayer::DisplayPosition(0.001f), 0.25, 1e-6);
    EXPECT_NEAR(YBandCurveLayer::DisplayPosition(1.0f), 1.0, 1e-6);
    EXPECT_EQ(YBandCurveLayer::DisplayPosition(0.00005f), 0.0f);
    // A negative level has no logarithm and lands at the bottom as well.
    EXPECT_EQ(YBandCurveLayer::DisplayPosition(-200.0f), 0.0f);
}

// Eight bars sample bands 63, 191, ... (p = 63.9, 191.8, ..., integer part taken).
TEST(YBandCurveLayer, BarsFollowTheFormula)
{
    std::vector<float> source(YBandValuesLayer::BandCount);
    // The level rises evenly from -80 dB by 80 / 1024 dB a band, so the display position of band i
    // is about i / 1024.
    for (int32_t i = 0; i < YBandValuesLayer::BandCount; ++i)
        source[size_t(i)] = std::pow(10.0f, -4.0f + 4.0f * i / 1024.0f);
    YBandCurveLayer layer;
    layer.BarCount = 8;
    layer.SetSource(source.data(), nullptr);
    YBandCurveLayer::Geometry g{0, 0, 1023, 100};
    layer.PrepareValues(g);
    // The expected values below interpolate between two neighbouring bands, which holds only for
    // step -1.
    ASSERT_EQ(layer.GetDecimationStep(), -1);
    for (int32_t j = 1; j <= 8; ++j)
    {
        const double p = layer.BarPosition(j);
        const int32_t band = int32_t(p);
        EXPECT_EQ(band, 128 * j - 65) << j;
        const float a = YBandCurveLayer::DisplayPosition(source[size_t(band)]);
        const float b = YBandCurveLayer::DisplayPosition(source[size_t(band + 1)]);
        EXPECT_NEAR(layer.BarValue(j), a + (p - band) * (b - a), 1e-6) << j;
    }
}

TEST(YBandCurveLayer, GeometryMapsColumnsAndLevels)
{
    YBandCurveLayer layer;
    layer.SetGeometry({10, 20, 110, 220, 0.25, 0.75, 0.0, 2.0});
    EXPECT_DOUBLE_EQ(layer.ColumnToBand(10), 0.25);
    EXPECT_DOUBLE_EQ(layer.ColumnToBand(110), 0.75);
    EXPECT_DOUBLE_EQ(layer.PositionToRow(0.0), 220.0);
    // The view is 2.0 high, so 1.0 lies halfway: 220 - 200 / 2 = 120.
    EXPECT_DOUBLE_EQ(layer.PositionToRow(1.0), 120.0);
    // With both flags off the view passed in is ignored and the full range 0 to 1 fills the
    // rectangle.
    layer.FollowsViewX = layer.FollowsViewY = false;
    layer.SetGeometry({10, 20, 110, 220, 0.25, 0.75, 0.0, 2.0});
    EXPECT_DOUBLE_EQ(layer.ColumnToBand(110), 1.0);
    EXPECT_DOUBLE_EQ(layer.PositionToRow(1.0), 20.0);
}

TEST(YBandCurveLayer, RainbowStops)
{
    YColor stops[EsmorathPlugin::SpectrumLayer::RainbowStopCount];
    EsmorathPlugin::SpectrumLayer::GetRainbowStops(0.5f, 1.0f, stops);
    EXPECT_EQ(stops[0].value & 0xffffff, 0x500000u);
    EXPECT_EQ(stops[8].value & 0xffffff, 0xb40aeeu);
    EXPECT_EQ(stops[4].GetAlpha(), 127);
    EsmorathPlugin::SpectrumLayer::GetRainbowStops(1.0f, 3.0f, stops);
    EXPECT_EQ(stops[2].GetAlpha(), 255);
}
