#include "simd/YPanorama.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The kernel's formulas in double precision: pan rule times the normalised width matrix.
void ReferencePanWidth(std::vector<double>& left, std::vector<double>& right, const std::vector<float>& l,
                       const std::vector<float>& r, double gain, double pan, double width, bool accumulate,
                       const std::vector<float>* gains)
{
    double ll, rl, lr, rr;
    if (pan >= 0.0)
    {
        ll = (1.0 - pan) * gain;
        rl = 0.0;
        lr = pan * gain;
        rr = gain;
    }
    else
    {
        ll = gain;
        rl = -pan * gain;
        lr = 0.0;
        rr = (1.0 + pan) * gain;
    }
    const double n = 0.5 / std::sqrt(0.5 * width * width + 0.5);
    const double a = (1.0 + width) * n, b = (1.0 - width) * n;
    const double LL = ll * a + rl * b, RL = ll * b + rl * a, LR = lr * a + rr * b, RR = lr * b + rr * a;
    for (size_t i = 0; i < l.size(); ++i)
    {
        const double g = gains ? (*gains)[i] : 1.0;
        const double x = l[i] * g, y = r[i] * g;
        left[i] = (accumulate ? left[i] : 0.0) + LL * x + RL * y;
        right[i] = (accumulate ? right[i] : 0.0) + LR * x + RR * y;
    }
}

std::vector<float> Signal(int n, double frequency, double phase)
{
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        s[size_t(i)] = float(std::sin(i * frequency + phase));
    return s;
}
}

TEST(PanStereoWidth, MatchesTheReferenceForEveryPathAndLength)
{
    const struct
    {
        float gain, pan, width;
    } settings[] = {{1.0f, 0.0f, 1.0f},  {0.5f, 0.5f, 1.0f}, {2.0f, -0.5f, 0.3f}, {1.0f, 1.0f, 0.0f},
                    {0.7f, -1.0f, 2.0f}, {1.0f, 2.0f, -1.0f}, {1.0f, -0.0f, 0.5f}};
    for (int n : {0, 1, 3, 4, 7, 8, 15, 16, 17, 33, 100})
        for (const auto& s : settings)
            for (bool accumulate : {false, true})
                for (bool withGains : {false, true})
                {
                    const std::vector<float> l = Signal(n, 0.31, 0.0), r = Signal(n, 0.17, 1.0);
                    const std::vector<float> gains = Signal(n, 0.05, 0.4);
                    std::vector<float> left(size_t(n), 0.25f), right(size_t(n), -0.5f);
                    std::vector<double> expectedLeft(left.begin(), left.end()), expectedRight(right.begin(), right.end());
                    PanStereoWidth(left.data(), right.data(), l.data(), r.data(), n, s.gain, s.pan, s.width, accumulate,
                                   withGains ? gains.data() : nullptr);
                    ReferencePanWidth(expectedLeft, expectedRight, l, r, s.gain, s.pan, s.width, accumulate,
                                      withGains ? &gains : nullptr);
                    for (int i = 0; i < n; ++i)
                    {
                        EXPECT_NEAR(left[size_t(i)], expectedLeft[size_t(i)], 2e-6) << n << " " << s.pan << " " << i;
                        EXPECT_NEAR(right[size_t(i)], expectedRight[size_t(i)], 2e-6) << n << " " << s.pan << " " << i;
                    }
                }
}

TEST(PanStereoWidth, KnownSettings)
{
    const float l[4] = {1.0f, 0.5f, -0.25f, 2.0f};
    const float r[4] = {0.0f, -1.0f, 0.75f, 1.0f};
    float left[4], right[4];

    // Width 1, pan 0: the image is unchanged.
    PanStereoWidth(left, right, l, r, 4, 2.0f, 0.0f, 1.0f, false, nullptr);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(left[i], 2.0f * l[i], 1e-6);
        EXPECT_NEAR(right[i], 2.0f * r[i], 1e-6);
    }
    // Pan +1, width 0: all in the right output, 2n (L + R) with n = 1 / sqrt 2.
    PanStereoWidth(left, right, l, r, 4, 1.0f, 1.0f, 0.0f, false, nullptr);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(left[i], 0.0f);
        EXPECT_NEAR(right[i], std::sqrt(2.0) * (l[i] + r[i]), 1e-6);
    }
    // Width -1 swaps the channels; a zero gain entry silences its sample; accumulation adds.
    const float gains[4] = {1.0f, 0.0f, 1.0f, 1.0f};
    float accLeft[4] = {1, 1, 1, 1}, accRight[4] = {2, 2, 2, 2};
    PanStereoWidth(accLeft, accRight, l, r, 4, 1.0f, 0.0f, -1.0f, true, gains);
    EXPECT_NEAR(accLeft[0], 1.0f + r[0], 1e-6);
    EXPECT_NEAR(accRight[0], 2.0f + l[0], 1e-6);
    EXPECT_EQ(accLeft[1], 1.0f);
    EXPECT_EQ(accRight[1], 2.0f);
}

TEST(PanStereoWidth, WorksInPlace)
{
    std::vector<float> l = Signal(37, 0.2, 0.0), r = Signal(37, 0.3, 0.5);
    const std::vector<float> l0 = l, r0 = r;
    std::vector<double> expectedLeft(37), expectedRight(37);
    ReferencePanWidth(expectedLeft, expectedRight, l0, r0, 0.8, 0.3, 1.4, false, nullptr);
    PanStereoWidth(l.data(), r.data(), l.data(), r.data(), 37, 0.8f, 0.3f, 1.4f, false, nullptr);
    for (size_t i = 0; i < 37; ++i)
    {
        EXPECT_NEAR(l[i], expectedLeft[i], 2e-6);
        EXPECT_NEAR(r[i], expectedRight[i], 2e-6);
    }
}
