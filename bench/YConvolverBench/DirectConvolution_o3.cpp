#include "YConvolverBench/DirectConvolution.h"

#include <algorithm>
#include <cstring>

DirectConvolution::DirectConvolution(const float* taps, int count, int maxBlock)
    : reversed(taps, taps + count), history(size_t(count - 1 + maxBlock), 0.0f), tapCount(count)
{
    std::reverse(reversed.begin(), reversed.end());
}

void DirectConvolution::Process(const float* input, float* output, int count)
{
    float* x = history.data();
    std::memcpy(x + tapCount - 1, input, sizeof(float) * size_t(count));
    std::fill(output, output + count, 0.0f);
    for (int k = 0; k < tapCount; ++k)
    {
        const float h = reversed[size_t(k)];
        const float* run = x + k;
        for (int i = 0; i < count; ++i)
            output[i] += h * run[i];
    }
    std::memmove(x, x + count, sizeof(float) * size_t(tapCount - 1));
}
