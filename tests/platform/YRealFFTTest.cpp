/*
 * Checks a real FFT of power-of-two length against a DFT summed from its definition, against
 * spectra worked out by hand and against its own inverse. The helpers supply repeatable random
 * signals, pick the bins to compare, read a bin out of the packed spectrum and bound the rounding
 * error. Each transform follows a successful Init, which fixes the order and the scaling. The
 * one-argument transforms overwrite their array, so the tests keep the input apart for comparison.
 */
#include "platform/YRealFFT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace
{
std::vector<float> RandomSignal(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::vector<float> x(static_cast<size_t>(n));
    for (float& v : x)
        v = value(random);
    return x;
}

// Bin k of the DFT of x, in double precision.
std::complex<double> DirectBin(const std::vector<float>& x, int k)
{
    const int n = int(x.size());
    std::complex<double> sum = 0;
    for (int i = 0; i < n; ++i)
    {
        // Reducing i * k modulo n drops whole turns, which keeps the argument of cos and sin small
        // and accurate: for n 8, i 5 and k 3, 15 % 8 gives 7 eighths of a turn.
        const double angle = -2.0 * std::numbers::pi * double((int64_t(i) * k) % n) / n;
        sum += double(x[size_t(i)]) * std::complex<double>(std::cos(angle), std::sin(angle));
    }
    return sum;
}

// Bin k as read from a Perm spectrum.
std::complex<double> PermBin(const float* perm, int n, int k)
{
    // Bins 0 and n / 2 of a real signal have no imaginary part, so their real parts share the
    // first two floats. With n 8, bin 3 is read from elements 6 and 7.
    if (k == 0)
        return perm[0];
    if (k == n / 2)
        return perm[1];
    return {perm[2 * k], perm[2 * k + 1]};
}

// Rounding error bound of a float FFT: a few units in the last place, growing with the
// number of stages, relative to the signal's energy.
double Tolerance(const std::vector<float>& x)
{
    double energy = 0;
    for (float v : x)
        energy += double(v) * v;
    return 4.0 * FLT_EPSILON * std::log2(double(x.size())) * std::sqrt(energy);
}

// Bins to compare with the direct DFT: all of them up to 1024 points, else the ends and
// an even spread.
std::vector<int> BinsToCheck(int n)
{
    std::vector<int> bins;
    // At 2048 points the step is 1024 / 61 = 16, which gives 65 bins instead of 1025 and keeps the
    // quadratic direct DFT affordable.
    const int step = n <= 1024 ? 1 : n / 2 / 61;
    for (int k = 0; k <= n / 2; k += step)
        bins.push_back(k);
    // The spread can miss n / 2 and the bins beside the ends, so they are added here. A bin listed
    // twice is merely compared twice. For n 2 the check drops bin 2, which lies past n / 2.
    for (int k : {1, 2, n / 2 - 1, n / 2})
    {
        if (k <= n / 2)
            bins.push_back(k);
    }
    return bins;
}
} // namespace

TEST(YRealFFT, ForwardMatchesDirectDftForSizes2To65536)
{
    for (int order = 1; order <= 16; ++order)
    {
        const int n = 1 << order;
        YRealFFT fft;
        ASSERT_TRUE(fft.Init(order, YRealFFT::Scaling::DivideInverseByN));
        EXPECT_EQ(fft.GetSize(), n);
        const std::vector<float> x = RandomSignal(n, unsigned(order));
        std::vector<float> data = x;
        fft.ForwardToPerm(data.data());
        const double tolerance = Tolerance(x);
        for (int k : BinsToCheck(n))
        {
            const std::complex<double> expected = DirectBin(x, k);
            const std::complex<double> actual = PermBin(data.data(), n, k);
            ASSERT_LE(std::abs(actual - expected), tolerance) << "n " << n << " bin " << k;
        }
    }
}

TEST(YRealFFT, PermLayoutOfKnownSignals)
{
    const int n = 8;
    YRealFFT fft;
    ASSERT_TRUE(fft.Init(3, YRealFFT::Scaling::None));
    struct Case
    {
        const char* what;
        float (*signal)(int i);
        std::vector<float> perm;
    };
    // Unscaled, a cosine of amplitude 1 splits between bins 1 and 7, leaving 8 / 2 = 4 in element
    // 2. The sine gives -4 in the imaginary part of bin 3, element 7, which pins the negative sign
    // of the forward exponent. The impulse at 1 makes bin k a rotation by -k eighths of a turn, so
    // bin 2 is (0, -1).
    const Case cases[] = {
        {"constant", [](int) { return 1.0f; }, {8, 0, 0, 0, 0, 0, 0, 0}},
        {"alternating", [](int i) { return i % 2 ? -1.0f : 1.0f; }, {0, 8, 0, 0, 0, 0, 0, 0}},
        {"cosine of bin 1", [](int i) { return float(std::cos(2 * std::numbers::pi * i / 8)); }, {0, 0, 4, 0, 0, 0, 0, 0}},
        {"sine of bin 3", [](int i) { return float(std::sin(2 * std::numbers::pi * 3 * i / 8)); }, {0, 0, 0, 0, 0, 0, 0, -4}},
        {"impulse at 1", [](int i) { return i == 1 ? 1.0f : 0.0f; },
         {1, -1, float(std::sqrt(0.5)), float(-std::sqrt(0.5)), 0, -1, float(-std::sqrt(0.5)), float(-std::sqrt(0.5))}},
    };
    for (const Case& c : cases)
    {
        std::vector<float> data(n);
        for (int i = 0; i < n; ++i)
            data[size_t(i)] = c.signal(i);
        fft.ForwardToPerm(data.data());
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(data[size_t(i)], c.perm[size_t(i)], 1e-6) << c.what << ", element " << i;
    }
}

TEST(YRealFFT, InverseRestoresTheSignalWithOrWithoutDivision)
{
    for (int order : {1, 2, 5, 10, 14})
    {
        const int n = 1 << order;
        const std::vector<float> x = RandomSignal(n, 100u + unsigned(order));
        for (YRealFFT::Scaling scaling : {YRealFFT::Scaling::DivideInverseByN, YRealFFT::Scaling::None})
        {
            YRealFFT fft;
            ASSERT_TRUE(fft.Init(order, scaling));
            std::vector<float> data = x;
            fft.ForwardToPerm(data.data());
            fft.InverseFromPerm(data.data());
            // Without division the round trip returns n times the signal, 1024 times for order 10,
            // and the rounding error grows alike, so the factor scales the tolerance too.
            const float factor = scaling == YRealFFT::Scaling::None ? float(n) : 1.0f;
            const double tolerance = 8 * FLT_EPSILON * order * factor;
            for (int i = 0; i < n; ++i)
                ASSERT_NEAR(data[size_t(i)], x[size_t(i)] * factor, tolerance) << "n " << n << " sample " << i;
        }
    }
}

TEST(YRealFFT, UnalignedDataGivesTheSameResults)
{
    const int order = 9, n = 1 << order;
    YRealFFT fft;
    ASSERT_TRUE(fft.Init(order, YRealFFT::Scaling::DivideInverseByN));
    const std::vector<float> x = RandomSignal(n, 7);
    std::vector<float> aligned = x;
    std::vector<float> storage(size_t(n) + 1);
    // Starting one float in moves the data 4 bytes off any wider alignment the allocation has; the
    // extra element makes room for it.
    float* unaligned = storage.data() + 1;
    std::copy(x.begin(), x.end(), unaligned);
    fft.ForwardToPerm(aligned.data());
    fft.ForwardToPerm(unaligned);
    for (int i = 0; i < n; ++i)
        ASSERT_NEAR(unaligned[i], aligned[size_t(i)], 1e-4) << i;
    fft.InverseFromPerm(unaligned);
    for (int i = 0; i < n; ++i)
        ASSERT_NEAR(unaligned[i], x[size_t(i)], 1e-5) << i;
}

TEST(YRealFFT, OrdersOutOfRangeAreRefusedAndOrderZeroIsIdentity)
{
    YRealFFT fft;
    EXPECT_FALSE(fft.Init(-1, YRealFFT::Scaling::None));
    EXPECT_FALSE(fft.IsReady());
    EXPECT_FALSE(fft.Init(YRealFFT::MaxOrder + 1, YRealFFT::Scaling::None));
    EXPECT_FALSE(fft.IsReady());
    EXPECT_EQ(fft.GetSize(), 0);

    ASSERT_TRUE(fft.Init(0, YRealFFT::Scaling::DivideInverseByN));
    EXPECT_EQ(fft.GetSize(), 1);
    float value = 3.5f;
    fft.ForwardToPerm(&value);
    fft.InverseFromPerm(&value);
    EXPECT_EQ(value, 3.5f);

    // Preparing again for another size replaces the earlier plans.
    ASSERT_TRUE(fft.Init(2, YRealFFT::Scaling::None));
    std::vector<float> data = {1, 2, 3, 4};
    fft.ForwardToPerm(data.data());
    // Bin 0 is 1 + 2 + 3 + 4 = 10, bin 2 is 1 - 2 + 3 - 4 = -2, and bin 1 is (1 - 3) + (4 - 2)i,
    // stored last as -2, 2.
    EXPECT_EQ(data, (std::vector<float>{10, -2, -2, 2}));
}

// The out-of-place forms write what the in-place ones leave in the array, bit for bit,
// whether the arrays suit the plans or not; the spectrum's room beyond n is all they
// touch besides it, and the inverse writes only the n samples.
constexpr float Guard = 12345.0f;

TEST(YRealFFT, OutOfPlaceTransformsMatchTheInPlaceOnesBitForBit)
{
    // Storage for an array of n + room floats at an offset from a 64-byte boundary, with
    // guards on both sides.
    struct Array
    {
        Array(int n, int offset) : storage(size_t(n) + 64, Guard)
        {
            const auto address = reinterpret_cast<uintptr_t>(storage.data() + 8);
            // Rounding up from element 8 leaves at least 8 guards in front. The data starts at
            // most 8 + 15 + 1 = 24 floats in, so at least 40 of the 64 extra floats remain behind
            // it.
            data = reinterpret_cast<float*>((address + 63) / 64 * 64) + offset;
        }
        std::vector<float> storage;
        // Points into storage, so a copied Array would still refer to the buffer of the first one.
        float* data;
    };
    for (int order : {1, 2, 3, 8, 13})
        for (YRealFFT::Scaling scaling : {YRealFFT::Scaling::DivideInverseByN, YRealFFT::Scaling::None})
            for (int offset : {0, 1})
            {
                SCOPED_TRACE("order " + std::to_string(order) + ", offset " + std::to_string(offset) +
                             (scaling == YRealFFT::Scaling::None ? ", unscaled" : ", divided"));
                const int n = 1 << order;
                YRealFFT fft;
                ASSERT_TRUE(fft.Init(order, scaling));
                EXPECT_EQ(YRealFFT::SuitsPlans(Array(n, 0).data), true);
                const std::vector<float> x = RandomSignal(n, 40u + unsigned(order));
                std::vector<float> inPlace = x;
                fft.ForwardToPerm(inPlace.data());

                Array samples(n, offset), spectrum(n + YRealFFT::SpectrumRoom, offset);
                std::copy(x.begin(), x.end(), samples.data);
                fft.ForwardToPerm(samples.data, spectrum.data);
                // Only the first n floats are compared, as the contents of the room behind them
                // are not specified.
                EXPECT_EQ(std::vector<float>(spectrum.data, spectrum.data + n), inPlace);
                EXPECT_TRUE(std::equal(x.begin(), x.end(), samples.data)) << "the samples are only read";

                // This turns the reference spectrum into reference samples, so the spectrum
                // comparison has to come first.
                fft.InverseFromPerm(inPlace.data());
                // Cleared so that the input left from the forward transform cannot pass for the
                // inverse's output.
                std::fill(samples.data, samples.data + n, 0.0f);
                fft.InverseFromPerm(spectrum.data, samples.data);
                EXPECT_EQ(std::vector<float>(samples.data, samples.data + n), inPlace);
                for (const Array* array : {&samples, &spectrum})
                {
                    // The samples' guards begin right at n, so an inverse writing even one float
                    // more would show.
                    const int length = array == &samples ? n : n + YRealFFT::SpectrumRoom;
                    const float* first = array->storage.data();
                    const float* end = first + array->storage.size();
                    const float* data = array->data;
                    EXPECT_TRUE(std::all_of(first, data, [](float v) { return v == Guard; }));
                    EXPECT_TRUE(std::all_of(data + length, end, [](float v) { return v == Guard; }));
                }
            }
}
