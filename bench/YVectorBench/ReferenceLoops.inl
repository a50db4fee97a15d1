// The loops of ReferenceLoops.h; included by the file of each build.
#include "YVectorBench/ReferenceLoops.h"

namespace
{
void Add(const float* a, const float* b, float* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = a[i] + b[i];
}

void Multiply(const float* a, const float* b, float* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = a[i] * b[i];
}

void MultiplyByConstant(const float* src, float k, float* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = src[i] * k;
}

void AddProduct(const float* a, const float* b, float* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] += a[i] * b[i];
}

void ThresholdBelow(const float* src, float* dst, int n, float level)
{
    for (int i = 0; i < n; ++i)
        dst[i] = src[i] < level ? level : src[i];
}

void Clamp(const float* src, float* dst, int n, float low, float high)
{
    for (int i = 0; i < n; ++i)
    {
        const float x = src[i] < high ? src[i] : high;
        dst[i] = x > low ? x : low;
    }
}

float SumAccurate(const float* src, int n)
{
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += src[i];
    return float(sum);
}

float DotProduct(const float* a, const float* b, int n)
{
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += double(a[i]) * b[i];
    return float(sum);
}

float Max(const float* src, int n)
{
    float m = src[0];
    for (int i = 1; i < n; ++i)
        m = src[i] > m ? src[i] : m;
    return m;
}

float MaxAbs(const float* src, int n)
{
    float m = 0;
    for (int i = 0; i < n; ++i)
    {
        const float a = src[i] < 0 ? -src[i] : src[i];
        m = a > m ? a : m;
    }
    return m;
}

const ReferenceLoops kLoops = {Add, Multiply, MultiplyByConstant, AddProduct, ThresholdBelow,
                               Clamp, SumAccurate, DotProduct, Max, MaxAbs};
} // namespace
