/*
 * Drives the oversampler with impulses, sines, constants and mixed tones, and measures its delay,
 * pass band, images, aliases and agreement with a reference convolution. Setup fixes rate, factor
 * and quality, then PrepareChannel sizes a channel for the longest block. UpSample fills the
 * channel's Up buffer with factor times as many samples; the test puts processing-rate samples
 * into Down, and DownSample turns them into host-rate output. Filter history lives in the channel
 * between blocks, so tones run on in phase from block to block and are measured only at the end,
 * once the filters have settled.
 */
#include "plugin/YOversampler.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// The amplitudes of sines of the given frequencies (cycles per sample) in x, by one
// least-squares fit of a sine and a cosine for each, so that a strong component does not
// leak into the measure of a weak one.
std::vector<double> FitAmplitudes(const float* x, int32_t n, const std::vector<double>& f)
{
    // Each frequency takes two unknowns, a sine and a cosine weight. The normal equations are
    // stored row by row with k + 1 columns, the last one being the right-hand side: two
    // frequencies give 4 rows of 5. The frequencies must differ from each other and from 0 and
    // 0.5, or a pivot becomes zero or nearly so.
    const size_t k = 2 * f.size();
    std::vector<double> a(k * (k + 1), 0.0), basis(k);
    for (int32_t i = 0; i < n; ++i)
    {
        for (size_t j = 0; j < f.size(); ++j)
        {
            basis[2 * j] = std::sin(2 * std::numbers::pi * f[j] * i);
            basis[2 * j + 1] = std::cos(2 * std::numbers::pi * f[j] * i);
        }
        for (size_t r = 0; r < k; ++r)
        {
            for (size_t c = 0; c < k; ++c)
                a[r * (k + 1) + c] += basis[r] * basis[c];
            a[r * (k + 1) + k] += basis[r] * x[i];
        }
    }
    for (size_t p = 0; p < k; ++p) // Gauss-Jordan, the system is positive definite
        for (size_t r = 0; r < k; ++r)
            if (r != p)
            {
                const double m = a[r * (k + 1) + p] / a[p * (k + 1) + p];
                // Columns left of p are already cleared in this row, so the subtraction can start
                // at the pivot's column.
                for (size_t c = p; c <= k; ++c)
                    a[r * (k + 1) + c] -= m * a[p * (k + 1) + c];
            }
    std::vector<double> amplitudes(f.size());
    // The matrix is diagonal by now, so each weight is its right-hand side over its pivot. The
    // root of the sum of both squares is the amplitude whatever the phase, which is why callers
    // may start the fit anywhere in a signal.
    for (size_t j = 0; j < f.size(); ++j)
        amplitudes[j] = std::hypot(a[2 * j * (k + 1) + k] / a[2 * j * (k + 1) + 2 * j],
                                   a[(2 * j + 1) * (k + 1) + k] / a[(2 * j + 1) * (k + 1) + 2 * j + 1]);
    return amplitudes;
}

double FitAmplitude(const float* x, int32_t n, double f)
{
    return FitAmplitudes(x, n, {f})[0];
}

// For amplitudes, not powers. A ratio of 0 gives minus infinity, which still passes the upper
// limits tested below.
double Decibels(double ratio)
{
    return 20 * std::log10(ratio);
}

// A sine of host frequency f up-sampled and down-sampled again in blocks of 512; returns
// the settled output's amplitude, and the up buffers' content of the last block.
struct RoundTrip
{
    RoundTrip(double rate, int32_t factor, bool hq) : Factor(factor)
    {
        Resampler.Setup(rate, factor, hq);
        Resampler.PrepareChannel(Channel, Block);
        Resampler.ResetChannel(Channel);
    }

    // The channel is not reset between runs, so a run begins with the history of the one before.
    // The fit uses the last 4096 samples: of 12 * 512 = 6144 the first 2048 are left for settling.
    // At least 8 blocks are needed, or the fit would start before the output.
    double Run(double f, int32_t blocks = 12)
    {
        std::vector<float> in(Block), out(size_t(Block) * blocks);
        for (int32_t b = 0; b < blocks; ++b)
        {
            for (int32_t i = 0; i < Block; ++i)
                in[i] = float(std::sin(2 * std::numbers::pi * f * (b * Block + i)));
            Resampler.UpSample(Channel, in.data(), Block);
            // The copy stands where a plugin would process at the higher rate, so the result shows
            // the two filters alone.
            std::copy(Channel.Up.GetData(), Channel.Up.GetData() + Block * Factor, Channel.Down.GetData());
            Resampler.DownSample(Channel, out.data() + b * Block, Block, false);
        }
        const int32_t settled = 4096;
        return FitAmplitude(out.data() + out.size() - settled, settled, f);
    }

    static constexpr int32_t Block = 512;
    int32_t Factor;
    YOversampler Resampler;
    YOversamplerChannel Channel;
};

// |H| of the bilinear Butterworth low-pass of order 20 at cutoff fc (fractions of the
// sampling rate).
double Butterworth(double f, double fc)
{
    // The bilinear transform bends the frequency axis by the tangent, hence the ratio of tangents.
    // The exponent is twice the order; at f = fc the ratio is 1 and the result 1 / sqrt(2), about
    // -3 dB.
    const double r = std::tan(std::numbers::pi * f) / std::tan(std::numbers::pi * fc);
    return 1.0 / std::sqrt(1.0 + std::pow(r, 40));
}
}

TEST(YOversampler, HQLengthsAndLatencyFollowTheRate)
{
    struct Case
    {
        double Rate;
        int32_t Factor;
        int32_t Length;
        int32_t Latency;
    };
    for (const Case& c : {Case{44100, 2, 512, 768}, Case{44100, 4, 1024, 768}, Case{44100, 8, 2048, 768},
                          Case{48000, 2, 512, 768}, Case{72000, 2, 512, 768 * 512 / 512}})
    {
        YOversampler resampler;
        resampler.Setup(c.Rate, c.Factor, true);
        EXPECT_EQ(resampler.GetHQLength(), c.Length) << c.Rate << " x" << c.Factor;
        EXPECT_EQ(resampler.GetKernel().GetTapCount(), c.Length + 1);
        EXPECT_EQ(resampler.GetKernel().GetFFTSize(), 2 * c.Length);
        // The length grows with the factor, so the latency in host samples stays put: 3 * 512 / 2
        // and 3 * 2048 / 8 are both 768.
        EXPECT_EQ(resampler.GetLatency(), (3 * c.Length) / c.Factor) << c.Rate << " x" << c.Factor;
        // The integer division drops the odd tap: 513 / 2 and 2049 / 8 both give 256.
        EXPECT_EQ(resampler.GetTail(), (c.Length + 1) / c.Factor);
    }
    YOversampler normal;
    normal.Setup(44100, 4, false);
    EXPECT_EQ(normal.GetLatency(), 0);
    EXPECT_EQ(normal.GetTail(), 1024);
    YOversampler single;
    // Factor 1 on a new object returns false and leaves neither latency nor tail, even with HQ
    // asked for.
    EXPECT_FALSE(single.Setup(0.0, 1, true));
    EXPECT_EQ(single.GetLatency(), 0);
    EXPECT_EQ(single.GetTail(), 0);
    EXPECT_TRUE(single.Setup(44100, 2, true));
    // The sum is a different double from 44100, yet it has to count as the same rate, so that
    // Setup reports no change.
    EXPECT_FALSE(single.Setup(44100 + 1e-11, 2, true));
}

TEST(YOversampler, HQDelayIsTheReportedLatency)
{
    for (int32_t factor : {2, 4, 8})
    {
        RoundTrip trip(44100, factor, true);
        std::vector<float> in(RoundTrip::Block), out(RoundTrip::Block);
        // Four blocks give 2048 output samples, enough for the peak expected at 768, which falls
        // in the second block at index 256. The comparison is strict, so the first of equal peaks
        // would count.
        int32_t peakAt = -1;
        float peak = 0;
        for (int32_t b = 0; b < 4; ++b)
        {
            std::fill(in.begin(), in.end(), 0.0f);
            if (b == 0)
                in[0] = 1.0f;
            trip.Resampler.UpSample(trip.Channel, in.data(), RoundTrip::Block);
            std::copy(trip.Channel.Up.GetData(), trip.Channel.Up.GetData() + RoundTrip::Block * factor,
                      trip.Channel.Down.GetData());
            trip.Resampler.DownSample(trip.Channel, out.data(), RoundTrip::Block, false);
            for (int32_t i = 0; i < RoundTrip::Block; ++i)
                if (std::fabs(out[i]) > peak)
                {
                    peak = std::fabs(out[i]);
                    peakAt = b * RoundTrip::Block + i;
                }
        }
        EXPECT_EQ(peakAt, trip.Resampler.GetLatency()) << "x" << factor;
        // The low-pass filters remove the top of the band, so the impulse comes back slightly
        // lower than 1.
        EXPECT_NEAR(peak, 0.98, 0.02);
    }
}

TEST(YOversampler, HQPassbandIsFlatTo20kHz)
{
    for (double rate : {44100.0, 48000.0})
        for (int32_t factor : {2, 4, 8})
        {
            RoundTrip trip(rate, factor, true);
            // One trip serves all frequencies; the samples skipped in Run keep the previous tone
            // out of the measure. The level covers both filters, up and down, in series.
            for (double hz : {100.0, 1000.0, 10000.0, 17000.0, 20000.0})
                EXPECT_NEAR(Decibels(trip.Run(hz / rate)), 0.0, 0.001) << rate << " x" << factor << " " << hz;
        }
}

TEST(YOversampler, HQImagesAndAliasesAreAtLeast120dBDown)
{
    for (double rate : {44100.0, 48000.0})
        for (int32_t factor : {2, 4, 8})
        {
            const double stopband = 0.5125 * rate; // 0.49 rate plus half the Kaiser transition
            YOversampler resampler;
            resampler.Setup(rate, factor, true);
            YOversamplerChannel channel;
            const int32_t block = 512, blocks = 12, m = block * factor;
            resampler.PrepareChannel(channel, block);
            // Images: a sine just below the passband edge leaves nothing at rate - f.
            const double f = 20000.0;
            std::vector<float> in(block), up(size_t(m) * blocks);
            for (int32_t b = 0; b < blocks; ++b)
            {
                for (int32_t i = 0; i < block; ++i)
                    in[i] = float(std::sin(2 * std::numbers::pi * f / rate * (b * block + i)));
                resampler.UpSample(channel, in.data(), block);
                std::copy(channel.Up.GetData(), channel.Up.GetData() + m, up.data() + size_t(b) * m);
            }
            // At factor 2 the buffer holds 12 * 1024 = 12288 samples, so 4096 are skipped before
            // the measure; higher factors skip more.
            const float* settled = up.data() + up.size() - 8192;
            // Up-sampling leaves images mirrored about the host rate: for 20000 Hz at 44100 they
            // lie at 24100 and 64100 Hz. At factor 2 the upper one folds back to 88200 - 64100 =
            // 24100 Hz, the frequency already listed, and a repeated frequency would make the fit
            // unsolvable. It is therefore added only for higher factors.
            std::vector<double> frequencies{f / (rate * factor), (rate - f) / (rate * factor)};
            if (factor > 2)
                frequencies.push_back((rate + f) / (rate * factor));
            const std::vector<double> amplitudes = FitAmplitudes(settled, 8192, frequencies);
            EXPECT_NEAR(amplitudes[0], 1.0, 1e-3);
            for (size_t j = 1; j < amplitudes.size(); ++j)
                EXPECT_LT(Decibels(amplitudes[j]), -120.0) << rate << " x" << factor << " image " << j;
            // Aliases: a sine above the stopband edge at the processing rate leaves nothing.
            for (double hz : {stopband + 50, 0.75 * rate, 0.98 * rate, 1.5 * rate})
            {
                // Tones at or above half the processing rate cannot be represented there: at
                // factor 2 this drops 1.5 * rate, while 0.98 * rate stays.
                if (hz >= factor * rate / 2)
                    continue;
                std::vector<float> out(size_t(block) * blocks);
                for (int32_t b = 0; b < blocks; ++b)
                {
                    // Down is written directly, so the down filter is measured without the up
                    // filter in front of it.
                    float* down = channel.Down.GetData();
                    for (int32_t i = 0; i < m; ++i)
                        down[i] = float(std::sin(2 * std::numbers::pi * hz / (rate * factor) * (b * m + i)));
                    resampler.DownSample(channel, out.data() + b * block, block, false);
                }
                // The whole remaining power is summed, whatever frequency the tone folds to. Twice
                // the mean square under the root is the amplitude of a sine with that power, so
                // -120 dB means at most 1e-6 of the input.
                double power = 0;
                for (size_t i = out.size() - 4096; i < out.size(); ++i)
                    power += double(out[i]) * out[i];
                EXPECT_LT(Decibels(std::sqrt(2 * power / 4096)), -120.0) << rate << " x" << factor << " alias " << hz;
            }
        }
}

TEST(YOversampler, NormalQualityIsTheBilinearButterworthEachWay)
{
    for (double rate : {44100.0, 48000.0})
        for (int32_t factor : {2, 4, 8})
        {
            // Divided by the factor, the cutoff becomes a fraction of the processing rate, as
            // Butterworth expects.
            const double fc = YOversampler::NormalCutoff / factor;
            const int32_t block = 512, blocks = 16, m = block * factor;
            for (double hz : {100.0, 5000.0, 15000.0, 19000.0, 20000.0, 20500.0, 21000.0, 21500.0, 22000.0, 23000.0})
            {
                const double expected = Decibels(Butterworth(hz / (rate * factor), fc));
                // Far down the slope the remaining level is too small to compare within 0.05 dB,
                // so such points are left out.
                if (expected < -60)
                    continue;
                YOversampler resampler;
                resampler.Setup(rate, factor, false);
                YOversamplerChannel channel;
                resampler.PrepareChannel(channel, block);
                // Up: the sine's component at the processing rate.
                std::vector<float> in(block), up(size_t(m) * blocks), out(size_t(block) * blocks);
                // The host cannot carry a tone at or above half its rate, so nothing is fed then:
                // 23000 Hz is left out at 44100 but used at 48000.
                for (int32_t b = 0; b < blocks && hz < rate / 2; ++b)
                {
                    for (int32_t i = 0; i < block; ++i)
                        in[i] = float(std::sin(2 * std::numbers::pi * hz / rate * (b * block + i)));
                    resampler.UpSample(channel, in.data(), block);
                    std::copy(channel.Up.GetData(), channel.Up.GetData() + m, up.data() + size_t(b) * m);
                }
                if (hz < rate / 2)
                {
                    const double f = hz / (rate * factor);
                    // Near the cutoff this filter lets part of the image through: 21000 Hz at
                    // 44100 has one at 23100 Hz. Fitting both together keeps the image out of the
                    // tone's level.
                    const double image = (rate - hz) / (rate * factor);
                    EXPECT_NEAR(Decibels(FitAmplitudes(up.data() + up.size() - 8192, 8192, {f, image})[0]), expected,
                                0.05)
                        << "up " << rate << " x" << factor << " " << hz;
                }
                // Down: a sine at the processing rate below the host's Nyquist frequency.
                if (hz >= rate / 2)
                    continue;
                for (int32_t b = 0; b < blocks; ++b)
                {
                    float* down = channel.Down.GetData();
                    for (int32_t i = 0; i < m; ++i)
                        down[i] = float(std::sin(2 * std::numbers::pi * hz / (rate * factor) * (b * m + i)));
                    resampler.DownSample(channel, out.data() + b * block, block, false);
                }
                // Only the down filter was passed, so the response is expected once, not squared.
                EXPECT_NEAR(Decibels(FitAmplitude(out.data() + out.size() - 4096, 4096, hz / rate)), expected, 0.05)
                    << "down " << rate << " x" << factor << " " << hz;
            }
        }
}

TEST(YOversampler, NormalQualityPassesDCAndSilenceStaysSilent)
{
    RoundTrip trip(44100, 4, false);
    std::vector<float> in(512, 1.0f), out(512);
    for (int32_t b = 0; b < 20; ++b)
    {
        trip.Resampler.UpSample(trip.Channel, in.data(), 512);
        std::copy(trip.Channel.Up.GetData(), trip.Channel.Up.GetData() + 2048, trip.Channel.Down.GetData());
        trip.Resampler.DownSample(trip.Channel, out.data(), 512, false);
    }
    // After 20 * 512 = 10240 constant samples both filters have settled, and their gain at DC must
    // be 1.
    EXPECT_NEAR(out[511], 1.0f, 1e-5f);

    // A null input stands for silence. Over 300 * 4 = 1200 samples the buffers must be exactly
    // zero at once, although Down was just filled from the constant signal and the filters had
    // settled on it; a decaying tail would fail here.
    trip.Resampler.UpSample(trip.Channel, nullptr, 300);
    for (int32_t i = 0; i < 1200; ++i)
        ASSERT_EQ(trip.Channel.Up.GetData()[i] + trip.Channel.Down.GetData()[i], 0.0f);
}

TEST(YOversampler, AllocatesNothingForPreparedBlocks)
{
    for (bool hq : {true, false})
    {
        YOversampler resampler;
        resampler.Setup(48000, 4, hq);
        YOversamplerChannel channel;
        // Prepared for 1024, the longest block below; the shorter and odd lengths must then manage
        // with the same storage.
        resampler.PrepareChannel(channel, 1024);
        resampler.ResetChannel(channel);
        std::vector<float> in(1024, 0.25f), out(1024);
        // The vectors are made before the count is taken, so that only the resampling calls can
        // change it.
        const int64_t before = CountedAllocations();
        for (int32_t n : {1024, 17, 1, 1000, 512, 1024})
        {
            resampler.UpSample(channel, in.data(), n);
            resampler.DownSample(channel, out.data(), n, false);
            resampler.DownSample(channel, out.data(), n, true);
        }
        EXPECT_EQ(CountedAllocations(), before) << (hq ? "HQ" : "normal");
    }
}

// HQ at power-of-two factors works on host-rate spectra; its samples are those of the
// kernel's own convolution of the zero-stuffed input and of the full-rate output, block
// lengths that split the convolution blocks and the adding form included. Two channels
// take turns, as a stereo bus does: each keeps its own history though the work arrays and
// the overlaps they exchange are shared.
TEST(YOversampler, HQMatchesTheKernelConvolutionEachWay)
{
    for (int32_t factor : {2, 8, 16})
    {
        YOversampler resampler;
        resampler.Setup(48000, factor, true);
        YOversamplerChannel channels[2];
        YFIRKernel reference;
        // The reference uses the very taps of the resampler under test, and its spectrum has to be
        // prepared before Convolve can use it.
        reference.CopyDesign(resampler.GetKernel());
        reference.PrepareSpectrum();
        // Each direction and channel needs its own state, since a convolution carries its history
        // on from block to block. Room is reserved for the longest block at the processing rate,
        // 1024 * factor.
        YFIRChannelState up[2], down[2];
        for (int32_t c = 0; c < 2; ++c)
        {
            resampler.PrepareChannel(channels[c], 1024);
            resampler.ResetChannel(channels[c]);
            up[c].Reserve(reference.GetBlockLength(), 1024 * factor);
            down[c].Reserve(reference.GetBlockLength(), 1024 * factor);
        }
        // Counted in host samples and advanced only after both channels had their turn, so both
        // see the same time and their tones run on without jumps.
        int64_t position = 0;
        for (int32_t n : {512, 300, 1024, 77, 1, 700, 512, 512})
        {
            const int32_t m = n * factor;
            for (int32_t c = 0; c < 2; ++c)
            {
                YOversamplerChannel& channel = channels[c];
                // The second channel's signals are other tones.
                const double pitch = 1.0 + 0.37 * c;
                std::vector<float> in(static_cast<size_t>(n)), stuffed(static_cast<size_t>(m), 0.0f),
                    full(static_cast<size_t>(m));
                for (int32_t i = 0; i < n; ++i)
                {
                    const double t = double(position + i);
                    in[size_t(i)] = float(0.5 * std::sin(0.05 * pitch * t) + 0.2 * std::cos(1.3 * t / pitch));
                    // Zero-stuffing spreads each sample over factor places, which lowers the level
                    // after the low-pass by that factor; the multiplication makes up for it.
                    stuffed[size_t(i) * factor] = in[size_t(i)] * float(factor);
                }
                for (int32_t i = 0; i < m; ++i)
                    full[size_t(i)] = float(0.4 * std::sin(0.011 * pitch * double(position * factor + i)));

                resampler.UpSample(channel, in.data(), n);
                // The convolution works in place: stuffed goes in as the input and comes out as
                // the expected up-sampled signal.
                reference.Convolve(up[c], stuffed.data(), stuffed.data(), m);
                for (int32_t i = 0; i < m; ++i)
                    ASSERT_NEAR(channel.Up.GetData()[i], stuffed[size_t(i)], 2e-6)
                        << "x" << factor << " channel " << c << " up " << i;

                std::copy(full.begin(), full.end(), channel.Down.GetData());
                // The output starts at 0.125 rather than 0, so that adding can be told from
                // overwriting.
                std::vector<float> out(static_cast<size_t>(n), 0.125f);
                resampler.DownSample(channel, out.data(), n, true);
                reference.Convolve(down[c], full.data(), full.data(), m);
                // Down-sampling keeps every factor-th filtered sample, beginning with the first:
                // at factor 8, out[3] matches full[24] plus the 0.125 already there.
                for (int32_t i = 0; i < n; ++i)
                    ASSERT_NEAR(out[size_t(i)], 0.125f + full[size_t(i) * factor], 2e-6)
                        << "x" << factor << " channel " << c << " down " << i;
            }
            position += n;
        }
    }
}
