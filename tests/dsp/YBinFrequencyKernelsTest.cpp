#include "dsp/YBinFrequencyKernelBodies.h"
#include "dsp/YPitchDetector.h"
#include "platform/YKernel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace
{
struct Body
{
    const char* name;
    decltype(&FormBinFrequencies) form;
};

// The bodies this processor can run.
std::vector<Body> RunnableBodies()
{
    std::vector<Body> bodies = {{"sse2", YSimdSse2::FormBinFrequencies}};
    const YSimdBody level = CurrentSimdBody();
    if (level != YSimdBody::Sse2)
        bodies.push_back({"avx2", YSimdAvx2::FormBinFrequencies});
    if (level == YSimdBody::Avx512)
        bodies.push_back({"avx512", YSimdAvx512::FormBinFrequencies});
    return bodies;
}

bool SameBits(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}
} // namespace

// Every body forms the bits of YPitchDetector::BinFrequency bin by bin, from any first bin
// to any end, with phases that wrap both ways by many turns and previous phases far off;
// each formed bin's previous phase becomes its phase, and the bins past what a body formed
// keep theirs.
TEST(YBinFrequencyKernels, EveryBodyFormsTheScalarFrequencyBits)
{
    YPitchState state;
    YPitchDetector::Process(state, 0.8, 48000.0, 16384);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> angle(-3.2f, 3.2f);
    std::uniform_real_distribution<double> far(-2e4, 2e4);
    const int32_t bins = 301;
    std::vector<float> phase(bins);
    std::vector<double> previous(bins);
    for (int32_t k = 0; k < bins; ++k)
    {
        phase[size_t(k)] = angle(random);
        previous[size_t(k)] = k % 7 == 3 ? far(random) : double(angle(random));
    }
    for (const Body& body : RunnableBodies())
        for (int32_t from : {0, 1, 6, 13})
            for (int32_t to : {from, from + 1, from + 5, bins - 3, bins})
            {
                std::vector<double> held = previous, f(bins, -1.0);
                const int32_t end = body.form(phase.data(), held.data(), f.data(), from, to, state.PhaseAdvance,
                                              state.BinWidth);
                ASSERT_GE(end, std::min(from, to)) << body.name;
                ASSERT_LE(end, to) << body.name;
                EXPECT_GT(end + 8, to) << body.name << ": stopped early without a quotient out of range";
                for (int32_t k = 0; k < bins; ++k)
                {
                    const bool formed = k >= from && k < end;
                    const double expected = formed ? YPitchDetector::BinFrequency(state, k, phase[size_t(k)],
                                                                                  previous[size_t(k)])
                                                   : -1.0;
                    ASSERT_TRUE(SameBits(f[size_t(k)], expected)) << body.name << " bin " << k << " from " << from;
                    ASSERT_TRUE(SameBits(held[size_t(k)], formed ? double(phase[size_t(k)]) : previous[size_t(k)]))
                        << body.name << " previous phase of bin " << k;
                }
            }
}

// A pack whose quotient by pi reaches 2^31 or is not a number stops the body there, with
// that pack and everything after it unformed, for the one-at-a-time form to take.
TEST(YBinFrequencyKernels, QuotientsOutOfRangeStopThePack)
{
    YPitchState state;
    YPitchDetector::Process(state, 0.8, 48000.0, 16384);
    for (const Body& body : RunnableBodies())
        for (double odd : {1e10, -1e10, std::numeric_limits<double>::quiet_NaN()})
        {
            const int32_t bins = 40, at = 21;
            std::vector<float> phase(bins, 0.5f);
            std::vector<double> previous(bins, 0.25), f(bins, -1.0);
            previous[size_t(at)] = odd;
            const int32_t end =
                body.form(phase.data(), previous.data(), f.data(), 0, bins, state.PhaseAdvance, state.BinWidth);
            EXPECT_LE(end, at) << body.name;
            EXPECT_GT(end + 16, at) << body.name;
            for (int32_t k = end; k < bins; ++k)
                EXPECT_EQ(f[size_t(k)], -1.0) << body.name << " bin " << k;
            EXPECT_TRUE(SameBits(previous[size_t(at)], odd)) << body.name;
        }
}
