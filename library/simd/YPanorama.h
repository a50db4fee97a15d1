#pragma once

#include <cstdint>

// Panorama and stereo width of a stereo pair, processor dispatched (SSE2, AVX2, AVX-512).
// An output may be the same array as the input of its own side; counts of 0 or less do
// nothing. Results agree between levels up to single-precision rounding (the AVX2 and
// AVX-512 bodies fuse multiply-adds).
//
// The pan rule moves channels rather than balancing them: for gain f and pan p (-1 hard
// left .. +1 hard right, not clamped), left = LL L + RL R and right = LR L + RR R with
//   p >= 0: LL = (1 - p) f, RL = 0, LR = p f, RR = f;
//   p < 0:  LL = f, RL = -p f, LR = 0, RR = (1 + p) f.
// With a gain array, both inputs are first multiplied by gains[i]; with accumulate the
// results are added to the outputs. Ramped values run start + i * step in single precision
// and the sign test is made per sample; no sample uses start + count * step.
//
// The width matrix for width w (1 unchanged, 0 mono, -1 swapped, above 1 wider):
// left = A L + B R, right = B L + A R with A = (1 + w) n, B = (1 - w) n, n = 0.5 or, with
// constant power, 0.5 / sqrt(0.5 w^2 + 0.5).

void PanStereo(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count, float gain,
               float pan, bool accumulate, const float* gains);
void PanStereoRamped(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                     float gainStart, float gainStep, float panStart, float panStep, bool accumulate,
                     const float* gains);
// The pan law factor k = (law - 1) |p| + 1 scales all four coefficients.
void PanStereoWithLaw(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                      float gain, float pan, float law, bool accumulate, const float* gains);
// Gain, pan and law ramped; each output's sum is scaled by k of that sample.
void PanStereoWithLawRamped(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                            float gainStart, float gainStep, float panStart, float panStep, float lawStart,
                            float lawStep, bool accumulate, const float* gains);
// The width matrix with constant power, then the pan rule, folded into one matrix.
void PanStereoWidth(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                    float gain, float pan, float width, bool accumulate, const float* gains);

// Any matrix: left = ll L + rl R, right = lr L + rr R, overwriting the outputs, each within
// +-limit and 0 where NaN or infinite (as LimitSamples leaves them): a plug-in's output
// limit in the same pass.
void MixStereo(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count, float ll,
               float rl, float lr, float rr, float limit);

// The width matrix alone; the outputs are overwritten. Width 1 copies the inputs (before
// the count test, so a count of 0 copies nothing); an output must not be the other
// side's input.
void ApplyStereoWidth(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                      float width, bool constantPower);
// The width ramps in double, start + i * step; the coefficients are formed per sample in
// double (an exact square root and division) and used rounded to float.
void ApplyStereoWidthRamped(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                            double widthStart, double widthStep, bool constantPower);
