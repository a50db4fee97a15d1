// The SSE2 copy of the waveshaper kernels and its selection table.
#include "simd/waveshaper/YWaveshaperCopies.h"
#include "simd/waveshaper/YWaveshaperPacks.inl"
#include "simd/waveshaper/YWaveshaperCurves.inl"

WaveshaperKernel SelectWaveshaperSse2(uint8_t antialiased, uint8_t threshold, uint8_t fold, int32_t shapeType)
{
    return SelectFromTable(antialiased, threshold, fold, shapeType);
}
