/*
 * Splits the bands into leading short runs and a wide rest, then hands both to ApplyBandGains as
 * parallel arrays. Setup has to come before Apply, which lays out again when the length changes.
 */
#include "dsp/YBandGainLayout.h"

#include "dsp/YBandGainKernels.h"

#include <algorithm>

void YBandGainLayout::Setup(const int32_t* bandEdges, int32_t bands, int32_t n)
{
    floatCount = std::max(n, 0);
    bandCount = std::clamp(bands, 0, MaxBands);
    narrowEnd = std::min(2, floatCount);
    firstWide = bandCount;
    topBand = -1;
    runCount = 0;
    int32_t v = 2;
    for (int32_t i = 0; i < bandCount; ++i)
    {
        // Stored unclamped, so that Apply can pass edges back in for another length.
        edges[i] = bandEdges[i];
        const int32_t edge = std::min(edges[i], floatCount);
        // Once one band is wide, all later ones go with it. Edges 4, 4, 30 with n = 64 give one
        // run at float 2, an empty band 1 and firstWide 2.
        if (firstWide == bandCount && (edge - v > NarrowBandFloats || edge - 2 > TableFloats))
            firstWide = i;
        if (firstWide == bandCount && edge > v)
        {
            runStarts[runCount] = uint16_t(v);
            runBands[runCount] = uint16_t(i);
            ++runCount;
        }
        if (edge > v && edge >= floatCount)
            topBand = i;
        v = std::max(v, edge);
        if (firstWide == bandCount)
            narrowEnd = std::max(narrowEnd, v);
    }
}

float YBandGainLayout::Apply(const float* const* in, float* const* out, int32_t channels, const float* gains, int32_t n)
{
    if (n != floatCount)
        Setup(edges, bandCount, n);
    ApplyBandGains(in, out, channels, gains, runStarts, runBands, runCount, narrowEnd, gains + firstWide,
                   edges + firstWide, bandCount - firstWide, floatCount);
    return topBand >= 0 ? gains[topBand] : 1.0f;
}
