#pragma once

#include "platform/YKernel.h"
#include "simd/waveform/YWaveformKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// Tables, bodies and double-precision references shared by the waveform kernel tests.
namespace WaveformTest
{
// Whether this process may run a body (the processor level, lowered by YLIB_SIMD_LEVEL).
inline bool Runs(YSimdBody body)
{
    const YSimdBody current = CurrentSimdBody();
    return body == YSimdBody::Sse2 || current == YSimdBody::Avx512 || current == body;
}

inline std::string NameOf(YSimdBody body)
{
    return body == YSimdBody::Sse2 ? "SSE2" : body == YSimdBody::Avx2 ? "AVX2" : "AVX512";
}

// A fixture per body; bodies the processor lacks are skipped visibly.
class BodyTest : public testing::TestWithParam<YSimdBody>
{
protected:
    void SetUp() override
    {
        if (!Runs(GetParam()))
            GTEST_SKIP() << NameOf(GetParam()) << " bodies not run: the processor (or YLIB_SIMD_LEVEL) lacks them";
    }
};

inline std::string BodyName(const testing::TestParamInfo<YSimdBody>& info) { return NameOf(info.param); }

#define Y_FOR_EACH_BODY(Fixture)                                                                                     \
    INSTANTIATE_TEST_SUITE_P(Bodies, Fixture,                                                                         \
                             testing::Values(YSimdBody::Sse2, YSimdBody::Avx2, YSimdBody::Avx512),                  \
                             WaveformTest::BodyName)

// A guarded table filled from a function of the entry index.
inline void Fill(YWaveformTable& table, const std::function<double(int)>& entry)
{
    for (int j = 0; j < kWaveformEntries; ++j)
        table.Entries()[j] = float(entry(j));
    table.SetGuards();
}

inline double SineEntry(int j) { return std::sin(2 * M_PI * j / kWaveformEntries); }
// A sine with a few harmonics, so that the cubic read differs from the linear one.
inline double RichEntry(int j)
{
    const double t = 2 * M_PI * j / kWaveformEntries;
    return 0.6 * std::sin(t) + 0.3 * std::sin(7 * t + 0.3) + 0.1 * std::cos(53 * t);
}

// The read at phase p in double precision, from the float phase.
inline double ReadReference(const YWaveformTable& table, double phase, bool cubic)
{
    const float* t = table.Entries();
    const double x = phase * kWaveformEntries;
    const double whole = std::trunc(x);
    const double f = x - whole;
    const int j = int(int64_t(whole) & 8191);
    auto at = [&](int k) { return double(t[(j + k) & 8191]); };
    if (!cubic)
        return at(0) + (at(1) - at(0)) * f;
    const double c1 = 0.5 * (at(1) - at(-1));
    const double c2 = at(-1) - 2.5 * at(0) + 2 * at(1) - 0.5 * at(2);
    const double c3 = 0.5 * (3 * (at(0) - at(1)) - at(-1) + at(2));
    return ((c3 * f + c2) * f + c1) * f + at(0);
}

// Counts that reach every group and tail of every body.
inline const std::vector<int>& Counts()
{
    static const std::vector<int> counts{1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 29, 31, 33, 255, 256, 257, 600};
    return counts;
}

// Phases 0 to 1 with every ending, and a few outside.
inline std::vector<float> Phases(int count, unsigned seed = 1)
{
    std::vector<float> phases(count);
    unsigned state = seed * 2654435761u;
    for (int i = 0; i < count; ++i)
    {
        state = state * 1664525u + 1013904223u;
        phases[i] = float(state >> 8) / 16777216.0f;
    }
    return phases;
}
} // namespace WaveformTest

namespace WaveformTest
{
using ReadBody = void (*)(WaveformTableHolder, float*, const float*, int32_t);
using OscillatorBody = double (*)(WaveformTableHolder, float*, double, double, int32_t);

inline ReadBody ReadBodyOf(YSimdBody body, bool cubic)
{
    constexpr YKernelBodies<void(WaveformTableHolder, float*, const float*, int32_t)> linear{
        ReadWavetableLinearBody<YSimdBody::Sse2>, ReadWavetableLinearBody<YSimdBody::Avx2>,
        ReadWavetableLinearBody<YSimdBody::Avx512>};
    constexpr YKernelBodies<void(WaveformTableHolder, float*, const float*, int32_t)> cubicBodies{
        ReadWavetableCubicBody<YSimdBody::Sse2>, ReadWavetableCubicBody<YSimdBody::Avx2>,
        ReadWavetableCubicBody<YSimdBody::Avx512>};
    return cubic ? cubicBodies.For(body) : linear.For(body);
}

inline OscillatorBody OscillatorBodyOf(YSimdBody body, bool cubic)
{
    constexpr YKernelBodies<double(WaveformTableHolder, float*, double, double, int32_t)> linear{
        RenderWavetableLinearBody<YSimdBody::Sse2>, RenderWavetableLinearBody<YSimdBody::Avx2>,
        RenderWavetableLinearBody<YSimdBody::Avx512>};
    constexpr YKernelBodies<double(WaveformTableHolder, float*, double, double, int32_t)> cubicBodies{
        RenderWavetableCubicBody<YSimdBody::Sse2>, RenderWavetableCubicBody<YSimdBody::Avx2>,
        RenderWavetableCubicBody<YSimdBody::Avx512>};
    return cubic ? cubicBodies.For(body) : linear.For(body);
}

inline auto RampBodyOf(YSimdBody body)
{
    constexpr YKernelBodies<double(float*, double, double, int32_t)> ramp{
        FillPhaseRampBody<YSimdBody::Sse2>, FillPhaseRampBody<YSimdBody::Avx2>, FillPhaseRampBody<YSimdBody::Avx512>};
    return ramp.For(body);
}

template <int WarpType>
WarpKernel WarpBodyOf(YSimdBody body)
{
    constexpr YKernelBodies<void(WaveformTableHolder, float*, const float*, const float*, int32_t, int32_t, int32_t)>
        bodies{RenderWarpBody<YSimdBody::Sse2, WarpType>, RenderWarpBody<YSimdBody::Avx2, WarpType>,
               RenderWarpBody<YSimdBody::Avx512, WarpType>};
    return bodies.For(body);
}
} // namespace WaveformTest

namespace WaveformTest
{
// The double reference of one warp kernel: the result at a float phase and parameter.
using WarpReference = std::function<double(const YWaveformTable& table, float phase, float parameter, bool cubic)>;

struct WarpCheck
{
    WarpKernel kernel;
    WarpReference reference;
    double tolerance;
    bool inPlace; // the output array may be the phase array
    std::vector<float> edgePhases;
    std::vector<float> edgeParameters;
};

// Every count and tail, both reads, shift 0 (a ramp of parameters) and 30 (one value);
// edge phases and parameters go to the front of the arrays.
inline void CheckWarp(const YWaveformTable& table, const WarpCheck& check)
{
    for (bool cubic : {false, true})
        for (int shift : {0, 30})
            for (int count : Counts())
            {
                std::vector<float> phases = Phases(count, count);
                std::vector<float> parameters = Phases(count, count + 99);
                for (size_t k = 0; k < check.edgePhases.size() && int(k) < count; ++k)
                    phases[k] = check.edgePhases[k];
                for (size_t k = 0; k < check.edgeParameters.size() && int(k) < count; ++k)
                    parameters[k] = check.edgeParameters[k];
                std::vector<float> output(count + 1, 77.0f);
                check.kernel(table.Holder(), output.data(), phases.data(), parameters.data(), shift, count,
                             cubic ? 0x100 | 1 : 0x100);
                ASSERT_EQ(output[count], 77.0f) << "written past the count";
                for (int i = 0; i < count; ++i)
                {
                    const float parameter = parameters[shift == 0 ? i : 0];
                    ASSERT_NEAR(output[i], check.reference(table, phases[i], parameter, cubic), check.tolerance)
                        << "cubic " << cubic << " shift " << shift << " count " << count << " sample " << i
                        << " phase " << phases[i] << " parameter " << parameter;
                }
                if (check.inPlace)
                {
                    std::vector<float> inPlace = phases;
                    check.kernel(table.Holder(), inPlace.data(), inPlace.data(), parameters.data(), shift, count,
                                 cubic);
                    for (int i = 0; i < count; ++i)
                        ASSERT_EQ(inPlace[i], output[i]) << "in place, count " << count << " sample " << i;
                }
            }
    float untouched = 5.0f, phase = 0.5f, parameter = 0.5f;
    for (int count : {0, -5})
        check.kernel(table.Holder(), &untouched, &phase, &parameter, 0, count, 1);
    check.kernel(nullptr, &untouched, &phase, &parameter, 0, 0, 0); // nothing is touched, not even the holder
    EXPECT_EQ(untouched, 5.0f) << "a count of 0 or less wrote";
}
} // namespace WaveformTest
