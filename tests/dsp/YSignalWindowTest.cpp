/*
 * Checks the window generator against closed formulas for types 0 to 8, using one reused
 * YSignalWindow per test. GenerateSignalWindow fills Data, Size, WindowType and Sum from a size, a
 * type and a flag that rebuilds the first half from the second. Settings such as KaiserAttenuation
 * stay in the object, so they must be set before the call they are meant for.
 */
#include "dsp/YSignalWindow.h"

#include "core/YException.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(YSignalWindow, KaiserIsCentredAtHalfTheSizeOverTheSize)
{
    EXPECT_NEAR(BesselI0(1.0), 1.2660658777520082, 1e-7);
    // Tolerance 0 asks for exactly 1: the Kaiser edge is I0(0) / I0(beta), which the check on w[0]
    // writes as 1 / I0(beta).
    EXPECT_NEAR(BesselI0(0.0), 1.0, 0.0);
    YSignalWindow window;
    GenerateSignalWindow(window, 9, YSignalWindow::Kaiser, false);
    const float* w = window.Data.GetData();
    EXPECT_FLOAT_EQ(w[0], float(1.0 / BesselI0(0.1102 * 170 - 0.95874))); // the edge at i - N/2 = -N/2
    EXPECT_LT(w[4], 1.0f); // the peak lies at 4.5
    EXPECT_FLOAT_EQ(w[4], w[5]);
    EXPECT_GT(w[8], w[0]);
    EXPECT_EQ(window.Size, 9);

    window.KaiserAttenuation = 19.9; // beta 0: all ones
    GenerateSignalWindow(window, 5, YSignalWindow::Kaiser, false);
    EXPECT_FLOAT_EQ(window.Sum, 5.0f);
}

TEST(YSignalWindow, OtherTypesAndFailures)
{
    YSignalWindow window;
    GenerateSignalWindow(window, 5, YSignalWindow::Hann, false);
    EXPECT_FLOAT_EQ(window.Data.GetData()[2], 1.0f);
    EXPECT_FLOAT_EQ(window.Data.GetData()[0], 0.0f);
    GenerateSignalWindow(window, 4, YSignalWindow::Rectangular, true);
    EXPECT_FLOAT_EQ(window.Data.GetData()[0], 0.0f); // 1 minus the second half
    // The type is stored before it is rejected, so after the throw WindowType already reads 9.
    EXPECT_THROW(GenerateSignalWindow(window, 4, 9, false), YException);
    EXPECT_EQ(window.WindowType, 9);
    EXPECT_EQ(window.Size, 4);
}

TEST(YSignalWindow, EveryTypeFollowsItsFormula)
{
    constexpr double pi = 3.14159265358979323846;
    const int32_t n = 16;
    // Types 1 to 7 span n - 1 steps and are symmetric about 7.5; the Kaiser case divides by n
    // instead, so its peak falls on sample 8.
    const double m = n - 1;
    const double beta = 0.1102 * 170 - 0.95874; // 17.77526
    EXPECT_NEAR(beta, 17.77526, 1e-9);
    auto expected = [&](int32_t type, int32_t i) {
        switch (type)
        {
        case 0: return 1.0;
        case 1: return 0.53836 - 0.46164 * std::cos(2 * pi * i / m);
        case 2: return 0.5 - 0.5 * std::cos(2 * pi * i / m);
        case 3: return 0.42 - 0.5 * std::cos(2 * pi * i / m) + 0.08 * std::cos(4 * pi * i / m);
        case 4: return std::sin(pi * i / m);
        // The divisor is zero only at i = m / 2 = 7.5, which no index reaches because n is even;
        // an odd n would need its own centre case.
        case 5: return std::sin(2 * i / m - 1) / (2 * i / m - 1);
        case 6: return 1 - std::abs(2 * i / m - 1);
        case 7: return std::exp(-0.5 * std::pow((i - m / 2) * 5 / m, 2));
        default:
            // At i = 0 the root's argument is 1 - 4 * 64 / 256 = 0; the max keeps rounding from
            // making it negative.
            return BesselI0(beta * std::sqrt(std::max(0.0, 1 - 4.0 * (i - n / 2.0) * (i - n / 2.0) / (n * n)))) /
                   BesselI0(beta);
        }
    };
    YSignalWindow window;
    for (int32_t type = 0; type <= 8; ++type)
    {
        GenerateSignalWindow(window, n, type, false);
        double sum = 0;
        for (int32_t i = 0; i < n; ++i)
        {
            EXPECT_NEAR(window.Data.GetData()[i], expected(type, i), 1e-6) << type << " " << i;
            sum += expected(type, i);
        }
        EXPECT_NEAR(window.Sum, sum, 1e-5) << type;
    }
    // The Kaiser centre point is I0(beta) / I0(beta), its edge 1 / I0(17.77526).
    GenerateSignalWindow(window, n, YSignalWindow::Kaiser, false);
    EXPECT_FLOAT_EQ(window.Data.GetData()[n / 2], 1.0f);
    EXPECT_FLOAT_EQ(window.Data.GetData()[0], float(1 / BesselI0(17.77526)));

    GenerateSignalWindow(window, 8, YSignalWindow::Hann, true);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(window.Data.GetData()[i] + window.Data.GetData()[i + 4], 1.0f);
    EXPECT_THROW(GenerateSignalWindow(window, 8, -1, false), YException);
    GenerateSignalWindow(window, 0, 99, false); // empty, no failure
    EXPECT_EQ(window.Sum, 0.0f);
}
