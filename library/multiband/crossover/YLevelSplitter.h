#pragma once

#include <cstdint>

// The "Level" crossover: the bands split the signal by a control level in decibels.
// Around each split level T_j the neighbouring bands cross at -6 dB; beyond the edges
// U_j = T_j + 6/a and L_j = T_j - 6/a a band falls by a dB per dB. Fixed storage for six
// bands, so that the per-block rebuild allocates nothing.
class YLevelSplitter
{
public:
    static constexpr int32_t MaxBands = 6;

    // bandCount bands, bandCount - 1 split levels (dB), slope a (its magnitude is used).
    void Setup(int32_t bandCount, const double* levels, double slope);
    // The weight of band k in dB at the control level v (dB).
    double BandGainDb(int32_t band, double level) const;
    // output = input x 10^(S/20) per sample, S the band's weight at level[i].
    void ApplyBandGain(int32_t band, const float* input, float* output, int32_t n, const float* level) const;

    int32_t GetBandCount() const { return bandCount; }
    double GetUpperEdge(int32_t j) const { return upper[j]; }
    double GetLowerEdge(int32_t j) const { return lower[j]; }

private:
    int32_t bandCount = 0;
    double upper[MaxBands] = {};
    double lower[MaxBands] = {};
    double slope = 1.0;
};
