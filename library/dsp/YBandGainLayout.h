#pragma once

#include "dsp/YBandGainKernels.h"

#include <cstdint>

// How one gain a band spreads over spectra in the packed real layout (floats 0 and 1 hold
// DC and Nyquist, then the bins' pairs): band i takes the floats from the previous band's
// edge up to its own (in floats, clamped to the spectrum); DC, Nyquist and what lies above
// the last edge keep gain 1. The low bands are narrow (a few floats, or none where several
// bands share a bin): the runs of floats they cover take their gains from a list of the
// runs, each spread in a fixed count of vector stores; the wide ones above, and any band
// past the narrow part's room, are spread band by band. Set up without allocating.
class YBandGainLayout
{
public:
    static constexpr int32_t MaxBands = 1024;
    // A band of at most this many floats counts as narrow.
    static constexpr int32_t NarrowFloats = NarrowBandFloats;
    // The floats the narrow runs serve: a logarithmic layout's narrow bands end near float
    // 2,000 (where a band grows past NarrowFloats), whatever the spectrum's size.
    static constexpr int32_t TableFloats = 4096;

    // Lays out bands (at most MaxBands) with the given edges over spectra of n floats.
    void Setup(const int32_t* edges, int32_t bands, int32_t n);
    // out[c][x] = in[c][x] times the gain of the band that covers x, for the n floats of
    // each of the channels' spectra, which share the gains; out may be in (in place).
    // Spectra of another length than the set-up's lay the same edges out anew.
    // Answers the gain of the topmost float (n - 1).
    float Apply(const float* const* in, float* const* out, int32_t channels, const float* gains, int32_t n);

    // The floats [2, GetNarrowEnd()) lie in narrow bands.
    int32_t GetNarrowEnd() const { return narrowEnd; }

private:
    int32_t floatCount = 0;
    int32_t bandCount = 0;
    int32_t narrowEnd = 2;
    int32_t firstWide = 0;
    // The band whose gain the topmost float takes, or -1 for gain 1.
    int32_t topBand = -1;
    int32_t edges[MaxBands] = {};
    // The narrow bands that cover floats, from 2 up to the narrow end: each one's first
    // float and its band.
    int32_t runCount = 0;
    uint16_t runStarts[MaxBands] = {};
    uint16_t runBands[MaxBands] = {};
};
