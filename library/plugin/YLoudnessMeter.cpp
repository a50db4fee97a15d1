#include "plugin/YLoudnessMeter.h"

#include "simd/YFloatKernels.h"
#include "simd/biquad/YBiquadKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int32_t Chunk = 1024;
constexpr double HighPassGain = 1.0049859725991726;
}

int32_t YLoudnessMeter::Setup(int32_t channels, double rate)
{
    sampleRate = rate;
    channelCount = std::max(channels, 0);
    inputWindow.SetLength(WindowSeconds * rate);
    outputWindow.SetLength(WindowSeconds * rate);
    inputWindow.Reset();
    outputWindow.Reset();
    if (weighting)
    {
        sections[0].Design(YBiquad::HighShelf, 4.0, 1501.5, rate, 0.7072);
        sections[1].Design(YBiquad::HighPass, 0.0, 38.05, rate, 0.5);
        sections[1].B0 *= HighPassGain;
        sections[1].B1 *= HighPassGain;
        sections[1].B2 *= HighPassGain;
    }
    states.Resize(0);
    states.Resize(channelCount);
    delays.Resize(latency >= 1 ? channelCount : 0);
    for (YDelayLine& line : delays)
        line.Reset(latency);
    previousGain = 0.0;
    warmUp = int32_t(2.0 * rate);
    return warmUp;
}

void YLoudnessMeter::Measure(const float* const* channels, int32_t n, int32_t count, bool input, YMovingSum& window)
{
    count = std::min(count, channelCount);
    float work[Chunk];
    float power[Chunk];
    for (int32_t done = 0; done < n; done += Chunk)
    {
        const int32_t length = std::min(Chunk, n - done);
        std::memset(power, 0, size_t(length) * sizeof(float));
        for (int32_t c = 0; c < count; ++c)
        {
            const float* x = channels[c] ? channels[c] + done : nullptr;
            if (!x)
                std::memset(work, 0, size_t(length) * sizeof(float));
            else if (input && c < delays.GetCount())
                delays[c].Process(x, work, length);
            else
                std::memcpy(work, x, size_t(length) * sizeof(float));
            if (weighting)
            {
                YBiquadState* state = input ? states[c].Input : states[c].Output;
                ProcessBiquadCascade(sections, state, 2, work, work, length, false);
            }
            for (int32_t i = 0; i < length; ++i)
                power[i] += work[i] * work[i];
        }
        const float scale = count > 0 ? 1.0f / float(count) : 0.0f;
        for (int32_t i = 0; i < length; ++i)
            power[i] *= scale;
        window.Push(power, length);
    }
}

void YLoudnessMeter::MeasureInput(const float* const* inputs, int32_t n, int32_t channels)
{
    Measure(inputs, n, channels, true, inputWindow);
}

void YLoudnessMeter::ApplyCompensation(float* const* outputs, int32_t n, int32_t channels)
{
    if (n <= 0)
        return;
    Measure(outputs, n, channels, false, outputWindow);
    const double a = std::max(inputWindow.GetSum() * inputWindow.GetScale(), 0.0);
    const double b = std::max(outputWindow.GetSum() * outputWindow.GetScale(), 0.0);
    double g = b < 1e-10 ? 1.0 : std::sqrt(a / b);
    g = std::max(std::min(g, MaximumGain), MinimumGain);
    if (warmUp > 0)
    {
        g = std::min(g, 1.0);
        warmUp -= n;
    }
    const float step = float((g - previousGain) / n);
    const float start = float(previousGain);
    for (int32_t c = 0; c < channels; ++c)
    {
        float* out = outputs[c];
        if (!out)
            continue;
        if (std::fabs(step) >= 1e-10f)
            MultiplyByRamp(out, out, n, start, step);
        else if (std::fabs(start - 1.0f) >= 1e-10f)
            for (int32_t i = 0; i < n; ++i)
                out[i] *= start;
    }
    previousGain = g;
}
