#include "simd/biquad/YBiquad.h"

#include "core/YException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace
{
using Complex = std::complex<double>;

// The section's response at the angular frequency w (radians per sample).
Complex Response(const YBiquad& s, double w)
{
    const Complex z1 = std::polar(1.0, -w);
    return (s.B0 + s.B1 * z1 + s.B2 * z1 * z1) / (1.0 - s.F1 * z1 - s.F2 * z1 * z1);
}

double Magnitude(const YBiquad& s, double frequency)
{
    return std::abs(Response(s, 2.0 * std::numbers::pi * frequency / s.SampleRate));
}

// The analog prototype that each second-order type realises, at the normalised analog
// frequency p (j times the bilinear-warped frequency over the warped corner).
Complex Prototype(int32_t type, double gain, double q, Complex p)
{
    const double a = std::pow(10.0, gain / 40.0), ra = std::sqrt(a);
    const Complex p2 = p * p;
    const Complex poles = p2 + p / q + 1.0;
    switch (type)
    {
    case 0: return (p2 + p * a / q + 1.0) / (p2 + p / (a * q) + 1.0);
    case 2: return a * (p2 + p * ra / q + a) / (a * p2 + p * ra / q + 1.0);
    case 3: return a * (a * p2 + p * ra / q + 1.0) / (p2 + p * ra / q + a);
    case 4: return 1.0 / poles;
    case 5: return p2 / poles;
    case 8: return (p / q) / poles;
    case 9: return (p2 + 1.0) / poles;
    case 10: return (p2 - p / q + 1.0) / poles;
    case 14: return 1.0 / (p + 1.0);
    case 15: return p / (p + 1.0);
    default: ADD_FAILURE() << "no prototype for type " << type; return 0.0;
    }
}

struct DesignCase
{
    int32_t Type;
    double Gain, Frequency, Q;
};

const DesignCase Designs[] = {
    {0, 6.0, 1000.0, 0.7},   {0, -12.0, 80.0, 4.0},   {0, 18.0, 9000.0, 0.3},  {2, 6.0, 200.0, 0.7071},
    {2, -9.0, 3000.0, 1.2},  {3, 4.0, 1501.5, 0.7072}, {3, -6.0, 12000.0, 0.5}, {4, 0.0, 40.0, 0.7071},
    {4, 0.0, 15000.0, 2.0},  {5, 0.0, 38.05, 0.5},     {5, 0.0, 5000.0, 0.9},   {8, 0.0, 700.0, 3.0},
    {9, 0.0, 2500.0, 0.8},   {10, 0.0, 440.0, 0.6},    {14, 0.0, 120.0, 1.0},   {15, 0.0, 6000.0, 1.0},
};
const double SampleRates[] = {44100.0, 48000.0, 88200.0, 96000.0, 192000.0, 384000.0};
}

// Every design matches its analog prototype through the bilinear transform at DC, the
// corner, the Nyquist frequency and frequencies between.
TEST(YBiquadDesign, SecondOrderTypesMatchTheirAnalogPrototypes)
{
    for (double rate : SampleRates)
        for (const DesignCase& d : Designs)
        {
            YBiquad s;
            s.Design(d.Type, d.Gain, d.Frequency, rate, d.Q);
            const double warpedCorner = std::tan(std::numbers::pi * d.Frequency / rate);
            for (double fraction : {0.0, 0.001, 0.01, 0.05, 0.2, 0.35, 0.5, 0.499})
            {
                const double w = 2.0 * std::numbers::pi * fraction;
                const double analog = std::tan(w / 2.0) / warpedCorner; // about 1e16 at the Nyquist frequency
                const double expected = std::abs(Prototype(d.Type, d.Gain, d.Q, Complex(0.0, analog)));
                EXPECT_NEAR(std::abs(Response(s, w)), expected, 1e-6)
                    << "type " << d.Type << " at " << d.Frequency << " Hz, rate " << rate << ", at " << fraction;
            }
            const double atCorner = Magnitude(s, d.Frequency);
            const double a = std::pow(10.0, d.Gain / 40.0);
            switch (d.Type)
            {
            case 0: EXPECT_NEAR(atCorner, a * a, 1e-6); break;
            case 2: case 3: EXPECT_NEAR(atCorner, a, 1e-6); break;
            case 4: case 5: EXPECT_NEAR(atCorner, d.Q, 1e-6); break;
            case 8: EXPECT_NEAR(atCorner, 1.0, 1e-6); break;
            case 9: EXPECT_NEAR(atCorner, 0.0, 1e-6); break;
            case 14: case 15: EXPECT_NEAR(atCorner, std::sqrt(0.5), 1e-6); break;
            default: EXPECT_NEAR(atCorner, 1.0, 1e-6); break;
            }
            if (d.Type == 2 || d.Type == 3)
            {
                EXPECT_NEAR(Magnitude(s, d.Type == 2 ? 0.0 : rate / 2.0), a * a, 1e-6);
                EXPECT_NEAR(Magnitude(s, d.Type == 2 ? rate / 2.0 : 0.0), 1.0, 1e-6);
            }
        }
}

// The analog-matched peak: its gain at the centre, 1 at DC and the analog prototype's gain
// at the Nyquist frequency, where the plain peak is pinned to 1.
TEST(YBiquadDesign, AnalogMatchedPeak)
{
    YBiquad s;
    s.Design(1, 6.0, 1000.0, 48000.0, 0.7);
    EXPECT_NEAR(Magnitude(s, 1000.0), 1.99526, 1e-5);
    EXPECT_NEAR(Magnitude(s, 0.0), 1.0, 1e-6);
    EXPECT_NEAR(Magnitude(s, 24000.0), 1.00265, 1e-5);

    for (double rate : SampleRates)
        for (const DesignCase& d : {DesignCase{1, 6.0, 1000.0, 0.7}, DesignCase{1, -9.0, 8000.0, 1.5},
                                    DesignCase{1, 12.0, 15000.0, 0.5}, DesignCase{1, 3.0, 60.0, 2.0}})
        {
            s.Design(d.Type, d.Gain, d.Frequency, rate, d.Q);
            const double g = std::pow(10.0, d.Gain / 20.0);
            const Complex analogNyquist = Prototype(0, d.Gain, d.Q, Complex(0.0, rate / 2.0 / d.Frequency));
            EXPECT_NEAR(Magnitude(s, d.Frequency), g, 1e-6) << d.Frequency << " at " << rate;
            EXPECT_NEAR(Magnitude(s, 0.0), 1.0, 1e-6);
            EXPECT_NEAR(Magnitude(s, rate / 2.0), std::abs(analogNyquist), 1e-6) << d.Frequency << " at " << rate;
        }

    // At 0 dB it is the plain peak, which is the identity.
    YBiquad plain;
    s.Design(1, 0.0, 1000.0, 48000.0, 0.7);
    plain.Design(0, 0.0, 1000.0, 48000.0, 0.7);
    EXPECT_EQ(s.B0, plain.B0);
    EXPECT_EQ(s.F1, plain.F1);
    EXPECT_NEAR(s.B0, 1.0, 1e-15);
    EXPECT_NEAR(s.B1, -s.F1, 1e-15);
    EXPECT_NEAR(s.B2, -s.F2, 1e-15);
}

// The one-pole types and the complementary pairs of the crossovers.
TEST(YBiquadDesign, FirstOrderTypes)
{
    for (double rate : SampleRates)
        for (double frequency : {50.0, 1000.0, 10000.0})
        {
            YBiquad low, high, allPass, zero, zeroComplement, bilinear, bilinearComplement;
            low.Design(6, 0.0, frequency, rate, 1.0);
            high.Design(7, 0.0, frequency, rate, 1.0);
            allPass.Design(11, 0.0, frequency, rate, 1.0);
            zero.Design(12, 0.0, frequency, rate, 1.0);
            zeroComplement.Design(13, 0.0, frequency, rate, 1.0);
            bilinear.Design(14, 0.0, frequency, rate, 1.0);
            bilinearComplement.Design(15, 0.0, frequency, rate, 1.0);
            EXPECT_NEAR(Magnitude(low, 0.0), 1.0, 1e-12);
            EXPECT_NEAR(Magnitude(high, rate / 2.0), 1.0, 1e-12);
            EXPECT_NEAR(Magnitude(high, 0.0), 0.0, 1e-12);
            EXPECT_NEAR(Magnitude(zero, 0.0), 1.0, 1e-12);
            for (double f : {0.0, 100.0, frequency, 20000.0})
            {
                const double w = 2.0 * std::numbers::pi * f / rate;
                EXPECT_NEAR(std::abs(Response(allPass, w)), 1.0, 1e-12);
                EXPECT_NEAR(std::abs(Response(zero, w) + Response(zeroComplement, w) - 1.0), 0.0, 1e-12);
                EXPECT_NEAR(std::abs(Response(bilinear, w) + Response(bilinearComplement, w) - 1.0), 0.0, 1e-12);
            }
            for (const YBiquad* s : {&low, &high, &allPass, &zero, &zeroComplement, &bilinear, &bilinearComplement})
                EXPECT_EQ(s->B2, 0.0);
        }

    YBiquad hold;
    hold.Design(6, 0.0, 0.0, 48000.0, 1.0);
    EXPECT_EQ(hold.B0, 0.0);
    EXPECT_EQ(hold.F1, 1.0);
    hold.Design(14, 0.0, 0.0, 48000.0, 1.0);
    EXPECT_EQ(hold.B0, 0.0);
    EXPECT_EQ(hold.B1, 0.0);
    EXPECT_EQ(hold.F1, 1.0);
}

TEST(YBiquadDesign, UnknownTypeKeepsTheCoefficients)
{
    for (int32_t type : {16, -1, 1000})
    {
        YBiquad s;
        s.Design(4, 0.0, 1000.0, 48000.0, 0.7);
        const YBiquad before = s;
        s.Dirty = false;
        try
        {
            s.Design(type, 3.0, 2000.0, 96000.0, 2.0);
            ADD_FAILURE() << "type " << type << " was accepted";
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.GetMessage(), YString("Invalid filter type."));
            EXPECT_EQ(e.GetCode(), 2);
        }
        EXPECT_EQ(s.B0, before.B0);
        EXPECT_EQ(s.F1, before.F1);
        EXPECT_EQ(s.F2, before.F2);
        EXPECT_EQ(s.Type, type);
        EXPECT_EQ(s.Frequency, 2000.0);
        EXPECT_EQ(s.Gain, 3.0);
        EXPECT_TRUE(s.Dirty);
    }
}

// A design marks the section changed, so the pair is recombined; without one it is kept.
TEST(YBiquadDesign, DesignRebuildsThePairAndFreeReleasesIt)
{
    YSlotBuffers cascade;
    for (YBiquad& s : cascade.Sections)
        s.Design(4, 0.0, 1000.0, 48000.0, 0.7);
    YBiquadPair* pair = YBiquad::GetSharedKernelTable(cascade.Sections[0], cascade.Sections[1], nullptr, nullptr);
    YBiquad::GetSharedKernelTable(cascade.Sections[8], cascade.Sections[9], nullptr, nullptr);
    const double before = pair->B0;
    pair->B0 = 99.0;
    EXPECT_EQ(YBiquad::GetSharedKernelTable(cascade.Sections[0], cascade.Sections[1], nullptr, nullptr)->B0, 99.0);
    cascade.Sections[1].Design(4, 0.0, 1000.0, 48000.0, 0.7);
    EXPECT_DOUBLE_EQ(YBiquad::GetSharedKernelTable(cascade.Sections[0], cascade.Sections[1], nullptr, nullptr)->B0,
                     before);
    cascade.Free();
    for (const YBiquad& s : cascade.Sections)
        EXPECT_EQ(s.GetPair(), nullptr);
    cascade.Free();
}
