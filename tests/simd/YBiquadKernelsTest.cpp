#include "simd/biquad/YBiquadKernels.h"

#include "platform/YKernel.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// Textbook (RBJ cookbook) sections, normalised, feedback stored negated.
YBiquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2)
{
    YBiquad s;
    s.B0 = b0 / a0;
    s.B1 = b1 / a0;
    s.B2 = b2 / a0;
    s.F1 = -a1 / a0;
    s.F2 = -a2 / a0;
    return s;
}

YBiquad LowPass(double f, double rate, double q)
{
    const double w = 2 * kPi * f / rate, cs = std::cos(w), al = std::sin(w) / (2 * q);
    return Normalised((1 - cs) / 2, 1 - cs, (1 - cs) / 2, 1 + al, -2 * cs, 1 - al);
}

YBiquad Peaking(double f, double rate, double q, double gainDb)
{
    const double w = 2 * kPi * f / rate, cs = std::cos(w), al = std::sin(w) / (2 * q);
    const double a = std::pow(10.0, gainDb / 40);
    return Normalised(1 + al * a, -2 * cs, 1 - al * a, 1 + al / a, -2 * cs, 1 - al / a);
}

YBiquad LowShelf(double f, double rate, double q, double gainDb)
{
    const double w = 2 * kPi * f / rate, cs = std::cos(w), al = std::sin(w) / (2 * q);
    const double a = std::pow(10.0, gainDb / 40), r = 2 * std::sqrt(a) * al;
    return Normalised(a * ((a + 1) - (a - 1) * cs + r), 2 * a * ((a - 1) - (a + 1) * cs), a * ((a + 1) - (a - 1) * cs - r),
                      (a + 1) + (a - 1) * cs + r, -2 * ((a - 1) + (a + 1) * cs), (a + 1) + (a - 1) * cs - r);
}

YBiquad OnePole(double f, double rate)
{
    const double p = std::exp(-2 * kPi * f / rate);
    YBiquad s;
    s.B0 = 1 - p;
    s.F1 = p;
    return s;
}

// The resampler's anti-aliasing low-pass: a 20th-order Butterworth in ten sections at 8x.
std::vector<YBiquad> ResamplerLowPass(bool paired)
{
    std::vector<YBiquad> sections;
    for (int k = 0; k < 10; ++k)
        sections.push_back(LowPass(19800.0, 8 * 44100.0, 1 / (2 * std::cos((2 * k + 1) * kPi / 40))));
    sections[0].Paired = paired;
    return sections;
}

// The plain double direct form, unclamped, section after section.
std::vector<double> Reference(const std::vector<YBiquad>& sections, const std::vector<float>& input)
{
    std::vector<double> signal(input.begin(), input.end());
    for (const YBiquad& s : sections)
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : signal)
        {
            const double y = s.B0 * v + s.B1 * x1 + s.B2 * x2 + s.F1 * y1 + s.F2 * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
    return signal;
}

std::vector<float> Noise(int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    uint32_t seed = 12345;
    for (float& v : x)
    {
        seed = seed * 1664525u + 1013904223u;
        v = float(int32_t(seed >> 8) - (1 << 23)) / float(1 << 23);
    }
    return x;
}

struct CascadeCase
{
    std::string name;
    std::vector<YBiquad> sections;
};

std::vector<CascadeCase> Cascades()
{
    std::vector<CascadeCase> cases;
    for (double rate : {44100.0, 96000.0, 384000.0})
    {
        const std::string at = " at " + std::to_string(int(rate));
        cases.push_back({"low-pass" + at, {LowPass(1000, rate, 0.707)}});
        cases.push_back({"peaking" + at, {Peaking(3000, rate, 2.0, 9.0)}});
        cases.push_back({"shelf" + at, {LowShelf(200, rate, 0.7, -6.0)}});
        cases.push_back({"one-pole" + at, {OnePole(500, rate)}});
        cases.push_back({"four" + at,
                         {LowPass(5000, rate, 0.6), Peaking(800, rate, 1.0, -4.0), LowShelf(100, rate, 0.8, 3.0),
                          OnePole(8000, rate)}});
    }
    cases.push_back({"resampler, ten sections", ResamplerLowPass(false)});
    cases.push_back({"resampler, ten paired sections", ResamplerLowPass(true)});
    std::vector<YBiquad> pairedFour = cases[4].sections;
    pairedFour[0].Paired = true;
    cases.push_back({"four paired", pairedFour});
    std::vector<YBiquad> pairedThree(pairedFour.begin(), pairedFour.begin() + 3);
    cases.push_back({"three paired", pairedThree});
    return cases;
}

double Peak(const std::vector<double>& v)
{
    double peak = 0;
    for (double x : v)
        peak = std::max(peak, std::fabs(x));
    return peak;
}
}

TEST(BiquadCascade, MatchesTheDirectFormAtEveryLengthInAndOutOfPlace)
{
    for (const CascadeCase& c : Cascades())
        for (int n : {1, 3, 7, 8, 11, 600, 603})
            for (bool inPlace : {false, true})
            {
                std::vector<YBiquad> sections = c.sections;
                std::vector<YBiquadState> states(sections.size());
                const std::vector<float> input = Noise(n);
                std::vector<float> output = input;
                if (!inPlace)
                    std::fill(output.begin(), output.end(), 7.0f);
                ProcessBiquadCascade(sections.data(), states.data(), int32_t(sections.size()),
                                     inPlace ? output.data() : input.data(), output.data(), n, true);
                const std::vector<double> expected = Reference(c.sections, input);
                const double tolerance = 1e-6 * std::max(Peak(expected), 1e-3);
                for (int i = 0; i < n; ++i)
                    ASSERT_NEAR(output[size_t(i)], expected[size_t(i)], tolerance) << c.name << " n " << n << " i " << i;
            }
}

TEST(BiquadCascade, ContinuesAcrossCallsAndThroughPointers)
{
    for (const CascadeCase& c : Cascades())
    {
        std::vector<YBiquad> sections = c.sections;
        std::vector<YBiquadState> states(sections.size());
        std::vector<YBiquad*> sectionPointers;
        std::vector<YBiquadState*> statePointers;
        for (size_t i = 0; i < sections.size(); ++i)
        {
            sectionPointers.push_back(&sections[i]);
            statePointers.push_back(&states[i]);
        }
        const std::vector<float> input = Noise(1000);
        std::vector<float> output(input.size());
        int32_t done = 0;
        for (int32_t n : {603, 5, 8, 257, 127})
        {
            ProcessBiquadCascadeIndirect(sectionPointers.data(), statePointers.data(), int32_t(sections.size()),
                                         input.data() + done, output.data() + done, n, true);
            done += n;
        }
        const std::vector<double> expected = Reference(c.sections, input);
        const double tolerance = 1e-6 * Peak(expected);
        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_NEAR(output[i], expected[i], tolerance) << c.name << " i " << i;
    }
}

TEST(BiquadCascade, EmptyCallsAndNoSections)
{
    std::vector<YBiquad> sections = {LowPass(1000, 48000, 0.7)};
    std::vector<YBiquadState> states(1, YBiquadState{0.5, 0.25, -0.5, 1.0});
    float input[4] = {1, 2, 3, 4}, output[4] = {9, 9, 9, 9};
    ProcessBiquadCascade(sections.data(), states.data(), 1, input, output, 0, true);
    ProcessBiquadCascade(sections.data(), states.data(), 1, input, output, -3, true);
    EXPECT_EQ(output[0], 9.0f);
    EXPECT_EQ(states[0].Y1, 0.5);
    EXPECT_EQ(states[0].X2, 1.0);
    ProcessBiquadCascade(sections.data(), states.data(), 0, input, output, 4, true);
    EXPECT_EQ(std::vector<float>(output, output + 4), std::vector<float>(input, input + 4));
    ProcessBiquadCascade(nullptr, nullptr, -1, output, output, 4, true);
    EXPECT_EQ(output[3], 4.0f);
}

namespace
{
// One cascade call as its sections one after another through the one-section kernel:
// whole blocks of four (from eight samples on), then the rest a sample at a time.
std::vector<float> SectionsOneAfterAnother(std::vector<YBiquad>& sections, std::vector<YBiquadState>& states,
                                           const float* input, int32_t n)
{
    std::vector<double> signal(input, input + n), other(signal.size());
    const int32_t whole = n >= 8 ? n & ~3 : 0;
    for (size_t i = 0; i < sections.size(); ++i)
    {
        ProcessBiquadBlockDouble(sections[i], states[i], signal.data(), other.data(), whole);
        for (int32_t k = whole; k < n; ++k)
            ProcessBiquadBlockDouble(sections[i], states[i], signal.data() + k, other.data() + k, 1);
        std::swap(signal, other);
    }
    return std::vector<float>(signal.begin(), signal.end());
}

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

bool SameBits(const YBiquadState& a, const YBiquadState& b)
{
    return std::memcmp(&a, &b, sizeof(YBiquadState)) == 0;
}
}

// The cascade of four sections, bit for bit its sections one after another: outputs and
// states, from non-zero states, in one call and split into two, in and out of place, with
// values that clamp and a NaN and an infinity in the input.
TEST(BiquadCascade, FourSectionsMatchTheSectionsOneAfterAnotherBitForBit)
{
    const double rate = 48000.0;
    const std::vector<YBiquad> quiet = {LowPass(5000, rate, 0.6), Peaking(800, rate, 1.0, -4.0),
                                        LowShelf(100, rate, 0.8, 3.0), OnePole(8000, rate)};
    const std::vector<YBiquad> loud = {Peaking(1000, rate, 8.0, 24.0), LowPass(12000, rate, 4.0),
                                       Peaking(3000, rate, 6.0, 20.0), LowShelf(300, rate, 0.7, 12.0)};
    const std::vector<YBiquadState> start = {
        {0.5, -0.25, 0.125, 1.0}, {-1.0, 0.5, 0.25, -0.5}, {}, {2.0, 1.0, -2.0, 0.0}};
    for (const std::vector<YBiquad>* design : {&quiet, &loud})
        for (int32_t n : {7, 8, 9, 11, 12, 13, 31, 600, 603, 1024, 1027})
            for (int32_t first : {n, n / 3})
                for (bool inPlace : {false, true})
                {
                    std::vector<float> input = Noise(n);
                    for (float& v : input)
                        v *= design == &loud ? 30000.0f : 1.0f;
                    if (n > 40)
                    {
                        input[17] = std::numeric_limits<float>::quiet_NaN();
                        input[30] = std::numeric_limits<float>::infinity();
                    }
                    std::vector<YBiquad> sections = *design, single = *design;
                    std::vector<YBiquadState> states = start, expectedStates = start;
                    std::vector<float> output = input, expected;
                    for (auto [from, count] : {std::pair{0, first}, std::pair{first, n - first}})
                    {
                        const std::vector<float> part =
                            SectionsOneAfterAnother(single, expectedStates, input.data() + from, count);
                        expected.insert(expected.end(), part.begin(), part.end());
                        ProcessBiquadCascade(sections.data(), states.data(), 4,
                                             inPlace ? output.data() + from : input.data() + from,
                                             output.data() + from, count, false);
                    }
                    const std::string where = "n " + std::to_string(n) + " first " + std::to_string(first);
                    for (int32_t i = 0; i < n; ++i)
                        ASSERT_TRUE(SameBits(output[size_t(i)], expected[size_t(i)]))
                            << where << " i " << i << ": " << output[size_t(i)] << " against " << expected[size_t(i)];
                    for (size_t i = 0; i < 4; ++i)
                        EXPECT_TRUE(SameBits(states[i], expectedStates[i])) << where << " section " << i;
                }
}

// The first paired call makes each pair and zeroes its two states; made before audio
// runs, later calls allocate nothing.
TEST(BiquadCascade, PairsAreMadeOnceAndCanBeMadeAhead)
{
    std::vector<YBiquad> sections = ResamplerLowPass(true);
    std::vector<YBiquadState> states(sections.size(), YBiquadState{3, 3, 3, 3});
    for (size_t i = 0; i + 1 < sections.size(); i += 2)
        ASSERT_NE(YBiquad::GetSharedKernelTable(sections[i], sections[i + 1], &states[i], &states[i + 1]), nullptr);
    EXPECT_EQ(states[9].Y1, 0.0);
    const YBiquadPair* first = sections[0].GetPair();
    const std::vector<float> input = Noise(603);
    std::vector<float> output(input.size());
    const int64_t before = CountedAllocations();
    for (int32_t n : {603, 7, 11})
        ProcessBiquadCascade(sections.data(), states.data(), 10, input.data(), output.data(), n, true);
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_EQ(sections[0].GetPair(), first);
    EXPECT_EQ(sections[1].GetPair(), nullptr) << "pairs belong to their first sections";
}

TEST(BiquadBlockTables, ClosedFormsAndPlacement)
{
    alignas(64) unsigned char memory[sizeof(YBiquad) + 64];
    for (size_t offset = 0; offset < 32; offset += 8)
    {
        YBiquad* s = new (memory + offset) YBiquad;
        s->F1 = 0.5;
        PrepareBiquadBlockMatrix(*s);
        const double* t = s->GetBlockTable();
        EXPECT_EQ(reinterpret_cast<uintptr_t>(t) % 32, 0u);
        EXPECT_GE(reinterpret_cast<const unsigned char*>(t), memory + offset);
        EXPECT_LE(reinterpret_cast<const unsigned char*>(t + 24), memory + offset + sizeof(YBiquad));
        EXPECT_FALSE(s->Dirty);
        // First order: row 0 zero, row 1 the powers of f1.
        EXPECT_EQ(std::vector<double>(t, t + 8), (std::vector<double>{0, 0, 0, 0, 0.5, 0.25, 0.125, 0.0625}));
        s->~YBiquad();
    }
    YBiquad feedForward;
    feedForward.F1 = feedForward.F2 = 0;
    PrepareBiquadBlockMatrix(feedForward);
    const double* t = feedForward.GetBlockTable();
    for (int row = 0; row < 6; ++row)
        for (int lane = 0; lane < 4; ++lane)
            EXPECT_EQ(t[4 * row + lane], row >= 2 && lane == row - 2 ? 1.0 : 0.0) << row << " " << lane;
}

TEST(BiquadBlockTables, CombiningWithTheIdentityKeepsTheSection)
{
    const YBiquad s = Peaking(1000, 48000, 1.5, 6.0), identity;
    YBiquadPair pair;
    pair.BlockTable[0] = 42;
    CombineBiquadPair(pair, s, identity);
    EXPECT_TRUE(pair.Dirty);
    EXPECT_EQ(pair.BlockTable[0], 42.0);
    EXPECT_DOUBLE_EQ(pair.B0, s.B0);
    EXPECT_DOUBLE_EQ(pair.B1, s.B1);
    EXPECT_DOUBLE_EQ(pair.B2, s.B2);
    EXPECT_EQ(pair.B3, 0.0);
    EXPECT_EQ(pair.B4, 0.0);
    EXPECT_DOUBLE_EQ(pair.F1, s.F1);
    EXPECT_DOUBLE_EQ(pair.F2, s.F2);
    EXPECT_EQ(pair.F3, 0.0);
    EXPECT_EQ(pair.F4, 0.0);
    PrepareFourthOrderBlockMatrix(pair);
    EXPECT_FALSE(pair.Dirty);
    // The Y1 row: F1, F1^2 + F2, F1^3 + 2 F1 F2 + F3, F1^4 + 3 F1^2 F2 + 2 F1 F3 + F2^2 + F4.
    const double f1 = pair.F1, f2 = pair.F2;
    EXPECT_NEAR(pair.BlockTable[32], f1, 1e-15);
    EXPECT_NEAR(pair.BlockTable[33], f1 * f1 + f2, 1e-15);
    EXPECT_NEAR(pair.BlockTable[34], f1 * f1 * f1 + 2 * f1 * f2, 1e-14);
    EXPECT_NEAR(pair.BlockTable[35], f1 * f1 * f1 * f1 + 3 * f1 * f1 * f2 + f2 * f2, 1e-14);
}

TEST(BiquadSections, IdentityImpulseAndFirstOrder)
{
    YBiquad pass;
    YBiquadState state;
    std::vector<float> x = Noise(37), y(x.size());
    ProcessBiquadFloat(pass, state, x.data(), y.data(), int32_t(x.size()));
    EXPECT_EQ(y, x);

    const YBiquad lowPass = LowPass(2000, 48000, 0.9);
    for (int n : {1, 7, 9, 64})
    {
        YBiquad s = lowPass;
        YBiquadState st;
        std::vector<float> impulse(size_t(n), 0.0f), response(impulse.size());
        impulse[0] = 1;
        ProcessBiquadFloat(s, st, impulse.data(), response.data(), n);
        const std::vector<double> expected = Reference({lowPass}, impulse);
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(response[size_t(i)], expected[size_t(i)], 1e-7) << n << " " << i;
    }

    std::vector<float> out(x.size());
    EXPECT_EQ(ProcessFirstOrderSection(out.data(), x.data(), int32_t(x.size()), 0.5, 0.0, 7.0), 0.5 * x.back());
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_EQ(out[i], float(0.5 * x[i]));
    EXPECT_EQ(ProcessFirstOrderSection(out.data(), x.data(), 0, 0.5, 0.9, 7.0), 7.0);
    double s = 0.25;
    std::vector<double> expected;
    for (float v : x)
        expected.push_back(s = 0.9 * s + 0.3 * v);
    const double last = ProcessFirstOrderSection(out.data(), x.data(), int32_t(x.size()), 0.3, 0.9, 0.25);
    EXPECT_NEAR(last, expected.back(), 1e-12);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(out[i], expected[i], 1e-6);
}

// An unstable section (y = 2 y[n-1] + x) against the clamp rules of each level.
TEST(BiquadSections, ClampsByLevel)
{
    const bool wide = CurrentSimdBody() != YSimdBody::Sse2;
    YBiquad unstable;
    unstable.F1 = 2.0;
    std::vector<float> impulse(33, 0.0f), out(33);
    impulse[0] = 1;
    YBiquadState state;
    ProcessBiquadFloat(unstable, state, impulse.data(), out.data(), 33);
    EXPECT_EQ(out[32], 100000.0f) << "the last sample of an odd count is clamped at every level";
    EXPECT_EQ(out[31], wide ? 100000.0f : 2147483648.0f);

    std::vector<double> in(32, 0.0), y(32);
    in[0] = 1;
    state = YBiquadState();
    ProcessBiquadBlockDouble(unstable, state, in.data(), y.data(), 32);
    EXPECT_EQ(y[31], wide ? 100000.0 : 2147483648.0);
    EXPECT_EQ(y[16], 65536.0);
    EXPECT_EQ(y[17], wide ? 100000.0 : 131072.0);

    YBiquadPair pair;
    CombineBiquadPair(pair, unstable, YBiquad());
    YBiquadPairState pairState;
    ProcessFourthOrderSection(pair, pairState, in.data(), 32);
    EXPECT_EQ(in[31], wide ? 100000.0 : 2147483648.0);
    EXPECT_EQ(in[3], 8.0);

    const double last = ProcessFirstOrderSection(out.data(), impulse.data(), 33, 1.0, 2.0, 0.0);
    EXPECT_EQ(last, 4294967296.0) << "never clamped";
}
