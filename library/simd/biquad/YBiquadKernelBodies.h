/*
 * Lists the biquad kernels once, as rows of a macro that takes another macro X, and declares three
 * functions from each row. A row holds the kernel's name, its result type, its parameter list and
 * the matching argument list, both lists in their own parentheses so that their commas do not
 * split the macro arguments. The dispatcher expands the same list to define the public functions,
 * so a new row needs a body for all three instruction sets. YBiquadKernels.h writes the public
 * declarations out by hand: a row whose parameter types differ from them defines a separate
 * overload and leaves the declared one undefined.
 */
#pragma once

#include "simd/biquad/YBiquadKernels.h"

// The bodies of the biquad kernels, one per instruction set (name + Sse2, Avx2, Avx512);
// only a body the processor runs may be called.
// X(name, result, parameters, arguments) for every kernel.
#define Y_BIQUAD_KERNELS(X)                                                                                           \
    X(CombineBiquadPair, void, (YBiquadPair & pair, const YBiquad& first, const YBiquad& second),                     \
      (pair, first, second))                                                                                          \
    X(PrepareBiquadBlockMatrix, void, (YBiquad & section), (section))                                                 \
    X(PrepareFourthOrderBlockMatrix, void, (YBiquadPair & pair), (pair))                                              \
    X(ProcessBiquadFloat, void,                                                                                       \
      (YBiquad & section, YBiquadState & state, const float* input, float* output, int32_t count),                    \
      (section, state, input, output, count))                                                                         \
    X(ProcessBiquadBlockDouble, void,                                                                                 \
      (YBiquad & section, YBiquadState & state, const double* input, double* output, int32_t count),                  \
      (section, state, input, output, count))                                                                         \
    X(ProcessFourthOrderSection, void, (YBiquadPair & pair, YBiquadPairState & state, double* buffer, int32_t count), \
      (pair, state, buffer, count))                                                                                   \
    X(ProcessFirstOrderSection, double,                                                                               \
      (float* output, const float* input, int32_t count, double k, double p, double state),                           \
      (output, input, count, k, p, state))                                                                            \
    X(ProcessBiquadCascade, void,                                                                                     \
      (YBiquad * sections, YBiquadState * states, int32_t sectionCount, const float* input, float* output,             \
       int32_t count, bool allowPairs),                                                                               \
      (sections, states, sectionCount, input, output, count, allowPairs))                                             \
    X(ProcessBiquadCascadeIndirect, void,                                                                             \
      (YBiquad* const* sections, YBiquadState* const* states, int32_t sectionCount, const float* input,               \
       float* output, int32_t count, bool allowPairs),                                                                \
      (sections, states, sectionCount, input, output, count, allowPairs))

// The parameter list brings its own parentheses, so the row ProcessFirstOrderSection becomes
// double ProcessFirstOrderSectionSse2(float* output, ...) and its two siblings. The arguments
// entry goes unused here, but the macro must accept it because every row passes four entries.
#define Y_BIQUAD_DECLARE_BODIES(name, R, parameters, arguments)                                                       \
    R name##Sse2 parameters;                                                                                          \
    R name##Avx2 parameters;                                                                                          \
    R name##Avx512 parameters;

// Nine rows give 27 declarations. No semicolon follows, since each declaration already ends in its
// own.
Y_BIQUAD_KERNELS(Y_BIQUAD_DECLARE_BODIES)
