#pragma once

#include <cstdint>

// The "Panorama" and "Mid/Side" crossovers: each band takes a share of the stereo
// image. Panorama: band k's left gain A_k and right gain B_k; Mid/Side: A_k weights
// L + R and B_k weights L - R. Over all bands the shares add up to the input. A new set-up
// for the same band count ramps each band from its previous weights over the next block.
// Fixed storage for six bands.
class YPanoramaSplitter
{
public:
    static constexpr int32_t MaxBands = 6;

    // positions: bandCount - 1 values 0 .. 1 (0 the left or mid end).
    void Setup(int32_t bandCount, const double* positions, bool midSide);
    // Forgets the band count and every pending ramp, so that the next set-up applies at once.
    void Reset();
    // Band k of one stereo pair (outputs may be the inputs).
    void ProcessBand(int32_t band, const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                     int32_t n);

    int32_t GetBandCount() const { return bandCount; }
    bool IsMidSide() const { return midSide; }
    bool IsRampPending(int32_t band) const { return ramp[band]; }
    bool IsAnyRampPending() const;
    double GetA(int32_t band) const { return a[band]; }
    double GetB(int32_t band) const { return b[band]; }

private:
    int32_t bandCount = 0;
    bool midSide = false;
    double a[MaxBands] = {};
    double b[MaxBands] = {};
    double previousA[MaxBands] = {};
    double previousB[MaxBands] = {};
    bool ramp[MaxBands] = {};
};
