/*
 * Runs audio through a splitter that sends each spectral bin to level bands, and compares output
 * power per band with the input delayed by one frame. Configure comes first, then ProcessBand is
 * called for band 0 and band 1 with the same input. Mode 0 splits by the bin's level; mode 1 uses
 * a detector per bin that reacts to change, so a steady tone sinks to the lowest band. The edge
 * weights are also tested alone, as they decide how much of a bin each band receives.
 */
#include "dsp/YSpectralSplitter.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace
{
YSpectralSplitterSettings TwoBands(int32_t mode)
{
    YSpectralSplitterSettings settings;
    settings.Mode = mode;
    settings.Channels = 1;
    // A stride of 0 asks Configure to fill it in; it writes the channel count back into the
    // caller's settings, as the two-channel test checks.
    settings.Stride = 0;
    settings.FrameSize = 1024;
    settings.Bands = 2;
    settings.SampleRate = 48000;
    settings.Overlap = 0.75;
    settings.EdgeLevels.Append(1, 0.0);
    settings.EdgeWidth = 1.0;
    return settings;
}

TEST(YSpectralSplitter, EdgeWeights)
{
    YBandEdges edges;
    const double edge = 0.0;
    // With the edge at 0 dB, band 1 gets min(0, level - 6) and band 0 gets min(0, -level - 6).
    // Level 40 thus gives band 0 -46 dB, and at the edge both get -6 dB, about half the amplitude
    // each.
    edges.Set(2, &edge, -1.0);
    const struct
    {
        double level, band0, band1;
    } cases[] = {{0, -6, -6}, {6, -12, 0}, {-6, 0, -12}, {40, -46, 0}};
    for (const auto& c : cases)
    {
        EXPECT_DOUBLE_EQ(edges.WeightDb(0, c.level), c.band0) << c.level;
        EXPECT_DOUBLE_EQ(edges.WeightDb(1, c.level), c.band1) << c.level;
    }
    // One band has no edges, so a null pointer is accepted and every level passes at 0 dB.
    edges.Set(1, nullptr, 1.0);
    EXPECT_EQ(edges.WeightDb(0, -100.0), 0.0);
}

TEST(YSpectralSplitter, OneBandIsTheInputDelayed)
{
    YSpectralSplitter splitter;
    YSpectralSplitterSettings settings = TwoBands(0);
    settings.Bands = 1;
    settings.Channels = 2;
    settings.EdgeLevels.Resize(0);
    splitter.Configure(settings);
    EXPECT_EQ(settings.Stride, 2);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    const int32_t length = 5000;
    std::vector<float> left(length), right(length), outLeft(length), outRight(length);
    for (int32_t i = 0; i < length; ++i)
    {
        left[size_t(i)] = noise(random);
        right[size_t(i)] = noise(random);
    }
    // Blocks of 500 do not divide the frame of 1024, so samples must carry over correctly from
    // call to call.
    for (int32_t start = 0; start < length; start += 500)
    {
        const float* in[] = {left.data() + start, right.data() + start};
        float* out[] = {outLeft.data() + start, outRight.data() + start};
        splitter.ProcessBand(0, in, out, 500);
    }
    float error = 0.0f;
    // The delay is one frame, so output before sample 1024 has no input to compare with.
    for (int32_t i = 1024; i < length; ++i)
        error = std::max({error, std::abs(outLeft[size_t(i)] - left[size_t(i - 1024)]),
                          std::abs(outRight[size_t(i)] - right[size_t(i - 1024)])});
    EXPECT_LT(error, 1e-4f);
}

// A sine of level L in dB (bin level = magnitude / sqrt(N)) reaches the bands by the
// edge weights: at +6 dB above the edge band 1 gets 0 dB and band 0 -12 dB.
TEST(YSpectralSplitter, LevelsSplitAcrossTheEdge)
{
    for (double edgeDb : {-40.0, 40.0})
    {
        YSpectralSplitter splitter;
        YSpectralSplitterSettings settings = TwoBands(0);
        settings.EdgeLevels[0] = edgeDb;
        splitter.Configure(settings);
        // Work memory is reserved for the block size here, before the count is taken; the loop
        // below must then run without a single allocation.
        splitter.PrepareBlockSize(256);
        const int32_t length = 8192;
        std::vector<float> x(static_cast<size_t>(length)), band0(x.size()), band1(x.size());
        for (int32_t i = 0; i < length; ++i)
            x[size_t(i)] = float(0.5 * std::sin(2 * std::numbers::pi * 1500.0 * i / 48000.0)); // bin 32
        const int64_t before = CountedAllocations();
        for (int32_t start = 0; start < length; start += 256)
        {
            const float* in[] = {x.data() + start};
            float* out0[] = {band0.data() + start};
            float* out1[] = {band1.data() + start};
            splitter.ProcessBand(0, in, out0, 256);
            splitter.ProcessBand(1, in, out1, 256);
        }
        EXPECT_EQ(CountedAllocations(), before);
        double p0 = 0, p1 = 0, px = 0;
        // Starts four frames in, past the delay and the fade-in of the overlapping frames.
        for (int32_t i = 4096; i < length; ++i)
        {
            p0 += double(band0[size_t(i)]) * band0[size_t(i)];
            p1 += double(band1[size_t(i)]) * band1[size_t(i)];
            px += double(x[size_t(i - 1024)]) * x[size_t(i - 1024)];
        }
        // The sine's level (about +17 dB over the bin scale) lies far above -40 dB and
        // far below +40 dB: it goes whole to one band.
        if (edgeDb < 0)
        {
            // About 17 dB against an edge of -40 dB is 57 dB above it, so band 0 gets roughly -63
            // dB, far below the limit of 1e-3 in power.
            EXPECT_NEAR(p1 / px, 1.0, 0.01);
            EXPECT_LT(p0 / px, 1e-3);
        }
        else
        {
            EXPECT_NEAR(p0 / px, 1.0, 0.01);
            EXPECT_LT(p1 / px, 1e-3);
        }
    }
}

TEST(YSpectralSplitter, TransientDetectorsSettle)
{
    YSpectralSplitter splitter;
    YSpectralSplitterSettings settings = TwoBands(1);
    settings.FrameSize = 2048;
    splitter.Configure(settings);
    YBinDetector& detector = splitter.GetDetectors(0)[10];
    // An overlap of 0.75 moves a 2048 frame on by 512 samples: 48000 / 512 = 93.75 frames a
    // second. There is one detector for each of the 1024 bins of half a frame.
    EXPECT_DOUBLE_EQ(detector.FrameRate, 93.75);
    EXPECT_NEAR(detector.FrameScale, 0.002126, 1e-6);
    EXPECT_EQ(detector.Window.GetLength(), 4); // trunc(0.05 x 93.75)
    EXPECT_EQ(splitter.GetDetectors(0).GetCount(), 1024);
    // A doubling of the window average: t = min(frame scale, limit) / limit.
    YBinDetector doubling;
    doubling.Configure(0.05, 0.01, 48000, 512);
    // With a window of one frame the average is just the latest magnitude, so going from 1 to 2 is
    // an exact doubling. Hold is cleared in between so that the first measurement leaves nothing
    // behind.
    doubling.Window.SetLength(1);
    doubling.Measure(1.0f);
    doubling.Hold = 0.0;
    EXPECT_NEAR(doubling.Measure(2.0f), std::min(doubling.FrameScale, doubling.Limit) / doubling.Limit, 1e-6);

    // A steady tone: once the windows are full every ratio is 1 and the level falls to
    // the floor, so the tone ends up below the lowest edge, in band 0.
    const int32_t length = 48000;
    std::vector<float> x(static_cast<size_t>(length)), band0(x.size()), band1(x.size());
    for (int32_t i = 0; i < length; ++i)
        x[size_t(i)] = float(0.5 * std::sin(2 * std::numbers::pi * 440.0 * i / 48000.0));
    const float* in[] = {x.data()};
    float* out0[] = {band0.data()};
    float* out1[] = {band1.data()};
    splitter.ProcessBand(0, in, out0, length);
    splitter.ProcessBand(1, in, out1, length);
    double p0 = 0, p1 = 0;
    for (int32_t i = length - 8192; i < length; ++i)
    {
        p0 += double(band0[size_t(i)]) * band0[size_t(i)];
        p1 += double(band1[size_t(i)]) * band1[size_t(i)];
    }
    // A sine of amplitude 0.5 has a mean square of 0.125, about 1024 over 8192 samples; 100 only
    // proves that the tone is really there.
    EXPECT_GT(p0, 100.0);
    EXPECT_LT(p1, p0 * 1e-6);

    splitter.ResetAll();
    EXPECT_EQ(splitter.GetDetectors(0)[10].Hold, 0.0);
    splitter.ProcessBand(0, in, out0, 0); // nothing to do
}
} // namespace
