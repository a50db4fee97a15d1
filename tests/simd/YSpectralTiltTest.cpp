#include "simd/YSpectralTilt.h"

#include "YKernelReference.h"

using namespace kernel_reference;

namespace
{
// The tilt by its rules with the library's logarithm and exponential: what the SSE2 body
// gives bit for bit, and the others up to their approximations.
std::vector<float> Reference(const std::vector<float>& src, int n, double tilt, double rate)
{
    const int group = Lanes() == 16 ? 8 : 4;
    const float exponent = float(tilt * 0.16609640474436813);
    const double q = 1.0 / (40.0 * n);
    std::vector<float> out = src;
    for (int first = 0; first < n; first += 1024)
    {
        const int length = std::min(1024, n - first), grouped = length - length % group;
        for (int j = 0; j < length; ++j)
        {
            const double k = first + j;
            const float ratio = float(j < grouped ? k * (rate * q) : (k * rate) * q);
            const float gain = std::exp(exponent * std::log(std::max(ratio, 1.0f)));
            out[size_t(first + j)] = gain * src[size_t(first + j)];
        }
    }
    return out;
}
} // namespace

TEST(SpectralTilt, MatchesTheLibraryFormulaForEveryBlockSplit)
{
    for (int n : {1, 3, 4, 5, 8, 13, 16, 17, 31, 100, 1023, 1024, 1025, 2500})
        for (double tilt : {6.0206, -4.5, 12.0, 0.3})
        {
            const std::vector<float> src = RandomSamples(n + 3, uint32_t(n), 0.0f, 1.0f);
            std::vector<float> dst(src.size(), 7.0f);
            ApplySpectralTilt(dst.data(), src.data(), n, tilt, 48000.0);
            std::vector<float> expected = Reference(src, n, tilt, 48000.0);
            std::fill(expected.begin() + n, expected.end(), 7.0f);
            if (Body() == YSimdBody::Sse2)
            {
                EXPECT_TRUE(SameBits(dst, expected)) << n << " " << tilt;
                continue;
            }
            for (size_t i = 0; i < dst.size(); ++i)
                ASSERT_NEAR(dst[i], expected[i], 4e-6 * std::fabs(expected[i])) << n << " " << tilt << " bin " << i;
        }
}

TEST(SpectralTilt, EdgeCases)
{
    // Ratios equal to the bin numbers: bins 0 and 1 keep their values, bin 2 rises by the
    // tilt and bin 4 by twice it; 6.0206 dB doubles.
    const int n = 40;
    std::vector<float> ones(n, 1.0f), out(n);
    ApplySpectralTilt(out.data(), ones.data(), n, 6.0206, 40.0 * n);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[1], 1.0f);
    EXPECT_NEAR(out[2], 2.0f, 1e-4);
    EXPECT_NEAR(out[4], 4.0f, 2e-4);
    EXPECT_NEAR(out[3], std::pow(10.0, 6.0206 * std::log2(3.0) / 20.0), 2e-4);

    // Tilt 0 leaves every bin exactly as it was, in place too.
    std::vector<float> spectrum = RandomSamples(2500, 4, 0.0f, 1.0f);
    const std::vector<float> original = spectrum;
    ApplySpectralTilt(spectrum.data(), spectrum.data(), 2500, 0.0, 44100.0);
    EXPECT_TRUE(SameBits(spectrum, original));

    // Blocks of 1024 give the gains of one long block, up to the rounding of the ratios.
    std::vector<float> flat(2500, 1.0f), tilted(2500);
    ApplySpectralTilt(tilted.data(), flat.data(), 2500, 3.0, 44100.0);
    for (int k = 1; k < 2500; k += 97)
    {
        const double ratio = std::max(1.0, k * 44100.0 / (40.0 * 2500));
        EXPECT_NEAR(tilted[size_t(k)], std::pow(ratio, 3.0 * 0.16609640474436813), 2e-5 * tilted[size_t(k)]) << k;
    }

    out[0] = 9.0f;
    ApplySpectralTilt(out.data(), ones.data(), 0, 6.0, 48000.0);
    ApplySpectralTilt(out.data(), ones.data(), -4, 6.0, 48000.0);
    EXPECT_EQ(out[0], 9.0f);
}
