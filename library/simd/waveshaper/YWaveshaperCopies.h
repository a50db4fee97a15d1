#pragma once

#include "simd/waveshaper/YWaveshaperKernel.h"

// The selection table of each instruction-set copy; only a copy the processor runs may
// be called. Tests and benchmarks name them directly.
WaveshaperKernel SelectWaveshaperSse2(uint8_t antialiased, uint8_t threshold, uint8_t fold, int32_t shapeType);
WaveshaperKernel SelectWaveshaperAvx2(uint8_t antialiased, uint8_t threshold, uint8_t fold, int32_t shapeType);
WaveshaperKernel SelectWaveshaperAvx512(uint8_t antialiased, uint8_t threshold, uint8_t fold, int32_t shapeType);
