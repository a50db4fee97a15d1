#pragma once

// Scalar references for the kernels at the level the process runs (YLIB_SIMD_LEVEL picks
// it): which operations fuse, how the ramps are laid out over the lanes, and bitwise
// comparison of whole arrays including guard elements past the count.
#include "platform/YKernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace kernel_reference
{
inline YSimdBody Body() { return CurrentSimdBody(); }
inline bool Fused() { return Body() != YSimdBody::Sse2; }
inline int Lanes() { return Body() == YSimdBody::Sse2 ? 4 : Body() == YSimdBody::Avx2 ? 8 : 16; }

// a * b + c, one rounding where the running body fuses.
inline float Fma(float a, float b, float c) { return Fused() ? std::fma(a, b, c) : a * b + c; }
inline double Fma(double a, double b, double c) { return Fused() ? std::fma(a, b, c) : a * b + c; }

// The ramp value (in double) the bodies use for element i of count: whole blocks lane by
// lane (lane k from start + k * step, step * lanes added once per pack of lanes), the rest
// from start + done * step with step added once per element.
inline double RampAt(int i, int count, double start, double step, int block, int lanes)
{
    const int done = count >= block ? count - count % block : 0;
    if (i < done)
    {
        double v = Fma(double(i % lanes), step, start);
        for (int g = 0; g < i / lanes; ++g)
            v += step * lanes;
        return v;
    }
    double v = done > 0 ? Fma(double(done), step, start) : start;
    for (int j = done; j < i; ++j)
        v += step;
    return v;
}

// Element counts that cover every block and tail split of the three bodies.
inline const std::vector<int>& Counts()
{
    static const std::vector<int> counts = {-3, 0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 63, 64, 65, 72, 100, 130};
    return counts;
}

inline std::vector<float> RandomSamples(int n, uint32_t seed, float low = -2.0f, float high = 2.0f)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(low, high);
    std::vector<float> v(size_t(std::max(n, 0)));
    for (float& x : v)
        x = value(random);
    return v;
}

inline uint32_t Bits(float x) { return std::bit_cast<uint32_t>(x); }
inline uint64_t Bits(double x) { return std::bit_cast<uint64_t>(x); }

// Bitwise equality of two arrays; a NaN matches any NaN (the fused instructions and the
// library's fma may give NaNs of different signs).
template <typename T>
::testing::AssertionResult SameBits(const std::vector<T>& actual, const std::vector<T>& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size();
    for (size_t i = 0; i < actual.size(); ++i)
        if (Bits(actual[i]) != Bits(expected[i]) && !(std::isnan(actual[i]) && std::isnan(expected[i])))
            return ::testing::AssertionFailure() << "element " << i << ": " << actual[i] << " expected " << expected[i];
    return ::testing::AssertionSuccess();
}
} // namespace kernel_reference
