#pragma once

#include <cstdint>

// The analyser's per-frame vector steps, processor dispatched (SSE2, AVX2, AVX-512).

// The scaled magnitudes of the first binCount bins of a packed real spectrum (DC at 0,
// the Nyquist value at 1, then re, im of bins 1 ..): out[0] = |s[0]| scale and
// out[k] = sqrt(s[2k]^2 + s[2k+1]^2) scale. The AVX bodies fuse the multiply-add.
void SpectrumMagnitudes(const float* spectrum, float* out, int32_t binCount, float scale);
// The same magnitudes of the sum of count spectra, added in their order in float: as
// SpectrumMagnitudes gives them for the summed spectrum, without forming it in memory.
void SummedSpectrumMagnitudes(const float* const* spectra, int32_t count, float* out, int32_t binCount, float scale);
// values[i] = ln(max(values[i], 1e-10)), a value that is not a number counting as 1e-10.
// The AVX bodies use the vector approximation (within 1.5e-7 relative).
void LogAboveFloor(float* values, int32_t count);
