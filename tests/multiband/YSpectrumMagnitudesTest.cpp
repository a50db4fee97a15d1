#include "multiband/analyser/YSpectrumMagnitudesBodies.h"
#include "platform/YKernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
struct Bodies
{
    const char* name;
    decltype(&SpectrumMagnitudes) magnitudes;
    decltype(&LogAboveFloor) log;
};

// The bodies this processor can run.
std::vector<Bodies> RunnableBodies()
{
    std::vector<Bodies> bodies = {{"sse2", YSimdSse2::SpectrumMagnitudes, YSimdSse2::LogAboveFloor}};
    const YSimdBody level = CurrentSimdBody();
    if (level != YSimdBody::Sse2)
        bodies.push_back({"avx2", YSimdAvx2::SpectrumMagnitudes, YSimdAvx2::LogAboveFloor});
    if (level == YSimdBody::Avx512)
        bodies.push_back({"avx512", YSimdAvx512::SpectrumMagnitudes, YSimdAvx512::LogAboveFloor});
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
            std::vector<float> out(size_t(bins), -1.0f);
            body.magnitudes(spectrum.data(), out.data(), bins, 0.5f);
            EXPECT_FLOAT_EQ(out[0], std::fabs(spectrum[0]) * 0.5f) << body.name;
            for (int32_t k = 1; k < bins; ++k)
            {
                const double re = spectrum[size_t(2 * k)], im = spectrum[size_t(2 * k + 1)];
                const double expected = std::sqrt(re * re + im * im) * 0.5;
                ASSERT_NEAR(out[size_t(k)], expected, 1e-6 * expected + 1e-30) << body.name << " " << k;
            }

            std::vector<float> values(static_cast<size_t>(bins));
            for (int32_t i = 0; i < bins; ++i)
                values[size_t(i)] = float(std::pow(10.0, (i % 40) - 20.0));
            values[0] = std::numeric_limits<float>::quiet_NaN();
            if (bins > 2)
                values[2] = -1.0f;
            const std::vector<float> input = values;
            body.log(values.data(), bins);
            for (int32_t i = 0; i < bins; ++i)
            {
                const double x = std::isnan(input[size_t(i)]) ? 0.0 : input[size_t(i)];
                const double expected = std::log(std::max(x, double(1e-10f)));
                ASSERT_NEAR(values[size_t(i)], expected, 2e-7 * std::fabs(expected) + 1e-7) << body.name << " " << i;
            }
        }
}
