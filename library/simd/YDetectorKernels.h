#pragma once

#include "simd/YDetectorLaws.h"

#include <cstdint>

// The level detectors' step over a bank of bands, one value per band, processor
// dispatched (SSE2, AVX2, AVX-512): every value as YDetectorLaws gives it for one band,
// bit for bit at every level. Counts of 0 or less do nothing; a destination may be one of
// its sources.

// out[i] = the law at e[i], x[i], c[i] and y[i] (y is read by the custom laws only).
void DetectorLawDouble(double* out, const double* e, const double* x, const double* c, const double* y,
                       int32_t count, YDetectorLaw law);
// dst[i] = a[i] < b[i] ? ifLess[i] : otherwise[i].
void SelectLessDouble(double* dst, const double* a, const double* b, const double* ifLess, const double* otherwise,
                      int32_t count);
// logE[i] += k[i] (logX[i] - logE[i]): the logarithmic laws' step.
void LogStepDouble(double* logE, const double* logX, const double* k, int32_t count);
