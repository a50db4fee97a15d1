/*
 * Defines the public segment evaluators and builds their SSE2 bodies. Every evaluator gets a
 * constant table of its three bodies and a function that passes its arguments on through YKernel.
 * The AVX2 and AVX-512 bodies are only declared here and are built in their own files.
 */
#include "simd/segments/YSegmentKernels.h"

#include "platform/YKernel.h"
#include "simd/segments/YSegmentKernelBodies.h"

// Names the bodies that the next include builds, so it has to stand before it.
#define Y_SEGMENT_BODY_SUFFIX Sse2
#include "simd/segments/YSegmentKernelBodies.inl"

// One kernel pointer per evaluator, forwarding its arguments unchanged.
#define Y_SEGMENT_DISPATCH_RAMP(name, Record, T)                                                                      \
    namespace                                                                                                         \
    {                                                                                                                 \
    constexpr YKernelBodies<void(const Record*, T*, double, double, int32_t)> name##Bodies{                          \
        name##Sse2, name##Avx2, name##Avx512};                                                                        \
    }                                                                                                                 \
    void name(const Record* record, T* out, double first, double step, int32_t count)                                 \
    {                                                                                                                 \
        YKernel<name##Bodies>::Call(record, out, first, step, count);                                                 \
    }
// Differs from the ramp form only in the signature: the x values come from an array instead of a
// start and a step.
#define Y_SEGMENT_DISPATCH_ARRAY(name, Record, T)                                                                     \
    namespace                                                                                                         \
    {                                                                                                                 \
    constexpr YKernelBodies<void(const Record*, T*, const T*, int32_t)> name##Bodies{name##Sse2, name##Avx2,         \
                                                                                     name##Avx512};                   \
    }                                                                                                                 \
    void name(const Record* record, T* out, const T* in, int32_t count)                                               \
    {                                                                                                                 \
        YKernel<name##Bodies>::Call(record, out, in, count);                                                          \
    }

// 22 ramp and 26 array rows define 48 functions. The header declares them from the same two lists,
// so declaration and definition cannot drift apart.
Y_SEGMENT_RAMP_KERNELS(Y_SEGMENT_DISPATCH_RAMP)
Y_SEGMENT_ARRAY_KERNELS(Y_SEGMENT_DISPATCH_ARRAY)
