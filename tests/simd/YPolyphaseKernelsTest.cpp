/*
 * Checks two FIR kernels against plain dot products taken in double. Both tests run the same
 * course: fill source and coefficient blocks of just the needed size, call the kernel once, then
 * compare its outputs within the bound from DotOf and the kGuard slots behind them by their bits.
 * With a count of 0 the whole output buffer is guard.
 */
#include "simd/YPolyphaseKernels.h"

#include "YKernelReference.h"

#include <memory>

using namespace kernel_reference;

namespace
{
constexpr int kGuard = 5;

// The dot product in double, and how far a float sum of its terms may stray from it.
struct Dot
{
    double Value = 0.0;
    double Bound = 0.0;
};

// Bound grows with the sum of the terms' magnitudes, not with the result, since cancellation can
// leave a small sum with large rounding errors: terms 1 and -1 give Value 0 but Bound 2e-6. The
// added 1e-30 keeps the bound above zero when all products are zero.
Dot DotOf(const float* a, const float* b, int n)
{
    Dot d;
    for (int i = 0; i < n; ++i)
    {
        d.Value += double(a[i]) * b[i];
        d.Bound += std::fabs(double(a[i]) * b[i]);
    }
    d.Bound = d.Bound * 1e-6 + 1e-30;
    return d;
}
} // namespace

// Every output is its dot product, nothing past the count is written, and no read goes
// past the last tap's source sample (the address sanitizer sees the exact blocks).
TEST(PolyphaseKernels, DecimateFIRGivesEveryFactorthDotProduct)
{
    for (int factor : {1, 2, 3, 8, 16})
        for (int taps : {1, 7, 16, 33, 64, 401})
            for (int count : {0, 1, 5, 64})
            {
                // The last output starts at (count - 1) * factor and reads taps samples: count 5,
                // factor 3 and taps 7 need 4 * 3 + 7 = 19. A count of 0 still gets a block of one.
                const int span = count > 0 ? (count - 1) * factor + taps : 1;
                std::unique_ptr<float[]> src(new float[size_t(span)]);
                std::unique_ptr<float[]> h(new float[size_t(taps)]);
                const std::vector<float> values = RandomSamples(span, 3), coefficients = RandomSamples(taps, 4);
                std::copy(values.begin(), values.end(), src.get());
                std::copy(coefficients.begin(), coefficients.end(), h.get());
                std::vector<float> dst = RandomSamples(count + kGuard, 5);
                const std::vector<float> before = dst;
                DecimateFIR(dst.data(), src.get(), count, factor, h.get(), taps);
                for (int j = 0; j < count; ++j)
                {
                    const Dot d = DotOf(h.get(), src.get() + j * factor, taps);
                    ASSERT_NEAR(dst[size_t(j)], d.Value, d.Bound) << factor << " " << taps << " " << j;
                }
                for (int j = count; j < count + kGuard; ++j)
                    ASSERT_EQ(Bits(dst[size_t(j)]), Bits(before[size_t(j)]));
            }
}

TEST(PolyphaseKernels, InterpolateFIRGivesEachPhasesDotProduct)
{
    for (int factor : {1, 2, 4, 8})
        for (int taps : {1, 9, 16, 51, 96})
            for (int count : {0, 1, 3, 40})
            {
                // The window moves by one sample per input position, whatever the factor: count 3
                // and taps 9 need 11.
                const int span = count > 0 ? count - 1 + taps : 1;
                std::unique_ptr<float[]> src(new float[size_t(span)]);
                // The phases lie one after another, so phase p starts at p * taps.
                std::unique_ptr<float[]> h(new float[size_t(factor * taps)]);
                const std::vector<float> values = RandomSamples(span, 6), coefficients = RandomSamples(factor * taps, 7);
                std::copy(values.begin(), values.end(), src.get());
                std::copy(coefficients.begin(), coefficients.end(), h.get());
                std::vector<float> dst = RandomSamples(count * factor + kGuard, 8);
                const std::vector<float> before = dst;
                InterpolateFIR(dst.data(), src.get(), count, factor, h.get(), taps);
                for (int i = 0; i < count; ++i)
                    for (int p = 0; p < factor; ++p)
                    {
                        const Dot d = DotOf(h.get() + p * taps, src.get() + i, taps);
                        ASSERT_NEAR(dst[size_t(i * factor + p)], d.Value, d.Bound) << factor << " " << taps;
                    }
                for (int j = count * factor; j < count * factor + kGuard; ++j)
                    ASSERT_EQ(Bits(dst[size_t(j)]), Bits(before[size_t(j)]));
            }
}
