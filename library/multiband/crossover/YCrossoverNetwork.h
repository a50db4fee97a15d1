#pragma once

#include "multiband/crossover/YCrossoverFilter.h"
#include "multiband/crossover/YCrossoverState.h"

#include <cstdint>
#include <vector>

// The minimum-phase crossover of up to six bands made of biquad stages. Crossover j lies
// between band j and band j + 1 (band 0 the lowest) and has a high-pass, a low-pass and
// an all-pass stage. Eight slopes:
//   0 "6dB/oct A", 1 "6dB/oct B": complementary first-order pairs (bilinear, matched);
//     the bands are split off from the bottom and add up to the input exactly;
//   2 "12dB/oct": second-order low- and high-pass of Q 0.5 and a first-order all-pass,
//     odd bands negated; the bands add up to a flat all-pass;
//   3 to 7 "24dB/oct" to "120dB/oct": Butterworth stages of k = slope - 2 sections run
//     twice (Linkwitz-Riley); the bands add up to the product of the all-passes.
// For slopes 2 to 7 band b is highPass[b - 1] (b >= 1) times lowPass[b .. N - 2], and
// the bands from 2 up also carry the all-passes of the crossovers below band b - 1 so that
// the bands line up in phase.
//
// Designing runs outside the audio thread (under the owner's lock) and leaves the
// channel states alone, so filters keep running across a change of frequency. The
// processing calls allocate nothing once the states are reserved for the block size.
class YCrossoverNetwork
{
public:
    static constexpr int32_t MaxBands = 6;
    static constexpr int32_t SlopeCount = 8;

    // Designs every stage for bandCount bands (1 to 6) with the crossover frequencies
    // (bandCount - 1 of them, each limited by LimitFrequency), the sample rate and the
    // slope index (0 to 7).
    void Design(int32_t bandCount, const double* frequencies, double sampleRate, int32_t slope);

    // Band b of one channel, without the phase-aligning all-passes: the impulse responses
    // of the linear-phase analog design (for the first-order slopes the low-pass of band b
    // after the high-passes below it). Output may be input; a band outside the network
    // leaves it untouched.
    void FilterBand(YCrossoverState& state, int32_t band, const float* input, float* output, int32_t count);
    // Band b of one channel for the real-time split. In every block the bands must be
    // requested in ascending order 0 .. N - 1: a band takes over the remainder that the
    // band below left in the state's chain buffer. Output may be input.
    void ProcessBand(YCrossoverState& state, int32_t band, const float* input, float* output, int32_t count);
    // What the bands of a split add up to, for a channel that is not split (bypassed):
    // the input itself for the first-order slopes, otherwise the all-passes of all
    // crossovers, negated at 12 dB/oct with an even band count, where the bands add up to
    // the negated chain. Uses band 0's all-pass row, which the split leaves unused.
    void ProcessAllPassChain(YCrossoverState& state, const float* input, float* output, int32_t count);

    int32_t GetBandCount() const { return bandCount; }
    int32_t GetSlope() const { return slope; }
    const YCrossoverFilter& GetHighPass(int32_t j) const { return highPass[j]; }
    const YCrossoverFilter& GetLowPass(int32_t j) const { return lowPass[j]; }
    const YCrossoverFilter& GetAllPass(int32_t j) const { return allPass[j]; }

    // A crossover frequency limited to 20 .. 20000 Hz, and below 0.49 of the sample rate:
    // a section designed at or above half the rate would be unstable.
    static double LimitFrequency(double frequency, double sampleRate);
    // The Q of section i (0-based) of a Butterworth stage of k sections, highest first:
    // 1 / (2 cos((2 (k - i) - 1) pi / (4 k))).
    static double ButterworthQ(int32_t k, int32_t i);

private:
    class SectionList;

    // Appends band b's high- and low-pass passes (rows 0, 2 and 3 of the band's slots).
    void AppendBandFilters(SectionList& list, YCrossoverState& state, int32_t band);
    void RunBandFilters(YCrossoverState& state, int32_t band, const float* input, float* output, int32_t count);

    int32_t bandCount = 1;
    std::vector<YCrossoverFilter> highPass;
    std::vector<YCrossoverFilter> lowPass;
    std::vector<YCrossoverFilter> allPass;
    int32_t slope = 3;
};
