/*
 * Blends two tables, scales the result by its peak and wraps three guard points around it.
 */
#include "PlainShapeReference.h"

#include <algorithm>
#include <cmath>

void RenderPlainShapeReference(float* out, const float* a, const float* b, int n, float f)
{
    for (int i = 0; i < n; ++i)
        out[i] = a[i] * (1.0f - f) + b[i] * f;
    float peak = 0.0f;
    for (int i = 0; i < n; ++i)
        peak = std::max(peak, std::fabs(out[i]));
    // The floor of 0.1 limits the gain to 10 and keeps an all-zero table from dividing by zero.
    const float gain = 1.0f / std::max(peak, 0.1f);
    for (int i = 0; i < n; ++i)
        out[i] *= gain;
    // Copied after scaling, so the guards match the final points.
    out[-1] = out[n - 1];
    out[n] = out[0];
    out[n + 1] = out[1];
}
