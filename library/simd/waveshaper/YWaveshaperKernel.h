#pragma once

#include <cstdint>

// The parameter block the waveshaper kernels read: the leading fields of YWaveShaper.
// Coefficients: [0] output gain, [1] saturation level (the magnitude held from an input
// magnitude of 1 on), [2] input scale, [3] curve scale, [4] range scale of the
// threshold-and-fold kernels, min(1/(1 - Threshold), 100000).
struct YWaveShaperParameters
{
    float Mix = 1.0f;           // share of the shaped signal in the output
    float Threshold = 0.0f;     // input magnitude below which the threshold kernels stay linear
    float EvenHarmonics = 0.0f; // amount of the even-harmonics term of the output stage
    int32_t ShapeType = -1;     // 0 to 8; -1 until the first shape is set
    uint8_t Antialiased = 1;    // the anti-aliased kernel is selected
    uint8_t Normalized = 1;     // an input of magnitude 1 gives an output of magnitude 1
    float Level = 0.0f;         // the curve at 1 - Threshold; no kernel reads it
    float Coefficients[5] = {};
};

// What an anti-aliased kernel carries from one block to the next, one record per channel.
struct WaveshaperHistory
{
    double PreviousInput = 0.0;    // the last input as the shape scales it
    double PreviousIntegral = 0.0; // the antiderivative at that input
    double PreviousQuotient = 0.0; // the last difference quotient
    // The last input of any kernel, unscaled; kept by YWaveShaper (no kernel reads it),
    // which primes the three above from it for a new shape or kernel.
    float LastInput = 0.0f;
};

// Shapes count samples of input into output (the same array or not overlapping). Only
// the anti-aliased kernels read and write the history; a count of 0 or less does nothing.
using WaveshaperKernel = void (*)(const YWaveShaperParameters* block, WaveshaperHistory* history, const float* input,
                                  float* output, int32_t count);

// The kernel for a shape type (0 "Soft 1", 1 "Soft 2", 2 "Soft 3", 3 "Soft 4", 4 "Clip 1",
// 5 "Clip 2", 6 "Clip 3", 7 "Folder 1", 8 "Folder 2") and three flags, each set when its
// byte is not 0: anti-aliasing wins over the other two, which pick the plain, fold,
// threshold or threshold-and-fold kernel. Types 7 and 8 share the kernels of 1 and 6.
// Null for a type outside 0 to 8. Picks the copy for the processor on its first call.
WaveshaperKernel SelectWaveshaper(uint8_t antialiased, uint8_t threshold, uint8_t fold, int32_t shapeType);
