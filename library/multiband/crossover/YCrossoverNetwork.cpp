/*
 * Designs the stages of a band split and runs them over one channel's state. Design fills the
 * three stage arrays; each processing call then gathers the sections it needs, paired with their
 * states, in a SectionList and runs them as one cascade. ProcessBand also passes a partly filtered
 * signal from band to band through the state's chain buffer, so its calls depend on each other
 * within a block. The coefficients are shared by the channels, while all signal history lives in
 * YCrossoverState.
 */
#include "multiband/crossover/YCrossoverNetwork.h"

#include "simd/YFloatKernels.h"
#include "simd/biquad/YBiquadKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

// The sections and states of one cascade call, gathered on the stack.
class YCrossoverNetwork::SectionList
{
public:
    // Append does not check this limit. The longest list is far below it: band 0 of six at the
    // steepest slope takes 5 low-passes x 2 passes x 5 sections = 50 of 144 entries.
    static constexpr int32_t Capacity = 4 * MaxBands * MaxBands;

    void Append(YCrossoverFilter& filter, YCrossoverState::Slot& slot)
    {
        for (int32_t i = 0; i < filter.SectionCount; ++i)
        {
            // Sections are shared between passes but states are not: a filter run twice is
            // appended twice with different slots.
            sections[count] = &filter.Sections[i];
            states[count] = &slot.States[i];
            ++count;
        }
    }
    void Run(const float* input, float* output, int32_t samples) const
    {
        ProcessBiquadCascadeIndirect(sections, states, count, input, output, samples, true);
    }

private:
    YBiquad* sections[Capacity];
    YBiquadState* states[Capacity];
    int32_t count = 0;
};

namespace
{
void DesignFilter(YCrossoverFilter& filter, int32_t sectionCount, int32_t type, double frequency, double sampleRate)
{
    filter.SectionCount = sectionCount;
    for (int32_t i = 0; i < sectionCount; ++i)
    {
        const double q = type == YBiquad::LowPass || type == YBiquad::HighPass || type == YBiquad::AllPass
                             ? YCrossoverNetwork::ButterworthQ(sectionCount, i)
                             : 0.5;
        filter.Sections[i].Design(type, 0.0, frequency, sampleRate, q);
    }
}

// The first-order all-pass (type 11) puts its pole at exp(-w); the low- and high-pass of
// Q 0.5 are the squares of the bilinear one-pole pair, whose difference is the all-pass
// with the pole (1 - tan(w / 2)) / (1 + tan(w / 2)). With that pole the all-pass is
// exactly the (negated) sum of the crossover's two bands, so the bands that carry it line
// up in phase with the others at every frequency.
void DesignBilinearAllPass(YBiquad& section, double frequency, double sampleRate)
{
    // Design must come first, as the coefficients set below replace its own. At a quarter of the
    // sample rate t is 1 and the coefficient 0; 1 kHz at 48 kHz gives about 0.877.
    section.Design(YBiquad::AllPass6, 0.0, frequency, sampleRate, 0.5);
    const double t = std::tan(std::numbers::pi * frequency / sampleRate);
    section.B0 = section.F1 = (1.0 - t) / (1.0 + t);
}

void CopyIfApart(const float* input, float* output, int32_t count)
{
    if (output != input && count > 0)
        std::memmove(output, input, size_t(count) * sizeof(float));
}
}

double YCrossoverNetwork::LimitFrequency(double frequency, double sampleRate)
{
    if (!(frequency > 20.0)) // also a NaN
        return 20.0;
    // At a sample rate of 32 kHz a request for 18 kHz is limited to 0.49 x 32000 = 15680 Hz.
    return std::max(std::min({frequency, 20000.0, 0.49 * sampleRate}), 20.0);
}

double YCrossoverNetwork::ButterworthQ(int32_t k, int32_t i)
{
    // One section gives 0.707; two give 1.307 and 0.541.
    return 1.0 / (2.0 * std::cos((2.0 * (k - i) - 1.0) * std::numbers::pi / (4.0 * k)));
}

void YCrossoverNetwork::Design(int32_t newBandCount, const double* frequencies, double sampleRate, int32_t newSlope)
{
    bandCount = std::clamp(newBandCount, 1, MaxBands);
    slope = std::clamp(newSlope, 0, SlopeCount - 1);
    const int32_t splits = bandCount - 1;
    highPass.resize(size_t(splits));
    lowPass.resize(size_t(splits));
    // One entry more than there are crossovers; the last is left without sections at the end.
    allPass.resize(size_t(bandCount));
    for (int32_t j = 0; j < splits; ++j)
    {
        const double f = LimitFrequency(frequencies[j], sampleRate);
        switch (slope)
        {
        case 0:
            DesignFilter(highPass[j], 1, YBiquad::BilinearHighPass, f, sampleRate);
            DesignFilter(lowPass[j], 1, YBiquad::BilinearLowPass, f, sampleRate);
            allPass[j].SectionCount = 0;
            break;
        case 1:
            DesignFilter(highPass[j], 1, YBiquad::CrossoverHighPass, f, sampleRate);
            DesignFilter(lowPass[j], 1, YBiquad::CrossoverLowPass, f, sampleRate);
            allPass[j].SectionCount = 0;
            break;
        case 2:
            // DesignFilter is bypassed because it would give a single section a Q of 0.707, and
            // the first-order all-pass matches only the 0.5 pair.
            highPass[j].SectionCount = lowPass[j].SectionCount = allPass[j].SectionCount = 1;
            highPass[j].Sections[0].Design(YBiquad::HighPass, 0.0, f, sampleRate, 0.5);
            lowPass[j].Sections[0].Design(YBiquad::LowPass, 0.0, f, sampleRate, 0.5);
            DesignBilinearAllPass(allPass[j].Sections[0], f, sampleRate);
            break;
        default:
            // Slope 5 designs 3 sections per stage; run twice, these are 6 second-order sections,
            // or 72 dB/oct. The all-pass has the same Q values but runs once, since it equals the
            // sum of the doubled low- and high-pass.
            DesignFilter(highPass[j], slope - 2, YBiquad::HighPass, f, sampleRate);
            DesignFilter(lowPass[j], slope - 2, YBiquad::LowPass, f, sampleRate);
            DesignFilter(allPass[j], slope - 2, YBiquad::AllPass, f, sampleRate);
            break;
        }
    }
    allPass[splits].SectionCount = 0;
}

void YCrossoverNetwork::AppendBandFilters(SectionList& list, YCrossoverState& state, int32_t band)
{
    if (slope < 2)
    {
        // Split from the bottom: the high-passes of every crossover below, then the band's
        // own low-pass (none for the top band).
        for (int32_t j = 0; j < band; ++j)
            list.Append(highPass[j], state.GetSlot(band, 0, j));
        if (band < bandCount - 1)
            list.Append(lowPass[band], state.GetSlot(band, 2, 0));
        return;
    }
    const int32_t passes = slope == 2 ? 1 : 2;
    if (band >= 1)
        for (int32_t pass = 0; pass < passes; ++pass)
            list.Append(highPass[band - 1], state.GetSlot(band, 0, pass));
    // Every low-pass from the band's upper edge up is needed for the sum to collapse. With three
    // bands at slope 3, L0 L1 + H0 L1 = A0 L1, and adding band 2, A0 H1, leaves A0 A1.
    for (int32_t j = band; j < bandCount - 1; ++j)
        for (int32_t pass = 0; pass < passes; ++pass)
            list.Append(lowPass[j], state.GetSlot(band, 2 + pass, j));
}

void YCrossoverNetwork::RunBandFilters(YCrossoverState& state, int32_t band, const float* input, float* output,
                                       int32_t count)
{
    SectionList list;
    AppendBandFilters(list, state, band);
    list.Run(input, output, count);
    // At this slope a crossover's low- and high-pass are in opposite phase at its frequency, so
    // neighbouring bands need opposite signs to add up without a notch.
    if (slope == 2 && band % 2 == 1)
        NegateSamples(output, count);
}

// Shares slots with ProcessBand but may use them for other filters: at the first-order slopes slot
// (1, 0, 0) holds highPass[0] here and highPass[1] there. One state must not serve both without
// ZeroStates in between.
void YCrossoverNetwork::FilterBand(YCrossoverState& state, int32_t band, const float* input, float* output,
                                   int32_t count)
{
    state.SetBandCount(bandCount);
    if (band >= 0 && band < bandCount)
        RunBandFilters(state, band, input, output, count);
}

void YCrossoverNetwork::ProcessBand(YCrossoverState& state, int32_t band, const float* input, float* output,
                                    int32_t count)
{
    // A changed band count lays the slots out anew and so zeroes the channel's history.
    state.SetBandCount(bandCount);
    if (count <= 0 || band < 0 || band >= bandCount)
        return;
    if (slope >= 2)
    {
        const float* source = input;
        // Band 2 filters the input with allPass[0] into the chain, band 3 adds allPass[1] in
        // place, and so on. A skipped or repeated band would leave the wrong all-passes for those
        // above. Bands 0 to 2 read the input itself, so it must still hold the block when each is
        // called.
        if (band >= 2)
        {
            float* chain = state.GetChainBuffer(count);
            SectionList list;
            list.Append(allPass[band - 2], state.GetSlot(band, 1, band - 2));
            list.Run(band == 2 ? input : chain, chain, count);
            source = chain;
        }
        RunBandFilters(state, band, source, output, count);
        return;
    }
    // First-order slopes: band b is the low-pass of what the high-passes below left.
    if (bandCount == 1)
    {
        CopyIfApart(input, output, count);
        return;
    }
    const float* source = input;
    if (band >= 1)
    {
        float* chain = state.GetChainBuffer(count);
        SectionList remainder;
        // The remainder for band b is formed by highPass[b - 1] from the previous remainder, so
        // each high-pass runs once per block however many bands lie above it.
        remainder.Append(highPass[band - 1], state.GetSlot(band - 1, 0, 0));
        remainder.Run(band == 1 ? input : chain, chain, count);
        source = chain;
    }
    // The top band is the remainder itself, which makes the complementary pairs add up to the
    // input.
    if (band == bandCount - 1)
    {
        CopyIfApart(source, output, count);
        return;
    }
    SectionList list;
    list.Append(lowPass[band], state.GetSlot(band, 2, 0));
    list.Run(source, output, count);
}

void YCrossoverNetwork::ProcessAllPassChain(YCrossoverState& state, const float* input, float* output, int32_t count)
{
    if (slope < 2 || bandCount < 2)
    {
        CopyIfApart(input, output, count);
        return;
    }
    state.SetBandCount(bandCount);
    SectionList list;
    for (int32_t j = 0; j < bandCount - 1; ++j)
        list.Append(allPass[j], state.GetSlot(0, 1, j));
    // One cascade over band 0's all-pass row. ProcessBand uses that row only from band 2 up, so
    // the two never share a state.
    list.Run(input, output, count);
    if (slope == 2 && bandCount % 2 == 0)
        NegateSamples(output, count);
}
