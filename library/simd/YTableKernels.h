#pragma once

#include <cstdint>

// Reads of a sample table at evenly spaced fractional positions, as a resampler does,
// processor dispatched (SSE2, AVX2, AVX-512). Positions are 32.32 fixed-point numbers:
// the upper 32 bits (signed) are the table index, the lower 32 bits (unsigned) the
// fraction in units of 2^-32.

// Writes count positions start, start + step, ... (64-bit additions that wrap) and returns
// the position after the last one written. The usable count is the number of leading
// positions whose successor does not exceed the limit (signed comparison); the ramp stops
// at the first that does (that position is written but not counted). A count of 0 or less
// writes nothing, reports the count itself as usable and returns start. One body serves
// every level.
int64_t FillFixedPointIndexRamp(int64_t* positions, int32_t count, int64_t start, int64_t step, int64_t limit,
                                int32_t* usableCount);

// Writes count values of the Catmull-Rom cubic through table[i - 1] .. table[i + 2] at the
// positions start + k * step (in table indices, converted to fixed point by truncation;
// the last index is the ramp's limit), then zeros after the usable count. A position
// whose index lies outside 0 .. lastIndex - 1 gives 0, so only table[-1] ..
// table[lastIndex + 1] are ever read, for any start and step (a table with a guard slot
// before its first sample, as YSampleBuffer's channels have, and lastIndex = length - 2).
// Works on the stack in chunks of 1024 positions; allocates nothing. The SSE2 body groups
// four outputs with an evaluation order of its own; the AVX2 and AVX-512 bodies fuse the
// nested polynomial.
void InterpolateAtIndexRamp(float* dst, int32_t count, const float* table, int32_t lastIndex, double start,
                            double step);
