#include "params/YXYPadWeights.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// d^e, exact for the common exponents.
double Power(double d, double e)
{
    if (std::fabs(e - 1) <= 1e-10)
        return d;
    if (std::fabs(e - 2) <= 1e-10)
        return d * d;
    if (std::fabs(e - 3) <= 1e-10)
        return d * d * d;
    if (std::fabs(e - 4) <= 1e-10)
        return d * d * d * d;
    if (std::fabs(e - 0.5) <= 1e-10)
        return std::sqrt(d);
    return std::pow(d, e);
}
}

void GetXYPadPointPosition(int32_t n, int32_t i, double& x, double& y)
{
    if (n == 4)
    {
        x = (i & 1) ? 1.0 : 0.0;
        y = (i & 2) ? 1.0 : 0.0;
        return;
    }
    double step = 2 * std::numbers::pi / n;
    double start = 0;
    if (n == 3)
    {
        step = -step;
        start = -std::numbers::pi / 2;
    }
    const double angle = start + i * step;
    x = (std::cos(angle) + 1) / 2;
    y = (std::sin(angle) + 1) / 2;
}

void ComputeXYPadPointWeights(int32_t n, double x, double y, double exponent, double* weights)
{
    if (n == 4)
    {
        weights[0] = (1 - x) * (1 - y);
        weights[1] = x * (1 - y);
        weights[2] = (1 - x) * y;
        weights[3] = x * y;
        return;
    }
    double sum = 0;
    for (int32_t i = 0; i < n; ++i)
    {
        double px, py;
        GetXYPadPointPosition(n, i, px, py);
        const double d = std::max(Power(std::hypot(px - x, py - y), exponent), 1e-10);
        weights[i] = 1 / d;
        sum += weights[i];
    }
    sum = std::max(sum, 1e-10);
    for (int32_t i = 0; i < n; ++i)
        weights[i] /= sum;
}
