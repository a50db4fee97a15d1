#pragma once

// The three bodies every SIMD kernel has. This header holds no code, so that files
// compiled for a wider instruction set can include it safely.
enum class YSimdBody
{
    Sse2,
    Avx2,
    Avx512,
};
