#include "multiband/analyser/YAnalyzer.h"
#include "multiband/analyser/YAnalyzerLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A layer whose spectrum is a settable array.
class FixedLayer : public YAnalyzerLayer
{
public:
    void GetSpectrum(float* out) override { std::copy(Spectrum.begin(), Spectrum.end(), out); }
    // Must keep Points elements, because GetSpectrum copies the whole vector into the caller's
    // array. The starting value 1 is 0 dB.
    std::vector<float> Spectrum = std::vector<float>(Points, 1.0f);
};
} // namespace

TEST(YAnalyzerLayer, SlopeGainAndBars)
{
    FixedLayer layer;
    const double slope = 3.0, gain = 6.0;
    layer.Slope = &slope;
    layer.Update();
    // The 1024 points cover a frequency ratio of 1000 and the last one lies one step short of the
    // end: 3 dB * 9.966 octaves * 1023 / 1024 is about 29.9 dB.
    const double rise = 20.0 * std::log10(layer.GetDisplayValues()[1023] / layer.GetDisplayValues()[0]);
    EXPECT_NEAR(rise, 3.0 * std::log2(1000.0) * 1023.0 / 1024.0, 0.05);
    layer.Slope = nullptr;
    layer.Gain = &gain;
    layer.Update();
    EXPECT_NEAR(layer.GetDisplayValues()[10], std::pow(10.0, 6.0 / 20.0), 1e-5);
    layer.Gain = nullptr;
    // A sawtooth of 37 steps is longer than one of the 30 bands, so their maxima differ: the first
    // band, points 0 to 33, gives 33 and the next one 36.
    for (int32_t i = 0; i < 1024; ++i)
        layer.Spectrum[size_t(i)] = float(i % 37);
    for (const int32_t view : {1, 2})
    {
        layer.ViewType = &view;
        layer.Update();
        const int32_t bands = view == 1 ? 30 : 10;
        EXPECT_EQ(layer.GetBandCount(), bands);
        for (int32_t k = 0; k < bands; ++k)
        {
            // Integer division makes each band start where the last one ended, so no point is left
            // out or drawn twice.
            const int32_t from = 1024 * k / bands, to = 1024 * (k + 1) / bands;
            const float top = *std::max_element(layer.Spectrum.begin() + from, layer.Spectrum.begin() + to);
            EXPECT_EQ(layer.GetDisplayValues()[from], top);
            EXPECT_EQ(layer.GetDisplayValues()[to - 1], top);
        }
    }
}

TEST(YAnalyzerLayer, NormalizeByPeakLevel)
{
    struct Case
    {
        bool force;
        float level;
        float expectedScale;
    };
    // Without the switch only a peak above 1 is scaled down; with it a quiet peak is raised too,
    // but by no more than 1e4, so 1e-6 does not give 1e6.
    for (const Case c : {Case{false, 0.5f, 1.0f}, Case{false, 4.0f, 0.25f}, Case{true, 0.5f, 2.0f},
                         Case{true, 1e-6f, 1e4f}})
    {
        FixedLayer layer;
        const bool above = true, usePeak = true;
        layer.NormalizeSwitch = &c.force;
        layer.NormalizeAbove0 = &above;
        layer.PeakLevel = &c.level;
        layer.UsePeakMax = &usePeak;
        layer.Update();
        layer.Normalize();
        EXPECT_NEAR(layer.GetDisplayValues()[5], c.expectedScale, c.expectedScale * 1e-5f) << c.level;
    }
}

TEST(YAnalyzerLayer, LevelsDecayAndLookup)
{
    YAnalyzer owner; // floor -120 until display settings are applied
    FixedLayer layer;
    layer.Owner = &owner;
    std::fill(layer.Spectrum.begin(), layer.Spectrum.end(), float(std::pow(10.0, -30.0 / 20.0)));
    layer.Update();
    layer.ComputeLevels();
    // -30 dB over a floor of -120 dB is 1 - 30 / 120 = 0.75.
    EXPECT_NEAR(layer.GetLevels()[300], 0.75f, 1e-5f);
    EXPECT_NEAR(layer.Lookup(0.5, 1.0), 0.75f, 1e-5f);

    const double decay = 0.81;
    layer.Decay = &decay;
    layer.Spectrum.assign(1024, 1.0f);
    layer.Update();
    layer.Spectrum.assign(1024, 0.0f);
    layer.Update();
    // Each update multiplies the held value by the square root of the decay, so 1 falls to 0.9 and
    // then to 0.81.
    EXPECT_NEAR(layer.GetDisplayValues()[0], 0.9f, 1e-6f);
    layer.Update();
    EXPECT_NEAR(layer.GetDisplayValues()[0], 0.81f, 1e-6f);
}

TEST(YAnalyzerLayer, MapColoursBlendWithExactEnds)
{
    const YAnalyzerSettings settings;
    const YColor* map = settings.Colors;
    // The position is five times the value, so 0.4 falls exactly on colour 2.
    EXPECT_EQ(YAnalyzerLayer::BlendMapColor(map, 0.0f), map[0]);
    EXPECT_EQ(YAnalyzerLayer::BlendMapColor(map, 0.4f), map[2]);
    EXPECT_EQ(YAnalyzerLayer::BlendMapColor(map, 1.0f), map[4]);
    const YColor half = YAnalyzerLayer::BlendMapColor(map, 0.5f); // s 2.5: w 128 between colours 2 and 3
    EXPECT_EQ(half.GetRed(), (255 * 128 + 190 * 127) / 256);
    EXPECT_EQ(half.GetGreen(), (190 * 128 + 110 * 127) / 256);
    // The weights add up to 255 but are divided by 256, so a blend of two opaque colours has alpha
    // 254. That is why the exact positions above are checked for equality separately.
    EXPECT_EQ(half.GetAlpha(), (255 * 128 + 255 * 127) / 256);
}
