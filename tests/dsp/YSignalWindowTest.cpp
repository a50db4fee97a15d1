#include "dsp/YSignalWindow.h"

#include "core/YException.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(YSignalWindow, KaiserIsCentredAtHalfTheSizeOverTheSize)
{
    EXPECT_NEAR(BesselI0(1.0), 1.2660658777520082, 1e-7);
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
    EXPECT_THROW(GenerateSignalWindow(window, 4, 9, false), YException);
    EXPECT_EQ(window.WindowType, 9);
    EXPECT_EQ(window.Size, 4);
}
