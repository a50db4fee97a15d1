/*
 * Computes every table and step shape from formulas in the constructor, which Get triggers through
 * the library object on first use. Tables that are odd about the middle are rendered for one half
 * and negated for the other, and many step shapes are mirror images of others. The order inside
 * the builders matters, because some entries read entries filled earlier. No outside random source
 * is used, so the noise tables come out the same on each run.
 */
#include "generators/YShapeCatalogue.h"

#include "platform/YLibraryObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// The position is the link to the data: the first 16 names follow the order of tables, the rest
// that of stepShapes. A name inserted or moved without its shape mislabels the entries after it.
constexpr const char* Names[YShapeCatalogue::NameCount] = {
    "Exponential", "Triangle", "Sine power 8", "Sine power 4", "Sine square", "Sine", "Harmonics", "More harmonics",
    "Disharmonics", "Sine square root", "Sine 4-root", "Rectangle", "Rect-saw", "Saw", "Noise", "Mess",
    // step shapes
    "Default", "Linear up", "Linear down", "Sqr up", "Sqr down", "4th up", "4th down", "SqrRoot up", "SqrRoot down",
    "1/4th up", "1/4th down", "Sine up", "Sine down", "Step left smooth", "Step right smooth", "Step left",
    "Step right", "Saw", "Saw down", "Sine saw", "Sine saw down", "Wobble 1", "Wobble 2", "Wobble 3", "Wobble 4",
    "Wobble 1", "Wobble 2", "Wobble 3", "Wobble 4", "Wobble 1 mirror", "Wobble 2 mirror", "Wobble 3 mirror",
    "Wobble 4 mirror", "Wobble 1 mirror", "Wobble 2 mirror", "Wobble 3 mirror", "Wobble 4 mirror"};

constexpr int32_t N = YShapeCatalogue::TableLength;
constexpr int32_t Half = N / 2;
constexpr double TwoPi = 2.0 * std::numbers::pi;

double Theta(int32_t i)
{
    return TwoPi * i / N;
}

// Rises from 0 at i = 0 to 1 at 2048 and falls back towards 0 at 4096; i = 1024 and i = 3072 both
// give 0.5. Meant for the first half of a table only.
double Tri(int32_t i)
{
    return i <= 2048 ? i / 2048.0 : (4096 - i) / 2048.0;
}

// Fills the first half from f and makes the second half its negative.
template <typename F>
void HalfWave(float* table, F&& f)
{
    // f sees only indices 0 to 4095, where the sine is not negative. That keeps the fractional
    // powers of tables 9 and 10 from becoming NaN, and the negated copy gives the even powers a
    // negative half.
    for (int32_t i = 0; i < Half; ++i)
        table[i] = float(f(i));
    for (int32_t j = 0; j < Half; ++j)
        table[Half + j] = -table[j];
}

double Frac(double v)
{
    return v - std::floor(v);
}

// The two arrays must differ: in place, the second half would read values already overwritten.
void Mirror(float* target, const float* source)
{
    for (int32_t j = 0; j < YShapeCatalogue::StepLength; ++j)
        target[j] = source[YShapeCatalogue::StepLength - 1 - j];
}
} // namespace

const char* YShapeCatalogue::GetName(int32_t entry)
{
    return entry >= 0 && entry < NameCount ? Names[entry] : "";
}

const char* const* YShapeCatalogue::GetStepShapeNames()
{
    return Names + TableCount;
}

const YShapeCatalogue& YShapeCatalogue::Get()
{
    // Made under the holder's lock: concurrent first users wait until every table is complete.
    // Made on first use, freed at the library's end.
    static constinit YLibraryObject<YShapeCatalogue> catalogue;
    return catalogue.Get();
}

YShapeCatalogue::YShapeCatalogue()
{
    BuildTables();
    BuildStepShapes();
}

void YShapeCatalogue::BuildTables()
{
    HalfWave(tables[0], [](int32_t i) { return std::pow(Tri(i), 4.0); });
    HalfWave(tables[1], [](int32_t i) { return Tri(i); });
    HalfWave(tables[2], [](int32_t i) { return std::pow(std::sin(Theta(i)), 8.0); });
    HalfWave(tables[3], [](int32_t i) { return std::pow(std::sin(Theta(i)), 4.0); });
    HalfWave(tables[4], [](int32_t i) { return std::pow(std::sin(Theta(i)), 2.0); });
    HalfWave(tables[5], [](int32_t i) { return std::sin(Theta(i)); });
    for (int32_t i = 0; i < N; ++i)
    {
        const double t = Theta(i);
        tables[6][i] = float(0.5 * std::sin(t) + 0.3 * std::sin(2 * t) + 0.1 * std::sin(4 * t));
        // Builds on table 6 as stored, so that table's value for i has to be written first.
        tables[7][i] = float(double(tables[6][i]) + 0.05 * std::sin(8 * t) + 0.02 * std::sin(16 * t));
        tables[8][i] = float(0.3 * std::sin(t) + 0.2 * (std::sin(1.1 * t) + std::sin(1.2 * t) + std::sin(1.3 * t)) +
                             0.1 * std::sin(1.4 * t));
    }
    // The partials at 1.1 to 1.4 times the base do not complete whole cycles, so the table's ends
    // would not meet. Fading 1024 points at each end, from factor 0 at the outermost to 1, closes
    // the seam at zero.
    for (int32_t j = 0; j < 1024; ++j)
    {
        const double fade = j / 1023.0;
        tables[8][j] = float(tables[8][j] * fade);
        tables[8][N - 1 - j] = float(tables[8][N - 1 - j] * fade);
    }
    HalfWave(tables[9], [](int32_t i) { return std::pow(std::sin(Theta(i)), 0.5); });
    HalfWave(tables[10], [](int32_t i) { return std::pow(std::sin(Theta(i)), 0.2); });

    float* rectangle = tables[11];
    std::fill(rectangle, rectangle + Half, 1.0f);
    std::fill(rectangle + Half, rectangle + N, -1.0f);
    // Replaces each of the four edges by a 16-point ramp: e = 0 gives 0, e = 15 gives the full
    // level of 1 or -1.
    for (int32_t e = 0; e < 16; ++e)
    {
        rectangle[e] = rectangle[4095 - e] = float(e / 15.0);
        rectangle[4096 + e] = rectangle[8191 - e] = float(-e / 15.0);
    }
    for (int32_t i = 0; i < N; ++i)
    {
        // Holds 1 up to i = 2048, falls through 0 at 4096 to -1 at 6144, and stays there.
        tables[12][i] = float(std::clamp(2.0 - i / 2048.0, -1.0, 1.0));
        tables[13][i] = float(1.0 - i / 4096.0);
    }
    uint32_t s = 0;
    for (int32_t i = 0; i < N; ++i)
    {
        // The state wraps modulo 2^32 and starts from 0, so the sequence is fixed: the first step
        // gives r = 38 and a sample of about -0.9977. Mapping 32767 to 0 keeps the samples below
        // 1.
        s = s * 214013u + 2531011u;
        uint32_t r = (s >> 16) & 32767u;
        if (r == 32767u)
            r = 0;
        tables[14][i] = float(r * 2.0 / 32767.0 - 1.0);
    }
    for (int32_t i = 0; i < N; ++i)
    {
        // Depends on the index alone, with no running state; the product wraps modulo 2^32. The
        // remainder 0 to 999999 maps to -1 up to 0.999998; i = 0 leaves 39906, about -0.9202.
        const uint32_t h = (uint32_t(i) * 1111917978u) ^ 3437039906u;
        tables[15][i] = float((h % 1000000u) * 2e-6 - 1.0);
    }
}

void YShapeCatalogue::BuildStepShapes()
{
    auto fill = [this](int32_t number, auto&& f) {
        // Dividing by 1023 makes the last point exactly x = 1, so a rising shape reaches its end
        // value.
        for (int32_t j = 0; j < StepLength; ++j)
            stepShapes[number][j] = float(f(j / 1023.0, j));
    };
    fill(0, [](double, int32_t) { return 1.0; });
    fill(1, [](double x, int32_t) { return x; });
    fill(3, [](double x, int32_t) { return x * x; });
    fill(5, [](double x, int32_t) { return std::pow(x, 4.0); });
    fill(7, [](double x, int32_t) { return std::pow(x, 0.5); });
    fill(9, [](double x, int32_t) { return std::pow(x, 0.25); });
    fill(11, [](double x, int32_t) { return 0.5 + 0.5 * std::sin(std::numbers::pi * x - std::numbers::pi / 2); });
    fill(13, [](double x, int32_t) {
        return std::pow(0.5 + 0.5 * std::cos(std::numbers::pi * x - std::numbers::pi / 2), 8.0);
    });
    fill(15, [](double, int32_t j) { return j < 512 ? 0.0 : 1.0; });
    fill(17, [](double x, int32_t) { return 1.0 - std::fabs(2 * x - 1); });
    // Rounds to float before subtracting, so this is the complement of shape 17 as stored; shape
    // 20 does the same with 19.
    fill(18, [](double x, int32_t) { return 1.0 - double(float(1.0 - std::fabs(2 * x - 1))); });
    fill(19, [](double x, int32_t) { return 0.5 + 0.5 * std::sin(TwoPi * x - std::numbers::pi / 2); });
    fill(20, [](double x, int32_t) {
        return 1.0 - double(float(0.5 + 0.5 * std::sin(TwoPi * x - std::numbers::pi / 2)));
    });
    fill(21, [](double x, int32_t) { return std::pow(x, 1.6); });
    fill(25, [](double x, int32_t) { return std::pow(x, 0.625); });
    for (int32_t k = 2; k <= 4; ++k)
    {
        // k teeth, each scaled by a slowly rising level: with k = 2 the first tooth climbs to
        // nearly 0.9 just before x = 0.5, then restarts from 0.
        fill(20 + k, [k](double x, int32_t) { return std::pow(Frac(k * x), 1.6) * (0.8 + 0.2 * x); });
        fill(24 + k, [k](double x, int32_t) { return std::pow(Frac(k * x), 0.625) * (0.8 + 0.2 * x); });
    }
    // Fills the even shapes 2 to 16 from the odd ones before them, so it has to follow the fills
    // above.
    for (int32_t n : {1, 3, 5, 7, 9, 11, 13, 15})
        Mirror(stepShapes[n + 1], stepShapes[n]);
    for (int32_t k = 0; k < 4; ++k)
    {
        Mirror(stepShapes[29 + k], stepShapes[21 + k]);
        Mirror(stepShapes[33 + k], stepShapes[25 + k]);
    }
}
