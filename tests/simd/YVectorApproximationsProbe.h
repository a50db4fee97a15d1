#pragma once

// Array loops over the vector approximations of one vector width, built for AVX2 or
// AVX-512 so that tests can compare every lane against the math library. Any count works:
// the last partial vector runs on a padded copy.
struct YApproximationProbe
{
    const char* name;
    void (*log)(const float* x, float* out, int count);
    void (*exp)(const float* z, float* out, int count);
    void (*power)(const float* x, const float* y, float* out, int count);
    void (*sine)(const float* p, float* out, int count);
    void (*logDouble)(const double* x, double* out, int count);
    void (*expDouble)(const double* z, double* out, int count);
    void (*powerDouble)(const double* x, const double* y, double* out, int count);
    void (*sineDouble)(const double* p, double* out, int count);
    int floatLanes;
};

// 4 float / 2 double lanes and 8 float / 4 double lanes, built for AVX2 with FMA.
extern const YApproximationProbe kApproximationProbesAvx2[2];
// 16 float / 8 double lanes, built for AVX-512.
extern const YApproximationProbe kApproximationProbeAvx512;
