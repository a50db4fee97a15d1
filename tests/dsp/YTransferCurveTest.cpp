/*
 * Checks how compressor, expander and gate settings become the breakpoints of a transfer curve,
 * and the stable sort of a breakpoint list. Settings and expected points are written in dB, while
 * the curve holds linear amplitudes, so the helpers convert on the way in and again when
 * comparing. Build runs the table builder on an emptied envelope and copies its points out for the
 * comparison.
 */
#include "dsp/YDynamicsEngine.h"
#include "dsp/YPointList.h"

#include "data/YEnvelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace
{
using Points = std::vector<std::pair<double, double>>;

// The sections come by value, so the builder gets a mutable array of its own and the caller's list
// stays as it was.
Points Build(std::vector<YCurveSection> sections, const YCurveGate* gate = nullptr, bool extrapolate = false,
             double* lowest = nullptr)
{
    YEnvelope curve;
    curve.DeletePoints();
    const double low =
        YDynamicsEngine::BuildShapeTables(sections.data(), int32_t(sections.size()), gate, curve, 0.0, extrapolate);
    if (lowest)
        *lowest = low;
    Points points;
    for (int32_t i = 0; i < curve.GetPointCount(); ++i)
        points.emplace_back(curve.GetPoint(i).X, curve.GetPoint(i).Y);
    return points;
}

double Lin(double db)
{
    return std::pow(10.0, db / 20.0);
}

// Zero amplitude has no dB value, so an expected level of -140 or below, written as -200 in the
// tests, stands for exactly 0. A wrong point count ends only this helper, before the loop could
// index past either list.
void ExpectPoints(const Points& actual, const Points& expectedDb)
{
    ASSERT_EQ(actual.size(), expectedDb.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        const double x = expectedDb[i].first, y = expectedDb[i].second;
        EXPECT_NEAR(actual[i].first, x <= -140 ? 0.0 : Lin(x), 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].second, y <= -140 ? 0.0 : Lin(y), 1e-9) << "point " << i;
    }
}

YCurveSection Compressor(double db, double ratio, double range = 96.0)
{
    return YCurveSection{Lin(db), ratio, 0.0, range, true};
}

// Below the level, each dB of input takes ratio dB off the output: at -40 with ratio 2, an input
// of -90 gives -40 - 50 x 2 = -140, which counts as zero.
YCurveSection Expander(double db, double ratio, double range = 96.0)
{
    return YCurveSection{Lin(db), ratio, 0.0, range, false};
}
}

TEST(YPointList, SortsStablyWithinTheTolerance)
{
    auto keys = [](const YPointList& list) {
        std::vector<double> k;
        for (const YCurveBreakpoint& b : list)
            k.push_back(b.Input);
        return k;
    };
    YPointList list;
    for (double k : {3.0, 1.0, 2.0})
        list.Add(YCurveBreakpoint{k});
    list.Sort();
    EXPECT_EQ(keys(list), (std::vector<double>{1, 2, 3}));

    // The keys differ by 5e-11 and are added in both orders; an exact comparison would swap the
    // pair in the second round.
    for (double first : {1.0, 1.0 + 5e-11})
    {
        YPointList pair;
        pair.Add(YCurveBreakpoint{first, 1.0});
        pair.Add(YCurveBreakpoint{first == 1.0 ? 1.0 + 5e-11 : 1.0, 2.0});
        pair.Sort();
        EXPECT_EQ(pair[0].Below, 1.0) << "near-equal keys keep their order";
    }

    // Beyond the stack scratch the pool serves, with the same result.
    for (int32_t count : {85, 4267})
    {
        YPointList big;
        // 7919 and 1000 share no factor, so keys repeat only after 1000 entries: 85 entries have
        // no ties, 4267 have many. The second field records the order of entry, which ties must
        // keep.
        for (int32_t i = 0; i < count; ++i)
            big.Add(YCurveBreakpoint{double((i * 7919) % 1000), double(i)});
        big.Sort();
        for (int32_t i = 1; i < count; ++i)
        {
            ASSERT_LE(big[i - 1].Input, big[i].Input);
            if (big[i - 1].Input == big[i].Input)
            {
                ASSERT_LT(big[i - 1].Below, big[i].Below);
            }
        }
    }
    YPointList empty;
    empty.Sort();
    EXPECT_EQ(empty.GetCount(), 0);
}

TEST(YTransferCurve, SectionsGiveTheirStaticCurves)
{
    double lowest = 0.0;
    // Without sections the lowest level stays at its huge starting value, and extrapolation adds
    // the point at 64 dB.
    Points unity = Build({}, nullptr, true, &lowest);
    EXPECT_EQ(lowest, 1.7e308);
    ExpectPoints(unity, {{-200, -200}, {0, 0}, {64, 64}});

    ExpectPoints(Build({Compressor(-20, 4)}, nullptr, false, &lowest), {{-200, -200}, {-20, -20}, {0, -15}});
    EXPECT_NEAR(lowest, 0.1, 1e-12);
    // Ratio 20 gives a flat line: 0 dB comes out at -20, not at -20 + 20 / 20 = -19.
    ExpectPoints(Build({Compressor(-20, 20)}), {{-200, -200}, {-20, -20}, {0, -20}});
    // A range shorter than the way to the next breakpoint: the old slope resumes.
    ExpectPoints(Build({Compressor(-20, 4, 6)}), {{-200, -200}, {-20, -20}, {-14, -18.5}, {0, -4.5}});
    // An expander reaching the floor at -90 dB.
    ExpectPoints(Build({Expander(-40, 2)}), {{-200, -200}, {-90, -200}, {-40, -40}, {0, 0}});
    // An expander line that reaches the floor above a lower breakpoint removes it.
    ExpectPoints(Build({Compressor(-100, 2), Expander(-40, 4)}),
                 {{-200, -200}, {-57.5, -200}, {-40, -70}, {0, -30}});
    // Order of entry does not matter.
    EXPECT_EQ(Build({Expander(-40, 4), Compressor(-100, 2)}), Build({Compressor(-100, 2), Expander(-40, 4)}));
}

TEST(YTransferCurve, GateOpensOverItsRange)
{
    // The gate is fully open at -60 and, with a range of 10, closed at -70; the last field is the
    // linear output at that closed point.
    const YCurveGate gate{Lin(-60), 0.0, 10.0, 0.0};
    ExpectPoints(Build({Compressor(-20, 4)}, &gate), {{-200, -200}, {-70, -200}, {-60, -60}, {-20, -20}, {0, -15}});
    const YCurveGate floored{Lin(-60), 0.0, 10.0, Lin(-90)};
    const Points points = Build({}, &floored);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_NEAR(points[1].second, Lin(-90), 1e-12);
}
