#pragma once

#include "platform/YSimdBody.h"

// The SIMD bodies behind YVector: one table per instruction set, each built from the
// same loops (YVectorBodies.inl) for its vector width. YVector calls the table of the
// processor level; tests and benchmarks may name a table directly.
struct YVectorBodies
{
    void (*set)(float value, float* dst, int n);
    void (*add)(const float* a, const float* b, float* dst, int n);
    void (*subtract)(const float* a, const float* b, float* dst, int n);
    void (*multiply)(const float* a, const float* b, float* dst, int n);
    void (*divide)(const float* a, const float* b, float* dst, int n);
    void (*maxEvery)(const float* a, const float* b, float* dst, int n);
    void (*addConstant)(const float* src, float k, float* dst, int n);
    void (*multiplyByConstant)(const float* src, float k, float* dst, int n);
    void (*addProduct)(const float* a, const float* b, float* dst, int n);
    void (*square)(const float* src, float* dst, int n);
    void (*squareRoot)(const float* src, float* dst, int n);
    void (*abs)(const float* src, float* dst, int n);
    void (*thresholdBelow)(const float* src, float* dst, int n, float level);
    void (*clamp)(const float* src, float* dst, int n, float low, float high);
    float (*sum)(const float* src, int n);
    double (*sumAccurate)(const float* src, int n);
    double (*dotProduct)(const float* a, const float* b, int n);
    float (*max)(const float* src, int n);
    float (*min)(const float* src, int n);
    float (*maxAbs)(const float* src, int n);
    void (*minMax)(const float* src, int n, float* min, float* max);
    int (*indexOf)(const float* src, int n, float value);
    void (*multiplyComplex)(const float* a, const float* b, float* dst, int n);
    void (*addComplexProduct)(const float* a, const float* b, float* dst, int n);
    void (*magnitude)(const float* pairs, float* dst, int n);
    void (*phase)(const float* pairs, float* dst, int n);

    // The length (floats an array) from which the element-wise bodies of one and two
    // sources load their packs as they stream fastest from beyond the L2 cache
    // (YVectorBodies.inl says how).
    static constexpr int kStreamedFloats = 16384;

    // The table of one body; a body the processor cannot run must not be called.
    static const YVectorBodies& For(YSimdBody body);
    // The table YVector runs, chosen on its first call (defined with YVector).
    static const YVectorBodies& Current();
};

extern const YVectorBodies kVectorBodiesSse2;
extern const YVectorBodies kVectorBodiesAvx2;
extern const YVectorBodies kVectorBodiesAvx512;
