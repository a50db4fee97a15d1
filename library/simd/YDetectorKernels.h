#pragma once

#include "simd/YDetectorLaws.h"

#include <cstdint>

// The level detectors' step over a bank of bands, one value per band, processor
// dispatched (SSE2, AVX2, AVX-512): the laws and the selection give every value as
// YDetectorLaws gives it for one band, bit for bit at every level; the logarithmic step
// keeps the bound it states. Counts of 0 or less do nothing; a destination may be one of
// its sources.

// out[i] = the law at e[i], x[i], c[i] and y[i] (y is read by the custom laws only).
void DetectorLawDouble(double* out, const double* e, const double* x, const double* c, const double* y,
                       int32_t count, YDetectorLaw law);
// dst[i] = a[i] < b[i] ? ifLess[i] : otherwise[i].
void SelectLessDouble(double* dst, const double* a, const double* b, const double* ifLess, const double* otherwise,
                      int32_t count);
// The logarithmic laws' step: the envelope moves by the fraction k[i] of the way to the
// level in the logarithms of both offset by offset, exp(ln(e + o) + k (ln(x + o) -
// ln(e + o))), formed as (e + o) exp(k ln((x + o) / (e + o))) with one logarithm, of the
// ratio. The AVX bodies use the vector approximations (within 4.5e-16 relative), the
// SSE2 body and the last elements the math library's.
void LogStepDouble(double* out, const double* e, const double* x, const double* k, int32_t count, double offset);
// A true RMS window's run over n samples: sum += double(src[i]) - double(ring[i]), then
// ring[i] = src[i] and dst[i] = max(0, float(sum) * factor), its square root where root
// is set (as the running sum, the scaling and YVector::SquareRoot one after another give
// it, bit for bit); returns the sum after the run. The running sum is one chain of
// additions, sample after sample: the rest of each step, root included, runs beside it.
// dst may be src; ring is neither.
double MovingMeans(float* dst, const float* src, float* ring, int32_t n, double sum, float factor, bool root);
// A steady run's steps e stored into the levels x as floats while they go the run's way:
// the first step always, then each while the step before it stays on the run's side of
// its level (below it for an attack), the level of step j being x[j + 1], read before
// x[j] takes the step. Returns how many steps were kept (1 to m); x holds m levels at
// least and keeps those after the kept steps.
int32_t StoreKeptSteps(float* x, const double* e, int32_t m, bool attack);
