#pragma once

#include <cstdint>

// Buffer utilities and the modulation-combine kernels, processor dispatched (SSE2, AVX2,
// AVX-512). Counts of 0 or less do nothing.

// Exchanges the contents of two arrays.
void SwapArrays(float* a, float* b, int32_t count);
// Centred box average: dst[i] = the sum of src[i - floor(w/2)] .. src[i + ceil(w/2) - 1]
// that lie within the array, divided by w (so the ends are attenuated); with
// raiseNegatives, results below 0 become 0. The running sums are kept in double. dst and
// src must not overlap; a window below 1 does nothing.
void MovingAverage(float* dst, const float* src, int32_t count, int32_t window, bool raiseNegatives);
// dst[i] = src[i] * g, g starting at 1 and multiplied by ratio after each element, in
// double; the same scalar loop at every level.
void MultiplyByGeometricRamp(float* dst, const float* src, int32_t count, double ratio);
// dst[i] = src[i] * gains[i], in double (a ramp formed once, such as the gains the
// geometric ramp forms as it goes, gives that kernel's results bit for bit).
void MultiplyByDoubles(float* dst, const float* src, const double* gains, int32_t count);

// A modulation slot combined into the running block x (in place), with the slot's depth d
// and a constant source value v or a source array y. max(a, x) is a when a > x and x
// otherwise, min(a, x) a when a < x and x otherwise, so a NaN source keeps x at every level.
// The AVX2 and AVX-512 bodies fuse the multiply-adds.
void CombineAddConstant(float* block, int32_t count, float value, float depth);      // x + v d
void CombineSubtractConstant(float* block, int32_t count, float value, float depth); // x - v d
void CombineMaxConstant(float* block, int32_t count, float value, float depth);      // x + (max(v, x) - x) d
void CombineMinConstant(float* block, int32_t count, float value, float depth);      // x + (min(v, x) - x) d
void CombineMultiply(float* block, const float* source, int32_t count, float depth); // x + (x y - x) d
void CombineAdd(float* block, const float* source, int32_t count, float depth);      // x + y d
void CombineSubtract(float* block, const float* source, int32_t count, float depth); // x - y d
void CombineMax(float* block, const float* source, int32_t count, float depth);      // x + (max(y, x) - x) d
void CombineMin(float* block, const float* source, int32_t count, float depth);      // x + (min(y, x) - x) d
