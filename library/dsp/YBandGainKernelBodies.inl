// The band gains' loop, written once over a pack and compiled for SSE2
// (YBandGainKernels.cpp), AVX2 (_avx2.cpp) and AVX-512 (_avx512.cpp).

#include "dsp/YBandGainKernelBodies.h"
#include "platform/YSimdPack.inl"

#include <algorithm>

namespace YSIMD_BODIES
{
void ApplyBandGains(const float* const* in, float* const* out, int32_t channels, const float* gains,
                    const uint16_t* bandOf, int32_t narrowEnd, const float* wideGains, const int32_t* wideEdges,
                    int32_t wideBands, int32_t n)
{
    const int32_t start = std::min(n, 2);
    int32_t end = std::clamp(narrowEnd, start, n);
    for (int32_t i = 0; i < wideBands; ++i)
        end = std::max(end, std::min(wideEdges[i], n));
    // A chunk's gains first, then every channel's chunk multiplied by them: each float is
    // read and written once, so that the spectra may be multiplied in place.
    constexpr int32_t Chunk = 256;
    int32_t band = 0;
    for (int32_t from = start; from < end; from += Chunk)
    {
        const int32_t stop = std::min(from + Chunk, end);
        // Room for a pack that runs past the chunk's end.
        alignas(64) float g[Chunk + kLanes];
        int32_t x = from;
        // The narrow bands' floats read their band from the table.
        for (; x < std::min(stop, narrowEnd); ++x)
            g[x - from] = gains[bandOf[x - 2]];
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
