#include "dsp/YFIRKernel.h"
#include "multiband/crossover/YCrossoverChannels.h"
#include "multiband/crossover/YCrossoverNetwork.h"
#include "platform/YRealFFT.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <vector>

namespace
{
const double Rates[] = {44100.0, 48000.0, 96000.0, 192000.0};

// Crossover frequencies spread from 120 Hz to 12 kHz, bandCount - 1 of them.
std::vector<double> Splits(int32_t bandCount)
{
    std::vector<double> f;
    for (int32_t j = 0; j < bandCount - 1; ++j)
        f.push_back(bandCount == 2 ? 1000.0 : 120.0 * std::pow(100.0, double(j) / (bandCount - 2)));
    return f;
}

std::vector<float> Noise(int32_t n)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::vector<float> x(static_cast<size_t>(n));
    for (float& v : x)
        v = value(random);
    return x;
}

// The sum of all bands of one channel, the bands requested in order in blocks.
std::vector<float> BandSum(YCrossoverNetwork& network, YCrossoverState& state, const std::vector<float>& input,
                           int32_t block)
{
    std::vector<float> sum(input.size(), 0.0f), band(static_cast<size_t>(block));
    for (size_t at = 0; at < input.size(); at += size_t(block))
    {
        const int32_t n = int32_t(std::min(input.size() - at, size_t(block)));
        for (int32_t b = 0; b < network.GetBandCount(); ++b)
        {
            network.ProcessBand(state, b, input.data() + at, band.data(), n);
            for (int32_t i = 0; i < n; ++i)
                sum[at + size_t(i)] += band[size_t(i)];
        }
    }
    return sum;
}

float Peak(const std::vector<float>& x)
{
    float peak = 0.0f;
    for (float v : x)
        peak = std::max(peak, std::abs(v));
    return peak;
}

// Magnitudes in dB of bins 1 .. n/2 - 1 of a real signal of power-of-two length n.
std::vector<double> MagnitudesDb(std::vector<float> x)
{
    YRealFFT fft;
    EXPECT_TRUE(fft.Init(std::countr_zero(uint32_t(x.size())), YRealFFT::Scaling::None));
    fft.ForwardToPerm(x.data());
    std::vector<double> db;
    for (size_t k = 1; k < x.size() / 2; ++k)
        db.push_back(10.0 * std::log10(double(x[2 * k]) * x[2 * k] + double(x[2 * k + 1]) * x[2 * k + 1]));
    return db;
}
} // namespace

TEST(YCrossoverNetwork, ButterworthQualityFactorsHighestFirst)
{
    EXPECT_NEAR(YCrossoverNetwork::ButterworthQ(1, 0), 0.7071067812, 1e-9);
    EXPECT_NEAR(YCrossoverNetwork::ButterworthQ(2, 0), 1.306562965, 1e-9);
    EXPECT_NEAR(YCrossoverNetwork::ButterworthQ(2, 1), 0.5411961001, 1e-9);
    EXPECT_NEAR(YCrossoverNetwork::ButterworthQ(5, 0), 3.196226611, 1e-8);
    EXPECT_NEAR(YCrossoverNetwork::ButterworthQ(5, 4), 0.5062325629, 1e-9);
    const double splits[] = {500.0, 5000.0};
    YCrossoverNetwork network;
    network.Design(3, splits, 48000.0, 4);
    ASSERT_EQ(network.GetLowPass(1).SectionCount, 2);
    EXPECT_NEAR(network.GetLowPass(1).Sections[0].Q, 1.306562965, 1e-9);
    EXPECT_NEAR(network.GetAllPass(0).Sections[1].Q, 0.5411961001, 1e-9);
    EXPECT_EQ(network.GetAllPass(2).SectionCount, 0); // the last all-pass is never used
}

// Slopes 0 and 1 add up to the input, slopes 3 to 7 to the all-pass chain, for every band
// count and rate; blocks of 100 carry the remainders across calls.
TEST(YCrossoverNetwork, BandsSumToTheInputOrTheAllPassChain)
{
    const std::vector<float> input = Noise(700);
    const float peak = Peak(input);
    for (double rate : Rates)
        for (int32_t bands = 2; bands <= 6; ++bands)
            for (int32_t slope : {0, 1, 3, 4, 5, 6, 7})
            {
                YCrossoverNetwork network;
                network.Design(bands, Splits(bands).data(), rate, slope);
                YCrossoverState split, bypass;
                const std::vector<float> sum = BandSum(network, split, input, 100);
                std::vector<float> expected(input);
                if (slope >= 2)
                    network.ProcessAllPassChain(bypass, expected.data(), expected.data(), int32_t(expected.size()));
                const double tolerance = (slope < 2 ? 1e-6 : 1e-5) * peak;
                for (size_t i = 0; i < input.size(); ++i)
                    ASSERT_NEAR(sum[i], expected[i], tolerance)
                        << "rate " << rate << " bands " << bands << " slope " << slope << " sample " << i;
            }
}

// 12 dB/oct: the bands add up to an all-pass, flat within 0.01 dB, that the bypass chain
// reproduces in polarity too (an even band count sums to +1 at DC).
TEST(YCrossoverNetwork, TwelveDbBandsSumFlatAndInPolarityWithTheChain)
{
    const int32_t n = 8192;
    std::vector<float> impulse(size_t(n), 0.0f);
    impulse[0] = 1.0f;
    for (double rate : Rates)
        for (int32_t bands = 2; bands <= 6; ++bands)
        {
            YCrossoverNetwork network;
            network.Design(bands, Splits(bands).data(), rate, 2);
            YCrossoverState split, bypass;
            const std::vector<float> sum = BandSum(network, split, impulse, 4096);
            for (double db : MagnitudesDb(sum))
                ASSERT_NEAR(db, 0.0, 0.01) << "rate " << rate << " bands " << bands;
            double dc = 0.0;
            for (float v : sum)
                dc += v;
            EXPECT_NEAR(dc, 1.0, 1e-3) << "rate " << rate << " bands " << bands;
            std::vector<float> chain(impulse);
            network.ProcessAllPassChain(bypass, chain.data(), chain.data(), n);
            for (int32_t i = 0; i < n; ++i)
                ASSERT_NEAR(sum[size_t(i)], chain[size_t(i)], 1e-5) << "rate " << rate << " bands " << bands;
        }
}

// At a crossover far from the others both neighbouring bands are 6.02 dB down.
TEST(YCrossoverNetwork, BandsAreHalfAmplitudeAtIsolatedSplits)
{
    const int32_t n = 8192;
    const double rate = 48000.0;
    const int32_t bin = 171; // about 1 kHz
    const double splits[] = {rate * bin / n, 20000.0};
    std::vector<float> impulse(size_t(n), 0.0f);
    impulse[0] = 1.0f;
    for (int32_t slope = 2; slope <= 7; ++slope)
    {
        YCrossoverNetwork network;
        network.Design(3, splits, rate, slope);
        YCrossoverState state;
        for (int32_t band : {0, 1})
        {
            std::vector<float> response(static_cast<size_t>(n));
            network.FilterBand(state, band, impulse.data(), response.data(), n);
            EXPECT_NEAR(MagnitudesDb(response)[bin - 1], -6.02, 0.01) << "slope " << slope << " band " << band;
        }
    }
}

TEST(YCrossoverNetwork, FilterBandChainsAndSigns)
{
    const double splits[] = {200.0, 1000.0, 5000.0};
    std::vector<float> impulse(256, 0.0f);
    impulse[0] = 1.0f;
    YCrossoverNetwork network;
    network.Design(4, splits, 48000.0, 2);
    YCrossoverState state;
    // Slope 2: odd bands negated. The top band is the bare high-pass: positive first tap.
    for (int32_t band = 0; band < 4; ++band)
    {
        std::vector<float> out(impulse);
        network.FilterBand(state, band, out.data(), out.data(), 256); // in place
        if (band == 3)
        {
            EXPECT_LT(out[0], 0.0f);
        }
        if (band == 2)
        {
            EXPECT_GT(out[0], 0.0f);
        }
    }
    // One band: a copy.
    network.Design(1, splits, 48000.0, 5);
    std::vector<float> noise = Noise(64), copy(64);
    network.FilterBand(state, 0, noise.data(), copy.data(), 64);
    EXPECT_EQ(copy, noise);
}

// Splits at or above half the rate are pulled below it: the sections stay stable and the
// bands still add up.
TEST(YCrossoverNetwork, SplitsAboveHalfTheRateStayStable)
{
    EXPECT_EQ(YCrossoverNetwork::LimitFrequency(20000.0, 22050.0), 0.49 * 22050.0);
    EXPECT_EQ(YCrossoverNetwork::LimitFrequency(5.0, 48000.0), 20.0);
    EXPECT_EQ(YCrossoverNetwork::LimitFrequency(std::nan(""), 48000.0), 20.0);
    EXPECT_EQ(YCrossoverNetwork::LimitFrequency(30000.0, 192000.0), 20000.0);
    const double splits[] = {5000.0, 20000.0};
    const std::vector<float> input = Noise(500);
    for (int32_t slope : {2, 7})
    {
        YCrossoverNetwork network;
        network.Design(3, splits, 22050.0, slope);
        YCrossoverState split, bypass;
        const std::vector<float> sum = BandSum(network, split, input, 500);
        std::vector<float> chain(input);
        network.ProcessAllPassChain(bypass, chain.data(), chain.data(), 500);
        EXPECT_LT(Peak(chain), 4.0f);
        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_NEAR(sum[i], chain[i], 1e-5) << slope;
    }
}

// The first-order bands of FilterBand (the bottom-up split) add up to the input.
TEST(YCrossoverNetwork, FirstOrderFilterBandsAddUpToTheInput)
{
    const double splits[] = {200.0, 2000.0, 8000.0};
    const std::vector<float> input = Noise(400);
    for (int32_t slope : {0, 1})
    {
        YCrossoverNetwork network;
        network.Design(4, splits, 44100.0, slope);
        YCrossoverState state;
        std::vector<float> sum(input.size(), 0.0f), band(input.size());
        for (int32_t b = 0; b < 4; ++b)
        {
            network.FilterBand(state, b, input.data(), band.data(), 400);
            for (size_t i = 0; i < input.size(); ++i)
                sum[i] += band[i];
        }
        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_NEAR(sum[i], input[i], 1e-6) << slope;
    }
}

TEST(YCrossoverNetwork, StatesKeptUntilTheLayoutChanges)
{
    YCrossoverState state;
    state.SetBandCount(3);
    EXPECT_EQ(state.GetSlotCount(), 36);
    state.GetSlot(2, 1, 0).States[4].Y1 = 1.0;
    state.SetBandCount(3);
    EXPECT_EQ(state.GetSlot(2, 1, 0).States[4].Y1, 1.0); // same count: kept
    state.SetBandCount(2);
    state.SetBandCount(3);
    EXPECT_EQ(state.GetSlot(2, 1, 0).States[4].Y1, 0.0); // any change: zeroed
    state.SetBandCount(6);
    EXPECT_EQ(state.GetSlotCount(), 144);
    EXPECT_TRUE(state.UsesInlineRoom());
    // Clear forgets the layout, so the same count lays the slots out again.
    state.Clear();
    EXPECT_EQ(state.GetLayoutBandCount(), 0);
    state.SetBandCount(6);
    EXPECT_EQ(state.GetSlotCount(), 144);
}

// Growing and shrinking the band count moves the biquad records; every redesign must
// still sum right (and ASan sees no stale block table or shared pair).
TEST(YCrossoverNetwork, BandCountChangesRedesignAndSumRight)
{
    const std::vector<float> input = Noise(300);
    YCrossoverNetwork network;
    YCrossoverState split, bypass;
    for (int32_t bands : {2, 6, 2, 4})
    {
        network.Design(bands, Splits(bands).data(), 48000.0, 5);
        const std::vector<float> sum = BandSum(network, split, input, 64);
        std::vector<float> expected(input);
        bypass.Clear();
        network.ProcessAllPassChain(bypass, expected.data(), expected.data(), 300);
        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_NEAR(sum[i], expected[i], 1e-5) << bands;
    }
}

TEST(YCrossoverNetwork, BandSplitAllocatesNothingOnceReserved)
{
    const std::vector<float> input = Noise(256);
    std::vector<float> out(256);
    YCrossoverNetwork network;
    YCrossoverState state;
    state.Reserve(256);
    const std::vector<double> splits = Splits(6);
    auto split = [&](int32_t slope) {
        network.Design(6, splits.data(), 48000.0, slope);
        for (int32_t b = 0; b < 6; ++b)
            network.ProcessBand(state, b, input.data(), out.data(), 256);
        network.ProcessAllPassChain(state, input.data(), out.data(), 256);
    };
    split(2); // the first design sizes the stages; the kernels pick their bodies
    const int64_t before = CountedAllocations();
    for (int32_t slope : {7, 1, 0, 4, 2})
        split(slope); // same band count: redesigns in place
    EXPECT_EQ(CountedAllocations(), before);
}

// Prepared channels split and reset without touching the heap, for the IIR network and
// the band kernels alike.
TEST(YCrossoverChannels, PreparedChannelsSplitAndResetWithoutAllocating)
{
    const double splits[] = {300.0, 3000.0};
    YCrossoverNetwork network;
    network.Design(3, splits, 48000.0, 4);
    YFIRKernel kernel;
    kernel.DesignLowPass(3000.0, 48000.0, 64, -1.0, true);
    kernel.PrepareSpectrum();
    YCrossoverChannels channels;
    channels.Prepare(2, 3, kernel.GetBlockLength(), 300);
    ASSERT_EQ(channels.GetChannelCount(), 2);
    const std::vector<float> input = Noise(300);
    std::vector<float> out(300);
    kernel.Convolve(channels.GetFIRState(0, 0), input.data(), out.data(), 1); // the transforms' first use
    network.ProcessBand(channels.GetAnalogState(0), 0, input.data(), out.data(), 8);
    const int64_t before = CountedAllocations();
    for (int32_t round = 0; round < 2; ++round)
    {
        for (int32_t c = 0; c < 2; ++c)
            for (int32_t b = 0; b < 3; ++b)
            {
                network.ProcessBand(channels.GetAnalogState(c), b, input.data(), out.data(), 300);
                kernel.Convolve(channels.GetFIRState(c, b), input.data(), out.data(), 300);
            }
        channels.Reset();
    }
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_EQ(channels.GetAnalogState(1).GetSlot(2, 2, 1).States[0].Y1, 0.0);
    EXPECT_TRUE(channels.GetFIRState(1, 2).ResetPending);
}
