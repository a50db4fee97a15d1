// The reference waveform loops (see ReferenceLoops.h).
#include "YWaveformBench/ReferenceLoops.h"

#include <cmath>
#include <cstdint>

namespace
{
float Linear(const float* t, float phase)
{
    const float x = phase * 8192.0f;
    const int i = int(x);
    const float f = x - float(i);
    const int j = i & 8191;
    return t[j] + (t[(j + 1) & 8191] - t[j]) * f;
}

float Cubic(const float* t, int j, float f)
{
    const float ym1 = t[(j - 1) & 8191], y0 = t[j], y1 = t[(j + 1) & 8191], y2 = t[(j + 2) & 8191];
    const float c1 = 0.5f * (y1 - ym1);
    const float c2 = ym1 - 2.5f * y0 + 2.0f * y1 - 0.5f * y2;
    const float c3 = 0.5f * (3.0f * (y0 - y1) - ym1 + y2);
    return ((c3 * f + c2) * f + c1) * f + y0;
}

uint32_t Units(double cycles) { return uint32_t(int64_t((cycles - std::trunc(cycles)) * 4294967295.0)); }

const ReferenceLoops kLoops{
    [](const float* t, float* out, const float* phases, int n) {
        for (int i = 0; i < n; ++i)
            out[i] = Linear(t, phases[i]);
    },
    [](const float* t, float* out, const float* phases, int n) {
        for (int i = 0; i < n; ++i)
        {
            const float x = phases[i] * 8192.0f;
            const int whole = int(x);
            out[i] = Cubic(t, whole & 8191, x - float(whole));
        }
    },
    [](const float* t, float* out, double start, double increment, int n) {
        uint32_t a = Units(start);
        const uint32_t d = Units(increment);
        for (int i = 0; i < n; ++i, a += d)
            out[i] = Cubic(t, int(a >> 19), float(a & 0x7FFFF) * (1.0f / 524288.0f));
    },
    [](float* out, double start, double increment, int n) {
        uint32_t a = Units(start);
        const uint32_t d = Units(increment);
        for (int i = 0; i < n; ++i, a += d)
            out[i] = float(double(a) / 4294967295.0);
    },
    {
        [](const float* t, float* out, const float* phases, const float* s, int n) {
            for (int i = 0; i < n; ++i)
            {
                const bool upper = s[i] >= 0.5f;
                const float k = std::exp2(3.0f * std::fabs(2.0f * s[i] - 1.0f));
                const float y = std::pow(upper ? phases[i] : 1.0f - phases[i], k);
                out[i] = Linear(t, upper ? y : std::fmax(1.0f - y, 0.0f));
            }
        },
        [](const float* t, float* out, const float* phases, const float* s, int n) {
            for (int i = 0; i < n; ++i)
                out[i] = Linear(t, phases[i] * (1.0f + 15.0f * s[i])) *
                         (0.5f - 0.5f * std::cos(6.2831855f * phases[i]));
        },
        [](const float* t, float* out, const float* phases, const float* s, int n) {
            for (int i = 0; i < n; ++i)
                out[i] = Linear(t, phases[i]) * std::sin(6.2831855f * phases[i] * (1.0f + 15.0f * s[i]));
        },
        [](const float* t, float* out, const float* phases, const float* s, int n) {
            for (int i = 0; i < n; ++i)
            {
                const float y = Linear(t, phases[i]);
                out[i] = y < 2.0f * s[i] - 1.0f ? y : 2.0f * s[i] - y;
            }
        },
        [](const float* t, float* out, const float* phases, const float* s, int n) {
            for (int i = 0; i < n; ++i)
                out[i] = Linear(t, phases[i]) * Linear(t, phases[i] + s[i]);
        },
        [](const float* t, float* out, const float* phases, const float* s, int n) {
            for (int i = 0; i < n; ++i)
            {
                const float d = 2.0f * s[i] * s[i] + 0.5f;
                const float y1 = Linear(t, (std::fmin(std::fmax(Linear(t, phases[i]), -1.0f), 1.0f) + 1.0f) * d);
                out[i] = Linear(t, (std::fmin(std::fmax(y1, -1.0f), 1.0f) + 1.0f) * d);
            }
        },
    },
};
} // namespace
