#pragma once

// Plain loops for the vector functions, each written the obvious way. The same source
// is built twice: without the vectoriser (the scalar baseline) and at -O3 (what the
// compiler's own vectoriser makes of it for the base instruction set).
struct ReferenceLoops
{
    void (*add)(const float* a, const float* b, float* dst, int n);
    void (*multiply)(const float* a, const float* b, float* dst, int n);
    void (*multiplyByConstant)(const float* src, float k, float* dst, int n);
    void (*addProduct)(const float* a, const float* b, float* dst, int n);
    void (*thresholdBelow)(const float* src, float* dst, int n, float level);
    void (*clamp)(const float* src, float* dst, int n, float low, float high);
    float (*sumAccurate)(const float* src, int n);
    float (*dotProduct)(const float* a, const float* b, int n);
    float (*max)(const float* src, int n);
    float (*maxAbs)(const float* src, int n);
};

const ReferenceLoops& ScalarLoops();
const ReferenceLoops& AutoVectorisedLoops();
