#include "dsp/YBandEqualizer.h"

#include "gui/YControl.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <complex>
#include <numbers>
#include <thread>
#include <vector>

namespace
{
constexpr double Pi = std::numbers::pi;

double Response(const YBiquad& s, double hertz, double rate)
{
    const std::complex<double> z = std::polar(1.0, -2 * Pi * hertz / rate);
    return std::abs((s.B0 + s.B1 * z + s.B2 * z * z) / (1.0 - s.F1 * z - s.F2 * z * z));
}

double CascadeDb(const YBandEqualizer& eq, bool low, double hertz, double rate)
{
    double gain = 1.0;
    const int32_t count = low ? eq.GetLowCutCount() : eq.GetHighCutCount();
    for (int32_t i = 0; i < count; ++i)
        gain *= Response(low ? eq.GetLowCutSection(i) : eq.GetHighCutSection(i), hertz, rate);
    return 20 * std::log10(gain);
}

struct Equalizer : YBandEqualizer
{
    explicit Equalizer(double rate, int32_t bands = 6)
    {
        BandCount = bands;
        BandParameters.CreateBandParameters(*this, YString());
        AllocateBands(false);
        BindCutFilters();
        Setup(2, rate);
    }
};

TEST(YBandEqualizer, ButterworthTable)
{
    const std::vector<std::vector<double>> rows = {
        {0.707107},
        {1.30656, 0.541196},
        {1.93185, 0.707107, 0.517638},
        {2.56292, 0.899976, 0.601345, 0.509796},
        {6.37275, 2.14183, 1.30656, 0.95694, 0.769885, 0.657543, 0.586414, 0.541196, 0.514208, 0.501546}};
    for (const auto& row : rows)
    {
        const int32_t m = int32_t(row.size());
        for (int32_t j = 1; j <= m; ++j)
            EXPECT_NEAR(YBandEqualizer::ButterworthQ(m, j), row[size_t(j - 1)], 5e-6) << m << " " << j;
    }
}

// Slopes 2 to 11: -3.01 dB at the corner, 12 dB per octave per section far from it.
TEST(YBandEqualizer, CutSlopes)
{
    const double rate = 48000;
    Equalizer eq(rate);
    for (int32_t slope = 1; slope <= 11; ++slope)
    {
        eq.LowCut->Frequency = std::log10(1000.0);
        eq.LowCut->Slope = slope;
        eq.HighCut->Frequency = std::log10(1000.0);
        eq.HighCut->Slope = slope;
        eq.UpdateCutFilters();
        ASSERT_TRUE(eq.IsLowCutActive());
        ASSERT_TRUE(eq.IsHighCutActive());
        const int32_t sections = slope == 1 ? 1 : slope - 1;
        const double perOctave = slope == 1 ? 6.0 : 12.0 * sections;
        EXPECT_EQ(eq.GetLowCutCount(), sections);
        EXPECT_EQ(eq.GetLowCutSection(0).Type, slope == 1 ? YBiquad::HighPass6 : YBiquad::HighPass);
        EXPECT_NEAR(CascadeDb(eq, true, 1000, rate), -3.0103, 0.02) << slope;
        EXPECT_NEAR(CascadeDb(eq, false, 1000, rate), -3.0103, 0.02) << slope;
        EXPECT_NEAR(CascadeDb(eq, true, 1000.0 / 32, rate) - CascadeDb(eq, true, 1000.0 / 64, rate), perOctave,
                    0.05 * perOctave)
            << slope;
        eq.HighCut->Frequency = std::log10(100.0);
        eq.UpdateCutFilters();
        EXPECT_NEAR(CascadeDb(eq, false, 1600, rate) - CascadeDb(eq, false, 3200, rate), perOctave,
                    0.05 * perOctave)
            << slope;
    }
    eq.LowCut->Slope = 0;
    eq.UpdateCutFilters();
    EXPECT_EQ(eq.GetLowCutCount(), 0);
}

TEST(YBandEqualizer, CutLimits)
{
    const struct
    {
        double low, high, rate;
        bool lowActive, highActive;
    } cases[] = {{20, 19999.5, 44100, false, false}, {21, 19999, 44100, true, true}, {21, 15000, 22050, true, false},
                 {20000, 20000, 48000, true, false}};
    for (const auto& c : cases)
    {
        Equalizer eq(c.rate);
        eq.LowCut->Frequency = std::log10(c.low);
        eq.HighCut->Frequency = std::log10(c.high);
        eq.Update();
        EXPECT_EQ(eq.IsLowCutActive(), c.lowActive) << c.low;
        EXPECT_EQ(eq.IsHighCutActive(), c.highActive) << c.high;
    }
}

TEST(YBandEqualizer, ListeningModes)
{
    Equalizer eq(32000);
    eq.LowCut->Frequency = std::log10(100.0);
    eq.auditioning = true;
    eq.auditionFrequency = 20000.0;
    eq.auditionWidth = 0.0;
    eq.Update();
    ASSERT_EQ(eq.GetSectionCount(), 1);
    EXPECT_NEAR(eq.GetSection(0).Filter.Frequency, 15968.0, 1e-9);
    EXPECT_NEAR(eq.GetSection(0).Filter.Q, 20.0, 1e-12);
    EXPECT_EQ(eq.GetSection(0).Band, nullptr);
    EXPECT_FALSE(eq.IsLowCutActive());

    eq.auditioning = false;
    eq.soloFlag = true;
    eq.activeBand = 7; // limited to the last band
    for (auto& band : eq.GetBands())
        band->Enabled = true;
    eq.Update();
    ASSERT_EQ(eq.GetSectionCount(), 1);
    EXPECT_EQ(eq.GetSection(0).Band, eq.GetBands()[5].get());
    EXPECT_FALSE(eq.IsLowCutActive());

    // Before a rate is known nothing changes.
    YBandEqualizer idle;
    idle.BandCount = 6;
    idle.AllocateBands(false);
    idle.Update();
    EXPECT_EQ(idle.GetSectionCount(), 0);
}

TEST(YBandEqualizer, DefaultLayouts)
{
    Equalizer six(44100);
    const double hertz[] = {53.654, 143.937, 386.14, 1035.895, 2778.991, 7455.187};
    const int32_t types[] = {2, 0, 0, 0, 0, 3};
    for (int32_t j = 0; j < 6; ++j)
    {
        const YEqualizerBand& band = *six.GetBands()[size_t(j)];
        EXPECT_NEAR(std::pow(10.0, band.X), hertz[j], 1e-3);
        EXPECT_EQ(band.BandType, types[j]);
        EXPECT_EQ(band.Enabled, j == 3);
        EXPECT_NEAR(YEqualizerBand::WidthToQ(band.Width), 0.7071067811865476, 1e-12);
    }
    Equalizer three(44100, 3);
    EXPECT_EQ(three.GetBands()[0]->BandType, YEqualizerBand::LowShelf);
    EXPECT_NEAR(std::pow(10.0, three.GetBands()[1]->X), 1414.2, 0.1);
    EXPECT_FALSE(three.GetBands()[1]->Enabled);
}

// A band's response is the product of its sections'; a band off for the right channel
// leaves channel 1 unchanged.
TEST(YBandEqualizer, ProcessRunsTheSectionsOfEachChannel)
{
    const double rate = 44100;
    Equalizer eq(rate);
    YEqualizerBand& band = *eq.GetBands()[3];
    band.X = 3.0;
    band.Y = 6.0;
    band.HarmonicsDepth = 0.5;
    band.R = false;
    band.TakeSnapshot();
    eq.Update();
    ASSERT_EQ(eq.GetSectionCount(), 5);
    const double tone = 1500.0;
    double expected = 1.0;
    for (int32_t i = 0; i < eq.GetSectionCount(); ++i)
        expected *= Response(eq.GetSection(i).Filter, tone, rate);

    YEqualizerChannelState left, right;
    eq.PrepareChannel(left);
    eq.PrepareChannel(right);
    const int32_t n = 8192;
    std::vector<float> x(static_cast<size_t>(n)), outLeft(x.size()), outRight(x.size());
    for (int32_t i = 0; i < n; ++i)
        x[size_t(i)] = float(0.25 * std::sin(2 * Pi * tone * i / rate));
    const int64_t before = CountedAllocations();
    eq.ProcessBlock(0, left, x.data(), outLeft.data(), n);
    eq.ProcessBlock(1, right, x.data(), outRight.data(), n);
    EXPECT_EQ(CountedAllocations(), before);
    double peak = 0;
    for (int32_t i = n / 2; i < n; ++i)
    {
        peak = std::max(peak, double(std::abs(outLeft[size_t(i)])));
        ASSERT_EQ(outRight[size_t(i)], x[size_t(i)]);
    }
    EXPECT_NEAR(peak / 0.25, expected, 0.002);

    YControl display;
    eq.DisplayControl = &display;
    eq.NotifyDisplay();
    eq.NotifyDisplay();
    EXPECT_EQ(display.GetInvalidationCount(), 1);
}

// The editor moves a band while the audio thread updates and processes.
TEST(YBandEqualizer, BandsMoveWhileProcessing)
{
    Equalizer eq(48000);
    YEqualizerChannelState state;
    eq.PrepareChannel(state);
    // A steady input into a separate output: processing in place would feed each
    // block's boost into the next until the samples overflow.
    const std::vector<float> input(256, 0.1f);
    std::vector<float> block(256);
    std::atomic<bool> done{false};
    std::thread editor([&] {
        YParameter& frequency = *eq.BandParameters[3].Find("Frequency");
        YParameter& gain = *eq.BandParameters[3].Find("Gain");
        YParameter& enable = *eq.BandParameters[2].Find("Enable");
        for (int32_t i = 0; i < 500; ++i)
        {
            const double x = (i % 100) * 0.01;
            frequency.SetNormalized(x);
            frequency.NotifyChanged(x);
            gain.SetNormalized(1 - x);
            gain.ApplyValue();
            enable.SetNormalized(i % 2);
        }
        done = true;
    });
    int32_t blocks = 0;
    int32_t firstBadBlock = -1;
    while (!done || blocks < 10)
    {
        if (eq.sectionsDirty.exchange(false))
            eq.Update();
        eq.ProcessBlock(0, state, input.data(), block.data(), 256);
        ++blocks;
        for (float v : block)
            if (!std::isfinite(v) && firstBadBlock < 0)
                firstBadBlock = blocks;
    }
    editor.join();
    EXPECT_EQ(firstBadBlock, -1);
}
} // namespace
