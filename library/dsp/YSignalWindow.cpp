/*
 * Computes a window point by point in double precision, stores it as floats and then sums the
 * stored points. The Kaiser shape draws on the Bessel series, the other shapes on closed formulas.
 */
#include "dsp/YSignalWindow.h"

#include "core/YException.h"
#include "platform/YVector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double BesselI0(double x)
{
    const double h = x * 0.5;
    double sum = 1.0, root = 1.0;
    for (int k = 1; k <= 25; ++k)
    {
        // Keeps h^k / k! as a running product, so no large power or factorial is formed. For x = 2
        // the added terms are 1, 0.25, 0.0278 and so on.
        root *= h / k;
        const double term = root * root;
        sum += term;
        if (term < sum * 1e-8)
            break;
    }
    return sum;
}

namespace
{
double WindowPoint(int32_t type, int32_t i, int32_t n, double attenuation)
{
    constexpr double pi = std::numbers::pi;
    // Shapes span 0 to n - 1, which makes both ends match; a single point uses 1 to avoid dividing
    // by zero.
    const double last = n > 1 ? double(n - 1) : 1.0;
    switch (type)
    {
    case YSignalWindow::Rectangular:
        return 1.0;
    case YSignalWindow::Hamming:
        return 0.53836 - 0.46164 * std::cos(2 * pi * i / last);
    case YSignalWindow::Hann:
        return 0.5 - 0.5 * std::cos(2 * pi * i / last);
    case YSignalWindow::Blackman:
        return 0.42 - 0.5 * std::cos(2 * pi * i / last) + 0.08 * std::cos(4 * pi * i / last);
    case YSignalWindow::Cosine:
        return std::sin(pi * i / last);
    case YSignalWindow::Lanczos:
    {
        const double x = 2.0 * i / last - 1.0;
        // The centre would be 0 / 0, so it takes the limit value 1.
        return std::fabs(x) < 1e-10 ? 1.0 : std::sin(x) / x;
    }
    case YSignalWindow::Bartlett:
        return 1.0 - std::fabs(2.0 * i / last - 1.0);
    case YSignalWindow::Gauss:
    {
        // x runs from -2.5 to 2.5, so the end points are exp(-3.125), about 0.044.
        const double x = (i - last / 2) * 5.0 / last;
        return std::exp(-0.5 * x * x);
    }
    default: // Kaiser
    {
        const double beta = attenuation < 20.0 ? 0.0 : 0.1102 * attenuation - 0.95874;
        const double d = i - n / 2.0;
        // Rounding could push the root's argument just below 0 at the edge, hence the max.
        // Dividing by the value at beta makes the peak 1.
        return BesselI0(beta * std::sqrt(std::max(0.0, 1.0 - 4.0 * d * d / (double(n) * n)))) / BesselI0(beta);
    }
    }
}
}

void GenerateSignalWindow(YSignalWindow& window, int32_t size, int32_t type, bool complementaryHalves)
{
    window.WindowType = type;
    window.Size = size;
    window.Sum = 0.0f;
    window.Data.Resize(std::max(size, 0));
    if (size < 1)
        return;
    // WindowPoint would treat any unknown type as Kaiser, so it is rejected first.
    if (type < YSignalWindow::Rectangular || type > YSignalWindow::Kaiser)
        throw YException(YString(), YString("Unknown signal window type."), 0);
    float* points = window.Data.GetData();
    for (int32_t i = 0; i < size; ++i)
        points[i] = float(WindowPoint(type, i, size, window.KaiserAttenuation));
    // Reads only the second half and writes only the first, so it works in place. It must precede
    // the sums, which describe the final points.
    if (complementaryHalves && size >= 2)
        for (int32_t i = 0; i < size / 2; ++i)
            points[i] = 1.0f - points[i + size / 2];
    window.Sum = YVector::SumAccurate(points, size);
    window.SumOfSquares = YVector::DotProduct(points, points, size);
}
