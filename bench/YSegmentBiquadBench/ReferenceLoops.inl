// The loops of ReferenceLoops.h; included by the file of each build.
#include "YSegmentBiquadBench/ReferenceLoops.h"

#include <cmath>
#include <cstdint>

namespace
{
using namespace SegmentBenchShapes;

void Quadratic(float* out, const float* in, int n)
{
    const float a = float(kA), b = float(kB), c = float(kC);
    for (int i = 0; i < n; ++i)
        out[i] = (a * in[i] + b) * in[i] + c;
}

void RootQuadratic(float* out, const float* in, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const double t = std::sqrt(std::fmax(kK * in[i] + kD, 0.0)) * kH + kX0;
        out[i] = float((kA * t + kB) * t + kC);
    }
}

void Cubic(float* out, const float* in, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const double x = in[i];
        out[i] = float(((kD * x + kA) * x + kB) * x + kC);
    }
}

void Quartic(float* out, const float* in, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const double w = in[i] - kX0;
        out[i] = float((((kD * w + kA) * w + kB) * w + kC) * w + kY0);
    }
}

void PowerCurve(float* out, const float* in, int n)
{
    const float x0 = float(kX0), k = float(kK), p = float(kP), q = float(kQ), h = float(kH), y0 = float(kY0);
    for (int i = 0; i < n; ++i)
    {
        const float v = (in[i] - x0) * k;
        const float w = std::fmax(1.0f - std::pow(v, p), 0.0f);
        out[i] = (1.0f - std::pow(w, q)) * h + y0;
    }
}

void Stairs(float* out, const float* in, int n)
{
    const float x0 = float(kX0), k = float(kK), h = float(kH), y0 = float(kY0);
    for (int i = 0; i < n; ++i)
        out[i] = float(int32_t((in[i] - x0) * k)) * h + y0;
}

void Pulses(float* out, const float* in, int n)
{
    const float x0 = float(kX0), k = float(kK), levels[2] = {float(kY0), float(kH)};
    for (int i = 0; i < n; ++i)
        out[i] = levels[int32_t((in[i] - x0) * k) & 1];
}

void Saw(float* out, const float* in, int n)
{
    const float x0 = float(kX0), k = float(kK), h = float(kH), b = float(kY0);
    for (int i = 0; i < n; ++i)
    {
        const float s = (in[i] - x0) * k;
        out[i] = (s - std::floor(s)) * h + b;
    }
}

void Triangles(float* out, const float* in, int n)
{
    const float x0 = float(kX0), k = float(kK), h = float(kH), b = float(kY0);
    for (int i = 0; i < n; ++i)
    {
        const float s = (in[i] - x0) * k;
        out[i] = (1.0f - std::fabs(2.0f * (s - std::floor(s)) - 1.0f)) * h + b;
    }
}

void Sines(float* out, const float* in, int n)
{
    const float x0 = float(kX0), w = float(kW), a = float(kH), m = float(kY0);
    for (int i = 0; i < n; ++i)
        out[i] = std::sin((in[i] - x0) * w - 1.57079637f) * a + m;
}

void LinearRamp(float* out, double first, double step, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = float(kK * (first + i * step) + kY0);
}

void Cascade(const double* c, double* states, int sections, float* signal, int n)
{
    for (int s = 0; s < sections; ++s, c += 5, states += 4)
    {
        double y1 = states[0], x1 = states[1], y2 = states[2], x2 = states[3];
        for (int i = 0; i < n; ++i)
        {
            const double x = signal[i];
            const double y = c[0] * x + c[1] * y1 + c[2] * x1 + c[3] * y2 + c[4] * x2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            signal[i] = float(y);
        }
        states[0] = y1;
        states[1] = x1;
        states[2] = y2;
        states[3] = x2;
    }
}

const SegmentReferenceLoops kLoops = {Quadratic, RootQuadratic, Cubic, Quartic,   PowerCurve, Stairs,
                                      Pulses,    Saw,           Triangles, Sines, LinearRamp, Cascade};
}
