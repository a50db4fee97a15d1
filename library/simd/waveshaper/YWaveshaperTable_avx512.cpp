// The AVX-512 copy of the waveshaper kernels and its selection table. The anti-aliased
// kernels of "Soft 1" and "Soft 4" are the AVX2 ones: they work one sample at a time, so
// a wider copy would differ only in encoding.
#include "simd/waveshaper/YWaveshaperCopies.h"
#include "simd/waveshaper/YWaveshaperPacks.inl"
#include "simd/waveshaper/YWaveshaperCurves.inl"

WaveshaperKernel SelectWaveshaperAvx512(uint8_t antialiased, uint8_t threshold, uint8_t fold, int32_t shapeType)
{
    if (antialiased && (shapeType == 0 || shapeType == 3))
        return SelectWaveshaperAvx2(antialiased, threshold, fold, shapeType);
    return SelectFromTable(antialiased, threshold, fold, shapeType);
}
