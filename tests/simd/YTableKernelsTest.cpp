#include "simd/YTableKernels.h"

#include "support/AllocationCounter.h"
#include "YKernelReference.h"

#include <limits>
#include <memory>

using namespace kernel_reference;

namespace
{
// A table of length values with one guard slot before it and nothing else readable: the
// address sanitizer reports any read outside table[-1] .. table[length - 1]. The last
// index handed to the kernel is length - 2, so table[lastIndex + 1] is the last sample.
struct GuardedTable
{
    explicit GuardedTable(int length) : memory(new float[size_t(length + 1)])
    {
        const std::vector<float> values = RandomSamples(length + 1, uint32_t(length));
        std::copy(values.begin(), values.end(), memory.get());
        table = memory.get() + 1;
        lastIndex = length - 2;
    }
    std::unique_ptr<float[]> memory;
    const float* table;
    int32_t lastIndex;
};

// x * 2^32 truncated, as the processor converts: a NaN or a value out of range gives -2^63.
int64_t Fixed(double x)
{
    const double fixed = x * 4294967296.0;
    return std::fabs(fixed) < 9223372036854775808.0 ? int64_t(fixed) : INT64_MIN;
}

// The cubic as the running level evaluates it: fused and nested at AVX2 and AVX-512; at
// SSE2 one order for groups of four and another for the single outputs after them.
float CatmullRom(float ym, float y0, float y1, float y2, uint32_t fraction, bool group)
{
    const float t = float(fraction) * (1.0f / 4294967296.0f);
    if (Fused())
    {
        const float c2 = std::fma(-0.5f, y2, std::fma(2.0f, y1, std::fma(-2.5f, y0, ym)));
        const float c3 = std::fma(0.5f, y2 - ym, 1.5f * (y0 - y1));
        return std::fma(std::fma(std::fma(c3, t, c2), t, 0.5f * (y1 - ym)), t, y0);
    }
    const float c3 = (y2 - ym) + 3.0f * (y0 - y1);
    if (!group)
        return (((2.0f * y1 + ym) + 0.5f * ((-5.0f * y0 - y2) + t * c3)) * t + 0.5f * (y1 - ym)) * t + y0;
    const float f = float(int32_t(fraction & 0x7FFFFFFFu)) + ((fraction >> 31) ? 2147483648.0f : 0.0f);
    const float groupT = f * (1.0f / 4294967296.0f), h = f * (0.5f / 4294967296.0f);
    return ((h * c3 + ((ym + y1) + y1) + -0.5f * (5.0f * y0 + y2)) * groupT + 0.5f * (y1 - ym)) * groupT + y0;
}

// The kernel's output by its rules: the fixed-point ramp, its usable count, zeros past it
// and for indices outside 0 .. lastIndex - 1.
std::vector<float> Reference(const float* table, int32_t lastIndex, int n, double start, double step)
{
    const int64_t limit = Fixed(lastIndex), delta = Fixed(step);
    std::vector<int64_t> positions;
    int64_t p = Fixed(start);
    int usable = n;
    for (int k = 0; k < n; ++k)
    {
        positions.push_back(p);
        p = int64_t(uint64_t(p) + uint64_t(delta));
        if (p > limit)
        {
            usable = k;
            break;
        }
    }
    std::vector<float> out(size_t(std::max(n, 0)), 0.0f);
    const int lanes = Lanes();
    for (int k = 0; k < usable; ++k)
    {
        const int32_t i = int32_t(positions[size_t(k)] >> 32);
        if (i < 0 || i > lastIndex - 1)
            continue;
        const bool group = k < usable - usable % lanes;
        out[size_t(k)] = CatmullRom(table[i - 1], table[i], table[i + 1], table[i + 2],
                                    uint32_t(positions[size_t(k)]), group);
    }
    return out;
}
} // namespace

TEST(TableKernels, InterpolationMatchesItsRampAndFormula)
{
    GuardedTable source(3000);
    const struct
    {
        double start, step;
        int n;
    } cases[] = {{1.0, 1.0, 64},     {1.5, 0.37, 100},   {2.25, 1.0, 33},  {10.1, 1.71, 1000},
                 {1.0, 0.999, 2100}, {5.0, 0.25, 5000},  {1.0, 2.5, 1500}, {2990.2, 0.5, 40},
                 {7.3, 0.0, 17},     {100.0, 1.0, 1030}, {1.0, 1.0, 2999}};
    for (const auto& c : cases)
    {
        std::vector<float> out(size_t(c.n) + 3, 5.0f);
        InterpolateAtIndexRamp(out.data(), c.n, source.table, source.lastIndex, c.start, c.step);
        std::vector<float> expected = Reference(source.table, source.lastIndex, c.n, c.start, c.step);
        expected.insert(expected.end(), 3, 5.0f);
        EXPECT_TRUE(SameBits(out, expected)) << c.start << " " << c.step << " " << c.n;
    }
}

// Any start and step read only table[-1] .. table[lastIndex + 1] (the sanitizer watches
// the edges); positions whose index lies outside 0 .. lastIndex - 1 give 0, also where
// the converted ramp wraps.
TEST(TableKernels, InterpolationStaysWithinTheTableForAnyStartAndStep)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (int length : {1, 2, 3, 4, 40})
    {
        GuardedTable source(length);
        const struct
        {
            double start, step;
        } cases[] = {{0.0, 1.0},   {-3.5, 0.7}, {-100.0, 1.0}, {5.0, -0.5}, {30.0, -1.3}, {0.5, -1e9},
                     {1e12, 1.0},  {-1e12, 1e11}, {nan, 1.0}, {1.0, nan},  {inf, -1.0},  {1.0, -inf}};
        for (const auto& c : cases)
        {
            std::vector<float> out(100, 5.0f);
            InterpolateAtIndexRamp(out.data(), 100, source.table, source.lastIndex, c.start, c.step);
            EXPECT_TRUE(SameBits(out, Reference(source.table, source.lastIndex, 100, c.start, c.step)))
                << length << " " << c.start << " " << c.step;
            // Reverse play runs off the start of the table into zeros.
            const bool reverse = c.start >= 0.0 && c.step < 0.0 && c.step > -1e6;
            for (int k = 0; reverse && k < 100; ++k)
            {
                if (c.start + k * c.step < 0.0)
                {
                    ASSERT_EQ(out[size_t(k)], 0.0f) << length << " " << c.start << " " << c.step << " " << k;
                }
            }
        }
    }
}

TEST(TableKernels, LongRampsRunInStackChunksWithoutAllocating)
{
    GuardedTable source(6000);
    std::vector<float> out(4100);
    const int64_t before = CountedAllocations();
    InterpolateAtIndexRamp(out.data(), 4100, source.table, source.lastIndex, 3.3, 1.2);
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_TRUE(SameBits(out, Reference(source.table, source.lastIndex, 4100, 3.3, 1.2)));
}

TEST(TableKernels, EdgeCases)
{
    const float table[] = {0, 1, 2, 3, 4, 5};
    int64_t positions[4];
    int32_t usable = -1;
    EXPECT_EQ(FillFixedPointIndexRamp(positions, 4, Fixed(1.5), Fixed(1.0), Fixed(4.0), &usable), Fixed(4.5));
    EXPECT_EQ(usable, 2);
    EXPECT_EQ(positions[2], Fixed(3.5));
    EXPECT_EQ(FillFixedPointIndexRamp(positions, -3, 77, 1, 100, &usable), 77);
    EXPECT_EQ(usable, -3);

    float out[4] = {9, 9, 9, 9};
    InterpolateAtIndexRamp(out, 4, table + 0, 4, 1.5, 1.0);
    EXPECT_EQ(out[0], 1.5f);
    EXPECT_EQ(out[1], 2.5f);
    EXPECT_EQ(out[2], 0.0f);
    EXPECT_EQ(out[3], 0.0f);
    // A fraction of 0 gives the entry itself; linear data stays linear.
    InterpolateAtIndexRamp(out, 2, table, 4, 2.0, 1.0);
    EXPECT_EQ(out[0], 2.0f);
    EXPECT_EQ(out[1], 3.0f);
    InterpolateAtIndexRamp(out, 1, table, 4, 2.25, 0.0);
    EXPECT_FLOAT_EQ(out[0], 2.25f);
    // The second position already beyond the limit: all zeros.
    out[0] = out[1] = 9;
    InterpolateAtIndexRamp(out, 2, table, 4, 3.5, 1.0);
    EXPECT_TRUE(out[0] == 0.0f && out[1] == 0.0f);
    out[0] = 9;
    InterpolateAtIndexRamp(out, 0, table, 4, 1.0, 1.0);
    EXPECT_EQ(out[0], 9.0f);
}
