// The complex, power, channel-sum and mid/side loops, written once over a pack and
// compiled for SSE2 (YChannelKernels.cpp), AVX2 (_avx2.cpp) and AVX-512 (_avx512.cpp).

#include "platform/YSimdPack.inl"
#include "platform/YVector.h"
#include "simd/YChannelKernelBodies.h"

#include <algorithm>

namespace
{
// One or two channels into dst, then times scale when Scaled.
template <bool Scaled>
void SumOneOrTwoChannelPowers(float* dst, const float* const* channels, int32_t channelCount, int32_t count,
                              float scale)
{
    const float* x0 = channels[0];
    if (channelCount == 1)
    {
        ForEach(count, [=](int32_t i, auto shape) {
            const auto x = Load(shape, x0 + i);
            if constexpr (Scaled)
                Store(dst + i, (x * x) * Splat(shape, scale));
            else
                Store(dst + i, x * x);
        });
        return;
    }
    const float* x1 = channels[1];
    ForEach(count, [=](int32_t i, auto shape) {
        const auto a = Load(shape, x0 + i), b = Load(shape, x1 + i);
        const auto sum = MulAdd(b, b, a * a);
        if constexpr (Scaled)
            Store(dst + i, sum * Splat(shape, scale));
        else
            Store(dst + i, sum);
    });
}

// Three channels or more, through the vector functions: dst = x0^2, then += xk * xk in
// channel order, then (scaled) times scale.
template <bool Scaled>
void SumManyChannelPowers(float* dst, const float* const* channels, int32_t channelCount, int32_t count, float scale)
{
    YVector::Square(channels[0], dst, count);
    for (int32_t k = 1; k < channelCount; ++k)
        YVector::AddProduct(channels[k], channels[k], dst, count);
    if constexpr (Scaled)
        YVector::MultiplyByConstant(scale, dst, count);
}

template <bool Scaled>
void SumPowers(float* dst, const float* const* channels, int32_t channelCount, int32_t count, float scale)
{
    if (channelCount <= 0 || count <= 0)
        return;
    if (channelCount <= 2)
        SumOneOrTwoChannelPowers<Scaled>(dst, channels, channelCount, count, scale);
    else
        SumManyChannelPowers<Scaled>(dst, channels, channelCount, count, scale);
}
} // namespace

namespace YSIMD_BODIES
{
void MultiplyByConjugate(float* dst, const float* a, const float* b, int32_t count)
{
    if (count <= 0)
        return;
    // In packs of interleaved values: (a.re b.re, -a.re b.im) rounded, then
    // (a.im b.im, a.im b.re) added to it (fused where the body fuses).
    const int64_t floats = 2 * int64_t(count);
    int64_t i = 0;
    for (; i + kLanes <= floats; i += kLanes)
    {
        const Pack x = Load(a + i), y = Load(b + i);
        const Pack realParts = NegateOdd(Permute<kEvenTwice>(x) * y);
        Store(dst + i, MulAdd(Permute<kOddTwice>(x), Permute<kPairsSwapped>(y), realParts));
    }
    for (; i < floats; i += 2)
    {
        const float are = a[i], aim = a[i + 1], bre = b[i], bim = b[i + 1];
        dst[i] = MulAdd(aim, bim, are * bre);
        dst[i + 1] = MulAdd(aim, bre, Negate(are * bim));
    }
}

void FoldedPermChunkProducts(float* folded, const float* a, const float* b, int32_t count, int32_t chunks)
{
    if (count <= 0 || chunks <= 0)
        return;
    const int64_t floats = 2 * int64_t(count), end = chunks * floats, middle = floats / 2;
    // The sum of the products of the values from float i over the chunks, in chunk order:
    // a pack of them, or one value into sum.
    auto packSum = [=](int64_t i) {
        Pack sum = ComplexProduct(Load(a + i), Load(b + i));
        for (int64_t k = floats + i; k < end; k += floats)
            sum = sum + ComplexProduct(Load(a + k), Load(b + k));
        return sum;
    };
    auto valueSum = [=](int64_t i, float* sum) {
        ComplexProduct(a + i, b + i, sum);
        for (int64_t k = floats + i; k < end; k += floats)
        {
            float product[2];
            ComplexProduct(a + k, b + k, product);
            sum[0] += product[0];
            sum[1] += product[1];
        }
    };
    // Value 0: the first chunk's real pair, the later chunks' complex products added.
    folded[0] = a[0] * b[0];
    folded[1] = a[1] * b[1];
    for (int64_t k = floats; k < end; k += floats)
    {
        float product[2];
        ComplexProduct(a + k, b + k, product);
        folded[0] += product[0];
        folded[1] += product[1];
    }
    // Values 1 to count / 2 - 1 with their mirror values' conjugates, a pack at a time (the
    // mirror pack reversed), then one at a time; the real parts sums, the imaginary ones
    // differences.
    int64_t i = 2;
    for (; i + kLanes <= middle; i += kLanes)
        Store(folded + i, packSum(i) + NegateOdd(ReversePairs(packSum(floats - i - kLanes + 2))));
    for (; i < middle; i += 2)
    {
        float low[2], high[2];
        valueSum(i, low);
        valueSum(floats - i, high);
        folded[i] = low[0] + high[0];
        folded[i + 1] = low[1] - high[1];
    }
    valueSum(middle, folded + middle);
}

void RepeatedChunkProducts(float* dst, const float* a, const float* b, int32_t count, int32_t chunks)
{
    if (count <= 0 || chunks <= 0)
        return;
    const int64_t floats = 2 * int64_t(count), end = chunks * floats, middle = floats / 2;
    // The products of the values from float i to stop over every chunk, two packs, then one
    // pack at a time, the packs of values as load gives them; i ends where they stop.
    // Each value's product is rounded as in MultiplyComplexBody, whether a pack or a
    // single value forms it.
    auto packs = [=](int64_t& i, int64_t stop, auto load) {
        for (; i + 2 * kLanes <= stop; i += 2 * kLanes)
        {
            const Pack x0 = load(i), x1 = load(i + kLanes);
            for (int64_t k = i; k < end; k += floats)
            {
                const Pack p0 = ComplexProduct(x0, Load(b + k)), p1 = ComplexProduct(x1, Load(b + k + kLanes));
                Store(dst + k, p0);
                Store(dst + k + kLanes, p1);
            }
        }
        for (; i + kLanes <= stop; i += kLanes)
        {
            const Pack x = load(i);
            for (int64_t k = i; k < end; k += floats)
                Store(dst + k, ComplexProduct(x, Load(b + k)));
        }
    };
    // The same one value at a time: a's up to the middle, above it the conjugate of a's
    // mirror value at floats - i.
    auto values = [=](int64_t& i, int64_t stop) {
        for (; i < stop; i += 2)
        {
            const float x[2] = {i <= middle ? a[i] : a[floats - i],
                                i <= middle ? a[i + 1] : Negate(a[floats - i + 1])};
            for (int64_t k = i; k < end; k += floats)
                ComplexProduct(x, b + k, dst + k);
        }
    };
    // Up to the middle value as a holds them; above it, each pack's mirror values reversed
    // and conjugated.
    int64_t i = 0;
    const int64_t lower = std::min(middle + 2, floats);
    packs(i, lower, [=](int64_t j) { return Load(a + j); });
    values(i, lower);
    packs(i, floats, [=](int64_t j) { return NegateOdd(ReversePairs(Load(a + floats - j - kLanes + 2))); });
    values(i, floats);
}

void FourthPower(float* dst, const float* src, int32_t count)
{
    ForEach(count, [=](int32_t i, auto shape) {
        const auto x = Load(shape, src + i);
        const auto square = x * x;
        Store(dst + i, square * square);
    });
}

void SumChannelPowers(float* dst, const float* const* channels, int32_t channelCount, int32_t count)
{
    SumPowers<false>(dst, channels, channelCount, count, 1.0f);
}

void SumChannelPowersScaled(float* dst, const float* const* channels, int32_t channelCount, int32_t count, float scale)
{
    SumPowers<true>(dst, channels, channelCount, count, scale);
}

void EncodeMidSideHalf(float* mid, float* side, const float* left, const float* right, int32_t count)
{
    ForEach(count, [=](int32_t i, auto shape) {
        const auto l = Load(shape, left + i), r = Load(shape, right + i);
        const auto half = Splat(shape, 0.5f);
        Store(mid + i, (l + r) * half);
        Store(side + i, (l - r) * half);
    });
}

void SumAndDifference(float* sum, float* difference, const float* a, const float* b, int32_t count)
{
    ForEach(count, [=](int32_t i, auto shape) {
        const auto x = Load(shape, a + i), y = Load(shape, b + i);
        Store(sum + i, x + y);
        Store(difference + i, x - y);
    });
}
} // namespace YSIMD_BODIES
