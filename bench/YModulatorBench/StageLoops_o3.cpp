#include "YModulatorBench/StageLoops.h"

#include <cmath>

void ReferenceGain(const float* in, float* out, int32_t n, float gain)
{
    for (int32_t i = 0; i < n; ++i)
        out[i] = in[i] * gain;
}

void ReferenceWidth(float* left, float* right, int32_t n, float w, float level)
{
    const float a = (2 + w) * 0.5f * level, b = -w * 0.5f * level;
    for (int32_t i = 0; i < n; ++i)
    {
        const float l = left[i], r = right[i];
        left[i] = a * l + b * r;
        right[i] = a * r + b * l;
    }
}

void ReferencePan(const float* l, const float* r, float* lo, float* ro, int32_t n, float h, float k)
{
    const float ll = (1 - h) * k, lr = h * k;
    for (int32_t i = 0; i < n; ++i)
    {
        const float left = l[i], right = r[i];
        lo[i] = ll * left;
        ro[i] = k * right + lr * left;
    }
}

void ReferenceMix(const float* dry, float* wet, int32_t n, float kWet, float kDry)
{
    for (int32_t i = 0; i < n; ++i)
        wet[i] = wet[i] * kWet + dry[i] * kDry;
}

void ReferenceGainBlock(const float* in, float* out, const float* decibels, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        out[i] = in[i] * std::exp(decibels[i] * 0.115129254758358f);
}
