/*
 * Checks the waveshaper kernels of each SIMD copy the processor can run against the same formulas
 * worked out in double precision. RunnableCopies lists the copies, Filled prepares a shaper's
 * coefficients, and KernelOf asks a copy's table for the kernel of a type and Form. The plain,
 * fold and threshold forms have no state and are compared sample by sample with ReferenceVector;
 * the anti-aliased form carries a WaveshaperHistory from sample to sample, so ReferenceAntialiased
 * keeps one of its own in step. Further tests pin kernel selection, spot values, block splitting
 * and the absence of allocations.
 */
#include "dsp/YWaveShaper.h"
#include "platform/YKernel.h"
#include "simd/waveshaper/YWaveshaperCopies.h"
#include "simd/waveshaper/YWaveshaperKernel.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using Selector = WaveshaperKernel (*)(uint8_t, uint8_t, uint8_t, int32_t);

// One build of the kernels: a label for failure messages and its lookup, called with the
// anti-aliased, threshold and fold flags in that order, then the type.
struct Copy
{
    const char* name;
    Selector select;
};

// The copies this processor runs, at the level YLIB_SIMD_LEVEL leaves.
std::vector<Copy> RunnableCopies()
{
    // The list grows from narrow to wide, so back() is the widest copy and neighbours are one
    // level apart; the selection tests rely on this order.
    std::vector<Copy> copies{{"SSE2", SelectWaveshaperSse2}};
    const YSimdBody body = CurrentSimdBody();
    if (body != YSimdBody::Sse2)
        copies.push_back({"AVX2", SelectWaveshaperAvx2});
    if (body == YSimdBody::Avx512)
        copies.push_back({"AVX-512", SelectWaveshaperAvx512});
    return copies;
}

// The values index kFormNames, so both lists must keep the same order.
enum Form
{
    Plain,
    Fold,
    Threshold,
    ThresholdFold,
    Antialiased,
};

const char* const kFormNames[] = {"plain", "fold", "threshold", "threshold fold", "anti-aliased"};

// Turns a form into the three flags; ThresholdFold sets two of them. The result is null for a type
// outside 0 to 8.
WaveshaperKernel KernelOf(const Copy& copy, int type, Form form)
{
    return copy.select(form == Antialiased, form == Threshold || form == ThresholdFold,
                       form == Fold || form == ThresholdFold, type);
}

// A shaper filled as SetShape fills it, Mix 1 and no even harmonics.
YWaveShaper Filled(int type, double threshold, bool antialiased)
{
    // The type goes in before the fill, which gets the threshold as its argument and has to find
    // the type in the shaper.
    YWaveShaper shaper;
    shaper.ShapeType = type;
    shaper.Antialiased = antialiased;
    shaper.Normalized = 1;
    shaper.FillCoefficients(threshold);
    shaper.Mix = 1.0f;
    shaper.EvenHarmonics = 0.0f;
    return shaper;
}

// ---- The formulas of every group in double precision.

double Folded(double w)
{
    // A triangle of period 2: 0 gives 0, 1 gives 1, 1.5 gives 2 - 1.5 = 0.5, and 2.5 leaves a
    // remainder of 0.5. The argument must not be negative, since fmod keeps its sign; the callers
    // pass magnitudes or the distance above the threshold.
    const double place = std::fmod(w, 2.0);
    return place > 1.0 ? 2.0 - place : place;
}

// The curve g of each type (Soft 4 apart: its forms divide by 1 + (q y)^2 themselves).
double Curve(int type, double v)
{
    // Types 7 and 8 use the curves of 1 and 6, the latter through the default branch. Type 3 must
    // not come here, as it would get the arctangent.
    switch (type)
    {
    case 0:
        return std::sin(v);
    case 1:
    case 7:
        return v - 0.15 * v * v - 0.15 * v * v * v;
    case 2:
        return 1.0 - (v - 1.0) * (v - 1.0);
    case 4:
        return std::tanh(v);
    case 5:
        return v * (v * v + 27.0) / (9.0 * v * v + 27.0);
    default:
        return std::atan(v);
    }
}

// The shaped magnitude of a vector form for the magnitude a.
double ReferenceMagnitude(int type, Form form, const YWaveShaperParameters& p, float a)
{
    // c0 is the overall gain, c1 the output from magnitude 1 up, c2 the scale into the curve and
    // c3 the scale of its result. Type 5 in the plain form at a = 0.5 has v = 1.5, and 1.5 * 29.25
    // / 47.25 = 0.9285714.
    const double c0 = p.Coefficients[0], c1 = p.Coefficients[1], c2 = p.Coefficients[2], c3 = p.Coefficients[3];
    const double t = p.Threshold;
    // The kernels form the fold's argument as a single-precision product.
    const float foldArgument = (a - p.Threshold) * p.Coefficients[4];
    // Here c2 sits inside the denominator and c3 is not used. With a threshold of 0.5, c0 = 4/3
    // and c2 = 2, so a = 0.75 gives 4/3 * (0.5 + 0.25 / 1.25) = 0.9333.
    if (type == 3)
    {
        auto rational = [&](double y) { return y / (1.0 + (c2 * y) * (c2 * y)); };
        switch (form)
        {
        case Plain:
            return a < 1.0f ? c0 * rational(a) : c1;
        case Fold:
            return c0 * rational(Folded(a));
        case Threshold:
            return a < p.Threshold ? c0 * a : a < 1.0f ? c0 * (t + rational(a - t)) : c1;
        default:
            // The fold argument counts in units of the range above the threshold, and 1 - t scales
            // the folded value back. At t = 0.5 and a = 1.25 it is 0.75 * 2 = 1.5, which folds to
            // 0.5 and becomes 0.25, so the output equals that of a = 0.75.
            return a < p.Threshold ? c0 * a : c0 * (t + rational(Folded(foldArgument) * (1.0 - t)));
        }
    }
    switch (form)
    {
    case Plain:
        return a < 1.0f ? c0 * c3 * Curve(type, c2 * a) : c1;
    case Fold:
        return c0 * c3 * Curve(type, c2 * Folded(a));
    case Threshold:
        // A line up to the threshold, then the curve on top of it, then the ceiling. Type 2 with t
        // = 0.25 has c0 = 1.6, c2 = 4/3 and c3 = 0.375, so a = 0.5 gives 1.6 * (0.375 * 0.5556 +
        // 0.25) = 0.7333. The curve starts with slope 0.375 * 2 * 4/3 = 1, so it joins the line
        // without a corner.
        return a < p.Threshold ? c0 * a : a < 1.0f ? c0 * (c3 * Curve(type, (a - t) * c2) + t) : c1;
    default:
        return a < p.Threshold ? c0 * a : c0 * (c3 * Curve(type, Folded(foldArgument) * (1.0 - t) * c2) + t);
    }
}

// Blends x with the shaped s and adds a term that has the same sign for both halves of the wave.
// For x = 0.5, s = 0.8, mix 1 and k = 0.4, g is 0.3 and the output 0.8 + 0.4 * 0.09 = 0.836. The
// term vanishes where s is 0 or equals x.
double Output(double x, double s, double mix, double k)
{
    const double g = std::min(std::fabs(s), std::fabs(s - x));
    return x + mix * ((s - x) + k * g * g);
}

double ReferenceVector(int type, Form form, const YWaveShaperParameters& p, float x)
{
    const double magnitude = ReferenceMagnitude(type, form, p, std::fabs(x));
    // The comparison is made in double, where 1e-8f is slightly below 1e-8 and so counts as off.
    // The tests use that value to sit right at the limit.
    const double k = double(p.EvenHarmonics) > 1e-8 ? p.EvenHarmonics : 0.0;
    return Output(x, x < 0.0f ? -magnitude : magnitude, p.Mix, k);
}

// The anti-aliased kernels: input scale, antiderivative F (linear beyond |x| = 1) and the
// curve itself in u, taken at the middle of a step of at most 1e-10.
struct Antiderivative
{
    // Maps x to u so that |x| = 1 lands on the joint between the curve and its flat part. The
    // caller decides beyond from x, while curve compares u itself.
    double scale;
    double (*integral)(double u, bool beyond);
    double (*curve)(double u);
};

double Sign(double u) { return u < 0.0 ? -1.0 : 1.0; }

// In each entry the integral is even, is 0 at u = 0 and has the curve as its derivative. The
// constant of the linear part makes both pieces meet at the joint: in the first entry 1 -
// cos(pi/2) = 1 and pi/2 - 0.5708 = 1. A gap there would be divided by the step and appear as a
// spike whenever a signal crosses the joint.
const Antiderivative kAntiderivatives[7] = {
    {1.5707963267948966, [](double u, bool beyond) { return beyond ? std::fabs(u) - 0.5707963267948966 : 1.0 - std::cos(u); },
     [](double u) { return std::fabs(u) <= 1.5707963267948966 ? std::sin(u) : Sign(u); }},
    {1.1941918983186133,
     [](double u, bool beyond) {
         // The cubic peaks at a = 1.19419, where 1 - 0.3 a - 0.45 a^2 is 0; its value there,
         // 0.72482, is the slope of the linear part.
         const double a = std::fabs(u);
         return beyond ? 0.7248232177119183 * a - 0.31394781631824953 : 0.5 * u * u - 0.05 * a * a * a - 0.0375 * u * u * u * u;
     },
     [](double u) {
         const double a = std::fabs(u);
         return Sign(u) * (a <= 1.1941918983186133 ? a - 0.15 * a * a - 0.15 * a * a * a : 0.7248232177119183);
     }},
    {1.0,
     [](double u, bool beyond) { return beyond ? std::fabs(u) - 1.0 / 3.0 : u * u - std::fabs(u) * u * u / 3.0; },
     [](double u) { return std::fabs(u) <= 1.0 ? 2.0 * u - u * std::fabs(u) : Sign(u); }},
    {1.0,
     [](double u, bool beyond) {
         return beyond ? 0.5 * std::fabs(u) - 0.15342640972002736 : 0.5 * std::log(1.0 + u * u);
     },
     [](double u) { return std::fabs(u) <= 1.0 ? u / (1.0 + u * u) : 0.5 * Sign(u); }},
    {3.141592653589793,
     [](double u, bool beyond) {
         return beyond ? 0.99627207622075 * std::fabs(u) - 0.6795698613736127 : std::log(std::cosh(u));
     },
     [](double u) { return std::fabs(u) <= 3.141592653589793 ? std::tanh(u) : 0.99627207622075 * Sign(u); }},
    {3.0,
     [](double u, bool beyond) {
         // The constant 4.394449155 is 4/3 ln 27, which brings the integral to 0 at u = 0.
         return beyond ? std::fabs(u) - 0.651607518834374
                       : u * u / 18.0 - 4.394449155 + 4.0 / 3.0 * std::log(9.0 * u * u + 27.0);
     },
     [](double u) { return std::fabs(u) <= 3.0 ? u * (u * u + 27.0) / (9.0 * u * u + 27.0) : Sign(u); }},
    {6.283185307179586,
     [](double u, bool beyond) {
         // Beyond the joint the slope is atan(2 pi), and the constant is half of ln(1 + 4 pi^2),
         // so the pieces meet.
         const double a = std::fabs(u);
         return beyond ? 1.4129651365067377 * a - 1.8503844667068492 : a * std::atan(a) - 0.5 * std::log(1.0 + u * u);
     },
     [](double u) { return std::fabs(u) <= 6.283185307179586 ? std::atan(u) : 1.4129651365067377 * Sign(u); }},
};

const int kGroupOfType[9] = {0, 1, 2, 3, 4, 5, 6, 1, 6};

// The anti-aliased kernel over a block in double precision, history included.
std::vector<double> ReferenceAntialiased(int type, const YWaveShaperParameters& p, WaveshaperHistory& history,
                                         const std::vector<float>& input)
{
    // The output is the mean of the curve over the step from the previous u to this one, taken as
    // a difference of integrals. Type 2 from a zero history with x = 0.5 has F = 0.25 - 0.125 / 3
    // = 0.20833, and dividing by 0.5 gives 0.41667; a second 0.5 has no step and gives the curve's
    // 0.75.
    const Antiderivative& shape = kAntiderivatives[kGroupOfType[type]];
    std::vector<double> output;
    for (float x : input)
    {
        const double u = double(x) * shape.scale;
        const double integral = shape.integral(u, std::fabs(double(x)) > 1.0);
        const double step = u - history.PreviousInput;
        // Both branches read the previous input, and the first also the previous integral, so the
        // quotient must be formed before those two are overwritten. For tiny steps the difference
        // of integrals would be mostly rounding noise.
        history.PreviousQuotient = std::fabs(step) > 1e-10 ? (integral - history.PreviousIntegral) / step
                                                           : shape.curve(0.5 * (u + history.PreviousInput));
        history.PreviousInput = u;
        history.PreviousIntegral = integral;
        // The quotient is narrowed to float before the gain is applied, while the history keeps it
        // in double. No cut for small k is needed: 1e-8 times g squared is far below the
        // tolerance.
        output.push_back(Output(x, double(float(history.PreviousQuotient) * p.Coefficients[0]), p.Mix, p.EvenHarmonics));
    }
    return output;
}

// A signal that crosses every piece of the curves, with small values mixed in.
std::vector<float> TestSignal(int n, double amplitude)
{
    // Indices 3, 10, 17 and so on are scaled by 0.003, which puts values near 0 between loud ones
    // in the same vector. A length of 0 gives an empty signal.
    std::vector<float> samples(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        samples[size_t(i)] = float(amplitude * std::sin(i * 0.61 + 0.3) * (i % 7 == 3 ? 0.003 : 1.0));
    return samples;
}

// A few units in the last place of the largest quantity the output is formed from.
double Tolerance(double reference, double x, double s, double mix)
{
    // The dry part counts by its weight 1 - mix, so at mix 1 an input of 3.3 with s = 1 is held to
    // 3.6e-7 and not loosened by the size of the input. The 1e-37 keeps the bound above 0 when the
    // three quantities are 0.
    return 3.0 * FLT_EPSILON * std::max({std::fabs(reference), std::fabs(x) * (1.0 - mix), std::fabs(s)}) + 1e-37;
}

// Types 7 and 8 are left out because they select the same kernels as 1 and 6, which the selection
// tests check.
const int kVectorTypes[] = {0, 1, 2, 3, 4, 5, 6};
} // namespace

TEST(WaveshaperKernels, EveryVectorKernelMatchesItsFormulasAtEveryLength)
{
    const Form forms[] = {Plain, Fold, Threshold, ThresholdFold};
    for (const Copy& copy : RunnableCopies())
        for (int type : kVectorTypes)
            for (Form form : forms)
                for (double threshold : {0.0, 0.3})
                    for (float mix : {0.0f, 1.0f, 0.6f})
                        for (float k : {0.0f, 1e-8f, 0.4f})
                        {
                            YWaveShaper shaper = Filled(type, threshold, false);
                            shaper.Mix = mix;
                            shaper.EvenHarmonics = k;
                            const WaveshaperKernel kernel = KernelOf(copy, type, form);
                            ASSERT_NE(kernel, nullptr);
                            const std::string where = std::string(copy.name) + " type " + std::to_string(type) + " " +
                                                      kFormNames[form] + " T " + std::to_string(threshold) + " mix " +
                                                      std::to_string(mix) + " k " + std::to_string(k);
                            // Lengths up to 40 reach two full vectors of 16 lanes plus 8 samples,
                            // and leave each possible remainder for 4, 8 and 16 lanes.
                            for (int n = 0; n <= 40; ++n)
                            {
                                const std::vector<float> input = TestSignal(n, 3.3);
                                // The extra element is a sentinel: a kernel that stores a whole
                                // vector for a partial tail would overwrite it.
                                std::vector<float> output(size_t(n) + 1, 1234.5f);
                                kernel(&shaper, nullptr, input.data(), output.data(), n);
                                EXPECT_EQ(output[size_t(n)], 1234.5f) << where << ": wrote past " << n;
                                // Source and destination may be the same buffer, so a kernel has
                                // to load a sample before storing over it; the results must match
                                // exactly.
                                std::vector<float> inPlace = input;
                                kernel(&shaper, nullptr, inPlace.data(), inPlace.data(), n);
                                for (int i = 0; i < n; ++i)
                                {
                                    const float x = input[size_t(i)];
                                    const double expected = ReferenceVector(type, form, shaper, x);
                                    const double s = ReferenceMagnitude(type, form, shaper, std::fabs(x));
                                    ASSERT_NEAR(output[size_t(i)], expected, Tolerance(expected, x, s, mix))
                                        << where << " n " << n << " i " << i << " x " << x;
                                    ASSERT_EQ(inPlace[size_t(i)], output[size_t(i)]) << where << " in place";
                                    // Mix 0 returns the input unchanged even with k = 0.4, since
                                    // the even harmonics are scaled by the mix as well.
                                    if (mix == 0.0f)
                                    {
                                        ASSERT_EQ(output[size_t(i)], x) << where;
                                    }
                                }
                            }
                        }
}

TEST(WaveshaperKernels, AntialiasedKernelsMatchTheirFormulasAcrossBlocks)
{
    for (const Copy& copy : RunnableCopies())
        for (int type : kVectorTypes)
            for (float k : {0.0f, 1e-8f, 0.4f})
            {
                YWaveShaper shaper = Filled(type, 0.0, true);
                shaper.Mix = 0.8f;
                shaper.EvenHarmonics = k;
                const WaveshaperKernel kernel = KernelOf(copy, type, Antialiased);
                // Both histories run on through the growing blocks, so an error left by one length
                // also shows in the next.
                WaveshaperHistory history, expectedHistory;
                // Blocks of every length, with a held stretch and a return to silence.
                for (int n = 0; n <= 40; n += 3)
                {
                    std::vector<float> input = TestSignal(n, 1.7);
                    // With n = 12, samples 6 to 8 hold the value of sample 6 and samples 9 to 11
                    // are 0. The repeats have a step of 0 and take the branch that evaluates the
                    // curve directly.
                    for (int i = n / 2; i < n; ++i)
                        input[size_t(i)] = i < 3 * n / 4 ? input[size_t(n / 2)] : 0.0f;
                    // The reference has to run first, because the kernel then overwrites input in
                    // place.
                    const std::vector<double> expected = ReferenceAntialiased(type, shaper, expectedHistory, input);
                    kernel(&shaper, &history, input.data(), input.data(), n);
                    for (int i = 0; i < n; ++i)
                        ASSERT_NEAR(input[size_t(i)], expected[size_t(i)], 4.0 * FLT_EPSILON * std::max(1.0, std::fabs(expected[size_t(i)])))
                            << copy.name << " type " << type << " k " << k << " n " << n << " i " << i;
                    // The quotient gets the loosest bound, because dividing by a small step
                    // magnifies rounding differences in the integrals.
                    EXPECT_NEAR(history.PreviousInput, expectedHistory.PreviousInput, 1e-15);
                    EXPECT_NEAR(history.PreviousIntegral, expectedHistory.PreviousIntegral, 1e-12);
                    EXPECT_NEAR(history.PreviousQuotient, expectedHistory.PreviousQuotient, 1e-9);
                }
            }
}

TEST(WaveshaperKernels, AntialiasedKernelsGiveTheSameOutputForAnySplitOfABlock)
{
    const std::vector<float> input = TestSignal(37, 2.2);
    for (const Copy& copy : RunnableCopies())
        for (int type : kVectorTypes)
        {
            YWaveShaper shaper = Filled(type, 0.0, true);
            shaper.EvenHarmonics = 0.25f;
            const WaveshaperKernel kernel = KernelOf(copy, type, Antialiased);
            // A start other than zeros shows that the first sample really uses the history. The 37
            // samples are two vectors of 16 and a tail of 5, so the splits move samples between
            // full vectors and tails.
            WaveshaperHistory whole{0.1, 0.02, 0.3};
            std::vector<float> expected(input.size());
            kernel(&shaper, &whole, input.data(), expected.data(), int32_t(input.size()));
            for (int split = 0; split <= int(input.size()); ++split)
            {
                WaveshaperHistory history{0.1, 0.02, 0.3};
                std::vector<float> output(input.size());
                kernel(&shaper, &history, input.data(), output.data(), split);
                kernel(&shaper, &history, input.data() + split, output.data() + split, int32_t(input.size()) - split);
                // Exact equality is required: full vectors and tails have to round alike, or
                // output would depend on the host's block size.
                ASSERT_EQ(output, expected) << copy.name << " type " << type << " split at " << split;
                ASSERT_EQ(history.PreviousQuotient, whole.PreviousQuotient);
            }
            // Counts of 0 and below must touch neither the sample nor the history.
            for (int32_t count : {0, -1, -100})
            {
                WaveshaperHistory history{0.5, 0.25, 0.125};
                float sample = 0.75f;
                kernel(&shaper, &history, &sample, &sample, count);
                EXPECT_EQ(sample, 0.75f);
                EXPECT_EQ(history.PreviousInput, 0.5);
                EXPECT_EQ(history.PreviousIntegral, 0.25);
                EXPECT_EQ(history.PreviousQuotient, 0.125);
            }
        }
}

// A held input gives the curve's value from its second sample on, and silence after a
// signal is silent again: no offset is left behind.
TEST(WaveshaperKernels, AntialiasedKernelsFollowAHeldInputAndFallSilent)
{
    for (const Copy& copy : RunnableCopies())
        for (int type : kVectorTypes)
        {
            const YWaveShaper shaper = Filled(type, 0.0, true);
            const YWaveShaper plain = Filled(type, 0.0, false);
            for (float held : {0.5f, -0.8f, 2.0f})
            {
                WaveshaperHistory history;
                // For type 2 held at 0.5 the six outputs are 0.4167, 0.75, 0.75, 0.4167, 0 and 0.
                // The first sample of each level is a mean over the jump and is left unchecked;
                // from the second on the step is 0 and the curve itself comes out, exactly 0 for
                // silence.
                std::vector<float> samples{held, held, held, 0.0f, 0.0f, 0.0f};
                float curve = 0.0f;
                KernelOf(copy, type, Plain)(&plain, nullptr, &held, &curve, 1);
                KernelOf(copy, type, Antialiased)(&shaper, &history, samples.data(), samples.data(), 6);
                EXPECT_NEAR(samples[1], curve, 4e-7) << copy.name << " type " << type << " held " << held;
                EXPECT_EQ(samples[2], samples[1]);
                EXPECT_EQ(samples[4], 0.0f) << copy.name << " type " << type;
                EXPECT_EQ(samples[5], 0.0f);
            }
        }
}

// Fold arguments of 2^31 and more have no 32-bit integer part; the fold still gives the
// triangle of the argument taken as a number (every float from 2^24 on is even).
TEST(WaveshaperKernels, FoldStaysDefinedForHugeArguments)
{
    // From 2^23 on a float has no fraction, so the fold gives 0 for even values and 1 for odd
    // ones: 33554432 gives 0 and 12582913 gives 1. 8388608.5f is itself rounded to 8388608 and
    // gives 0.
    const std::vector<float> input{3e9f, -2147483648.0f, 16777218.0f, 8388609.0f, 1e30f, 4294967296.0f, 12582913.0f,
                                   1.5f, 33554432.0f, 8388608.5f, 2.5e9f, 7e10f};
    for (const Copy& copy : RunnableCopies())
        for (int type : {3, 5, 6})
        {
            YWaveShaper shaper = Filled(type, 0.0, false);
            std::vector<float> output(input.size());
            KernelOf(copy, type, Fold)(&shaper, nullptr, input.data(), output.data(), int32_t(input.size()));
            for (size_t i = 0; i < input.size(); ++i)
            {
                const double expected = ReferenceVector(type, Fold, shaper, input[i]);
                EXPECT_NEAR(output[i], expected, 4e-7) << copy.name << " type " << type << " x " << input[i];
            }
            // A threshold so close to 1 that the range scale is held at 100000.
            shaper = Filled(type, 0.999995, false);
            // Confirms the intended case, as 1 / (1 - 0.999995) would be about 200000. An input of
            // 30000 then has a fold argument near 3e9, above 2^31, and 21475 one near 2.1474e9,
            // just below it. Floats near 3e9 lie 256 apart, so the reference must round the
            // product as the kernel does to land on the same point of the triangle.
            ASSERT_EQ(shaper.Coefficients[4], 100000.0f);
            const std::vector<float> loud{30000.0f, -25000.5f, 21475.0f, 1e9f, 0.5f, 1.0f, 40000.25f};
            output.resize(loud.size());
            KernelOf(copy, type, ThresholdFold)(&shaper, nullptr, loud.data(), output.data(), int32_t(loud.size()));
            for (size_t i = 0; i < loud.size(); ++i)
            {
                const double expected = ReferenceVector(type, ThresholdFold, shaper, loud[i]);
                EXPECT_NEAR(output[i], expected, 4e-7) << copy.name << " type " << type << " x " << loud[i];
            }
        }
}

TEST(SelectWaveshaper, TypesOutsideTheTableGiveNullWhateverTheFlags)
{
    // The masks pass 2 and 4 as well as 1, so flag bytes other than 1 are covered too.
    for (const Copy& copy : RunnableCopies())
        for (int32_t type : {9, -1, 100, INT32_MIN, INT32_MAX})
            for (int flags = 0; flags < 8; ++flags)
                EXPECT_EQ(copy.select(flags & 1, flags & 2, flags & 4, type), nullptr) << copy.name << " type " << type;
}

TEST(SelectWaveshaper, AntialiasingWinsAndTheFoldersShareTheirGroups)
{
    const std::vector<Copy> copies = RunnableCopies();
    for (const Copy& copy : copies)
    {
        for (int type = 0; type <= 8; ++type)
        {
            const WaveshaperKernel antialiased = copy.select(1, 0, 0, type);
            EXPECT_NE(antialiased, nullptr);
            // With the first flag set the other two are ignored, whatever their bytes hold.
            for (uint8_t threshold : {0, 1, 0x80})
                for (uint8_t fold : {0, 1, 0xFF})
                    EXPECT_EQ(copy.select(1, threshold, fold, type), antialiased) << copy.name << " type " << type;
            // A flag counts when its byte is not 0.
            EXPECT_EQ(copy.select(0x40, 0, 0, type), antialiased);
            EXPECT_EQ(copy.select(0, 2, 0, type), copy.select(0, 1, 0, type));
            EXPECT_EQ(copy.select(0, 0, 0x10, type), copy.select(0, 0, 1, type));
            // The five kernels of a group differ.
            const WaveshaperKernel kernels[] = {antialiased, copy.select(0, 0, 0, type), copy.select(0, 0, 1, type),
                                                copy.select(0, 1, 0, type), copy.select(0, 1, 1, type)};
            // Compares each pair once, so a table entry repeated within a group fails.
            for (int i = 0; i < 5; ++i)
                for (int j = i + 1; j < 5; ++j)
                    EXPECT_NE(kernels[i], kernels[j]) << copy.name << " type " << type;
        }
        for (int flags = 0; flags < 8; ++flags)
        {
            EXPECT_EQ(copy.select(flags & 1, flags & 2, flags & 4, 7), copy.select(flags & 1, flags & 2, flags & 4, 1));
            EXPECT_EQ(copy.select(flags & 1, flags & 2, flags & 4, 8), copy.select(flags & 1, flags & 2, flags & 4, 6));
        }
    }
    // The copies are distinct, except the AVX-512 table's anti-aliased "Soft 1" and "Soft 4".
    for (size_t i = 1; i < copies.size(); ++i)
        EXPECT_NE(copies[i - 1].select(0, 1, 0, 3), copies[i].select(0, 1, 0, 3));
    // Three copies are listed at the AVX-512 level alone. Equal pointers mean that its table
    // refers to the AVX2 kernels for types 0 and 3.
    if (copies.size() == 3)
    {
        EXPECT_EQ(SelectWaveshaperAvx512(1, 0, 0, 3), SelectWaveshaperAvx2(1, 0, 0, 3));
        EXPECT_EQ(SelectWaveshaperAvx512(1, 0, 0, 0), SelectWaveshaperAvx2(1, 0, 0, 0));
        EXPECT_NE(SelectWaveshaperAvx512(1, 0, 0, 5), SelectWaveshaperAvx2(1, 0, 0, 5));
    }
}

TEST(SelectWaveshaper, DispatchesToTheTableOfTheRunningCopy)
{
    // The last copy is the widest this level runs, so the public selector must return its entries,
    // including null for type -1.
    const Selector table = RunnableCopies().back().select;
    for (int type : {-1, 0, 3, 8})
        for (int flags = 0; flags < 8; ++flags)
            EXPECT_EQ(SelectWaveshaper(flags & 1, flags & 2, flags & 4, type), table(flags & 1, flags & 2, flags & 4, type));
}

// Each group's values at points of interest, with the coefficients of the fill, Mix 1 and
// no even harmonics, so the output is the shaped value. A tolerance of 0 marks values the
// kernels give exactly; the others are relative.
TEST(WaveshaperKernels, SpotValuesOfEveryGroup)
{
    // Type 2 folded at 2.25 lands on 0.25 and gives 1 - 0.75^2 = 0.4375, which binary floats hold
    // exactly, hence its tolerance of 0. Type 5 with threshold 0.5 at 0.75 gives 1.5 * (0.928571 /
    // 6 + 0.5) = 0.982143. A threshold of 1 leaves no room for the curve: 0.7 stays 0.7, and 1.3
    // gives 1.
    const struct
    {
        int type;
        Form form;
        double threshold;
        float x, expected, tolerance;
    } cases[] = {
        // "Soft 1"
        {0, Plain, 0.0, 0.5f, 0.707106769f, 3e-7f},
        {0, Plain, 0.0, 0.001f, 0.00157079566f, 3e-7f},
        {0, Plain, 0.0, 0.999f, 0.999998748f, 3e-7f},
        {0, Plain, 0.0, 1.0f, 1.0f, 0.0f},
        {0, Plain, 0.0, -2.0f, -1.0f, 0.0f},
        {0, Threshold, 0.25, 0.2f, 0.274927408f, 3e-7f},
        {0, Threshold, 0.25, 0.5f, 0.671829641f, 3e-7f},
        {0, Threshold, 0.25, -0.5f, -0.671829641f, 3e-7f},
        {0, Threshold, 0.25, 1.0f, 1.0f, 0.0f},
        {0, Fold, 0.0, 1.5f, 0.707106769f, 3e-7f},
        {0, Fold, 0.0, 2.5f, 0.707106769f, 3e-7f},
        {0, Fold, 0.0, 2.0f, 0.0f, 0.0f},
        {0, Fold, 0.0, 3.0f, 1.0f, 3e-7f},
        {0, Fold, 0.0, -1.5f, -0.707106769f, 3e-7f},
        {0, ThresholdFold, 0.25, 1.25f, 0.912066996f, 3e-7f},
        {0, ThresholdFold, 0.25, 2.0f, 0.671829820f, 3e-7f},
        // "Soft 2" and "Folder 1"
        {1, Plain, 0.0, 0.0f, 0.0f, 0.0f},
        {1, Plain, 0.0, 0.25f, 0.387939f, 2e-6f},
        {1, Plain, 0.0, 0.5f, 0.705945f, 2e-6f},
        {1, Plain, 0.0, -0.5f, -0.705945f, 2e-6f},
        {1, Plain, 0.0, 0.75f, 0.920980f, 2e-6f},
        {1, Plain, 0.0, 1.0f, 1.0f, 0.0f},
        {1, Plain, 0.0, -2.0f, -1.0f, 0.0f},
        {7, Fold, 0.0, 1.5f, 0.705945f, 2e-6f},
        {7, Fold, 0.0, 2.5f, 0.705945f, 2e-6f},
        {7, Fold, 0.0, 3.0f, 1.0f, 3e-7f},
        {7, Fold, 0.0, 4.0f, 0.0f, 0.0f},
        {7, Fold, 0.0, -2.5f, -0.705945f, 2e-6f},
        {1, Threshold, 0.5, 0.25f, 0.311147f, 2e-6f},
        {1, Threshold, 0.5, 0.5f, 0.622294f, 2e-6f},
        {1, Threshold, 0.5, 0.75f, 0.888934f, 2e-6f},
        {1, Threshold, 0.5, -0.75f, -0.888934f, 2e-6f},
        {1, Threshold, 0.5, 1.0f, 1.0f, 0.0f},
        {7, ThresholdFold, 0.5, 1.0f, 1.0f, 3e-7f},
        {7, ThresholdFold, 0.5, 1.25f, 0.888934f, 2e-6f},
        {7, ThresholdFold, 0.5, 1.5f, 0.622294f, 2e-6f},
        {7, ThresholdFold, 0.5, 2.0f, 1.0f, 3e-7f},
        {7, ThresholdFold, 0.5, 2.5f, 0.622294f, 2e-6f},
        {1, Threshold, 1.0, 0.7f, 0.7f, 0.0f},
        {1, Threshold, 1.0, 1.3f, 1.0f, 0.0f},
        // "Soft 3" (0.001 gives 0.001999 exactly: the parabola is formed without cancelling)
        {2, Plain, 0.0, 0.001f, 0.001999f, 3e-7f},
        {2, Plain, 0.0, 0.25f, 0.4375f, 0.0f},
        {2, Plain, 0.0, 0.5f, 0.75f, 0.0f},
        {2, Plain, 0.0, -0.5f, -0.75f, 0.0f},
        {2, Plain, 0.0, 0.75f, 0.9375f, 0.0f},
        {2, Plain, 0.0, 0.999f, 0.99999899f, 3e-7f},
        {2, Plain, 0.0, 2.0f, 1.0f, 0.0f},
        {2, Threshold, 0.25, 0.1f, 0.16f, 3e-7f},
        {2, Threshold, 0.25, 0.25f, 0.4f, 3e-7f},
        {2, Threshold, 0.25, 0.5f, 0.73333335f, 3e-7f},
        {2, Threshold, 0.25, 0.75f, 0.9333334f, 3e-7f},
        {2, Threshold, 0.25, 1.0f, 1.0f, 0.0f},
        {2, Threshold, 0.5, 0.25f, 0.33333334f, 3e-7f},
        {2, Threshold, 0.5, 0.5f, 0.6666667f, 3e-7f},
        {2, Threshold, 0.5, 0.75f, 0.9166667f, 3e-7f},
        {2, Threshold, 0.5, 1.5f, 1.0f, 0.0f},
        {2, Threshold, 1.0, 0.7f, 0.7f, 0.0f},
        {2, Threshold, 1.0, 1.3f, 1.0f, 0.0f},
        {2, Fold, 0.0, 1.5f, 0.75f, 0.0f},
        {2, Fold, 0.0, 2.0f, 0.0f, 0.0f},
        {2, Fold, 0.0, 2.25f, 0.4375f, 0.0f},
        {2, Fold, 0.0, 3.0f, 1.0f, 0.0f},
        {2, Fold, 0.0, -2.5f, -0.75f, 0.0f},
        {2, ThresholdFold, 0.5, 0.75f, 0.9166667f, 3e-7f},
        {2, ThresholdFold, 0.5, 1.25f, 0.9166667f, 3e-7f},
        {2, ThresholdFold, 0.5, 1.5f, 0.6666667f, 3e-7f},
        {2, ThresholdFold, 0.5, 2.0f, 1.0f, 3e-7f},
        // "Soft 4"
        {3, Plain, 0.0, 0.5f, 0.8f, 3e-7f},
        {3, Plain, 0.0, 0.25f, 0.470588f, 2e-6f},
        {3, Plain, 0.0, 0.999f, 0.9999995f, 3e-7f},
        {3, Plain, 0.0, 1.0f, 1.0f, 0.0f},
        {3, Plain, 0.0, 3.0f, 1.0f, 0.0f},
        {3, Threshold, 0.5, 0.25f, 0.33333334f, 3e-7f},
        {3, Threshold, 0.5, 0.5f, 0.6666667f, 3e-7f},
        {3, Threshold, 0.5, 0.75f, 0.93333334f, 3e-7f},
        {3, Threshold, 0.5, 1.0f, 1.0f, 0.0f},
        {3, Threshold, 0.9999999999, 0.7f, 0.7f, 0.0f},
        {3, Threshold, 0.9999999999, 1.2f, 1.0f, 0.0f},
        {3, Fold, 0.0, 1.5f, 0.8f, 3e-7f},
        {3, Fold, 0.0, 2.0f, 0.0f, 0.0f},
        {3, Fold, 0.0, 2.25f, 0.470588f, 2e-6f},
        {3, Fold, 0.0, 3.0f, 1.0f, 3e-7f},
        {3, ThresholdFold, 0.5, 1.25f, 0.93333334f, 3e-7f},
        {3, ThresholdFold, 0.5, 1.5f, 0.6666667f, 3e-7f},
        {3, ThresholdFold, 0.5, 2.0f, 1.0f, 3e-7f},
        // "Clip 1"
        {4, Plain, 0.0, 0.001f, 0.00315334f, 2e-6f},
        {4, Plain, 0.0, 0.5f, 0.920584f, 2e-6f},
        {4, Plain, 0.0, -0.5f, -0.920584f, 2e-6f},
        {4, Plain, 0.0, 0.999f, 0.999976f, 2e-6f},
        {4, Plain, 0.0, 1.0f, 1.0f, 0.0f},
        {4, Plain, 0.0, 2.0f, 1.0f, 0.0f},
        {4, Threshold, 0.25, 0.1f, 0.204984f, 2e-6f},
        {4, Threshold, 0.25, 0.25f, 0.512461f, 2e-6f},
        {4, Threshold, 0.25, 0.5f, 0.894514f, 2e-6f},
        {4, Threshold, 0.25, 1.0f, 1.0f, 0.0f},
        {4, Threshold, 1.0, 0.7f, 0.7f, 0.0f},
        {4, Threshold, 1.0, 1.3f, 1.0f, 0.0f},
        {4, Fold, 0.0, 1.5f, 0.920584f, 2e-6f},
        {4, Fold, 0.0, 2.5f, 0.920584f, 2e-6f},
        {4, Fold, 0.0, 2.0f, 0.0f, 0.0f},
        {4, Fold, 0.0, 3.0f, 1.0f, 2e-6f},
        {4, Fold, 0.0, -2.5f, -0.920584f, 2e-6f},
        // "Clip 2"
        {5, Plain, 0.0, 0.25f, 0.6447368f, 3e-7f},
        {5, Plain, 0.0, 0.5f, 0.9285714f, 3e-7f},
        {5, Plain, 0.0, -0.5f, -0.9285714f, 3e-7f},
        {5, Plain, 0.0, 0.999f, 1.0f, 3e-7f},
        {5, Plain, 0.0, 1.5f, 1.0f, 0.0f},
        {5, Plain, 0.0, 0.0f, 0.0f, 0.0f},
        {5, Threshold, 0.5, 0.25f, 0.375f, 0.0f},
        {5, Threshold, 0.5, 0.5f, 0.75f, 3e-7f},
        {5, Threshold, 0.5, 0.75f, 0.9821429f, 3e-7f},
        {5, Threshold, 0.5, 1.25f, 1.0f, 0.0f},
        {5, ThresholdFold, 0.5, 0.75f, 0.9821429f, 3e-7f},
        {5, ThresholdFold, 0.5, 1.25f, 0.9821429f, 3e-7f},
        {5, ThresholdFold, 0.5, 1.75f, 0.9821429f, 3e-7f},
        {5, ThresholdFold, 0.5, 1.5f, 0.75f, 3e-7f},
        {5, ThresholdFold, 0.5, 2.0f, 1.0f, 3e-7f},
        {5, Fold, 0.0, 1.25f, 0.9941860f, 3e-7f},
        {5, Fold, 0.0, 0.75f, 0.9941860f, 3e-7f},
        {5, Fold, 0.0, 2.0f, 0.0f, 0.0f},
        {5, Fold, 0.0, 2.25f, 0.6447368f, 3e-7f},
        {5, Fold, 0.0, 3.0f, 1.0f, 3e-7f},
        {5, Fold, 0.0, -1.25f, -0.9941860f, 3e-7f},
        // "Clip 3" and "Folder 2"
        {6, Plain, 0.0, 0.001f, 0.00444675f, 2e-6f},
        {6, Plain, 0.0, 0.5f, 0.893601f, 2e-6f},
        {6, Plain, 0.0, -0.5f, -0.893601f, 2e-6f},
        {6, Plain, 0.0, 0.999f, 0.999890f, 2e-6f},
        {6, Plain, 0.0, 2.0f, 1.0f, 0.0f},
        {6, Threshold, 0.25, 0.1f, 0.238857f, 2e-6f},
        {6, Threshold, 0.25, 0.25f, 0.597143f, 2e-6f},
        {6, Threshold, 0.25, 0.5f, 0.917993f, 2e-6f},
        {6, Threshold, 0.25, 1.0f, 1.0f, 0.0f},
        {6, Threshold, 1.0, 0.7f, 0.7f, 0.0f},
        {6, Threshold, 1.0, 1.3f, 1.0f, 0.0f},
        {8, ThresholdFold, 1.0, 0.7f, 0.7f, 0.0f},
        {8, ThresholdFold, 1.0, 1.3f, 1.0f, 0.0f},
        {8, ThresholdFold, 1.0, 2.9f, 1.0f, 0.0f},
        {8, Fold, 0.0, 1.5f, 0.893601f, 2e-6f},
        {8, Fold, 0.0, 2.5f, 0.893601f, 2e-6f},
        {8, Fold, 0.0, 2.0f, 0.0f, 0.0f},
        {8, Fold, 0.0, 4.0f, 0.0f, 0.0f},
        {8, Fold, 0.0, 3.0f, 1.0f, 2e-6f},
        {8, Fold, 0.0, -2.5f, -0.893601f, 2e-6f},
        {8, ThresholdFold, 0.25, 0.1f, 0.238857f, 2e-6f},
        {8, ThresholdFold, 0.25, 0.5f, 0.917993f, 2e-6f},
        {8, ThresholdFold, 0.25, 1.5f, 0.917993f, 2e-6f},
        {8, ThresholdFold, 0.25, 1.0f, 1.0f, 2e-6f},
        {8, ThresholdFold, 0.25, 1.75f, 0.597143f, 2e-6f},
        {8, ThresholdFold, 0.25, 3.25f, 0.597143f, 2e-6f},
        {8, ThresholdFold, 0.25, 2.5f, 1.0f, 2e-6f},
    };
    for (const Copy& copy : RunnableCopies())
        for (const auto& c : cases)
        {
            const YWaveShaper shaper = Filled(c.type, c.threshold, false);
            // The point alone (a single sample) and inside a full block of each width.
            for (int count : {1, 4, 8, 16})
            {
                std::vector<float> samples(size_t(count), c.x);
                KernelOf(copy, c.type, c.form)(&shaper, nullptr, samples.data(), samples.data(), count);
                // The bound scales with the expected value, so a tolerance of 0 or an expected 0
                // demands an exact match.
                EXPECT_NEAR(samples[0], c.expected, c.tolerance * std::fabs(c.expected))
                    << copy.name << " type " << c.type << " " << kFormNames[c.form] << " T " << c.threshold << " x "
                    << c.x << " count " << count;
            }
        }
}

// Anti-aliased kernels from a history of zeros with the fill's coefficients, Mix 1 and no
// even harmonics (NaN: not checked). A held input gives the curve's own value from its
// second sample on.
TEST(WaveshaperKernels, AntialiasedSpotValuesOfEveryGroup)
{
    // In the first case u is pi/2 for an input of 1, so the first output is 1 / 1.5708 = 0.63662.
    // The step to 3 runs along the flat part and gives (4.1416 - 1) / 3.1416 = 1, and the step
    // down to 0 gives 4.1416 / 4.7124 = 0.87887. From -2 to 2 the even integral has equal ends, so
    // the type 2 output is 0.
    const struct
    {
        int type;
        std::vector<float> input, expected;
    } cases[] = {
        {0, {1, 1, 1, 3, 3, 0, 0}, {0.636619747f, 1, 1, 1, 1, 0.878873229f, 0}},
        {1, {1.5f, 1.5f, 0, 0}, {0.758198f, 1, 0.758198f, 0}},
        {2, {0.5f, 0.5f, 0, 0}, {0.41666666f, 0.75f, 0.41666666f, 0}},
        {2, {-2, 2, 3}, {-0.8333333f, 0, 1}},
        {2, {2, 3}, {0.8333333f, 1}},
        {2, {0.999f, 1.001f}, {0.666333f, 0.9999998f}},
        {3, {0.5f, 0.5f, 0, 0}, {0.4462871f, 0.8f, 0.4462871f, 0}},
        {3, {-2, 2, 3}, {-0.8465736f, 0, 1}},
        {4, {2, 2, 0, 0}, {0.891438f, 1, 0.891438f, 0}},
        {4, {0.999f, 1.001f}, {NAN, 0.999994f}},
        {5, {0.5f, 0.5f}, {0.5807696f, 0.9285714f}},
        {5, {2, 2}, {0.8913987f, 1}},
        {5, {0.9f, 1.1f}, {NAN, 0.9999647f}},
        {5, {-1, 1}, {NAN, 0}},
        {6, {2, 2, 0, 0}, {0.895787f, 1, 0.895787f, 0}},
        {6, {0.5f, 0.5f}, {0.624848f, 0.893601f}},
        {6, {0.999f, 1.001f}, {NAN, 0.999972f}},
    };
    for (const Copy& copy : RunnableCopies())
        for (const auto& c : cases)
        {
            const YWaveShaper shaper = Filled(c.type, 0.0, true);
            WaveshaperHistory history;
            std::vector<float> samples = c.input;
            KernelOf(copy, c.type, Antialiased)(&shaper, &history, samples.data(), samples.data(), int32_t(samples.size()));
            for (size_t i = 0; i < samples.size(); ++i)
            {
                if (std::isnan(c.expected[i]))
                    continue;
                EXPECT_NEAR(samples[i], c.expected[i], 2e-6f * std::fabs(c.expected[i]))
                    << copy.name << " type " << c.type << " sample " << i;
            }
            // The history must hold the last input in scaled form and in full double precision,
            // ready for the next block.
            EXPECT_EQ(history.PreviousInput, double(c.input.back()) * kAntiderivatives[kGroupOfType[c.type]].scale);
        }
}

// The AVX copies evaluate tanh and atan for whole packs; through the plain kernels with
// unit gain (C0 C3 = 1, C2 = 100) the output is the function of 100 |x| itself.
TEST(WaveshaperKernels, VectorTanhAndArctangentFollowTheLibrary)
{
    constexpr int kPoints = 1 << 20;
    std::vector<float> input(kPoints), output(kPoints);
    // The inputs run from just above -1 to just below 1. The factor 0.99999994 keeps the first one
    // off -1, where the plain form would switch to its ceiling.
    for (int i = 0; i < kPoints; ++i)
        input[size_t(i)] = (i - kPoints / 2) * (1.0f / (kPoints / 2)) * 0.99999994f;
    for (const Copy& copy : RunnableCopies())
        for (int type : {4, 6})
        {
            YWaveShaperParameters block;
            block.Mix = 1.0f;
            block.EvenHarmonics = 0.0f;
            block.Coefficients[0] = block.Coefficients[3] = 1.0f;
            // The ceiling is set to 7, far from any tanh or arctangent value, so a sample that
            // wrongly took it would exceed the error bound at once.
            block.Coefficients[1] = 7.0f;
            block.Coefficients[2] = 100.0f;
            KernelOf(copy, type, Plain)(&block, nullptr, input.data(), output.data(), kPoints);
            double worst = 0.0;
            for (int i = 0; i < kPoints; ++i)
            {
                const float v = 100.0f * std::fabs(input[size_t(i)]);
                const double exact = type == 4 ? std::tanh(double(v)) : std::atan(double(v));
                // Undoes the sign the kernel restores, so that negative inputs are compared with
                // the function of the magnitude as well.
                const double got = input[size_t(i)] < 0.0f ? -output[size_t(i)] : output[size_t(i)];
                worst = std::max(worst, std::fabs(got - exact));
                // From v = 43.65 on, tanh differs from 1 by about 2 e^-87.3, far below what a
                // float can show, so the result must be exactly 1.
                if (type == 4 && 2.0f * v >= 87.3f)
                {
                    ASSERT_EQ(got, 1.0) << copy.name << " tanh(" << v << ")";
                }
            }
            EXPECT_LE(worst, 3e-7) << copy.name << (type == 4 ? " tanh" : " atan");
        }
}

// The kernels run on the audio thread: none of them allocates.
TEST(WaveshaperKernels, AllocateNothing)
{
    std::vector<float> samples = TestSignal(40, 2.0);
    WaveshaperHistory history;
    // Kernels and shapers are gathered before the first count, because growing this vector
    // allocates.
    std::vector<std::pair<WaveshaperKernel, YWaveShaper>> runs;
    for (const Copy& copy : RunnableCopies())
        for (int type = 0; type <= 8; ++type)
            for (Form form : {Plain, Fold, Threshold, ThresholdFold, Antialiased})
                runs.emplace_back(KernelOf(copy, type, form), Filled(type, form == Threshold || form == ThresholdFold ? 0.3 : 0.0, form == Antialiased));
    const int64_t before = CountedAllocations();
    for (auto& [kernel, shaper] : runs)
    {
        // Turns the even harmonics on, so the measured calls include that term.
        shaper.EvenHarmonics = 0.2f;
        kernel(&shaper, &history, samples.data(), samples.data(), int32_t(samples.size()));
    }
    EXPECT_EQ(CountedAllocations(), before);
}
