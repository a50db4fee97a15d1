#pragma once

#include "simd/segments/YSegmentCoefficients.h"

#include <cstdint>

// The segment evaluators: one envelope segment's curve over a ramp of x (x_i = first +
// i step) or at the x values of an array, in float or double. Processor dispatched.
//
// Every evaluator writes out[0 .. count - 1] and nothing else; a count of 0 or less does
// nothing. Array forms may run in place (out == in). The float forms read and write
// floats; how precisely each shape computes:
//   - in float, coefficients rounded to float: the linear array, the quadratic, the power
//     curve, the periodic shapes and the sines;
//   - in double, rounded to float once: the linear ramp, the root-quadratic, the cubic,
//     the quartic and the two-piece power curve.
// The AVX2 and AVX-512 bodies fuse multiply-adds (last-bit differences); their power
// curves and sines use the vector approximations of YVectorApproximations.h for whole
// vectors (about 1e-7 off the math library), and the math library for the last count mod
// 4 float or count mod 2 double elements.
//
// Ramp positions: the linear, quadratic, root-quadratic, cubic, quartic, pulses, saw and
// triangles ramps form x_i in double as they go. The stairs, power-curve and sines ramps
// first write the positions into out (all equal to first when |step| < 1e-10 or step is
// not a number), rounded to float in the float forms, and then evaluate in place.
//
// There are no two-piece ramp forms: a two-piece segment cuts its ramp at the middle and
// runs the one-piece ramp once per half.

// X(name, record, element type) for every ramp and every array evaluator.
#define Y_SEGMENT_RAMP_KERNELS(X)                                                                                     \
    X(EvalLinearRamp, YLinearCoefficients, float)                                                                     \
    X(EvalLinearRampDouble, YLinearCoefficients, double)                                                              \
    X(EvalQuadraticRamp, YQuadraticCoefficients, float)                                                               \
    X(EvalQuadraticRampDouble, YQuadraticCoefficients, double)                                                        \
    X(EvalRootQuadraticRamp, YRootQuadraticCoefficients, float)                                                       \
    X(EvalRootQuadraticRampDouble, YRootQuadraticCoefficients, double)                                                \
    X(EvalCubicRamp, YCubicCoefficients, float)                                                                       \
    X(EvalCubicRampDouble, YCubicCoefficients, double)                                                                \
    X(EvalQuarticRamp, YQuarticCoefficients, float)                                                                   \
    X(EvalQuarticRampDouble, YQuarticCoefficients, double)                                                            \
    X(EvalPowerCurveRamp, YPowerCurveCoefficients, float)                                                             \
    X(EvalPowerCurveRampDouble, YPowerCurveCoefficients, double)                                                      \
    X(EvalStairsRamp, YStairsCoefficients, float)                                                                     \
    X(EvalStairsRampDouble, YStairsCoefficients, double)                                                              \
    X(EvalPulsesRamp, YPulsesCoefficients, float)                                                                     \
    X(EvalPulsesRampDouble, YPulsesCoefficients, double)                                                              \
    X(EvalSawRamp, YSawCoefficients, float)                                                                           \
    X(EvalSawRampDouble, YSawCoefficients, double)                                                                    \
    X(EvalTrianglesRamp, YTrianglesCoefficients, float)                                                               \
    X(EvalTrianglesRampDouble, YTrianglesCoefficients, double)                                                        \
    X(EvalSinesRamp, YSinesCoefficients, float)                                                                       \
    X(EvalSinesRampDouble, YSinesCoefficients, double)

#define Y_SEGMENT_ARRAY_KERNELS(X)                                                                                    \
    X(EvalLinearArray, YLinearCoefficients, float)                                                                    \
    X(EvalLinearArrayDouble, YLinearCoefficients, double)                                                             \
    X(EvalQuadraticArray, YQuadraticCoefficients, float)                                                              \
    X(EvalQuadraticArrayDouble, YQuadraticCoefficients, double)                                                       \
    X(EvalRootQuadraticArray, YRootQuadraticCoefficients, float)                                                      \
    X(EvalRootQuadraticArrayDouble, YRootQuadraticCoefficients, double)                                               \
    X(EvalCubicArray, YCubicCoefficients, float)                                                                      \
    X(EvalCubicArrayDouble, YCubicCoefficients, double)                                                               \
    X(EvalQuarticArray, YQuarticCoefficients, float)                                                                  \
    X(EvalQuarticArrayDouble, YQuarticCoefficients, double)                                                           \
    X(EvalTwoPieceQuarticArray, YTwoPieceQuarticCoefficients, float)                                                  \
    X(EvalTwoPieceQuarticArrayDouble, YTwoPieceQuarticCoefficients, double)                                           \
    X(EvalPowerCurveArray, YPowerCurveCoefficients, float)                                                            \
    X(EvalPowerCurveArrayDouble, YPowerCurveCoefficients, double)                                                     \
    X(EvalTwoPiecePowerCurveArray, YTwoPiecePowerCurveCoefficients, float)                                            \
    X(EvalTwoPiecePowerCurveArrayDouble, YTwoPiecePowerCurveCoefficients, double)                                    \
    X(EvalStairsArray, YStairsCoefficients, float)                                                                    \
    X(EvalStairsArrayDouble, YStairsCoefficients, double)                                                             \
    X(EvalPulsesArray, YPulsesCoefficients, float)                                                                    \
    X(EvalPulsesArrayDouble, YPulsesCoefficients, double)                                                             \
    X(EvalSawArray, YSawCoefficients, float)                                                                          \
    X(EvalSawArrayDouble, YSawCoefficients, double)                                                                   \
    X(EvalTrianglesArray, YTrianglesCoefficients, float)                                                              \
    X(EvalTrianglesArrayDouble, YTrianglesCoefficients, double)                                                       \
    X(EvalSinesArray, YSinesCoefficients, float)                                                                      \
    X(EvalSinesArrayDouble, YSinesCoefficients, double)

#define Y_SEGMENT_DECLARE_RAMP(name, Record, T)                                                                       \
    void name(const Record* record, T* out, double first, double step, int32_t count);
#define Y_SEGMENT_DECLARE_ARRAY(name, Record, T) void name(const Record* record, T* out, const T* in, int32_t count);

Y_SEGMENT_RAMP_KERNELS(Y_SEGMENT_DECLARE_RAMP)
Y_SEGMENT_ARRAY_KERNELS(Y_SEGMENT_DECLARE_ARRAY)
