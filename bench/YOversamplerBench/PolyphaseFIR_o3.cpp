#include "YOversamplerBench/PolyphaseFIR.h"

#include <algorithm>
#include <cstring>

PolyphaseFIR::PolyphaseFIR(const float* taps, int tapCount, int f, int block)
    : factor(f), phaseLength((tapCount + f - 1) / f), maxBlock(block)
{
    phases.assign(size_t(factor) * phaseLength, 0.0f);
    for (int k = 0; k < tapCount; ++k)
        phases[size_t(k % factor) * phaseLength + k / factor] = taps[k];
    upHistory.assign(size_t(phaseLength - 1 + maxBlock), 0.0f);
    upPhase.assign(size_t(maxBlock), 0.0f);
    downHistory.assign(size_t(factor) * (phaseLength - 1 + maxBlock), 0.0f);
    downSum.assign(size_t(maxBlock), 0.0f);
}

void PolyphaseFIR::Up(const float* in, float* out, int n)
{
    const int h = phaseLength - 1;
    float* x = upHistory.data();
    std::memcpy(x + h, in, size_t(n) * sizeof(float));
    float* y = upPhase.data();
    const float gain = float(factor);
    for (int p = 0; p < factor; ++p)
    {
        std::fill(y, y + n, 0.0f);
        const float* taps = phases.data() + size_t(p) * phaseLength;
        for (int k = 0; k < phaseLength; ++k)
        {
            const float t = taps[k] * gain;
            const float* xk = x + h - k;
            for (int i = 0; i < n; ++i)
                y[i] += t * xk[i];
        }
        for (int i = 0; i < n; ++i)
            out[i * factor + p] = y[i];
    }
    std::memmove(x, x + n, size_t(h) * sizeof(float));
}

void PolyphaseFIR::Down(const float* in, float* out, int n)
{
    const int h = phaseLength - 1;
    const int stride = h + maxBlock;
    // Phase q holds in[i F + F - 1 - q] after its history (the output is taken F - 1
    // samples late, which costs nothing and keeps every phase inside the block).
    for (int q = 0; q < factor; ++q)
    {
        float* x = downHistory.data() + size_t(q) * stride + h;
        for (int i = 0; i < n; ++i)
            x[i] = in[i * factor + factor - 1 - q];
    }
    float* y = downSum.data();
    std::fill(y, y + n, 0.0f);
    for (int q = 0; q < factor; ++q)
    {
        const float* taps = phases.data() + size_t(q) * phaseLength;
        const float* x = downHistory.data() + size_t(q) * stride + h;
        for (int j = 0; j < phaseLength; ++j)
        {
            const float t = taps[j];
            const float* xj = x - j;
            for (int i = 0; i < n; ++i)
                y[i] += t * xj[i];
        }
    }
    std::memcpy(out, y, size_t(n) * sizeof(float));
    for (int q = 0; q < factor; ++q)
    {
        float* x = downHistory.data() + size_t(q) * stride;
        std::memmove(x, x + n, size_t(h) * sizeof(float));
    }
}
