// The band gains' loop, written once over a pack and compiled for SSE2
// (YBandGainKernels.cpp), AVX2 (_avx2.cpp) and AVX-512 (_avx512.cpp).

#include "dsp/YBandGainKernelBodies.h"
#include "platform/YSimdPack.inl"

#include <algorithm>

namespace YSIMD_BODIES
{
void ApplyBandGains(const float* const* in, float* const* out, int32_t channels, const float* gains,
                    const uint16_t* runStarts, const uint16_t* runBands, int32_t runs, int32_t narrowEnd,
                    const float* wideGains, const int32_t* wideEdges, int32_t wideBands, int32_t n)
{
    const int32_t start = std::min(n, 2);
    int32_t end = std::clamp(narrowEnd, start, n);
    for (int32_t i = 0; i < wideBands; ++i)
        end = std::max(end, std::min(wideEdges[i], n));
    // A chunk's gains first, then every channel's chunk multiplied by them: each float is
    // read and written once, so that the spectra may be multiplied in place.
    constexpr int32_t Chunk = 256;
    constexpr int32_t NarrowPacks = (NarrowBandFloats + kLanes - 1) / kLanes;
    int32_t band = 0, run = 0;
    for (int32_t from = start; from < end; from += Chunk)
    {
        const int32_t stop = std::min(from + Chunk, end);
        // Room for the packs that run past the chunk's end.
        alignas(64) float g[Chunk + (NarrowPacks + 1) * kLanes];
        // A narrow run spreads its gain over the packs that hold its floats at most, from
        // its first float in the chunk on, without a test of its length: what the packs
        // write past the run's end, the runs and bands above it write again.
        const int32_t narrowStop = std::min(stop, narrowEnd);
        for (; run < runs && runStarts[run] < narrowStop; ++run)
        {
            const Pack gain = Splat(gains[runBands[run]]);
            float* at = g + (std::max(int32_t(runStarts[run]), from) - from);
            for (int32_t p = 0; p < NarrowPacks; ++p)
                Store(at + p * kLanes, gain);
        }
        // A run that goes on past the chunk starts the next one.
        if (run > 0 && (run < runs ? int32_t(runStarts[run]) : narrowEnd) > stop)
            --run;
        int32_t x = std::max(from, narrowStop);
        // A float above takes the first wide band whose edge lies past it, spread in whole
        // packs from the band's first float: what a pack writes past the band's end, the
        // bands above it write again.
        while (x < stop)
        {
            while (std::min(wideEdges[band], n) <= x)
                ++band;
            const int32_t edge = std::min(wideEdges[band], stop);
            const Pack gain = Splat(wideGains[band]);
            for (int32_t j = x; j < edge; j += kLanes)
                Store(g + (j - from), gain);
            x = edge;
        }
        const int32_t count = stop - from;
        for (int32_t c = 0; c < channels; ++c)
        {
            const float* source = in[c] + from;
            float* y = out[c] + from;
            int32_t k = 0;
            for (; k + kLanes <= count; k += kLanes)
                Store(y + k, Load(source + k) * Load(g + k));
            for (; k < count; ++k)
                y[k] = source[k] * g[k];
        }
    }
    // DC and Nyquist, and what lies above the last edge, keep their values.
    for (int32_t c = 0; c < channels; ++c)
        if (out[c] != in[c])
        {
            std::copy_n(in[c], start, out[c]);
            std::copy(in[c] + end, in[c] + n, out[c] + end);
        }
}
} // namespace YSIMD_BODIES
