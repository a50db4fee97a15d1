/*
 * Tests a windowed low-pass FIR kernel and its block convolution. The taps are designed first,
 * PrepareSpectrum then sets up the FFT, and Convolve filters a stream whose history lives in a
 * separate channel state.
 */
#include "multiband/YFIRKernel.h"

#include <gtest/gtest.h>

#include <vector>

TEST(YFIRKernel, LengthsAreMadeOddAndTransitionsLimitTheActiveTaps)
{
    YFIRKernel kernel;
    kernel.DesignLowPass(1000, 48000, 1024, -1, false);
    EXPECT_EQ(kernel.GetTapCount(), 1025);
    EXPECT_EQ(kernel.GetActiveLength(), 1025);
    EXPECT_FLOAT_EQ(kernel.GetTaps()[512], 2.0f * 1000 / 48000);
    kernel.PrepareSpectrum();
    EXPECT_EQ(kernel.GetFFTSize(), 2048);

    // The transition of 1000 leaves 601 active taps, 300 on each side of centre tap 512, where -1
    // left all 1025 active. Tap 211 is therefore zero and tap 212 is the first active one.
    kernel.DesignLowPass(1000, 48000, 1024, 1000, false);
    EXPECT_EQ(kernel.GetActiveLength(), 601);
    EXPECT_EQ(kernel.GetTaps()[512 - 301], 0.0f);
    EXPECT_NE(kernel.GetTaps()[512 - 300], 0.0f);
}

TEST(YFIRKernel, ConvolutionIsTheTapsOneBlockLaterWhateverTheCallLengths)
{
    YFIRKernel kernel;
    kernel.DesignLowPass(5000, 48000, 64, -1, true);
    kernel.PrepareSpectrum();
    const int32_t b = kernel.GetBlockLength();
    ASSERT_EQ(b, 64);
    std::vector<float> input(600, 0.0f);
    input[3] = 1.0f;
    std::vector<float> whole(input);
    YFIRChannelState one;
    kernel.Convolve(one, whole.data(), whole.data(), 600);
    // The impulse at sample 3 leaves one block of 64 later, so the taps fill samples 67 to 131.
    for (int32_t i = 0; i < kernel.GetTapCount(); ++i)
        ASSERT_NEAR(whole[3 + b + i], kernel.GetTaps()[i], 1e-6) << i;
    EXPECT_NEAR(whole[3 + b - 1], 0.0f, 1e-6);

    YFIRChannelState pieces;
    std::vector<float> out(600);
    int32_t at = 0;
    for (int32_t n : {0, 1, b - 1, b, 3 * b + 5, 600})
    {
        // The last piece is cut to what remains: after 0, 1, 63, 64 and 197 samples, at is 325 and
        // the final call gets 275.
        n = std::min(n, 600 - at);
        kernel.Convolve(pieces, input.data() + at, out.data() + at, n);
        at += n;
    }
    for (int32_t i = 0; i < 600; ++i)
        ASSERT_NEAR(out[i], whole[i], 1e-6) << i;

    YFIRChannelState fresh;
    std::vector<float> primed(10, 1.0f);
    kernel.Convolve(fresh, primed.data(), primed.data(), 10);
    EXPECT_EQ(primed[9], 0.0f); // fewer than a block: the primed zeros
}
