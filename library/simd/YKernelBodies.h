#pragma once

// Declares the three bodies of a kernel that is declared (with its public signature) in the
// global namespace: YSimdSse2::Name, YSimdAvx2::Name and YSimdAvx512::Name. The family's
// loops define them, compiled once per instruction set; only a body the processor runs
// may be called. Holds no code, so files built for a wider instruction set may include it.
#define YSIMD_DECLARE_BODIES(Name)                                                                                     \
    namespace YSimdSse2                                                                                                \
    {                                                                                                                  \
    decltype(::Name) Name;                                                                                             \
    }                                                                                                                  \
    namespace YSimdAvx2                                                                                                \
    {                                                                                                                  \
    decltype(::Name) Name;                                                                                             \
    }                                                                                                                  \
    namespace YSimdAvx512                                                                                              \
    {                                                                                                                  \
    decltype(::Name) Name;                                                                                             \
    }

// The body table of a kernel whose three bodies were declared above (for YKernel).
#define YSIMD_BODY_TABLE(Name) YKernelBodies<decltype(::Name)>{YSimdSse2::Name, YSimdAvx2::Name, YSimdAvx512::Name}
