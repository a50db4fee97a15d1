/*
 * Defines the public biquad functions, each passing its call through YKernel to one of three
 * bodies, and builds the SSE2 bodies. The wider bodies are only declared here and come from their
 * own files.
 */
#include "simd/biquad/YBiquadKernels.h"

#include "platform/YKernel.h"
#include "simd/biquad/YBiquadKernelBodies.h"

// The suffix must be defined before the include, as it names the bodies.
#define Y_BIQUAD_BODY_SUFFIX Sse2
#include "simd/biquad/YBiquadKernelBodies.inl"

// One kernel pointer per kernel, forwarding its arguments unchanged.
#define Y_BIQUAD_DISPATCH(name, R, parameters, arguments)                                                             \
    namespace                                                                                                         \
    {                                                                                                                 \
    constexpr YKernelBodies<R parameters> name##Bodies{name##Sse2, name##Avx2, name##Avx512};                         \
    }                                                                                                                 \
    R name parameters                                                                                                 \
    {                                                                                                                 \
        return YKernel<name##Bodies>::Call arguments;                                                                 \
    }

// Each kernel's table is a template argument, so each gets its own YKernel instantiation.
Y_BIQUAD_KERNELS(Y_BIQUAD_DISPATCH)
