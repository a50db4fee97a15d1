#include "YEffectModuleBench/GainPan.h"

#include <cmath>

namespace
{
[[gnu::target_clones("default", "arch=x86-64-v3", "arch=x86-64-v4")]]
void GainPanLoopClones(const float* inLeft, const float* inRight, float* outLeft, float* outRight, int32_t n,
                       const GainPanSettings& s)
{
    const float gain = float(std::pow(10.0, s.GainDb / 20.0) * s.Volume * s.Volume);
    const float left = gain * float(std::pow(10.0, s.LeftDb / 20.0));
    const float right = gain * float(std::pow(10.0, s.RightDb / 20.0));
    const float p = float(s.Pan);
    const float law = float((std::pow(10.0, (s.LawDb - 6.0) / 20.0) - 1.0) * std::fabs(s.Pan) + 1.0);
    const float k = float(1.0 + s.Widening);
    const float g = float(0.5 / std::sqrt((double(k) * k + 1.0) / 2.0));
    for (int32_t i = 0; i < n; ++i)
    {
        const float l = inLeft[i] * left, r = inRight[i] * right;
        const float pl = p >= 0 ? (1 - p) * l : l - p * r;
        const float pr = p >= 0 ? r + p * l : (1 + p) * r;
        const float wl = law * pl, wr = law * pr;
        outLeft[i] = g * ((1 + k) * wl + (1 - k) * wr);
        outRight[i] = g * ((1 + k) * wr + (1 - k) * wl);
    }
}
} // namespace

// Other files call the clones through this plain function: clang names the dispatching
// symbol of target_clones so that only callers which see the attribute find it.
void GainPanLoop(const float* inLeft, const float* inRight, float* outLeft, float* outRight, int32_t n,
                 const GainPanSettings& settings)
{
    GainPanLoopClones(inLeft, inRight, outLeft, outRight, n, settings);
}
