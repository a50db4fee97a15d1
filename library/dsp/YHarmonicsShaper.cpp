#include "dsp/YHarmonicsShaper.h"

#include "dsp/YScratchArray.h"
#include "platform/YVector.h"
#include "simd/YFloatKernels.h"

#include <cmath>
#include <utility>

void YHarmonicsShaper::Process(float* block, int32_t n) const
{
    if (n <= 0)
        return;
    int32_t order = 0;
    for (int32_t k = 5; k >= 1; --k)
        if (std::abs(Weights[k - 1]) > 1e-8)
        {
            order = k;
            break;
        }
    if (order == 0)
    {
        YVector::Zero(block, n);
        return;
    }
    const float drive = float(Drive);
    if (order == 1)
    {
        YVector::MultiplyByConstant(float(Drive * Weights[0]), block, n);
        return;
    }
    YScratchArray<float> xBlock(n), doubledBlock(n), previousBlock(n), currentBlock(n), sumBlock(n);
    float* x = xBlock.GetData();
    float* doubled = doubledBlock.GetData();
    float* previous = previousBlock.GetData(); // T(k-2)
    float* current = currentBlock.GetData();   // T(k-1)
    float* sum = sumBlock.GetData();
    YVector::MultiplyByConstant(block, drive, x, n);
    YVector::MultiplyByConstant(x, float(Weights[0]), sum, n); // the first harmonic unclipped
    ClampSamples(x, x, n, -1.0f, 1.0f);
    YVector::MultiplyByConstant(x, 2.0f, doubled, n);
    YVector::Multiply(doubled, x, current, n); // 2 X^2
    AddScaled(sum, current, n, float(Weights[1]));
    YVector::AddConstant(-1.0f, current, n); // T2
    YVector::Copy(x, previous, n);           // T1
    for (int32_t k = 3; k <= order; ++k)
    {
        // T(k) = 2 X T(k-1) - T(k-2), written over T(k-2).
        YVector::Multiply(doubled, current, block, n);
        YVector::Subtract(block, previous, previous, n);
        std::swap(previous, current);
        const float weight = float(Weights[k - 1]);
        if (k % 2 == 0)
        {
            YVector::AddConstant(-1.0f, current, n);
            AddScaled(sum, current, n, weight);
            YVector::AddConstant(1.0f, current, n);
        }
        else
            AddScaled(sum, current, n, weight);
    }
    YVector::Copy(sum, block, n);
}
