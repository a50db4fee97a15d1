#include "dsp/YWaveShaper.h"

#include "platform/YVector.h"
#include "simd/YFloatKernels.h"
#include "window/YWindowConfiguration.h"

#include <cmath>

namespace
{
// The input and curve scales of each shape type, so that every curve peaks at an input
// of 1 with T = 0.
struct YShapeScales
{
    float input, curve;
};

constexpr YShapeScales kShapeScales[9] = {
    {1.5707963705062866f, 0.6366197466850281f},  {1.1941919326782227f, 0.8373863697052002f},
    {1.0f, 0.5f},                                {1.0f, 1.0f},
    {3.1415927410125732f, 0.31830987334251404f}, {3.0f, 0.3333333432674408f},
    {6.2831854820251465f, 0.15915493667125702f}, {1.1941919326782227f, 0.8373863697052002f},
    {6.2831854820251465f, 0.15915493667125702f},
};

// The curve of a shape type at the magnitude t, in single precision, before the gain.
float CurveAt(int32_t shapeType, float t, float inputScale, float curveScale)
{
    const float v = t * inputScale;
    switch (shapeType)
    {
    case 0:
        return std::sin(v) * curveScale;
    case 1:
    case 7:
    {
        const float w = v * v * 0.15f;
        return (v - (w * v + w)) * curveScale;
    }
    case 2:
        return (1.0f - (v - 1.0f) * (v - 1.0f)) * curveScale;
    case 3:
        return t / (v * v + 1.0f);
    case 4:
        return std::tanh(v) * curveScale;
    case 5:
        return ((v * v + 27.0f) * (v * curveScale)) / (9.0f * v * v + 27.0f);
    default:
        return std::atan(v) * curveScale;
    }
}
} // namespace

void YWaveShaper::FillCoefficients(double threshold)
{
    Threshold = float(threshold);
    float inputScale = 1.0f, curveScale = 1.0f, foldScale = 1.0f;
    if (threshold > 1e-8)
    {
        inputScale = threshold >= 0.9999999999 ? 1.0f : float(1.0 / (1.0 - threshold));
        curveScale = float(1.0 - threshold);
        foldScale = std::fmin(inputScale, 100000.0f);
    }
    Coefficients[4] = foldScale;
    if (uint32_t(ShapeType) > 8)
    {
        Coefficients[2] = inputScale;
        Coefficients[3] = curveScale;
        Coefficients[0] = Coefficients[1] = Level = 1.0f;
        return;
    }
    Coefficients[2] = inputScale * kShapeScales[ShapeType].input;
    Coefficients[3] = curveScale * kShapeScales[ShapeType].curve;
    Level = CurveAt(ShapeType, 1.0f - Threshold, Coefficients[2], Coefficients[3]);
    Coefficients[0] = 1.0f;
    Coefficients[1] = 1.0f;
    if (!Normalized)
    {
        Coefficients[1] = Level;
        return;
    }
    Coefficients[0] = 1.0f / (Threshold + Level);
    if (Antialiased)
        Coefficients[0] *= Coefficients[3];
}

void YWaveShaper::ChangeShape(int32_t type, double knee, bool antialiasing)
{
    const bool hasKnee = knee > 1e-8;
    const uint8_t antialiased =
        type >= 0 && type < 7 && antialiasing && YWindowConfiguration::IsSaturationAntialiasing() && !hasKnee;
    if (type == ShapeType && antialiased == Antialiased && Normalized &&
        std::fabs(float(knee) - Threshold) < 1e-10)
        return;
    ShapeType = type;
    Antialiased = antialiased;
    Normalized = 1;
    FillCoefficients(knee);
    kernel = SelectWaveshaper(antialiased, hasKnee, type >= 7, type);
    if (!kernel)
        Coefficients[0] = Coefficients[1] = Level = 1.0f;
    primeHistories = true;
}

void YWaveShaper::PrimeHistory(WaveshaperHistory& state) const
{
    const float last = state.LastInput;
    float dropped;
    kernel(this, &state, &last, &dropped, 1);
}

float YWaveShaper::ProcessSample(WaveshaperHistory& state, float x) const
{
    float y = x;
    if (kernel)
        kernel(this, &state, &x, &y, 1);
    return y;
}

void YWaveShaper::Process(WaveshaperHistory* states, const float* const* inputs, float* const* outputs, int32_t n,
                          int32_t channels, bool ramped, double mixStart, double mixStep, double gainStart,
                          double gainStep, double evenStart, double evenStep)
{
    if (n <= 0)
        return;
    // Only the anti-aliased kernels keep a history; the others leave it for a later change.
    const bool prime = primeHistories && Antialiased && kernel;
    primeHistories = false;
    if (!ramped)
    {
        Mix = float(mixStart);
        EvenHarmonics = float(evenStart);
        for (int32_t c = 0; c < channels; ++c)
        {
            // Without a gain the kernel reads the input itself, writing the output.
            const float* source = outputs[c];
            if (std::fabs(gainStep) >= 1e-10)
                MultiplyByRamp(outputs[c], inputs[c], n, gainStart, gainStep);
            else if (std::fabs(gainStart - 1.0) >= 1e-10)
                YVector::MultiplyByConstant(inputs[c], float(gainStart), outputs[c], n);
            else if (kernel)
                source = inputs[c];
            else if (inputs[c] != outputs[c])
                YVector::Copy(inputs[c], outputs[c], n);
            if (prime)
                PrimeHistory(states[c]);
            if (kernel)
                ShapeChannel(states[c], source, outputs[c], n);
            else
                states[c].LastInput = source[n - 1];
        }
        return;
    }
    for (int32_t c = 0; c < channels; ++c)
    {
        if (prime)
            PrimeHistory(states[c]);
        double mix = mixStart, gain = gainStart, even = evenStart;
        float x = 0.0f;
        for (int32_t i = 0; i < n; ++i)
        {
            Mix = float(mix);
            EvenHarmonics = float(even);
            x = float(gain * inputs[c][i]);
            outputs[c][i] = ProcessSample(states[c], x);
            mix += mixStep;
            gain += gainStep;
            even += evenStep;
        }
        states[c].LastInput = x;
    }
}
