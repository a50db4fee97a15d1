#include "simd/YDetectorKernels.h"

#include "YKernelReference.h"

#include <cmath>
#include <limits>
#include <string>

using namespace kernel_reference;

namespace
{
constexpr int kGuard = 5;

// Envelopes, levels and coefficients of a detector bank: levels above and below the
// envelopes, equal ones (the laws' ties), coefficients from instant to slow, curve values
// around 1, and a few NaN levels.
struct Bank
{
    explicit Bank(int n)
    {
        const int size = std::max(n, 0) + kGuard;
        const std::vector<float> a = RandomSamples(size, 3, 0.0f, 1.5f), b = RandomSamples(size, 4, 0.0f, 1.5f);
        const std::vector<float> r = RandomSamples(size, 5, 0.0f, 1.0f), q = RandomSamples(size, 6, 0.0f, 3.0f);
        for (int i = 0; i < size; ++i)
        {
            e.push_back(a[size_t(i)]);
            x.push_back(i % 7 == 3 ? e.back() : i % 19 == 5 ? std::numeric_limits<double>::quiet_NaN() : b[size_t(i)]);
            c.push_back(i % 11 == 0 ? 0.0 : double(r[size_t(i)]));
            y.push_back(q[size_t(i)]);
        }
    }
    std::vector<double> e, x, c, y;
};

const YDetectorLaw kLaws[] = {YDetectorLaw::Linear,         YDetectorLaw::PowerDomain,   YDetectorLaw::RootDomain,
                              YDetectorLaw::CustomAttack,   YDetectorLaw::CustomRelease, YDetectorLaw::Steady,
                              YDetectorLaw::MediumAttack,   YDetectorLaw::ExtremeAttack, YDetectorLaw::FastestRelease,
                              YDetectorLaw::ExtremeRelease, YDetectorLaw::CurveStep};
} // namespace

// Every body gives the scalar laws' values, bit for bit (NaN where the scalar law gives
// NaN), for every block split; the guards behind the count stay.
TEST(DetectorKernels, LawsMatchTheScalarLawsBitForBit)
{
    for (YDetectorLaw law : kLaws)
        for (int n : Counts())
        {
            const Bank bank(n);
            std::vector<double> out(bank.e.size(), -7.0), expected = out;
            DetectorLawDouble(out.data(), bank.e.data(), bank.x.data(), bank.c.data(), bank.y.data(), n, law);
            for (int i = 0; i < n; ++i)
                expected[size_t(i)] = EvaluateDetectorLaw(law, bank.e[size_t(i)], bank.x[size_t(i)],
                                                          bank.c[size_t(i)], bank.y[size_t(i)]);
            EXPECT_TRUE(SameBits(out, expected)) << "law " << int(law) << " n " << n;
            // In place over the envelopes.
            std::vector<double> inPlace = bank.e;
            DetectorLawDouble(inPlace.data(), inPlace.data(), bank.x.data(), bank.c.data(), bank.y.data(), n, law);
            std::vector<double> inPlaceExpected = bank.e;
            std::copy(expected.begin(), expected.begin() + std::max(n, 0), inPlaceExpected.begin());
            EXPECT_TRUE(SameBits(inPlace, inPlaceExpected)) << "law " << int(law) << " in place, n " << n;
        }
}

TEST(DetectorKernels, SelectionAndLogarithmicStepMatchTheirFormulas)
{
    for (int n : Counts())
    {
        const Bank bank(n);
        std::vector<double> selected(bank.e.size(), -7.0), expected = selected;
        SelectLessDouble(selected.data(), bank.e.data(), bank.x.data(), bank.c.data(), bank.y.data(), n);
        for (int i = 0; i < n; ++i)
            expected[size_t(i)] = bank.e[size_t(i)] < bank.x[size_t(i)] ? bank.c[size_t(i)] : bank.y[size_t(i)];
        EXPECT_TRUE(SameBits(selected, expected)) << "select, n " << n;

        // The logarithmic step against its form in the logarithms of both values, within
        // 1e-13 relative (NaN where it gives NaN), from envelopes at 0 (the offset alone)
        // up; the guards behind the count stay.
        constexpr double Offset = 1e-15;
        std::vector<double> e = bank.e, out(bank.e.size(), -7.0);
        for (size_t i = 0; i < e.size(); i += 5)
            e[i] = 0.0;
        LogStepDouble(out.data(), e.data(), bank.x.data(), bank.c.data(), n, Offset);
        for (int i = 0; i < n; ++i)
        {
            const double logE = std::log(e[size_t(i)] + Offset), logX = std::log(bank.x[size_t(i)] + Offset);
            const double stepped = std::exp(logE + bank.c[size_t(i)] * (logX - logE));
            if (std::isnan(stepped))
                EXPECT_TRUE(std::isnan(out[size_t(i)])) << "log step, n " << n << " at " << i;
            else
                EXPECT_NEAR(out[size_t(i)], stepped, 1e-13 * stepped) << "log step, n " << n << " at " << i;
        }
        for (size_t i = size_t(std::max(n, 0)); i < out.size(); ++i)
            EXPECT_EQ(out[i], -7.0) << "guard, n " << n;
        // In place over the envelopes or the fractions: the same values bit for bit.
        std::vector<double> overE = e, overK = bank.c;
        LogStepDouble(overE.data(), overE.data(), bank.x.data(), bank.c.data(), n, Offset);
        LogStepDouble(overK.data(), e.data(), bank.x.data(), overK.data(), n, Offset);
        for (std::vector<double>* inPlace : {&overE, &overK})
        {
            inPlace->resize(size_t(std::max(n, 0)));
            EXPECT_TRUE(SameBits(*inPlace, std::vector<double>(out.begin(), out.begin() + std::max(n, 0))))
                << "log step in place, n " << n;
        }
    }
}

// The window's run gives the running sum's per-sample steps bit for bit (the mean never
// below 0, rooted or not), in place or not; the ring takes the inputs, the guards behind
// the count stay, and the returned sum is the last step's.
TEST(DetectorKernels, MovingMeansMatchThePerSampleStepsBitForBit)
{
    for (int n : Counts())
        for (bool root : {false, true})
            for (bool inPlace : {false, true})
            {
                const int size = std::max(n, 0) + kGuard;
                const std::vector<float> src = RandomSamples(size, 7, -0.5f, 1.0f);
                const std::vector<float> oldRing = RandomSamples(size, 8, 0.0f, 1.2f);
                const float factor = 1.0f / 7.0f;
                std::vector<float> expected(size_t(size), -7.0f), expectedRing = oldRing;
                double sum = 0.25;
                for (int i = 0; i < n; ++i)
                {
                    sum += double(src[size_t(i)]) - double(oldRing[size_t(i)]);
                    expectedRing[size_t(i)] = src[size_t(i)];
                    const float mean = 0.0f > float(sum) * factor ? 0.0f : float(sum) * factor;
                    expected[size_t(i)] = root ? std::sqrt(mean) : mean;
                }
                std::vector<float> out = inPlace ? src : std::vector<float>(size_t(size), -7.0f), ring = oldRing;
                if (inPlace)
                    std::copy(expected.begin() + std::max(n, 0), expected.end(), out.begin() + std::max(n, 0));
                const double after = MovingMeans(out.data(), inPlace ? out.data() : src.data(), ring.data(), n, 0.25,
                                                 factor, root);
                const std::string where = "n " + std::to_string(n) + (root ? " root" : "") + (inPlace ? " in place" : "");
                EXPECT_TRUE(SameBits(out, expected)) << where;
                EXPECT_TRUE(SameBits(ring, expectedRing)) << where;
                EXPECT_EQ(after, sum) << where;
            }
}

// The kept steps and their floats as the run's two steps give them, one after the other:
// the count of steps kept (each while the step before stays on its side of its level, NaN
// and ties going the release's way), then the floats of those; the levels after them and
// the guards stay. Every run length, each way, with the turn at every step or none.
TEST(DetectorKernels, StoreKeptStepsMatchTheStepsOneByOne)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int m : Counts())
    {
        if (m < 1)
            continue;
        for (bool attack : {false, true})
            for (int turn = -1; turn < m; ++turn)
            {
                // Steps just below their levels for an attack, above for a release, one
                // step turning (the other side, a tie or a NaN by turn).
                std::vector<float> x(static_cast<size_t>(m) + kGuard);
                std::vector<double> e(static_cast<size_t>(m));
                for (int j = 0; j < m + kGuard; ++j)
                    x[size_t(j)] = 0.5f + 0.01f * float(j % 13);
                for (int j = 0; j < m; ++j)
                {
                    const double level = x[size_t(j) + 1];
                    e[size_t(j)] = attack ? level * 0.9 + 1e-9 * j : level * 1.1 + 1e-9 * j;
                    if (j == turn)
                        e[size_t(j)] = turn % 3 == 0 ? nan : turn % 3 == 1 ? level : attack ? level * 1.2 : level * 0.8;
                }
                int expectedKept = m;
                for (int j = 0; j + 1 < m; ++j)
                    if ((e[size_t(j)] < double(x[size_t(j) + 1])) != attack)
                    {
                        expectedKept = j + 1;
                        break;
                    }
                std::vector<float> expected = x;
                for (int j = 0; j < expectedKept; ++j)
                    expected[size_t(j)] = float(e[size_t(j)]);
                const int kept = StoreKeptSteps(x.data(), e.data(), m, attack);
                const std::string where =
                    "m " + std::to_string(m) + (attack ? " attack" : " release") + " turn " + std::to_string(turn);
                EXPECT_EQ(kept, expectedKept) << where;
                EXPECT_TRUE(SameBits(x, expected)) << where;
            }
    }
}
