/*
 * Checks three steps between an analysed spectrum and the drawn curve: suppressing harmonics,
 * merging the five levels into display points and weighting by the prefilter envelope. No audio is
 * pushed. The levels go straight into a feed's accumulators as flat frames, so each expected value
 * can be worked out by hand.
 */
#include "multiband/analyser/YAnalyzer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(YAnalyzerDisplay, DeharmonizeKeepsFundamentals)
{
    std::vector<float> q(8);
    for (int32_t i = 0; i < 8; ++i)
        q[size_t(i)] = 0.1f * float(i + 1);
    std::vector<float> copy(8);

    std::vector<float> spectrum = q;
    YAnalyzerBase::Deharmonize(spectrum.data(), 8, 0.0, copy.data());
    EXPECT_EQ(spectrum, q);
    std::vector<float> quiet(8, 1e-6f);
    YAnalyzerBase::Deharmonize(quiet.data(), 8, 1.0, copy.data());
    EXPECT_EQ(quiet, std::vector<float>(8, 1e-6f));

    // Full strength: each bin times the sums around its second and third harmonics, the
    // rest zeroed, then scaled back to the old maximum.
    YAnalyzerBase::Deharmonize(spectrum.data(), 8, 1.0, copy.data());
    std::vector<double> expected(8, 0.0);
    // Bin k uses bins 2k-1 to 2k and 3k-2 to 3k, cut at the array's end, so bin 3 keeps only q[7]
    // of 7 to 9. From bin 4 on the third harmonic lies outside and the product is 0.
    expected[1] = double(q[1]) * (q[1] + q[2]) * (q[1] + q[2] + q[3]);
    expected[2] = double(q[2]) * (q[3] + q[4]) * (q[4] + q[5] + q[6]);
    expected[3] = double(q[3]) * (q[5] + q[6]) * q[7];
    double top = 0.0;
    for (double v : expected)
        top = std::max(top, v);
    // Bin 2 has the top product, 0.3 * 0.9 * 1.8 = 0.486, and so ends at the old maximum 0.8.
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_NEAR(spectrum[size_t(i)], expected[size_t(i)] * q[7] / top, 1e-6) << i;
}

TEST(YAnalyzerDisplay, LevelsCrossfadeInTheLogarithm)
{
    YAnalyzer analyzer;
    analyzer.Setup(48000.0, 2048, 20000, 0.0);
    YAnalyzer::FeedSettings settings;
    settings.LogValues = false;
    YAnalyzerFeed& feed = analyzer.GetFeed(0);
    analyzer.SetupFeed(feed, settings);
    const float levels[5] = {0.5f, 0.25f, 0.125f, 0.0625f, 0.03125f};
    std::vector<float> frame(1024);
    for (int32_t j = 0; j < 5; ++j)
    {
        std::fill(frame.begin(), frame.end(), levels[j]);
        feed.GetSource(j, 0)->Add(frame.data());
    }
    std::vector<float> display(1024);
    analyzer.ComputeDisplaySpectrum(feed, display.data(), 0, 0.0);
    // Point 700 is 87 points into a blend 206 points wide, so level 0 weighs 0.422 and level 1
    // 0.578, giving about 0.402.
    const double w0 = (700.0 - 613.0) / 206.0;
    const double w1 = 1.0 - w0;
    const double expected = std::exp(w0 * std::log(0.5) + w1 * (std::log(0.25) + 0.31622776));
    EXPECT_NEAR(display[700], expected, 1e-4 * expected);
    EXPECT_NEAR(display[900], 0.5, 1e-5); // level 0 alone
    // A slot without accumulators gives zeros.
    analyzer.ComputeDisplaySpectrum(analyzer.GetFeed(1), display.data(), 0, 0.0);
    EXPECT_EQ(display[700], 0.0f);
}

TEST(YAnalyzerDisplay, PrefilterWeightsByTheEnvelope)
{
    YAnalyzer analyzer;
    analyzer.Setup(48000.0, true);
    std::vector<float> values(1024, 1.0f);
    analyzer.ApplyPrefilter(values.data());
    EXPECT_FALSE(analyzer.IsPrefilterComputed()); // flat at 0 dB: nothing to weight
    analyzer.GetPrefilterEnvelope().ResetTwoPoints(20.0, 20.0);
    analyzer.Settings.Depth = 0.5;
    // The new depth and envelope are applied before the second call: half of 20 dB is taken off, a
    // factor of 0.316.
    analyzer.ApplySettings(false);
    analyzer.ApplyPrefilter(values.data());
    EXPECT_NEAR(values[0], std::pow(10.0, -0.5 * 20.0 / 20.0), 1e-5);
    EXPECT_NEAR(values[1023], std::pow(10.0, -0.5), 1e-5);
}
