#pragma once

// Plain loops for the segment evaluators and the biquad cascade, each written the obvious
// way. The same source is built twice: without the vectoriser (the scalar baseline) and
// at -O3 (what the compiler's own vectoriser makes of it for the base instruction set).
struct SegmentReferenceLoops
{
    // out[i] = shape(in[i]) in the precision the evaluator uses.
    void (*quadratic)(float* out, const float* in, int n);
    void (*rootQuadratic)(float* out, const float* in, int n);
    void (*cubic)(float* out, const float* in, int n);
    void (*quartic)(float* out, const float* in, int n);
    void (*powerCurve)(float* out, const float* in, int n);
    void (*stairs)(float* out, const float* in, int n);
    void (*pulses)(float* out, const float* in, int n);
    void (*saw)(float* out, const float* in, int n);
    void (*triangles)(float* out, const float* in, int n);
    void (*sines)(float* out, const float* in, int n);
    // out[i] = the line at first + i step.
    void (*linearRamp)(float* out, double first, double step, int n);
    // The double direct form, section after section, over a float signal in place.
    void (*cascade)(const double* coefficients, double* states, int sections, float* signal, int n);
};

const SegmentReferenceLoops& ScalarSegmentLoops();
const SegmentReferenceLoops& AutoVectorisedSegmentLoops();

// The coefficients the benchmark's records hold, shared with the loops.
namespace SegmentBenchShapes
{
constexpr double kA = 0.5, kB = -1.25, kC = 2.0, kD = 0.3;
constexpr double kX0 = 0.25, kK = 3.0, kH = 0.5, kY0 = 1.0, kW = 7.0;
constexpr double kP = 2.5, kQ = 0.4;
}
