#pragma once

#include <cstdint>

// Kernels on double arrays, processor dispatched (SSE2, AVX2, AVX-512). Counts of 0 or
// less do nothing; a destination may be the very same array as its source. The complex
// kernels take interleaved pairs (re, im) and count pairs.

// dst[k] = a + k b, and returns the value after the last one written; whole blocks run
// lane by lane (lane l from l b + a, plus lanes times b per group), the rest from
// done b + a adding b once per element, so values may differ from a + k b in the last
// bits (and between levels).
double FillRampDouble(double* dst, int32_t count, double start, double step);
// max(min(x, high), low): low wins when it is above high; a NaN gives the bound at every
// level.
void ClampDouble(double* dst, const double* src, int32_t count, double low, double high);
// (x + offset) * k.
void OffsetThenScaleDouble(double* dst, const double* src, int32_t count, double offset, double k);
// x * k + offset, fused in the AVX2 and AVX-512 bodies.
void ScaleThenOffsetDouble(double* dst, const double* src, int32_t count, double k, double offset);
// (re, im) * 1 / sqrt(max(im^2 + re^2, 1e-10)): unit directions, zero pairs stay zero.
void NormalizeComplexDouble(double* dst, const double* src, int32_t count);
// (re, im) -> (-im, re), a quarter turn counter-clockwise by a sign-bit flip.
void RotateComplexQuarterDouble(double* dst, const double* src, int32_t count);
// (x * x) * x.
void CubeDouble(double* dst, const double* src, int32_t count);
// (x * x) * (x * x), the square formed once.
void FourthPowerDouble(double* dst, const double* src, int32_t count);
// dst[i] = sqrt(src[i]), correctly rounded (as std::sqrt).
void SquareRootDouble(double* dst, const double* src, int32_t count);
// dst[i] = a[i] / b[i], correctly rounded (as the scalar division); dst may be a or b.
void DivideDouble(double* dst, const double* a, const double* b, int32_t count);
// The natural logarithm and the exponential: the math library's in the SSE2 body and for
// the last elements of the others, the vector approximations (within 4.5e-16 relative)
// in whole AVX2 and AVX-512 groups.
void LnDouble(double* dst, const double* src, int32_t count);
void ExpDouble(double* dst, const double* src, int32_t count);
// dst[i] = ln(double(src[i]) + offset), bit for bit as LnDouble on those sums: one pass
// from the floats, without the sums stored between.
void LnOfOffsetFloats(double* dst, const float* src, int32_t count, double offset);
