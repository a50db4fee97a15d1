// The loops of ReferenceShapes.h; included by the file of each build.
#include "YWaveshaperBench/ReferenceShapes.h"

#include <math.h>

namespace
{
// Curves g, scaled by C3 after the input scale C2.
struct Sine
{
    static float Apply(float v) { return sinf(v); }
};
struct Cubic
{
    static float Apply(float v) { return v - 0.15f * v * v - 0.15f * v * v * v; }
};
struct Parabola
{
    static float Apply(float v) { return v * (2.0f - v); }
};
struct Rational
{
    static float Apply(float v) { return v / (1.0f + v * v); }
};
struct Tanh
{
    static float Apply(float v) { return tanhf(v); }
};
struct Clip
{
    static float Apply(float v) { return v * (v * v + 27.0f) / (9.0f * v * v + 27.0f); }
};
struct Arctangent
{
    static float Apply(float v) { return atanf(v); }
};

inline float Mixed(const YWaveShaperParameters& p, float x, float magnitude)
{
    const float s = x < 0.0f ? -magnitude : magnitude;
    const float change = fabsf(s - x), size = fabsf(s);
    const float g = size < change ? size : change;
    return (1.0f - p.Mix) * x + p.Mix * (s + p.EvenHarmonics * g * g);
}

template <typename Curve>
void Plain(const YWaveShaperParameters& p, const float* input, float* output, int count)
{
    const float gain = p.Coefficients[0] * p.Coefficients[3];
    for (int i = 0; i < count; ++i)
    {
        const float x = input[i], a = fabsf(x);
        output[i] = Mixed(p, x, a < 1.0f ? Curve::Apply(p.Coefficients[2] * a) * gain : p.Coefficients[1]);
    }
}

template <typename Curve>
void Threshold(const YWaveShaperParameters& p, const float* input, float* output, int count)
{
    const float t = p.Threshold;
    for (int i = 0; i < count; ++i)
    {
        const float x = input[i], a = fabsf(x);
        const float knee = (Curve::Apply((a - t) * p.Coefficients[2]) * p.Coefficients[3] + t) * p.Coefficients[0];
        output[i] = Mixed(p, x, a < t ? p.Coefficients[0] * a : a < 1.0f ? knee : p.Coefficients[1]);
    }
}

// "Soft 4" divides by 1 + (q y)^2 with the gain outside.
void Soft4Plain(const YWaveShaperParameters& p, const float* input, float* output, int count)
{
    const float g = p.Coefficients[0], q = p.Coefficients[2];
    for (int i = 0; i < count; ++i)
    {
        const float x = input[i], a = fabsf(x);
        output[i] = Mixed(p, x, a < 1.0f ? g * a / (q * a * q * a + 1.0f) : p.Coefficients[1]);
    }
}

void Soft4Threshold(const YWaveShaperParameters& p, const float* input, float* output, int count)
{
    const float g = p.Coefficients[0], q = p.Coefficients[2], t = p.Threshold;
    for (int i = 0; i < count; ++i)
    {
        const float x = input[i], a = fabsf(x), w = a - t;
        const float knee = g * (t + w / (q * w * q * w + 1.0f));
        output[i] = Mixed(p, x, a < t ? g * a : a < 1.0f ? knee : p.Coefficients[1]);
    }
}

const ReferenceShapes kShapes{
    {Plain<Sine>, Plain<Cubic>, Plain<Parabola>, Soft4Plain, Plain<Tanh>, Plain<Clip>, Plain<Arctangent>},
    {Threshold<Sine>, Threshold<Cubic>, Threshold<Parabola>, Soft4Threshold, Threshold<Tanh>, Threshold<Clip>,
     Threshold<Arctangent>},
};
} // namespace
