// The bin frequencies' loop, written once over a pack of doubles and compiled for SSE2
// (YBinFrequencyKernels.cpp), AVX2 (_avx2.cpp) and AVX-512 (_avx512.cpp). No operation is
// fused, so every body gives the bits of the scalar form.

#include "dsp/YBinFrequencyKernelBodies.h"
#include "platform/YSimdPack.inl"

#include <numbers>

namespace YSIMD_BODIES
{
int32_t FormBinFrequencies(const float* phase, double* previous, double* f, int32_t from, int32_t to, double advance,
                           double binWidth)
{
    constexpr double Pi = std::numbers::pi;
    const DoublePack step = SplatDouble(advance), width = SplatDouble(binWidth);
    int32_t k = from;
    for (; k + kDoubleLanes <= to; k += kDoubleLanes)
    {
        const DoublePack bins = LaneIndices() + SplatDouble(double(k));
        const DoublePack now = LoadDoubles(phase + k);
        const DoublePack d = now - (Load(previous + k) + bins * step);
        const DoublePack magnitude = Abs(d);
        const DoublePack halfTurns = magnitude / SplatDouble(Pi);
        if (!AllBelow(halfTurns, 2147483648.0))
            break;
        // Whole turns, rounded half up; halving is exact: the product by 0.5 is the quotient
        // by 2, without a division.
        const DoublePack turns = Truncate((Truncate(halfTurns) + SplatDouble(1.0)) * SplatDouble(0.5));
        const DoublePack deviation = FlipSignWhere(magnitude - SplatDouble(2 * Pi) * turns, d);
        Store(f + k, width * (bins + deviation / step));
        Store(previous + k, now);
    }
    return k;
}
} // namespace YSIMD_BODIES
