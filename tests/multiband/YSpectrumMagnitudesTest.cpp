/*
 * Tests the SSE2, AVX2 and AVX-512 bodies of two spectrum loops: the scaled magnitudes of one or
 * more summed spectra, and the logarithm with a floor. RunnableBodies lists the bodies the
 * processor supports, and both tests run each of them over the same bin counts. The first test
 * compares them with plain double-precision formulas, the second compares summing inside a body
 * with summing beforehand.
 */
#include "multiband/analyser/YSpectrumMagnitudesBodies.h"
#include "platform/YKernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
struct Bodies
{
    const char* name;
    decltype(&SummedSpectrumMagnitudes) magnitudes;
    decltype(&LogAboveFloor) log;
};

// The bodies this processor can run.
std::vector<Bodies> RunnableBodies()
{
    std::vector<Bodies> bodies = {{"sse2", YSimdSse2::SummedSpectrumMagnitudes, YSimdSse2::LogAboveFloor}};
    const YSimdBody level = CurrentSimdBody();
    // The levels build on each other, so an AVX-512 processor tests three bodies. Calling a body
    // above the processor's level would stop the test with an illegal instruction.
    if (level != YSimdBody::Sse2)
        bodies.push_back({"avx2", YSimdAvx2::SummedSpectrumMagnitudes, YSimdAvx2::LogAboveFloor});
    if (level == YSimdBody::Avx512)
        bodies.push_back({"avx512", YSimdAvx512::SummedSpectrumMagnitudes, YSimdAvx512::LogAboveFloor});
    return bodies;
}
} // namespace

TEST(YSpectrumMagnitudes, EveryBodyMatchesThePlainLoops)
{
    for (const Bodies& body : RunnableBodies())
        for (const int32_t bins : {1, 2, 7, 33, 2048})
        {
            std::vector<float> spectrum(size_t(2 * bins));
            for (size_t i = 0; i < spectrum.size(); ++i)
                spectrum[i] = float(std::sin(double(i) * 0.37) * (i % 5 + 1));
            // A magnitude cannot be negative, so a bin left unwritten shows up.
            std::vector<float> out(size_t(bins), -1.0f);
            const float* one = spectrum.data();
            body.magnitudes(&one, 1, out.data(), bins, 0.5f);
            // Bin 0 uses only its first float. That float is 0 here while the second is 0.72, so
            // mixing the second in would give 0.36 instead of 0.
            EXPECT_FLOAT_EQ(out[0], std::fabs(spectrum[0]) * 0.5f) << body.name;
            for (int32_t k = 1; k < bins; ++k)
            {
                const double re = spectrum[size_t(2 * k)], im = spectrum[size_t(2 * k + 1)];
                const double expected = std::sqrt(re * re + im * im) * 0.5;
                ASSERT_NEAR(out[size_t(k)], expected, 1e-6 * expected + 1e-30) << body.name << " " << k;
            }

            std::vector<float> values(static_cast<size_t>(bins));
            // The values run from 1e-20 to 1e19 and repeat every 40, so they lie on both sides of
            // the 1e-10 floor.
            for (int32_t i = 0; i < bins; ++i)
                values[size_t(i)] = float(std::pow(10.0, (i % 40) - 20.0));
            values[0] = std::numeric_limits<float>::quiet_NaN();
            if (bins > 2)
                values[2] = -1.0f;
            const std::vector<float> input = values;
            body.log(values.data(), bins);
            for (int32_t i = 0; i < bins; ++i)
            {
                // NaN is replaced first because std::max(NaN, floor) returns its first argument,
                // NaN. NaN and negative values both end at ln(1e-10) = -23.03.
                const double x = std::isnan(input[size_t(i)]) ? 0.0 : input[size_t(i)];
                const double expected = std::log(std::max(x, double(1e-10f)));
                ASSERT_NEAR(values[size_t(i)], expected, 2e-7 * std::fabs(expected) + 1e-7) << body.name << " " << i;
            }
        }
}

// The magnitudes of a sum of spectra are those of the spectrum summed beforehand in the
// spectra's order, bit for bit, for every body and for sums of two and three.
TEST(YSpectrumMagnitudes, SummedSpectraGiveTheMagnitudesOfTheirSum)
{
    for (const Bodies& body : RunnableBodies())
        for (const int32_t count : {2, 3})
            for (const int32_t bins : {1, 2, 7, 33, 2048})
            {
                std::vector<std::vector<float>> spectra(size_t(count), std::vector<float>(size_t(2 * bins)));
                for (int32_t c = 0; c < count; ++c)
                    for (size_t i = 0; i < spectra[size_t(c)].size(); ++i)
                        spectra[size_t(c)][i] = float(std::sin(double(i) * (0.37 + 0.11 * c)) * (i % 5 + 1 + c));
                // Float addition is not associative, so the sum must be built in the same order,
                // (s0 + s1) + s2, for the bits to agree.
                std::vector<float> sum = spectra[0];
                for (int32_t c = 1; c < count; ++c)
                    for (size_t i = 0; i < sum.size(); ++i)
                        sum[i] = sum[i] + spectra[size_t(c)][i];
                std::vector<const float*> pointers;
                for (const auto& spectrum : spectra)
                    pointers.push_back(spectrum.data());
                // Different fill values make a bin that neither call writes fail the comparison.
                std::vector<float> summed(size_t(bins), -1.0f), expected(size_t(bins), -2.0f);
                body.magnitudes(pointers.data(), count, summed.data(), bins, 0.25f);
                const float* whole = sum.data();
                body.magnitudes(&whole, 1, expected.data(), bins, 0.25f);
                // Comparing bytes also tells -0 from +0, which == would treat as equal.
                for (int32_t k = 0; k < bins; ++k)
                    ASSERT_EQ(std::memcmp(&summed[size_t(k)], &expected[size_t(k)], sizeof(float)), 0)
                        << body.name << " count " << count << " bin " << k;
            }
}
