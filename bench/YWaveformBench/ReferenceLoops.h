#pragma once

// Plain loops of the benchmarked waveform kernels, written the obvious way with the math
// library's functions and exact division, linear reads unless the kernel is cubic. The
// same source is built without the vectoriser (the scalar baseline) and at -O3 (what the
// compiler makes of it for the base instruction set).
struct ReferenceLoops
{
    void (*readLinear)(const float* table, float* output, const float* phases, int count);
    void (*readCubic)(const float* table, float* output, const float* phases, int count);
    void (*oscillatorCubic)(const float* table, float* output, double start, double increment, int count);
    void (*phaseRamp)(float* output, double start, double increment, int count);
    // Warp types 2, 6, 7, 19, 24 and 29 with one parameter per sample.
    void (*warp[6])(const float* table, float* output, const float* phases, const float* parameters, int count);
};

inline constexpr int kBenchWarpTypes[6] = {2, 6, 7, 19, 24, 29};

const ReferenceLoops& ScalarLoops();
const ReferenceLoops& AutoVectorisedLoops();
