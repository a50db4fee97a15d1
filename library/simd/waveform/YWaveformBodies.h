/*
 * Declares the waveform functions as templates over the instruction set, so that a slot table can
 * take the address of each version without seeing a definition. The oscillators and table reads
 * take a holder, the ramp reads no table, and the warps add a type as a second template argument.
 * The X list at the end is expanded elsewhere to declare the warp functions, define them and fill
 * their slot table, so one entry keeps all three in step. Each entry also needs RenderWarpBody
 * instantiated for its type in all three instruction-set builds, or the link fails.
 */
#pragma once

#include "platform/YSimdBody.h"

#include <cstdint>

// The bodies of the waveform kernels, one specialisation per instruction set. The
// definitions live in YWaveformBodies.inl and are instantiated only in the file built for
// their instruction set (YWaveformBodies.cpp, _avx2.cpp, _avx512.cpp); this header holds
// no code, so any file may name them. Only the body the processor runs may be called.

// The address of a variable holding the address of entry 0 of a guarded waveform table.
using WaveformTableHolder = const float* const*;

// The parameter list must stay equal to ReadSignature in YWaveformKernels.cpp, which the cubic
// read shares. Phase 0.25 gives x = 2048, exactly on entry 2048; a phase just under 1 falls
// between entry 8191 and the guard after it.
template <YSimdBody Body>
void ReadWavetableLinearBody(WaveformTableHolder holder, float* output, const float* phases, int32_t count);
// Four points around x mean one entry before the segment and two from its end on. A segment
// starting at entry 0 therefore needs the guard at -1, and one starting at 8191 needs both guards
// at 8192 and 8193.
template <YSimdBody Body>
void ReadWavetableCubicBody(WaveformTableHolder holder, float* output, const float* phases, int32_t count);
// Start 0.5 with increment 0.125 and count 3 gives 0.5, 0.625 and 0.75 and returns 0.875, the
// start of the next block. The returned value has single precision, 24 significant bits against
// the accumulator's 32, so chaining blocks through it can drop low bits.
template <YSimdBody Body>
double FillPhaseRampBody(float* output, double startPhase, double increment, int32_t count);
// The 13 index bits match the table size, 2^13 = 8192, and with the 19 fraction bits fill the
// 32-bit accumulator. Phase 0.5 is 2^31, whose top 13 bits give entry 4096 with fraction 0.
// Wrapping past one cycle is plain integer overflow, so the index cannot leave the table.
template <YSimdBody Body>
double RenderWavetableLinearBody(WaveformTableHolder holder, float* output, double startPhase, double increment,
                                 int32_t count);
// Splits the accumulator as the linear oscillator does but needs all three guards, as the cubic
// read does. A double holds all 32 accumulator bits, so the returned phase can start the next
// block without rounding.
template <YSimdBody Body>
double RenderWavetableCubicBody(WaveformTableHolder holder, float* output, double startPhase, double increment,
                                int32_t count);
// The warp kernel of a warp type from 1 to 29.
template <YSimdBody Body, int WarpType>
void RenderWarpBody(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic);

// The warp types 1 to 29 (kernels 5 to 33) for the slot table and the bodies: X(type, kernel name).
#define Y_WAVEFORM_WARPS(X)                                                                                           \
    X(1, RenderWaveSkew)                                                                                              \
    X(2, RenderWavePowerBend)                                                                                         \
    X(3, RenderWavePulseSqueeze)                                                                                      \
    X(4, RenderWaveSyncMultiply)                                                                                      \
    X(5, RenderWaveSyncMultiplyTukey)                                                                                 \
    X(6, RenderWaveSyncMultiplyHann)                                                                                  \
    X(7, RenderWaveSineRingMod)                                                                                       \
    X(8, RenderWaveChirp)                                                                                             \
    X(9, RenderWaveChirpTukey)                                                                                        \
    X(10, RenderWaveChirpHann)                                                                                        \
    X(11, RenderWaveSymmetricPowerBend)                                                                               \
    X(12, RenderWavePhaseOffset)                                                                                      \
    X(13, RenderWaveDoubleCycle)                                                                                      \
    X(14, RenderWaveMirroredSkew)                                                                                     \
    X(15, RenderWaveMirroredPowerBend)                                                                                \
    X(16, RenderWaveReverseAbove)                                                                                     \
    X(17, RenderWaveReverseCrossfade)                                                                                 \
    X(18, RenderWaveInvertAbove)                                                                                      \
    X(19, RenderWaveFoldAbove)                                                                                        \
    X(20, RenderWaveClipBelow)                                                                                        \
    X(21, RenderWaveGate)                                                                                             \
    X(22, RenderWaveAmplitudePower)                                                                                   \
    X(23, RenderWaveQuantizePhase)                                                                                    \
    X(24, RenderWaveShiftedRingMod)                                                                                   \
    X(25, RenderWaveReverseRingCrossfade)                                                                             \
    X(26, RenderWaveSelfShapeCrossfade)                                                                               \
    X(27, RenderWaveDoubleSelfShapeCrossfade)                                                                         \
    X(28, RenderWaveSelfPhaseModulation)                                                                              \
    X(29, RenderWaveIteratedSelfPhaseModulation)
