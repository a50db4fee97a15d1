#pragma once

// Array loops over the float vector approximations at one width, built for AVX2 (4 and 8
// lanes) or AVX-512 (16 lanes); counts must be whole multiples of the width.
struct YVectorMathProbe
{
    const char* name;
    int lanes;
    void (*exp)(const float* x, float* out, int count);
    void (*log)(const float* x, float* out, int count);
    void (*pow)(const float* h, const float* k, float* out, int count);
    void (*constPow)(float lnBase, float log2Base, const float* u, float* out, int count);
    void (*sin)(const float* x, float* out, int count);
    void (*cos)(const float* x, float* out, int count);
};

extern const YVectorMathProbe kVectorMathProbesAvx2[2];
extern const YVectorMathProbe kVectorMathProbeAvx512;
