#include "simd/YChannelKernels.h"

#include "YKernelReference.h"

#include "platform/YVector.h"

#include <algorithm>
#include <limits>

using namespace kernel_reference;

namespace
{
constexpr int kGuard = 5;

std::vector<float> Padded(int n, uint32_t seed) { return RandomSamples(std::max(n, 0) + kGuard, seed); }

// The channel sums' reference: one or two channels fuse the second square, three or more
// run as a rounded square and rounded products added in channel order.
float ChannelPower(const std::vector<std::vector<float>>& channels, int count, int i)
{
    const float x0 = channels[0][size_t(i)];
    if (count == 1)
        return x0 * x0;
    const float x1 = channels[1][size_t(i)];
    if (count == 2)
        return Fma(x1, x1, x0 * x0);
    float sum = x0 * x0;
    for (int k = 1; k < count; ++k)
    {
        const float x = channels[size_t(k)][size_t(i)];
        sum += x * x;
    }
    return sum;
}
} // namespace

TEST(ChannelKernels, MatchTheirScalarFormulasForEveryBlockSplit)
{
    for (int n : Counts())
    {
        const std::vector<float> a = Padded(2 * n, 1), b = Padded(2 * n, 2);
        std::vector<float> conjugate = Padded(2 * n, 3), expected = conjugate;
        MultiplyByConjugate(conjugate.data(), a.data(), b.data(), n);
        for (int i = 0; i < n; ++i)
        {
            const float re = a[2 * i], im = a[2 * i + 1], bre = b[2 * i], bim = b[2 * i + 1];
            expected[2 * i] = Fma(im, bim, re * bre);
            expected[2 * i + 1] = Fma(im, bre, -(re * bim));
        }
        EXPECT_TRUE(SameBits(conjugate, expected)) << "MultiplyByConjugate " << n;

        std::vector<float> product = Padded(2 * n, 10), productExpected = product;
        YVector::MultiplyComplex(a.data(), b.data(), product.data(), n);
        for (int i = 0; i < n; ++i)
        {
            const float re = a[2 * i], im = a[2 * i + 1], bre = b[2 * i], bim = b[2 * i + 1];
            productExpected[2 * i] = Fma(im, -bim, re * bre);
            productExpected[2 * i + 1] = Fma(im, bre, re * bim);
        }
        EXPECT_TRUE(SameBits(product, productExpected)) << "MultiplyComplex " << n;
        // In place over the first factor, as the spectra multiply.
        std::vector<float> inPlace = a;
        YVector::MultiplyComplex(inPlace.data(), b.data(), inPlace.data(), n);
        EXPECT_TRUE(std::equal(productExpected.begin(), productExpected.begin() + 2 * std::max(n, 0), inPlace.begin()))
            << "MultiplyComplex in place " << n;

        std::vector<float> fourth = Padded(n, 4), fourthExpected = fourth;
        FourthPower(fourth.data(), a.data(), n);
        for (int i = 0; i < n; ++i)
        {
            const float s = a[size_t(i)] * a[size_t(i)];
            fourthExpected[size_t(i)] = s * s;
        }
        EXPECT_TRUE(SameBits(fourth, fourthExpected)) << "FourthPower " << n;

        std::vector<float> mid = Padded(n, 5), side = Padded(n, 6), midExpected = mid, sideExpected = side;
        EncodeMidSideHalf(mid.data(), side.data(), a.data(), b.data(), n);
        std::vector<float> sum = Padded(n, 7), difference = Padded(n, 8), sumExpected = sum, differenceExpected = difference;
        SumAndDifference(sum.data(), difference.data(), a.data(), b.data(), n);
        for (int i = 0; i < n; ++i)
        {
            midExpected[size_t(i)] = (a[size_t(i)] + b[size_t(i)]) * 0.5f;
            sideExpected[size_t(i)] = (a[size_t(i)] - b[size_t(i)]) * 0.5f;
            sumExpected[size_t(i)] = a[size_t(i)] + b[size_t(i)];
            differenceExpected[size_t(i)] = a[size_t(i)] - b[size_t(i)];
        }
        EXPECT_TRUE(SameBits(mid, midExpected) && SameBits(side, sideExpected)) << "EncodeMidSideHalf " << n;
        EXPECT_TRUE(SameBits(sum, sumExpected) && SameBits(difference, differenceExpected)) << "SumAndDifference " << n;

        std::vector<std::vector<float>> channels;
        std::vector<const float*> pointers;
        for (uint32_t k = 0; k < 4; ++k)
            channels.push_back(Padded(n, 20 + k));
        for (const auto& channel : channels)
            pointers.push_back(channel.data());
        for (int channelCount = 1; channelCount <= 4; ++channelCount)
        {
            std::vector<float> powers = Padded(n, 9), scaled = powers, powersExpected = powers, scaledExpected = powers;
            SumChannelPowers(powers.data(), pointers.data(), channelCount, n);
            SumChannelPowersScaled(scaled.data(), pointers.data(), channelCount, n, 0.3f);
            for (int i = 0; i < n; ++i)
            {
                powersExpected[size_t(i)] = ChannelPower(channels, channelCount, i);
                scaledExpected[size_t(i)] = powersExpected[size_t(i)] * 0.3f;
            }
            EXPECT_TRUE(SameBits(powers, powersExpected)) << "SumChannelPowers " << channelCount << " " << n;
            EXPECT_TRUE(SameBits(scaled, scaledExpected)) << "SumChannelPowersScaled " << channelCount << " " << n;
        }
    }
}

// The resampler's down-path sums against the vector functions chunk by chunk, folded
// onto the lower half value by value, bit for bit, for every even count, chunk count and
// start of the arrays; the values beyond the folded half stay as they were.
TEST(ChannelKernels, FoldedPermChunkProductsMatchTheVectorFunctionsFolded)
{
    for (int n : Counts())
        for (int start = 0; start < 4; ++start)
            for (int chunks = 0; chunks <= 4; ++chunks)
            {
                if (n % 2 != 0)
                    continue;
                const int floats = 2 * std::max(n, 0), all = floats * std::max(chunks, 1);
                const int half = n > 0 ? n + 2 : 0;
                const std::vector<float> a = Padded(start + all, 31), b = Padded(start + all, 32);
                std::vector<float> sum(static_cast<size_t>(floats));
                std::vector<float> expected = Padded(half, 33);
                if (n > 0 && chunks > 0)
                {
                    std::copy(a.begin() + start, a.begin() + start + floats, sum.begin());
                    YVector::MultiplyPerm(b.data() + start, sum.data(), floats);
                    for (int q = 1; q < chunks; ++q)
                        YVector::AddComplexProduct(a.data() + start + q * floats, b.data() + start + q * floats,
                                                   sum.data(), n);
                    expected[0] = sum[0];
                    expected[1] = sum[1];
                    for (int r = 1; r < n / 2; ++r)
                    {
                        expected[size_t(2 * r)] = sum[size_t(2 * r)] + sum[size_t(2 * (n - r))];
                        expected[size_t(2 * r + 1)] = sum[size_t(2 * r + 1)] - sum[size_t(2 * (n - r) + 1)];
                    }
                    expected[size_t(n)] = sum[size_t(n)];
                    expected[size_t(n + 1)] = sum[size_t(n + 1)];
                }
                std::vector<float> folded = Padded(half, 33);
                FoldedPermChunkProducts(folded.data(), a.data() + start, b.data() + start, n, chunks);
                EXPECT_TRUE(SameBits(folded, expected)) << n << " values, " << chunks << " chunks, start " << start;
            }
}

// The resampler's up-path products in one pass against the lower half mirrored into its
// conjugates and the vector function called once a chunk, bit for bit, for every count,
// chunk count and start of the half spectrum, out of place and over b; the values beyond
// the chunks stay as they were, and a's values past the middle are not read.
TEST(ChannelKernels, RepeatedChunkProductsMatchTheMirroredSpectrumChunkByChunk)
{
    for (int n : Counts())
        for (int start = 0; start < 4; ++start)
            for (int chunks = 0; chunks <= 4; ++chunks)
            {
                const int floats = 2 * std::max(n, 0), all = floats * std::max(chunks, 1);
                const int half = n > 0 ? 2 * (n / 2 + 1) : 0;
                // The half spectrum at start, then values the kernel must not read: NaN
                // would show in the products.
                std::vector<float> a = Padded(start + floats, 41);
                std::fill(a.begin() + start + half, a.end(), std::numeric_limits<float>::quiet_NaN());
                std::vector<float> whole(a.begin() + start, a.begin() + start + floats);
                for (int r = n / 2 + 1; r < n; ++r)
                {
                    whole[size_t(2 * r)] = a[size_t(start + 2 * (n - r))];
                    whole[size_t(2 * r + 1)] = -a[size_t(start + 2 * (n - r) + 1)];
                }
                const std::vector<float> b = Padded(all, 42);
                std::vector<float> expected = Padded(all, 43), overB = b, overBExpected = b;
                for (int q = 0; n > 0 && q < chunks; ++q)
                {
                    YVector::MultiplyComplex(whole.data(), b.data() + q * floats, expected.data() + q * floats, n);
                    YVector::MultiplyComplex(whole.data(), b.data() + q * floats, overBExpected.data() + q * floats, n);
                }
                std::vector<float> products = Padded(all, 43);
                RepeatedChunkProducts(products.data(), a.data() + start, b.data(), n, chunks);
                EXPECT_TRUE(SameBits(products, expected)) << n << " values, " << chunks << " chunks, start " << start;
                RepeatedChunkProducts(overB.data(), a.data() + start, overB.data(), n, chunks);
                EXPECT_TRUE(SameBits(overB, overBExpected))
                    << "over b, " << n << " values, " << chunks << " chunks, start " << start;
            }
}

TEST(ChannelKernels, WorkInPlace)
{
    for (int n : {3, 20, 67})
    {
        // The pitch detector's power spectrum: destination and both sources the same.
        std::vector<float> spectrum = RandomSamples(2 * n, 1), expected = spectrum;
        MultiplyByConjugate(spectrum.data(), spectrum.data(), spectrum.data(), n);
        for (int i = 0; i < n; ++i)
        {
            const float re = expected[2 * i], im = expected[2 * i + 1];
            expected[2 * i] = Fma(im, im, re * re);
            expected[2 * i + 1] = Fma(im, re, -(re * im));
        }
        EXPECT_TRUE(SameBits(spectrum, expected));
        for (int i = 0; !Fused() && i < n; ++i)
            EXPECT_EQ(spectrum[2 * i + 1], 0.0f);

        // The channel modes' mid/side round trip, in place.
        std::vector<float> left = RandomSamples(n, 2), right = RandomSamples(n, 3);
        const std::vector<float> left0 = left, right0 = right;
        EncodeMidSideHalf(left.data(), right.data(), left.data(), right.data(), n);
        SumAndDifference(left.data(), right.data(), left.data(), right.data(), n);
        for (int i = 0; i < n; ++i)
        {
            EXPECT_NEAR(left[size_t(i)], left0[size_t(i)], 1e-6);
            EXPECT_NEAR(right[size_t(i)], right0[size_t(i)], 1e-6);
        }

        // One and two channels may square into either channel.
        std::vector<float> x0 = RandomSamples(n, 4), x1 = RandomSamples(n, 5);
        std::vector<float> twoExpected(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            twoExpected[size_t(i)] = Fma(x1[size_t(i)], x1[size_t(i)], x0[size_t(i)] * x0[size_t(i)]);
        const float* two[] = {x0.data(), x1.data()};
        SumChannelPowers(x1.data(), two, 2, n);
        EXPECT_TRUE(SameBits(x1, twoExpected));
    }
}

TEST(ChannelKernels, EdgeCases)
{
    float product[2] = {9, 9};
    const float a[2] = {1, 2}, b[2] = {3, 4};
    MultiplyByConjugate(product, a, b, 1);
    EXPECT_EQ(product[0], 11.0f);
    EXPECT_EQ(product[1], 2.0f);
    product[0] = product[1] = 9;
    MultiplyByConjugate(product, a, b, 0);
    EXPECT_EQ(product[0], 9.0f);

    const float three[] = {3}, four[] = {4}, one[] = {1}, two[] = {2};
    const float* pair[] = {three, four};
    float power = 0;
    SumChannelPowers(&power, pair, 2, 1);
    EXPECT_EQ(power, 25.0f);
    const float* triple[] = {one, two, two};
    SumChannelPowersScaled(&power, triple, 3, 1, 0.5f);
    EXPECT_EQ(power, 4.5f);

    // No channels: nothing is written and no channel pointer is read.
    power = 7;
    SumChannelPowers(&power, nullptr, 0, 1);
    SumChannelPowersScaled(&power, nullptr, -2, 1, 0.5f);
    EXPECT_EQ(power, 7.0f);

    const float left[] = {1}, right[] = {0};
    float mid, side, l, r;
    EncodeMidSideHalf(&mid, &side, left, right, 1);
    EXPECT_EQ(mid, 0.5f);
    EXPECT_EQ(side, 0.5f);
    SumAndDifference(&l, &r, &mid, &side, 1);
    EXPECT_EQ(l, 1.0f);
    EXPECT_EQ(r, 0.0f);

    const float minusTwo[] = {-2};
    float sixteen;
    FourthPower(&sixteen, minusTwo, 1);
    EXPECT_EQ(sixteen, 16.0f);
}
