/*
 * Tests a crossover that splits a signal with one FIR kernel per band: its design lengths, its
 * linear-phase split, its match to an IIR network and its redesign with another band count. The
 * linear-phase checks push an impulse through each band's kernel and add the responses, which must
 * rebuild the impulse at the crossover's latency. The analog test reads the taps directly and
 * compares their spectrum with that of the impulse response of YCrossoverNetwork. A design call
 * precedes these checks, since latency, band count and kernels are read from its result.
 */
#include "multiband/crossover/YCrossoverNetwork.h"
#include "multiband/crossover/YFIRCrossover.h"
#include "platform/YRealFFT.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

namespace
{
// Band b's impulse response through the convolver, length samples.
std::vector<float> ImpulseResponse(YFIRKernel& kernel, int32_t length)
{
    std::vector<float> x(size_t(length), 0.0f);
    x[0] = 1.0f;
    // A new state per call keeps the tail of one band's impulse out of the next band's response.
    // The convolution runs in place on x.
    YFIRChannelState state;
    kernel.Convolve(state, x.data(), x.data(), length);
    return x;
}

// Every band symmetric about the latency, and the bands summing to the input delayed by
// it.
void ExpectLinearPhaseSplit(YFIRCrossover& crossover, const char* what)
{
    const int32_t latency = crossover.GetLatency();
    // The responses are centred on sample latency, so the buffer must hold both sides: a 2048
    // design has latency 3072 and needs 6146 samples, of which the symmetry loop reads 1 to 6143.
    const int32_t length = 2 * latency + 2;
    std::vector<double> sum(size_t(length), 0.0);
    for (int32_t band = 0; band < crossover.GetBandCount(); ++band)
    {
        const std::vector<float> h = ImpulseResponse(crossover.GetKernel(band), length);
        for (int32_t d = 1; d < latency; ++d)
            ASSERT_NEAR(h[size_t(latency + d)], h[size_t(latency - d)], 1e-6) << what << " band " << band << " " << d;
        for (int32_t t = 0; t < length; ++t)
            sum[size_t(t)] += h[size_t(t)];
    }
    for (int32_t t = 0; t < length; ++t)
        ASSERT_NEAR(sum[size_t(t)], t == latency ? 1.0 : 0.0, 1e-5) << what << " sample " << t;
}
} // namespace

TEST(YFIRCrossover, DesignLengths)
{
    struct Case
    {
        double rate;
        int32_t linearPhase;
        int32_t analog[6]; // slopes 2 to 7
    };
    for (const Case& c : {Case{48000.0, 2048, {2048, 2048, 2048, 4096, 4096, 8192}},
                          Case{44100.0, 2048, {2048, 2048, 2048, 4096, 4096, 8192}},
                          Case{96000.0, 4096, {4096, 4096, 4096, 8192, 8192, 16384}},
                          Case{192000.0, 8192, {8192, 8192, 8192, 16384, 16384, 32768}}})
    {
        EXPECT_EQ(YFIRCrossover::LinearPhaseLength(c.rate), c.linearPhase) << c.rate;
        for (int32_t slope = 2; slope <= 7; ++slope)
            EXPECT_EQ(YFIRCrossover::AnalogLength(slope, c.rate), c.analog[slope - 2]) << c.rate << " " << slope;
    }
    // 6144 lies halfway between 4096 and 8192: the smaller wins.
    EXPECT_EQ(YFIRCrossover::NearestPowerOfTwo(6144.0), 4096);
    // 6145 is 2049 above 4096 but 2047 below 8192, so one step past the halfway point changes the
    // result.
    EXPECT_EQ(YFIRCrossover::NearestPowerOfTwo(6145.0), 8192);
    EXPECT_EQ(YFIRCrossover::NearestPowerOfTwo(1881.6), 2048);
    EXPECT_EQ(YFIRCrossover::NearestPowerOfTwo(2.4), 2);
    // A negative input gives 0, which is not a power of two.
    EXPECT_EQ(YFIRCrossover::NearestPowerOfTwo(-5.0), 0);
}

TEST(YFIRCrossover, LinearPhaseBandsAreSymmetricAndSumToTheDelayedInput)
{
    struct Case
    {
        double rate;
        int32_t length;
        std::vector<double> splits;
        bool hybrid;
    };
    const Case cases[] = {
        {48000.0, 2048, {1000.0}, false},         {44100.0, 2048, {20.0}, false},
        {44100.0, 2048, {15000.0}, true},         {96000.0, 4096, {300.0}, false},
        {48000.0, 2048, {200.0, 2000.0}, false},  {48000.0, 2048, {200.0, 2000.0}, true},
    };
    for (const Case& c : cases)
    {
        YFIRCrossover crossover;
        const int32_t bands = int32_t(c.splits.size()) + 1;
        crossover.DesignLinearPhase(bands, c.splits.data(), c.rate, c.length, c.hybrid);
        // One block of c.length samples plus the centre tap at c.length / 2: 2048 + 1024 = 3072.
        ASSERT_EQ(crossover.GetLatency(), 3 * c.length / 2);
        for (int32_t band = 0; band < bands; ++band)
        {
            EXPECT_EQ(crossover.GetKernel(band).GetTapCount(), c.length);
            EXPECT_EQ(crossover.GetKernel(band).GetFFTSize(), 2 * c.length);
        }
        ExpectLinearPhaseSplit(crossover, c.hybrid ? "hybrid" : "linear");
    }
}

// "Analog LP": each kernel is centred and symmetric, with its IIR band's magnitude at
// every bin of the design length.
TEST(YFIRCrossover, AnalogKernelsKeepTheBandMagnitudes)
{
    const double splits[] = {150.0, 1500.0, 9000.0};
    const int32_t length = 2048;
    for (int32_t slope : {2, 5})
    {
        YCrossoverNetwork network;
        network.Design(4, splits, 48000.0, slope);
        YFIRCrossover crossover;
        crossover.DesignFromAnalog(4, network, length);
        EXPECT_EQ(crossover.GetLatency(), 3 * length / 2);
        YRealFFT fft;
        // Init takes the exponent: 2048 has 11 trailing zero bits.
        ASSERT_TRUE(fft.Init(std::countr_zero(uint32_t(length)), YRealFFT::Scaling::None));
        YCrossoverState state;
        for (int32_t band = 0; band < 4; ++band)
        {
            const YFIRKernel& kernel = crossover.GetKernel(band);
            // With an even length the centre is tap 1024, so taps 1 to 2047 form pairs and tap 0
            // has no partner.
            for (int32_t d = 1; d < length / 2; ++d)
                ASSERT_NEAR(kernel.GetTaps()[length / 2 + d], kernel.GetTaps()[length / 2 - d], 1e-6);
            std::vector<float> design(size_t(length), 0.0f), taps(kernel.GetTaps(), kernel.GetTaps() + length);
            design[0] = 1.0f;
            network.FilterBand(state, band, design.data(), design.data(), length);
            fft.ForwardToPerm(design.data());
            fft.ForwardToPerm(taps.data());
            // Only magnitudes are compared, because the kernel is symmetric and does not keep the
            // IIR band's phase. Pair 0 is left out: in Perm order it holds two real bins, DC and
            // Nyquist, instead of one complex bin.
            for (int32_t k = 1; k < length / 2; ++k)
            {
                const double want = std::hypot(design[size_t(2 * k)], design[size_t(2 * k + 1)]);
                const double got = std::hypot(taps[size_t(2 * k)], taps[size_t(2 * k + 1)]);
                ASSERT_NEAR(got, want, 1e-5) << "slope " << slope << " band " << band << " bin " << k;
            }
        }
    }
}

TEST(YFIRCrossover, BandCountChangesKeepOneKernelPerBand)
{
    const double splits[] = {100.0, 400.0, 1600.0, 6400.0, 12000.0};
    YFIRCrossover crossover;
    // The same object shrinks from six bands to two and grows to four, so a kernel left from an
    // earlier design would show in the count or in the final sum.
    for (int32_t bands : {6, 2, 4})
    {
        crossover.DesignLinearPhase(bands, splits, 48000.0, 2048, false);
        EXPECT_EQ(crossover.GetBandCount(), bands);
    }
    ExpectLinearPhaseSplit(crossover, "after changes");
}
