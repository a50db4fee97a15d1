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
    for (int32_t c = 0; c < channels; ++c)
        std::copy_n(in[c], std::min(n, 2), out[c]);
    // The narrow bands' floats: their gains gathered a chunk at a time, then every
    // channel's chunk multiplied.
    constexpr int32_t Chunk = 256;
    for (int32_t from = 2; from < narrowEnd; from += Chunk)
    {
        const int32_t count = std::min(Chunk, narrowEnd - from);
        alignas(64) float g[Chunk];
        for (int32_t k = 0; k < count; ++k)
            g[k] = gains[bandOf[from - 2 + k]];
        for (int32_t c = 0; c < channels; ++c)
        {
            const float* x = in[c] + from;
            float* y = out[c] + from;
            int32_t k = 0;
            for (; k + kLanes <= count; k += kLanes)
                Store(y + k, Load(x + k) * Load(g + k));
            for (; k < count; ++k)
                y[k] = x[k] * g[k];
        }
    }
    // The wide bands in whole packs from their start: what a pack writes past a band's
    // end, the bands above it (or the copy above the last edge) write again, as together
    // they cover every float up to the array's end. Only there the packs stop at the edge.
    int32_t v = std::max(narrowEnd, 2);
    for (int32_t i = 0; i < wideBands; ++i)
    {
        const int32_t edge = std::min(wideEdges[i], n);
        if (edge <= v)
            continue;
        const float gain = wideGains[i];
        const Pack k = Splat(gain);
        for (int32_t c = 0; c < channels; ++c)
        {
            const float* x = in[c];
            float* y = out[c];
            int32_t j = v;
            for (; j < edge && j + kLanes <= n; j += kLanes)
                Store(y + j, Load(x + j) * k);
            for (; j < edge; ++j)
                y[j] = x[j] * gain;
        }
        v = edge;
    }
    for (int32_t c = 0; c < channels && v < n; ++c)
        std::copy(in[c] + v, in[c] + n, out[c] + v);
}
} // namespace YSIMD_BODIES
