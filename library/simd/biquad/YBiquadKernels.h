#pragma once

#include "simd/biquad/YBiquad.h"

#include <cstdint>

// The biquad kernels, processor dispatched. All arithmetic is in double; float samples
// are widened on the way in and narrowed on the way out. "Clamped" outputs are limited to
// +-100000, the value that then also enters the state.
//
// The levels compute the same recursions in different step forms: the SSE2 bodies two
// outputs at a time from the state (unclamped, except a lone last sample), the AVX2 and
// AVX-512 bodies four at a time from a block table (every output clamped). No body reads
// or writes outside the arrays it is given: block remainders run as direct steps.

// The block tables and the pair product (see YBiquad and YBiquadPair).
void CombineBiquadPair(YBiquadPair& pair, const YBiquad& first, const YBiquad& second);
void PrepareBiquadBlockMatrix(YBiquad& section);
void PrepareFourthOrderBlockMatrix(YBiquadPair& pair);

// One second-order section over float samples (in place allowed).
void ProcessBiquadFloat(YBiquad& section, YBiquadState& state, const float* input, float* output, int32_t count);
// One second-order section over doubles; input and output are different arrays.
void ProcessBiquadBlockDouble(YBiquad& section, YBiquadState& state, const double* input, double* output,
                              int32_t count);
// One fourth-order section, in place.
void ProcessFourthOrderSection(YBiquadPair& pair, YBiquadPairState& state, double* buffer, int32_t count);
// The one-pole recursion s = p s + k x, output s narrowed to float (in place allowed);
// returns the state after the last sample (the given state when count <= 0).
double ProcessFirstOrderSection(float* output, const float* input, int32_t count, double k, double p, double state);

// A float signal through sectionCount sections in series (in place allowed). With
// allowPairs and the first section's Paired flag, sections 0 and 1, 2 and 3, ... run as
// fourth-order pairs, the pairs made on first use (see YBiquad::GetSharedKernelTable).
void ProcessBiquadCascade(YBiquad* sections, YBiquadState* states, int32_t sectionCount, const float* input,
                          float* output, int32_t count, bool allowPairs);
void ProcessBiquadCascadeIndirect(YBiquad* const* sections, YBiquadState* const* states, int32_t sectionCount,
                                  const float* input, float* output, int32_t count, bool allowPairs);
