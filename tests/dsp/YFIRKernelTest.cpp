#include "dsp/YFIRKernel.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
std::vector<float> Noise(size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::vector<float> x(n);
    for (float& v : x)
        v = value(random);
    return x;
}

// A kernel of count random taps with its spectrum.
void RandomKernel(YFIRKernel& kernel, int32_t count)
{
    kernel.SetTapCount(count);
    const std::vector<float> taps = Noise(size_t(count), unsigned(count));
    std::copy(taps.begin(), taps.end(), kernel.GetTaps());
    kernel.PrepareSpectrum();
}

// The input convolved with the taps in double, delayed by delay samples.
std::vector<double> DirectConvolution(const std::vector<float>& input, const YFIRKernel& kernel, int32_t delay)
{
    std::vector<double> out(input.size(), 0.0);
    const float* taps = kernel.GetTaps();
    const float* x = input.data();
    const int64_t count = int64_t(input.size()), tapCount = kernel.GetTapCount();
    for (int64_t i = 0; i + delay < count; ++i)
        for (int64_t k = 0; k < tapCount && i + k + delay < count; ++k)
            out[size_t(i + k + delay)] += double(taps[k]) * x[i];
    return out;
}
} // namespace

TEST(YFIRKernel, LengthsAreMadeOddAndTransitionsLimitTheActiveTaps)
{
    YFIRKernel kernel;
    kernel.DesignLowPass(1000, 48000, 1024, -1, false);
    EXPECT_EQ(kernel.GetTapCount(), 1025);
    EXPECT_EQ(kernel.GetActiveLength(), 1025);
    EXPECT_FLOAT_EQ(kernel.GetTaps()[512], 2.0f * 1000 / 48000);
    kernel.PrepareSpectrum();
    EXPECT_EQ(kernel.GetFFTSize(), 2048);

    kernel.DesignLowPass(1000, 48000, 1024, 1000, false);
    EXPECT_EQ(kernel.GetActiveLength(), 601);
    EXPECT_EQ(kernel.GetTaps()[512 - 301], 0.0f);
    EXPECT_NE(kernel.GetTaps()[512 - 300], 0.0f);
    kernel.DesignLowPass(2000, 48000, 1024, 2000, true);
    EXPECT_EQ(kernel.GetActiveLength(), 301);
}

// The window is symmetric about the centre tap and made again only for a new active length.
TEST(YFIRKernel, WindowIsSymmetricAndKeptForTheSameLength)
{
    YFIRKernel kernel;
    kernel.DesignLowPass(2000, 48000, 1024, 2000, true);
    const float* taps = kernel.GetTaps();
    for (int32_t d = 1; d <= 150; ++d)
        ASSERT_EQ(taps[512 + d], taps[512 - d]) << d;
    EXPECT_EQ(kernel.Window.WindowType, YSignalWindow::Kaiser);
    kernel.ApplyWindow(YSignalWindow::Hann);
    EXPECT_EQ(kernel.Window.WindowType, YSignalWindow::Kaiser); // same length: not regenerated
}

TEST(YFIRKernel, FFTSizesFromTapCounts)
{
    struct Case
    {
        int32_t taps, fftSize;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 2}, Case{3, 4}, Case{33, 64}, Case{1025, 2048},
                          Case{2048, 4096}, Case{2049, 4096}})
    {
        YFIRKernel kernel;
        kernel.SetTapCount(c.taps);
        kernel.PrepareSpectrum();
        EXPECT_EQ(kernel.GetFFTSize(), c.fftSize) << c.taps;
    }
}

// Complement negates only the active run and adds 1 at the centre.
TEST(YFIRKernel, ComplementKeepsTheTapsOutsideTheActiveRun)
{
    YFIRKernel kernel;
    kernel.DesignLowPass(1000, 48000, 1024, 1000, true);
    std::vector<float> before(kernel.GetTaps(), kernel.GetTaps() + 1025);
    const float centre = kernel.Complement();
    EXPECT_FLOAT_EQ(centre, 1.0f - before[512]);
    for (int32_t i = 0; i < 1025; ++i)
    {
        const bool active = i >= 212 && i < 813;
        const float expected = i == 512 ? 1.0f - before[size_t(i)] : active ? -before[size_t(i)] : before[size_t(i)];
        ASSERT_FLOAT_EQ(kernel.GetTaps()[i], expected) << i;
    }
}

// The product of a spectrum with another kernel's complement is the convolution of the
// taps with (impulse at the other's centre - the other's taps).
TEST(YFIRKernel, MultiplyByComplementConvolvesWithTheComplement)
{
    YFIRKernel low, other;
    RandomKernel(other, 9);
    low.SetTapCount(8);
    std::copy_n(Noise(8, 3).begin(), 8, low.GetTaps());
    low.PrepareSpectrum();
    low.MultiplyByComplement(other);
    std::vector<double> complement(9);
    for (int32_t i = 0; i < 9; ++i)
        complement[size_t(i)] = -double(other.GetTaps()[i]) + (i == 4 ? 1.0 : 0.0);
    // The kernel's impulse response through the convolver is the product.
    YFIRChannelState state;
    std::vector<float> impulse(64, 0.0f);
    impulse[0] = 1.0f;
    low.Convolve(state, impulse.data(), impulse.data(), 64);
    const int32_t b = low.GetBlockLength();
    for (int32_t t = 0; t < 16; ++t)
    {
        double expected = 0.0;
        for (int32_t k = 0; k < 9; ++k)
            if (t - k >= 0 && t - k < 8)
                expected += complement[size_t(k)] * low.GetTaps()[t - k];
        ASSERT_NEAR(impulse[size_t(b + t)], expected, 1e-5) << t;
    }
}

// Overlap-add equals the direct convolution one block later, whatever the call lengths,
// in place or not.
TEST(YFIRKernel, ConvolveEqualsTheDirectConvolutionOneBlockLater)
{
    for (int32_t taps : {2, 33, 1025, 2049})
    {
        YFIRKernel kernel;
        RandomKernel(kernel, taps);
        const int32_t b = kernel.GetBlockLength();
        const std::vector<int32_t> calls = {1, b - 1, 0, b, 3 * b + 5};
        size_t total = 0;
        for (int32_t n : calls)
            total += size_t(n);
        const std::vector<float> input = Noise(total, 11);
        const std::vector<double> expected = DirectConvolution(input, kernel, b);
        double peak = 0.0;
        for (double v : expected)
            peak = std::max(peak, std::abs(v));
        for (bool inPlace : {false, true})
        {
            std::vector<float> output(inPlace ? input : std::vector<float>(total));
            YFIRChannelState state;
            size_t at = 0;
            for (int32_t n : calls)
            {
                kernel.Convolve(state, inPlace ? output.data() + at : input.data() + at, output.data() + at, n);
                at += size_t(n);
            }
            for (size_t t = 0; t < total; ++t)
                ASSERT_NEAR(output[t], expected[t], 1e-5 * peak) << taps << " taps, sample " << t;
        }
    }
}

TEST(YFIRKernel, PrimingAndShortCalls)
{
    YFIRKernel kernel;
    RandomKernel(kernel, 33);
    YFIRChannelState state;
    kernel.Convolve(state, nullptr, nullptr, 0); // count 0 still primes
    EXPECT_EQ(state.Output.GetCount(), 32);
    EXPECT_FALSE(state.ResetPending);
    std::vector<float> x(10, 1.0f);
    kernel.Convolve(state, x.data(), x.data(), 10); // below one block: the primed zeros
    EXPECT_EQ(x, std::vector<float>(10, 0.0f));
    EXPECT_EQ(state.Input.GetCount(), 10); // no transform yet
    state.Reset();
    EXPECT_TRUE(state.ResetPending);
    EXPECT_EQ(state.Input.GetCount(), 0);
}

// Without a spectrum of two points or more there are no blocks to wait for: the output is
// the input times tap 0 (0 without taps) and the call returns at once.
TEST(YFIRKernel, KernelsWithoutBlocksMultiplyByTheirFirstTap)
{
    YFIRKernel single, empty, unprepared;
    single.SetTapCount(1);
    single.GetTaps()[0] = 0.5f;
    single.PrepareSpectrum();
    unprepared.DesignLowPass(1000, 48000, 64, -1, true);
    const std::vector<float> input = {1.0f, -2.0f, 4.0f};
    std::vector<float> out(3);
    YFIRChannelState state;
    single.Convolve(state, input.data(), out.data(), 3);
    EXPECT_EQ(out, (std::vector<float>{0.5f, -1.0f, 2.0f}));
    empty.Convolve(state, input.data(), out.data(), 3);
    EXPECT_EQ(out, std::vector<float>(3, 0.0f));
    unprepared.Convolve(state, input.data(), out.data(), 3);
    EXPECT_FLOAT_EQ(out[1], -2.0f * unprepared.GetTaps()[0]);
}

// Reserved states convolve and reset without touching the heap.
TEST(YFIRKernel, ConvolveAllocatesNothingOnceReserved)
{
    YFIRKernel kernel;
    RandomKernel(kernel, 1025);
    const int32_t b = kernel.GetBlockLength();
    const int32_t maxBlock = 3 * b + 5;
    YFIRChannelState state;
    state.Reserve(b, maxBlock);
    std::vector<float> x = Noise(size_t(maxBlock), 5);
    kernel.Convolve(state, x.data(), x.data(), 1); // the transforms' first use
    const int64_t before = CountedAllocations();
    for (int32_t round = 0; round < 2; ++round)
    {
        for (int32_t n : {1, b - 1, b, maxBlock, 7})
            kernel.Convolve(state, x.data(), x.data(), n);
        state.Reset();
    }
    EXPECT_EQ(CountedAllocations(), before);
}
