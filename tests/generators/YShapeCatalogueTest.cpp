/*
 * Checks the catalogue's wave tables of 8192 samples and its step shapes of 1024 samples against
 * formulas evaluated in double precision. TableCases supplies one reference function per wave
 * table, and the step shape test builds its references from a few rising curves and their mirror
 * images. Selected samples are also compared with exact values, mainly at edges and zero
 * crossings. The last test has several threads ask for the shared catalogue at once, then checks
 * that a further InitCatalogue call leaves a noise sample as it was.
 */
#include "generators/YShapeCatalogue.h"
#include "generators/YSignalGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <thread>
#include <vector>

namespace
{
constexpr double Pi = std::numbers::pi;

// Every table against a double evaluation of its formula at every sample.
struct TableCase
{
    int number;
    const char* name;
    std::function<double(int)> value;
};

// Builds a full period from its first half by repeating that half with the sign turned: sample
// 5000 is -first(904). The function passed in therefore only sees 0 to 4095.
double HalfWave(int i, const std::function<double(int)>& first)
{
    return i < 4096 ? first(i) : -first(i - 4096);
}

double SinAt(int i)
{
    return std::sin(2 * Pi * i / 8192);
}

// Covers just the positive half of a triangle: 0 at sample 0, 1 at 2048, 0.5 at 3072. Past 4096 it
// would go on falling below -1, so it has to be called through HalfWave.
double TriAt(int i)
{
    return i <= 2048 ? i / 2048.0 : (4096 - i) / 2048.0;
}

std::vector<TableCase> TableCases()
{
    // An even power would lose the sign of the sine and a fractional power of a negative number is
    // NaN. HalfWave avoids both, because it raises only the non-negative half to the power and
    // negates the result afterwards.
    auto power = [](double e) { return [e](int i) { return HalfWave(i, [e](int j) { return std::pow(SinAt(j), e); }); }; };
    auto harmonics = [](int i) {
        const double t = 2 * Pi * i / 8192;
        return 0.5 * std::sin(t) + 0.3 * std::sin(2 * t) + 0.1 * std::sin(4 * t);
    };
    // Each noise value depends on the generator state left by the one before, so the sequence is
    // computed once from index 0 and then looked up.
    std::vector<float> noise(8192);
    uint32_t s = 0;
    for (float& v : noise)
    {
        // The unsigned arithmetic wraps at 32 bits, which is part of the sequence. Fifteen bits of
        // the state are used: the first state, 2531011, gives 38 and so a sample of about -0.9977.
        // The value 32767 is replaced by 0, which keeps the result below 1.
        s = s * 214013u + 2531011u;
        const uint32_t r = (s >> 16) & 32767u;
        v = float((r == 32767u ? 0 : r) * 2.0 / 32767.0 - 1.0);
    }
    return {
        {0, "Exponential", [](int i) { return HalfWave(i, [](int j) { return std::pow(TriAt(j), 4); }); }},
        {1, "Triangle", [](int i) { return HalfWave(i, TriAt); }},
        {2, "Sine power 8", power(8)},
        {3, "Sine power 4", power(4)},
        {4, "Sine square", power(2)},
        {5, "Sine", power(1)},
        {6, "Harmonics", harmonics},
        {7, "More harmonics",
         [harmonics](int i) {
             const double t = 2 * Pi * i / 8192;
             // The sum of the first harmonics is rounded to float before the two further sines are
             // added, so the reference includes that rounding step.
             return double(float(harmonics(i))) + 0.05 * std::sin(8 * t) + 0.02 * std::sin(16 * t);
         }},
        {8, "Disharmonics",
         [](int i) {
             const double t = 2 * Pi * i / 8192;
             double v = 0.3 * std::sin(t) + 0.2 * (std::sin(1.1 * t) + std::sin(1.2 * t) + std::sin(1.3 * t)) +
                        0.1 * std::sin(1.4 * t);
             // The multiples 1.1 to 1.4 do not complete a period within the table, so its two ends
             // would not meet. A fade over 1024 samples at either end brings both to 0: the factor
             // is 0 at samples 0 and 8191 and reaches 1 at 1023 and 7168.
             const int edge = std::min(i, 8191 - i);
             return edge < 1024 ? double(float(v)) * edge / 1023.0 : v;
         }},
        {9, "Sine square root", power(0.5)},
        {10, "Sine 4-root", power(0.2)},
        {11, "Rectangle",
         [](int i) {
             const int inHalf = i % 4096;
             const double sign = i < 4096 ? 1.0 : -1.0;
             // Each half starts and ends with a ramp of 16 samples. Sample 4095 has edge 0 and
             // gives 0, while sample 4111 is number 15 of the second half and gives the full -1.
             const int edge = std::min(inHalf, 4095 - inHalf);
             return edge < 16 ? sign * edge / 15.0 : sign;
         }},
        {12, "Rect-saw", [](int i) { return std::fmin(1.0, std::fmax(-1.0, 2.0 - i / 2048.0)); }},
        {13, "Saw", [](int i) { return 1.0 - i / 4096.0; }},
        {14, "Noise", [noise](int i) { return double(noise[size_t(i)]); }},
        {15, "Mess", [](int i) {
             // The product is formed in 64 bits and cut to its low 32 before the exclusive or. The
             // remainder runs from 0 to 999999, which maps to -1 up to 0.999998.
             const uint32_t h = uint32_t(uint64_t(i) * 1111917978ull) ^ 3437039906u;
             return (h % 1000000u) * 2e-6 - 1.0;
         }},
    };
}

TEST(YShapeCatalogue, TablesFollowTheirFormulas)
{
    const YShapeCatalogue& catalogue = YShapeCatalogue::Get();
    for (const TableCase& c : TableCases())
    {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(YShapeCatalogue::GetName(c.number), c.name);
        const float* table = catalogue.GetTable(c.number);
        // Only the largest error of a table is kept, so a wrong table reports one failure instead
        // of thousands. The limit of 2e-7 is close to the spacing of floats just above 1, about
        // 1.2e-7.
        double worst = 0.0;
        for (int i = 0; i < 8192; ++i)
            worst = std::max(worst, std::fabs(table[i] - c.value(i)));
        EXPECT_LT(worst, 2e-7);
    }
}

TEST(YShapeCatalogue, NamedSamples)
{
    const YShapeCatalogue& c = YShapeCatalogue::Get();
    EXPECT_EQ(c.GetTable(5)[2048], 1.0f);
    EXPECT_EQ(c.GetTable(5)[6144], -1.0f);
    EXPECT_EQ(c.GetTable(5)[0], 0.0f);
    EXPECT_EQ(c.GetTable(5)[4096], 0.0f);
    const float* rect = c.GetTable(11);
    EXPECT_EQ(rect[0], 0.0f);
    EXPECT_EQ(rect[15], 1.0f);
    EXPECT_EQ(rect[4095], 0.0f);
    EXPECT_EQ(rect[4111], -1.0f);
    EXPECT_EQ(rect[8191], 0.0f);
    for (int i = 0; i <= 2048; ++i)
        ASSERT_EQ(c.GetTable(12)[i], 1.0f);
    EXPECT_EQ(c.GetTable(12)[4096], 0.0f);
    for (int i = 6144; i < 8192; ++i)
        ASSERT_EQ(c.GetTable(12)[i], -1.0f);
    EXPECT_EQ(c.GetTable(13)[0], 1.0f);
    EXPECT_EQ(c.GetTable(13)[4096], 0.0f);
    EXPECT_EQ(c.GetTable(13)[8191], -0.999755859375f);
    EXPECT_EQ(c.GetTable(8)[0], 0.0f);
    EXPECT_EQ(c.GetTable(8)[8191], 0.0f);
    EXPECT_EQ(c.GetStepShape(15)[511], 0.0f);
    EXPECT_EQ(c.GetStepShape(15)[512], 1.0f);
    EXPECT_EQ(c.GetStepShape(16)[511], 1.0f);
    EXPECT_EQ(c.GetStepShape(16)[512], 0.0f);
    // Shapes 13 and 14 are a curve and its mirror image, and this curve is symmetric about the
    // middle, so the two agree. Its first sample is 0.5 to the power of 8, or 0.00390625.
    for (int j = 0; j < 1024; ++j)
        ASSERT_NEAR(c.GetStepShape(13)[j], c.GetStepShape(14)[j], 1e-7);
    EXPECT_NEAR(c.GetStepShape(13)[0], 0.00390625, 1e-7);
}

TEST(YShapeCatalogue, StepShapesFollowTheirFormulas)
{
    auto frac = [](double v) { return v - std::floor(v); };
    // The functions take both the position x from 0 to 1 and the sample index j. The last one
    // needs the index, as it switches exactly at sample 512.
    std::vector<std::function<double(double, int)>> up = {
        [](double, int) { return 1.0; },
        [](double x, int) { return x; },
        [](double x, int) { return x * x; },
        [](double x, int) { return x * x * x * x; },
        [](double x, int) { return std::sqrt(x); },
        [](double x, int) { return std::sqrt(std::sqrt(x)); },
        [](double x, int) { return 0.5 - 0.5 * std::cos(Pi * x); },
        [](double x, int) { return std::pow(0.5 + 0.5 * std::sin(Pi * x), 8); },
        [](double, int j) { return j >= 512 ? 1.0 : 0.0; },
    };
    // Shapes 1..16 in up/down pairs, shape 0 alone.
    const YShapeCatalogue& c = YShapeCatalogue::Get();
    // Dividing by 1023 rather than 1024 makes the last sample land exactly on x = 1.
    auto expectShape = [&](int number, const std::function<double(double, int)>& f, double tolerance) {
        SCOPED_TRACE(number);
        for (int j = 0; j < 1024; ++j)
            ASSERT_NEAR(c.GetStepShape(number)[j], f(j / 1023.0, j), tolerance) << j;
    };
    // Both arguments are turned round, because a function may use either one. For the switching
    // shape, sample 511 reads index 512 and gives 1.
    auto mirror = [](const std::function<double(double, int)>& f) {
        return [f](double, int j) { return f((1023 - j) / 1023.0, 1023 - j); };
    };
    expectShape(0, up[0], 0);
    // Index 0 was handled alone, so k = 3, the fourth power, belongs to shape 5 rising and shape 6
    // falling.
    for (int k = 1; k <= 8; ++k)
    {
        expectShape(2 * k - 1, up[size_t(k)], 2e-7);
        expectShape(2 * k, mirror(up[size_t(k)]), 2e-7);
    }
    auto saw = [](double x, int) { return 1 - std::fabs(2 * x - 1); };
    auto sineSaw = [](double x, int) { return 0.5 - 0.5 * std::cos(2 * Pi * x); };
    expectShape(17, saw, 2e-7);
    expectShape(18, [&](double x, int j) { return 1 - saw(x, j); }, 2e-7);
    expectShape(19, sineSaw, 2e-7);
    expectShape(20, [&](double x, int j) { return 1 - sineSaw(x, j); }, 2e-7);
    for (int k = 1; k <= 4; ++k)
    {
        // Repeats a curve k times, with the later repeats louder. For k = 2 and e = 1.6, x = 0.75
        // gives 0.5 to the power of 1.6 times 0.95, about 0.313. The returned function copies what
        // it uses, since e is gone once the call returns.
        auto wobble = [&, k](double e) {
            return [=](double x, int) { return std::pow(frac(k * x), e) * (k == 1 ? 1.0 : 0.8 + 0.2 * x); };
        };
        // A single repeat needs the plain power: frac(1) is 0, so the repeated form would drop to
        // 0 at the last sample instead of ending at 1.
        auto steep = k == 1 ? std::function<double(double, int)>([](double x, int) { return std::pow(x, 1.6); })
                            : std::function<double(double, int)>(wobble(1.6));
        auto gentle = k == 1 ? std::function<double(double, int)>([](double x, int) { return std::pow(x, 0.625); })
                             : std::function<double(double, int)>(wobble(0.625));
        expectShape(20 + k, steep, 2e-7);
        expectShape(24 + k, gentle, 2e-7);
        expectShape(28 + k, mirror(steep), 2e-7);
        expectShape(32 + k, mirror(gentle), 2e-7);
        // Names of step shapes follow those of the 16 wave tables, hence the offset of 16. Steep
        // and gentle curves with the same repeat count share a name.
        EXPECT_STREQ(YShapeCatalogue::GetName(16 + 20 + k), YShapeCatalogue::GetName(16 + 24 + k));
    }
}

TEST(YShapeCatalogue, ConcurrentFirstUsersSeeACompleteCatalogue)
{
    // Every thread reads the last step shape right after its first call.
    std::vector<std::thread> threads;
    // The step shapes lie between 0 and 1, so a -1 left over would reveal a thread that stored
    // nothing. Each thread writes its own element, which needs no lock, and the values are read
    // after the joins.
    std::vector<float> seen(8, -1.0f);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&seen, t] { seen[size_t(t)] = YShapeCatalogue::Get().GetStepShape(36)[0]; });
    for (std::thread& thread : threads)
        thread.join();
    for (float value : seen)
        EXPECT_EQ(value, YShapeCatalogue::Get().GetStepShape(36)[0]);
    const float before = YShapeCatalogue::Get().GetTable(14)[100];
    YSignalGenerator::InitCatalogue();
    EXPECT_EQ(YShapeCatalogue::Get().GetTable(14)[100], before);
}
} // namespace
