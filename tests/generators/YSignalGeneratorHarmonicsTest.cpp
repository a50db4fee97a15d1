/*
 * Builds wave tables from harmonic magnitudes and phases and measures their spectrum with a
 * separate direct transform, so errors in the generator's own analysis cannot hide errors in its
 * synthesis. That analysis is then compared with the record the table came from. Further tests
 * cover the reset record, harmonics generated from a seed or taken from a sample spectrum, the
 * individual post-processing parameters and the randomizing of the generator settings. Phases are
 * fractions of a turn, and the amplitude of a harmonic is its magnitude squared.
 */
#include "core/YSharedRandom.h"
#include "generators/YSignalGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace
{
constexpr int N = YSignalGenerator::Length;
constexpr double Pi = std::numbers::pi;

// One bin of the table's spectrum by a direct sum in double precision.
std::complex<double> Bin(const float* table, int h)
{
    std::complex<double> sum = 0;
    for (int i = 0; i < N; ++i)
        sum += double(table[i]) * std::polar(1.0, -2 * Pi * h * i / N);
    return sum;
}

struct HarmonicsCase
{
    // Harmonics above this count must not reach the table, even when the record holds values for
    // them.
    int count;
    bool normalize;
};

class HarmonicsSpectrum : public ::testing::TestWithParam<HarmonicsCase>
{
};

TEST_P(HarmonicsSpectrum, DirectTransformShowsEveryHarmonic)
{
    const HarmonicsCase c = GetParam();
    YSignalGenerator generator;
    generator.Normalize = c.normalize;
    generator.HarmonicCount = c.count;
    // A fixed seed for each count makes a failing case repeatable.
    std::mt19937 random(1234 + c.count);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    YSignalGenerator::HarmonicsRecord record;
    // The whole record is filled even for small counts, so the silent bins checked further down
    // prove that HarmonicCount cuts the rest off.
    for (int k = 0; k < 256; ++k)
    {
        record.Magnitudes[k] = unit(random);
        record.Phases[k] = unit(random);
    }
    std::vector<float> table(N);
    generator.BuildTableFromHarmonics(table.data(), record, false);

    // The table is sum a_h sin(2 pi (h i / N + phase_h)) * scale, a_h = magnitude^2; the
    // scale follows from the first harmonic.
    const std::complex<double> first = Bin(table.data(), 1);
    const double a1 = double(record.Magnitudes[0]) * record.Magnitudes[0];
    // Scaling applies to the table as a whole, so one harmonic is enough to find its factor, and
    // the others are then held to it.
    const double scale = std::abs(first) / (a1 * N / 2);
    double peakBin = 0;
    // At 256 harmonics every fifth bin is measured, which still includes the first and the last, 1
    // and 256.
    for (int h = 1; h <= c.count; h += (c.count > 32 ? 5 : 1))
    {
        const std::complex<double> bin = Bin(table.data(), h);
        const double a = double(record.Magnitudes[h - 1]) * record.Magnitudes[h - 1];
        ASSERT_NEAR(std::abs(bin) / (N / 2) / scale, a, 1e-4 + 1e-4 * a) << h;
        // sin(x + phi) has the bin -i/2 e^{i phi} N: its angle is phi - pi/2.
        const double phase = std::remainder(std::arg(bin) + Pi / 2 - 2 * Pi * record.Phases[h - 1], 2 * Pi);
        // The angle of a very weak bin is mostly rounding error, so phases are compared only for
        // audible harmonics.
        if (a > 1e-3)
        {
            ASSERT_NEAR(phase, 0.0, 2e-3) << h;
        }
        peakBin = std::max(peakBin, std::abs(bin));
    }
    // Bins just above the highest harmonic must be silent, here below a hundred-thousandth of the
    // strongest bin. The bound N / 2 keeps h below the point where bins mirror the lower ones.
    for (int h = c.count + 1; h < c.count + 40 && h < N / 2; h += 3)
        ASSERT_LT(std::abs(Bin(table.data(), h)), 1e-6 * peakBin * 10) << h;
    // Peak 1 after the scaling (with Normalize always; without it when the sum exceeds 1).
    float peak = 0;
    for (float v : table)
        peak = std::max(peak, std::fabs(v));
    if (!c.normalize && c.count == 1)
    {
        // Below full scale nothing is scaled: the amplitude is the magnitude squared.
        EXPECT_NEAR(scale, 1.0, 1e-5);
        EXPECT_NEAR(peak, a1, 1e-6);
    }
    else
        EXPECT_NEAR(peak, 1.0f, 1e-6);

    // The analysis recovers the magnitudes (normalised by the largest) and the phases.
    if (c.normalize && c.count == 256)
    {
        float magnitudes[256], phases[256];
        generator.AnalyseHarmonics(table.data(), magnitudes, phases);
        float largest = 0, smallest = 2;
        for (int k = 0; k < 256; ++k)
        {
            // The analysis stretches the squared magnitudes so that the smallest becomes 0 and the
            // largest 1, so the expected values need both extremes. With squares from 0.01 to
            // 0.81, a square of 0.25 comes back as 0.24 / 0.8 = 0.3. The start value 2 lies above
            // any square that can occur here.
            largest = std::max(largest, record.Magnitudes[k] * record.Magnitudes[k]);
            smallest = std::min(smallest, record.Magnitudes[k] * record.Magnitudes[k]);
        }
        for (int k = 0; k < 256; k += 7)
        {
            const double a = double(record.Magnitudes[k]) * record.Magnitudes[k];
            ASSERT_NEAR(magnitudes[k] * magnitudes[k], (a - smallest) / (largest - smallest), 2e-3) << k;
            if (magnitudes[k] > 0.1)
            {
                // Phases wrap after one turn, so the difference is taken modulo 1: 0.999 and 0.001
                // are only 0.002 apart.
                ASSERT_NEAR(std::remainder(phases[k] - record.Phases[k], 1.0), 0.0, 1e-3) << k;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CountsAndScaling, HarmonicsSpectrum,
                         ::testing::Values(HarmonicsCase{1, true}, HarmonicsCase{1, false}, HarmonicsCase{32, true},
                                           HarmonicsCase{32, false}, HarmonicsCase{256, true},
                                           HarmonicsCase{256, false}));

TEST(YSignalGeneratorHarmonics, ResetHarmonicsBuildOneSine)
{
    // A new generator starts with only the first harmonic, at full level and phase 0. Its
    // amplitude is already 1, so Normalize makes no difference. Sample 1024 is an eighth of a
    // period, where a sine is the square root of 0.5.
    for (bool normalize : {true, false})
    {
        YSignalGenerator generator;
        generator.Normalize = normalize;
        generator.Mode = 1;
        generator.UpdateWaveform();
        const float* w = generator.GetWaveform();
        EXPECT_NEAR(w[2048], 1.0, 1e-6);
        EXPECT_NEAR(w[6144], -1.0, 1e-6);
        EXPECT_NEAR(w[1024], std::sqrt(0.5), 1e-6);
    }
    // Two harmonics at magnitude 1 without Normalize exceed 1 and are scaled to peak 1.
    YSignalGenerator generator;
    generator.Normalize = false;
    YSignalGenerator::HarmonicsRecord record;
    record.Magnitudes[1] = 1.0f;
    std::vector<float> table(N);
    generator.BuildTableFromHarmonics(table.data(), record, false);
    float peak = 0;
    for (float v : table)
        peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 1.0f, 1e-6);
    // A quiet single harmonic keeps its level without Normalize.
    record.Magnitudes[1] = 0.0f;
    record.Magnitudes[0] = 0.5f;
    generator.BuildTableFromHarmonics(table.data(), record, false);
    EXPECT_NEAR(table[2048], 0.25, 1e-6);
}

TEST(YSignalGeneratorHarmonics, GenerationRepeatsForOneSeed)
{
    YSignalGenerator generator;
    generator.Seed = 987654;
    YSignalGenerator::HarmonicsRecord first, second;
    first.Generator.Fullness = second.Generator.Fullness = 1.0;
    first.Generator.Noise = second.Generator.Noise = 0.3;
    // Both calls start from the same Seed, so the results must match exactly, including the part
    // that Noise adds.
    generator.GenerateHarmonics(first);
    generator.GenerateHarmonics(second);
    int audible = 0;
    for (int k = 0; k < 256; ++k)
    {
        ASSERT_EQ(first.Magnitudes[k], second.Magnitudes[k]);
        ASSERT_EQ(first.Phases[k], second.Phases[k]);
        ASSERT_GE(first.Magnitudes[k], 0.0f);
        ASSERT_LE(first.Magnitudes[k], 1.0f);
        audible += first.Magnitudes[k] > 0.01f;
    }
    // Without this, two silent records would also pass as equal.
    EXPECT_GT(audible, 50);
    EXPECT_EQ(first.Phases[0], 0.0f);
    generator.Seed = 5;
    generator.GenerateHarmonics(second);
    EXPECT_NE(std::vector<float>(first.Phases, first.Phases + 256), std::vector<float>(second.Phases, second.Phases + 256));
}

TEST(YSignalGeneratorHarmonics, SampleSpectrumWithFullRatioIsTakenAsItIs)
{
    YSignalGenerator generator;
    generator.SampleAvailable = true;
    for (int k = 0; k < 256; ++k)
    {
        // Gives magnitudes of 0 to 1 in quarters and phases in thirds, a pattern in which shifted
        // or swapped entries would show.
        generator.SampleMagnitudes[k] = float(k % 5) / 4;
        generator.SamplePhases[k] = float(k % 3) / 3;
    }
    YSignalGenerator::HarmonicsRecord record;
    record.Generator.SampleRatio = 1.0;
    // With the ratio at 1, generating must not draw from the shared random sequence, so its state
    // is compared before and after.
    const uint64_t state = YSharedRandom::GetState();
    generator.GenerateHarmonics(record);
    EXPECT_EQ(YSharedRandom::GetState(), state);
    for (int k = 0; k < 256; ++k)
    {
        ASSERT_EQ(record.Magnitudes[k], generator.SampleMagnitudes[k]);
        ASSERT_EQ(record.Phases[k], generator.SamplePhases[k]);
    }
}

TEST(YSignalGeneratorHarmonics, PostProcessingSteps)
{
    YSignalGenerator generator;
    // Runs one post-processing step on a known spectrum: harmonic 1 at full level, harmonic 5 at
    // half and silence elsewhere. The sample ratio of 1 makes this the exact input, and setup then
    // changes a single parameter. The sample arrays are refilled on each run because the generator
    // is shared.
    auto run = [&](auto setup) {
        YSignalGenerator::HarmonicsRecord record;
        generator.SampleAvailable = true;
        std::fill(std::begin(generator.SampleMagnitudes), std::end(generator.SampleMagnitudes), 0.0f);
        std::fill(std::begin(generator.SamplePhases), std::end(generator.SamplePhases), 0.0f);
        generator.SampleMagnitudes[0] = 1.0f;
        generator.SampleMagnitudes[4] = 0.5f;
        record.Generator.SampleRatio = 1.0;
        setup(record.Generator);
        generator.GenerateHarmonics(record);
        return std::vector<float>(record.Magnitudes, record.Magnitudes + 256);
    };
    std::vector<float> m = run([](auto& p) { p.Harmonize = 1.0; });
    // Harmonic 1 feeds its octaves 2, 4, 8 up to 256, which sit at indices 1, 3, 7 up to 255.
    // Harmonic 3 is no octave of either source and stays silent.
    for (int e : {1, 3, 7, 15, 31, 63, 127, 255})
        EXPECT_EQ(m[size_t(e)], 1.0f) << e;
    EXPECT_EQ(m[9], 0.5f); // harmonic 5 feeds 10, 20, ...
    EXPECT_EQ(m[2], 0.0f);

    m = run([](auto& p) { p.Sharpen = 0.5; });
    EXPECT_NEAR(m[4], 0.25, 1e-6);
    m = run([](auto& p) { p.Clean = 0.52; });
    // The half-level harmonic ends at about 0.32. The full one would reach about 5.3 by the same
    // formula, but its result is 1.
    EXPECT_NEAR(m[4], (0.5 - 0.468) * 9.999998f, 1e-5);
    EXPECT_EQ(m[0], 1.0f);
    m = run([](auto& p) { p.Compress = 1.0; });
    // Here k is about 0.001, so a level of 0.5 is lifted to about 0.9995, while a silent harmonic
    // must stay at 0.
    const float k = float(0.5 - 0.499);
    EXPECT_NEAR(m[4], (1 - k) + (0.5 - k) * k / (1 - k), 1e-6);
    EXPECT_NEAR(m[1], 0.0, 1e-7);
}

TEST(YSignalGeneratorRandomize, FullAndPartialSteps)
{
    YSignalGenerator generator;
    int zeroNoise = 0, minusOneSharpen = 0;
    for (int run = 0; run < 200; ++run)
    {
        generator.Randomize(1.0);
        const auto& p = generator.EditedHarmonics.Generator;
        ASSERT_GE(p.Harmonicity, -1.0);
        ASSERT_LE(p.Harmonicity, 1.0);
        ASSERT_GE(p.Slope, -1.0);
        ASSERT_GE(p.FundamentalMinimum, 0.0);
        ASSERT_LE(p.FundamentalMinimum, 1.0);
        // Compared with exactly 0, as a share of the draws must switch the noise off completely
        // rather than make it small. The bounds accept between 30 and 70 percent of the 200 runs,
        // which leaves room for chance.
        zeroNoise += p.Noise == 0.0;
        minusOneSharpen += p.Sharpen == -1.0;
    }
    EXPECT_GT(zeroNoise, 60);
    EXPECT_LT(zeroNoise, 140);
    EXPECT_GT(minusOneSharpen, 60);
    EXPECT_LT(minusOneSharpen, 140);

    // Amount 0 keeps values in range, clamps the others and still takes ten draws.
    auto& p = generator.EditedHarmonics.Generator;
    p.Harmonicity = 0.3;
    p.Fullness = 3.0;
    const int64_t seed = generator.Seed;
    // The state is copied before the call and stepped ten times by hand afterwards. A different
    // number of draws would shift later users of the shared sequence. Harmonicity at 0.3 is in
    // range and stays, while Fullness at 3 is cut to 1.
    uint64_t state = YSharedRandom::GetState();
    generator.Randomize(0.0);
    for (int i = 0; i < 10; ++i)
        state = YSharedRandom::Step(state);
    EXPECT_EQ(YSharedRandom::GetState(), state);
    EXPECT_EQ(p.Harmonicity, 0.3);
    EXPECT_EQ(p.Fullness, 1.0);
    EXPECT_EQ(generator.Seed, seed);
}
} // namespace
