#include "dsp/YBandSection.h"

#include "dsp/YBandEqualizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace
{
struct Fixture
{
    explicit Fixture(double rate)
    {
        equalizer.BandCount = 1;
        equalizer.Setup(1, rate);
    }

    // The sections one band makes.
    std::vector<const YBandSection*> Build(YEqualizerBand& band)
    {
        band.TakeSnapshot();
        used = 0;
        BuildBandSections(equalizer, band, list, used);
        std::vector<const YBandSection*> built;
        for (int32_t i = 0; i < used; ++i)
            built.push_back(&list[i]);
        return built;
    }

    YBandEqualizer equalizer;
    YBandSectionList list;
    int32_t used = 0;
};

YEqualizerBand& Band(YEqualizerBand& band, int32_t type, double hertz, double gain)
{
    band.BandType = type;
    band.X = std::log10(hertz);
    band.Y = gain;
    return band;
}

TEST(YBandSection, CascadesFollowOrderAndStageSwitches)
{
    Fixture fixture(48000);
    YEqualizerBand band;
    Band(band, YEqualizerBand::LowPass, 1000, 0).Order = 3;
    EXPECT_EQ(fixture.Build(band).size(), 4u);
    band.HarmonicEnabled[1] = false;
    const auto built = fixture.Build(band);
    ASSERT_EQ(built.size(), 3u);
    for (const YBandSection* section : built)
    {
        EXPECT_EQ(section->Filter.Type, YBiquad::LowPass);
        EXPECT_EQ(section->Band, &band);
    }
    band.Order = 1000; // more than the stage switches: held at 15
    band.HarmonicEnabled[1] = true;
    EXPECT_EQ(fixture.Build(band).size(), 16u);
    band.Order = -3;
    EXPECT_EQ(fixture.Build(band).size(), 0u);
}

TEST(YBandSection, PartialsByOctavesAndByHarmonics)
{
    Fixture fixture(48000);
    YEqualizerBand band;
    Band(band, YEqualizerBand::Peak, 1000, 12).HarmonicsDepth = 0.5;
    auto built = fixture.Build(band);
    const double octaves[][2] = {{1000, 12}, {2000, 6}, {4000, 3}, {8000, 1.5}, {16000, 0.75}};
    ASSERT_EQ(built.size(), 5u);
    for (size_t i = 0; i < built.size(); ++i)
    {
        EXPECT_NEAR(built[i]->Filter.Frequency, octaves[i][0], 1e-6);
        EXPECT_NEAR(built[i]->Filter.Gain, octaves[i][1], 1e-12);
    }
    band.HarmonicsDepth = 0.0;
    EXPECT_EQ(fixture.Build(band).size(), 1u);

    band.HarmonicsDepth = 0.5;
    band.HarmonicsLinear = true;
    built = fixture.Build(band);
    double q = 0.7071067811865476;
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(built[i]->Filter.Frequency, 1000.0 * (i + 1), 1e-6);
        EXPECT_NEAR(built[i]->Filter.Q, q, 1e-9);
        q = q * 0.9 + 2;
    }
    band.HarmonicEnabled[1] = false; // the 3000 Hz partial
    built = fixture.Build(band);
    EXPECT_NEAR(built[2]->Filter.Frequency, 4000.0, 1e-6);
}

TEST(YBandSection, FrequenciesAreLimitedAndListeningHearsTheChange)
{
    Fixture fixture(44100);
    YEqualizerBand band;
    EXPECT_NEAR(fixture.Build(Band(band, YEqualizerBand::Peak, 30000, 3))[0]->Filter.Frequency, 22049.0, 1e-9);
    EXPECT_NEAR(fixture.Build(Band(band, YEqualizerBand::Peak, 10, 3))[0]->Filter.Frequency, 20.0, 1e-9);

    fixture.equalizer.autoListenEnabled = true;
    fixture.equalizer.activeBand = 0;
    band.Order = 1;
    auto built = fixture.Build(Band(band, YEqualizerBand::HighPass, 500, 0));
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[0]->Filter.Type, YBiquad::LowPass);

    built = fixture.Build(Band(band, YEqualizerBand::Peak, 1000, -6));
    ASSERT_EQ(built.size(), 1u);
    const YBiquad& difference = built[0]->Filter;
    EXPECT_NEAR(difference.Gain, 20 * std::log10(1 + std::pow(10.0, -6.0 / 20)), 1e-12); // 3.53 dB
    // H - 1 vanishes far from the centre and equals the band's linear gain there.
    auto response = [&](double hertz) {
        const std::complex<double> z = std::polar(1.0, -2 * std::numbers::pi * hertz / 44100);
        return std::abs((difference.B0 + difference.B1 * z + difference.B2 * z * z) /
                        (1.0 - difference.F1 * z - difference.F2 * z * z));
    };
    EXPECT_LT(response(20), 0.02);
    EXPECT_NEAR(response(1000), std::pow(10.0, -6.0 / 20), 1e-3);
}

TEST(YBandSection, ListKeepsSparesAndTruncates)
{
    YBandSectionList list;
    list.Reserve(4);
    EXPECT_EQ(list.GetCount(), 0);
    list.SetSectionCount(3, false);
    list.SetSectionCount(1, false);
    EXPECT_EQ(list.GetCount(), 3);
    list.SetSectionCount(1, true);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetReserved(), 4);
    list.TruncateSections(0, false);
    EXPECT_EQ(list.GetReserved(), 0);
}
} // namespace
