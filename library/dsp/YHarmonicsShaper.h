#pragma once

#include <cstdint>

// Adds the second to fifth harmonics to a block by Chebyshev polynomials of the driven
// signal: the block becomes c1 g x plus c2..c5 times T2..T5 of g x clipped to -1..1, the
// even polynomials without their constant term, so no DC offset is added.
class YHarmonicsShaper
{
public:
    // In place. Work blocks live on the stack up to 1024 samples, in the buffer pool above.
    void Process(float* block, int32_t n) const;

    double Drive = 1.0; // linear factor g
    // Weights of harmonics 1 to 5 (c1 .. c5).
    double Weights[5] = {1.0, 0.0, 0.0, 0.0, 0.0};
};
