#include "simd/biquad/YBiquad.h"

#include "core/YException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace
{
double Magnitude(const YBiquad& s, double f)
{
    const std::complex<double> z1 = std::polar(1.0, -2 * std::numbers::pi * f / s.SampleRate), z2 = z1 * z1;
    return std::abs((s.B0 + s.B1 * z1 + s.B2 * z2) / (1.0 - s.F1 * z1 - s.F2 * z2));
}
}

TEST(YBiquadDesign, ShelfLowAndHighPassHaveTheirCookbookGains)
{
    struct Case
    {
        int32_t Type;
        double Gain, Frequency, Q;
        double At, Expected;
    };
    // Low-pass and high-pass: 1 in the pass band, Q at the corner, 0 at the far end.
    // High shelf: 1 at DC, A^2 at Nyquist, A at the corner.
    for (const Case& c : {Case{4, 0, 1000, 0.7071, 0, 1.0}, Case{4, 0, 1000, 2.0, 1000, 2.0},
                          Case{4, 0, 1000, 0.7071, 24000, 0.0}, Case{5, 0, 1000, 0.7071, 24000, 1.0},
                          Case{5, 0, 1000, 0.5, 1000, 0.5}, Case{5, 0, 1000, 0.7071, 0, 0.0},
                          Case{3, 12, 2000, 0.7071, 0, 1.0}, Case{3, 12, 2000, 0.7071, 24000, std::pow(10.0, 0.6)},
                          Case{3, 12, 2000, 0.7071, 2000, std::pow(10.0, 0.3)}})
    {
        YBiquad section;
        section.Design(c.Type, c.Gain, c.Frequency, 48000, c.Q);
        EXPECT_NEAR(Magnitude(section, c.At), c.Expected, 1e-9) << c.Type << " at " << c.At;
        EXPECT_TRUE(section.Dirty);
    }
}

TEST(YBiquadDesign, UnknownTypesFailAndKeepTheCoefficients)
{
    YBiquad section;
    section.Design(YBiquad::LowPass, 0, 1000, 48000, 0.7);
    const double b0 = section.B0;
    for (int32_t type : {-1, 16})
    {
        section.Dirty = false;
        try
        {
            section.Design(type, 0, 2000, 48000, 0.7);
            ADD_FAILURE() << type;
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.GetMessage(), YString("Invalid filter type."));
            EXPECT_EQ(e.GetCode(), 2);
        }
        EXPECT_EQ(section.B0, b0);
        EXPECT_EQ(section.Frequency, 2000);
        EXPECT_TRUE(section.Dirty);
    }
}
