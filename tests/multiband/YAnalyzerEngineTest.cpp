/*
 * Drives the analyser with generated sines and hand-made spectra and checks what arrives in its
 * feeds and on the display. Most tests choose settings, call Setup, push blocks of audio and then
 * look for the highest display point. Others call the window, feed or spectrum steps directly, or
 * count allocations while audio is pushed. Settings are filled in before Setup, which is what puts
 * them into effect.
 */
#include "multiband/analyser/YAnalyzer.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
std::vector<float> Sine(double frequency, double rate, int32_t count, float amplitude = 0.5f)
{
    std::vector<float> samples(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        samples[size_t(i)] = amplitude * float(std::sin(2.0 * std::numbers::pi * frequency * i / rate));
    return samples;
}

// Splits the samples into blocks as a host would, the last one shorter: 1100 samples go in as 512,
// 512 and 76. The block size must be positive or the loop would not advance.
void PushMono(YAnalyzer& analyzer, const std::vector<float>& samples, int32_t block = 512)
{
    for (size_t done = 0; done < samples.size(); done += size_t(block))
    {
        const float* channel = samples.data() + done;
        analyzer.PushAudio(&channel, int32_t(std::min(samples.size() - done, size_t(block))), 1, -1);
    }
}

// Returns the first of equal maxima, so a display that is zero throughout gives point 0.
int32_t PeakPoint(YAnalyzer& analyzer, int32_t feed)
{
    std::vector<float> display(YAnalyzer::DisplayPoints);
    analyzer.ComputeDisplaySpectrum(analyzer.GetFeed(feed), display.data(), 0, 0.0);
    return int32_t(std::max_element(display.begin(), display.end()) - display.begin());
}
} // namespace

TEST(YAnalyzerEngine, DecimationByRate)
{
    struct Case
    {
        double rate;
        int32_t d;
    };
    // The factor is still 1 at 96000 and becomes 2 by 120000; the analysis rate is the input rate
    // divided by it, so 384000 also ends at 96000.
    for (const Case c : {Case{44100, 1}, Case{96000, 1}, Case{120000, 2}, Case{176400, 2}, Case{192000, 2},
                         Case{384000, 4}})
    {
        YAnalyzer analyzer;
        analyzer.Setup(c.rate, true);
        EXPECT_EQ(analyzer.GetDecimation(), c.d) << c.rate;
        EXPECT_DOUBLE_EQ(analyzer.GetRate(), c.rate / c.d);
    }
}

TEST(YAnalyzerEngine, WindowLengthFollowsTimeResolution)
{
    YAnalyzer analyzer;
    analyzer.Setup(48000.0, 4096, 20000, 0.0);
    EXPECT_EQ(analyzer.GetWindow().Size, 4096);
    analyzer.Setup(48000.0, 4096, 20000, 1.0);
    EXPECT_EQ(analyzer.GetWindow().Size, 960); // 20 ms
    analyzer.Setup(48000.0, 512, 20000, 1.0);
    // The 960 samples of 20 ms do not fit into 512, so the transform size limits the window.
    EXPECT_EQ(analyzer.GetWindow().Size, 512);
}

// A sine at a display point's frequency peaks at that point, with one level and with five.
TEST(YAnalyzerEngine, SineAtADisplayPointPeaksThere)
{
    for (const bool multiLevel : {false, true})
        for (const double rate : {44100.0, 48000.0, 96000.0, 192000.0, 384000.0})
        {
            YAnalyzer analyzer;
            analyzer.Settings.SuperResolution = multiLevel;
            // With no averaging time the display follows the newest frames, which matters because
            // one analyser is reused for all four points.
            analyzer.Settings.AverageLength = 0.0;
            analyzer.Setup(rate, true);
            const int32_t n = analyzer.GetFFTSize();
            for (const int32_t point : {150, 450, 700, 950})
            {
                const double frequency = analyzer.GetBinMap().GetFrequencies()[point];
                // Two full frames of the slowest level, past the filters' start.
                const int32_t frames = multiLevel ? 34 : 2;
                // The length is multiplied by the decimation so that the wanted number of frames
                // remains after the rate is reduced. The slowest of five levels runs at a
                // sixteenth of the rate, so two of its frames take 32 of the 34.
                PushMono(analyzer, Sine(frequency, rate, frames * n * analyzer.GetDecimation()));
                const int32_t peak = PeakPoint(analyzer, 0);
                // Within half a bin of the coarsest level that draws the point.
                int32_t level = 0;
                // Each level takes over 205 points further down, at 613, 408 and 203: point 450
                // gives level 1, point 150 level 3, and points 700 and 950 stay at level 0.
                if (multiLevel)
                    while (level < 4 && point < 613 - 205 * level)
                        ++level;
                // Each level halves the rate at the same transform size, so its bins lie half as
                // far apart as those of the level above.
                const double halfBin = 0.5 * analyzer.GetRate() / double(1 << level) / n;
                const double found = analyzer.GetBinMap().GetFrequencies()[peak];
                // Neighbouring display points differ by about 0.68 percent in frequency, so where
                // the bins are finer than that an error of one point is still accepted.
                EXPECT_LE(std::fabs(found - frequency), std::max(halfBin, frequency * 0.0068))
                    << "rate " << rate << " levels " << multiLevel << " point " << point << " peak " << peak;
            }
        }
}

TEST(YAnalyzerEngine, LeftAndRightFeedTwoFeeds)
{
    YAnalyzer analyzer;
    // Mode 3 is the one stored as "left and right": each channel gets a feed of its own, so the
    // two sines must show up in different feeds.
    analyzer.Settings.AnalyzerChannelMode = 3;
    analyzer.Settings.AverageLength = 0.0;
    analyzer.Setup(48000.0, true);
    const float* f = analyzer.GetBinMap().GetFrequencies();
    const std::vector<float> left = Sine(f[600], 48000.0, 3 * 4096);
    const std::vector<float> right = Sine(f[900], 48000.0, 3 * 4096);
    // 3 * 4096 is a multiple of 1024, so the loop needs no shorter last block.
    for (size_t done = 0; done < left.size(); done += 1024)
    {
        const float* channels[2] = {left.data() + done, right.data() + done};
        analyzer.PushAudio(channels, 1024, 2, -1);
    }
    EXPECT_NEAR(PeakPoint(analyzer, 0), 600, 3);
    EXPECT_NEAR(PeakPoint(analyzer, 1), 900, 3);
}

TEST(YAnalyzerEngine, OddBlockWithDecimationKeepsHalfRoundedDown)
{
    YAnalyzer analyzer;
    analyzer.Setup(192000.0, true);
    const std::vector<float> block(1023, 0.25f);
    PushMono(analyzer, block, 1023);
    // At 192000 the decimation is 2, and 1023 input samples leave 511 in the first level's buffer.
    EXPECT_EQ(analyzer.GetFeed(0).Levels[0].Fill, 511);
}

TEST(YAnalyzerEngine, FeedNeverSetUpTakesTheDefaults)
{
    YAnalyzer analyzer;
    analyzer.Setup(48000.0, 1024, 20000, 0.0); // the engine alone, no settings applied
    // 100 samples are far less than a frame of 1024, so the feed must be set up by the push itself
    // and not by the first finished spectrum.
    PushMono(analyzer, std::vector<float>(100, 0.1f));
    YAnalyzerFeed& feed = analyzer.GetFeed(0);
    EXPECT_TRUE(feed.MultiLevel);
    EXPECT_TRUE(feed.LogValues);
    for (int32_t level = 0; level < 5; ++level)
        for (int32_t slot = 0; slot < 4; ++slot)
            EXPECT_NE(feed.GetSource(level, slot), nullptr);
}

TEST(YAnalyzerEngine, PeakDetectionLowersEveryOtherBin)
{
    for (const double amount : {0.0, 1.0})
    {
        YAnalyzer analyzer;
        analyzer.Settings.PeakDetection = amount;
        // The accumulator read below is slot 3, so its plot is switched on.
        analyzer.Settings.PlotEnabled[3] = true;
        analyzer.Settings.LogAveraging = false;
        analyzer.Setup(48000.0, 256, 20000, 0.0);
        YAnalyzer::FeedSettings settings;
        settings.MultiLevel = false;
        settings.LogValues = false;
        YAnalyzerFeed& feed = analyzer.GetFeed(0);
        analyzer.SetupFeed(feed, settings);
        std::vector<float> spectrum(256, 0.0f);
        // Bins are pairs of floats with the real part first; the imaginary parts stay 0. The
        // background is 1 everywhere and bin 10 stands out at 100 between two neighbours of 2.
        for (int32_t bin = 1; bin < 128; ++bin)
            spectrum[size_t(2 * bin)] = 1.0f;
        spectrum[0] = 1.0f;
        spectrum[2 * 9] = 2.0f;
        spectrum[2 * 10] = 100.0f;
        spectrum[2 * 11] = 2.0f;
        analyzer.ProcessSpectrum(feed, spectrum.data(), 0);
        std::vector<float> held(128);
        feed.GetSource(0, 3)->Output(held.data());
        // Dividing by bin 10 removes the engine's own scaling, so the other bins can be compared
        // with the values put in.
        const float scale = held[10] / 100.0f;
        EXPECT_GT(scale, 0.0f);
        // Bin 50 sits in a flat stretch and is no peak: full detection lowers it from 1 to 1e-6,
        // while amount 0 leaves it at 1. Bin 0, which has a neighbour on one side only, must
        // behave alike.
        EXPECT_NEAR(held[50] / scale, amount > 0.0 ? 1e-6f : 1.0f, 1e-9f + (amount > 0.0 ? 0.0f : 1e-5f));
        EXPECT_NEAR(held[0] / scale, amount > 0.0 ? 1e-6f : 1.0f, 1e-5f);
    }
}

TEST(YAnalyzerEngine, PushingAllocatesNothing)
{
    // The second rate also runs the decimation path, which the first one skips.
    for (const double rate : {48000.0, 192000.0})
    {
        YAnalyzer analyzer;
        analyzer.Settings.SuperResolution = true;
        analyzer.Settings.AnalyzerChannelMode = 3;
        for (bool& plot : analyzer.Settings.PlotEnabled)
            plot = true;
        analyzer.Setup(rate, true);
        const std::vector<float> block = Sine(1000.0, rate, 3000);
        const float* channels[3] = {block.data(), block.data(), block.data()};
        // The count is taken after Setup and after the test's own vector is built, so only the
        // pushes can change it. Two and three channels alternate to cover both layouts.
        const int64_t before = CountedAllocations();
        for (int32_t i = 0; i < 20; ++i)
        {
            analyzer.PushAudio(channels, 3000, 2, -1);
            analyzer.PushAudio(channels, 3000, 3, 1);
        }
        EXPECT_EQ(CountedAllocations(), before) << rate;
    }
}
