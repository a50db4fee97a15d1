/*
 * Checks the blending weights for points around an XY pad: four points are corners with bilinear
 * weights, while other counts lie on a circle and are weighted by inverse distance raised to a
 * given exponent. The circle tests take point positions from GetXYPadPointPosition, so placement
 * and weighting are checked against one another.
 */
#include "params/YXYPadWeights.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(YXYPadWeights, FourCornersAreBilinear)
{
    double w[4];
    ComputeXYPadPointWeights(4, 0.25, 0.5, 3.0, w);
    // With x = 0.25 and y = 0.5, the first corner gets (1 - 0.25) * (1 - 0.5) = 0.375.
    EXPECT_DOUBLE_EQ(w[0], 0.375);
    EXPECT_DOUBLE_EQ(w[1], 0.125);
    EXPECT_DOUBLE_EQ(w[2], 0.375);
    EXPECT_DOUBLE_EQ(w[3], 0.125);
}

TEST(YXYPadWeights, CirclePointsByInverseDistance)
{
    for (int32_t n : {3, 5, 8, 128})
    {
        double w[128];
        for (double e : {0.5, 1.0, 3.0, 2.7})
        {
            ComputeXYPadPointWeights(n, 0.4, 0.6, e, w);
            double sum = 0;
            for (int32_t i = 0; i < n; ++i)
            {
                EXPECT_GE(w[i], 0);
                sum += w[i];
            }
            EXPECT_NEAR(sum, 1.0, 1e-12);
        }
        double x, y;
        GetXYPadPointPosition(n, 1, x, y);
        ComputeXYPadPointWeights(n, x, y, 3.0, w);
        EXPECT_GT(w[1], 0.9999) << n; // on a point: practically all the weight
    }
    double x, y;
    GetXYPadPointPosition(3, 0, x, y);
    EXPECT_NEAR(x, 0.5, 1e-12); // three points start at the top
    EXPECT_NEAR(y, 0.0, 1e-12);
    // Equal distances give equal weights.
    double w[6];
    ComputeXYPadPointWeights(6, 0.5, 0.5, 2.0, w);
    for (double v : w)
        EXPECT_NEAR(v, 1.0 / 6, 1e-12);
}
