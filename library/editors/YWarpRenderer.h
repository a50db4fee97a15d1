#pragma once

#include "simd/waveform/YWaveformKernels.h"

#include <cstdint>

// How the generator editors draw a waveform under a warp type (0 to 29, type 0 no warp).

// Calls the kernel of a warp type with the arguments unchanged: type 0 the cubic read
// (cubic flag set) or the linear read, types 1 to 29 their warp kernel. A type outside 0
// to 29, as stored settings may hold, calls nothing and returns false.
bool CallWarpKernel(int32_t warpType, WaveformTableHolder holder, float* output, const float* phases,
                    const float* parameters, int32_t shift, int32_t count, int32_t cubic);

// Renders count samples from a start phase and increment (cycles) with a parameter that
// starts at parameterStart and moves by parameterStep per sample, and returns the phase
// after the last sample. Type 0 runs the oscillators directly; other types build the
// phases with FillPhaseRamp and the parameters as below, on the stack up to 1024 samples
// and from the buffer pool above. A step of at least 1e-10 gives one parameter per sample,
// clamped to 0 to 1; a smaller step (or a count of 1) one unclamped value for the call. A
// type outside 0 to 29 writes nothing and returns the start phase.
double RenderWarpedWave(int32_t warpType, WaveformTableHolder holder, float* output, double startPhase,
                        double phaseIncrement, double parameterStart, double parameterStep, int32_t count,
                        int32_t cubic);
