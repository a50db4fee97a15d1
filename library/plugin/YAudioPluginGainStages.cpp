// The modulated gain stages that the dynamics and saturator modules end with.
#include "params/YModulationVoice.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YModulationContext.h"
#include "simd/YDoubleKernels.h"
#include "simd/YFloatKernels.h"
#include "simd/YPanorama.h"

#include <algorithm>
#include <cmath>

namespace
{
// Tolerance within which a width, gain, factor, amount or pan counts as neutral and its arithmetic
// is skipped.
constexpr double Tiny = 1e-10;
// ln 10 / 20 and pi / 2 in single precision, as the per-sample paths use them.
constexpr float NeperPerDecibel = 0.115129254758358f;
constexpr float HalfPi = 1.5707963705062866f;
// The per-sample paths render their values in chunks of this many samples.
constexpr int32_t Chunk = 256;

// Calls body(offset, count) for each chunk of n.
template <class Body>
void ForEachChunk(int32_t n, Body&& body)
{
    // For n = 600 the body gets (0, 256), (256, 256) and (512, 88). It is never called for n of
    // zero or less. No count exceeds Chunk, which is what lets the callers use fixed stack arrays.
    for (int32_t offset = 0; offset < n; offset += Chunk)
        body(offset, std::min(Chunk, n - offset));
}

// With add false and both pointers equal there is nothing to do, so a neutral stage running in
// place costs no copy.
void CopyOrAdd(const float* source, float* destination, int32_t n, bool add)
{
    if (add)
        AddArrays(destination, source, n);
    else if (destination != source)
        std::copy(source, source + n, destination);
}

// The level correction of the width stage in dB.
double WidthLevel(double w)
{
    // Both branches give 0 dB at w = 0, so the level has no jump there. At w = 1 the result is
    // 0.55 - 4.85 = -4.3 dB, and at w = -1 it is +2.3 dB.
    return w >= 0 ? 0.55 * w * w - 4.85 * w : -2.3 * w;
}

void ApplyWidth(float* left, float* right, int32_t n, double w)
{
    // The width kernel takes 1 + w, so w = 0 passes 1 and w = -1 passes 0. The level correction
    // follows as a plain gain: about 0.61 for w = 1 and 1.30 for w = -1.
    ApplyStereoWidth(left, right, left, right, n, float(1.0 + w), false);
    const float level = float(std::pow(10.0, WidthLevel(w) / 20));
    ScaleThenOffset(left, left, n, level, 0.0f);
    ScaleThenOffset(right, right, n, level, 0.0f);
}
}

void YAudioPlugin::ApplyModulatedWidth(YModulationVoice& voice, YNumericParameter& width, float* const* channels,
                                       int32_t n)
{
    // Works in place on the first two channels; further channels stay as they are.
    if (GetProcessingChannelCount() < 2 || n <= 0)
        return;
    if (!width.GetModulation())
    {
        // One smoothed value serves the whole block when nothing modulates the width.
        const double w = width.GetModulatedSmoothedValue(voice);
        if (std::fabs(w) >= Tiny)
            ApplyWidth(channels[0], channels[1], n, w);
        return;
    }
    // Falls back to 1 without a context, and is kept at 1 or more because the loop below advances
    // by it.
    const int32_t step = std::max(GetModulationContext() ? GetModulationContext()->StepLength : 1, 1);
    float values[Chunk];
    ForEachChunk(n, [&](int32_t offset, int32_t count) {
        width.RenderModulatedBlock(voice, values, count, offset, n);
        // The width is held for step samples, using the first value of each piece, which spares a
        // power calculation per sample. With step = 100 a chunk of 256 splits into 100, 100 and
        // 56, and the next chunk starts a new piece.
        for (int32_t i = 0; i < count; i += step)
            ApplyWidth(channels[0] + offset + i, channels[1] + offset + i, std::min(step, count - i), values[i]);
    });
}

void YAudioPlugin::ApplyModulatedGain(YModulationVoice& voice, YNumericParameter& gain, const float* const* sources,
                                      float* const* destinations, int32_t n, double factor, int32_t channelLimit)
{
    // The gain may be limited to the first channels; destinations past the limit are not written.
    const int32_t channels = std::min(channelLimit, GetProcessingChannelCount());
    if (n <= 0 || channels <= 0)
        return;
    if (!gain.GetModulation())
    {
        const double linear = std::pow(10.0, gain.GetModulatedValue(voice) / 20);
        // Gain and factor must each be neutral. A gain of 6 dB with a factor of 0.5 gives about
        // 0.998 and still goes through the multiplication.
        const bool neutral = std::fabs(factor - 1) < Tiny && std::fabs(linear - 1) < Tiny;
        for (int32_t c = 0; c < channels; ++c)
            if (neutral)
                CopyOrAdd(sources[c], destinations[c], n, false);
            else
                ScaleThenOffset(destinations[c], sources[c], n, float(linear * factor), 0.0f);
        return;
    }
    float gains[Chunk];
    ForEachChunk(n, [&](int32_t offset, int32_t count) {
        // The offset and the full length n tell the parameter where this chunk lies within the
        // block.
        gain.RenderModulatedBlock(voice, gains, count, offset, n);
        // Decibels to linear gains through the vector exponential, in double.
        double exponents[Chunk];
        // The exponential of dB * ln 10 / 20 equals 10 to the power dB / 20, so -6 dB becomes
        // exp(-0.691), about 0.501.
        for (int32_t i = 0; i < count; ++i)
            exponents[i] = gains[i] * NeperPerDecibel;
        ExpDouble(exponents, exponents, count);
        for (int32_t i = 0; i < count; ++i)
            gains[i] = float(exponents[i]);
        for (int32_t c = 0; c < channels; ++c)
        {
            const float* in = sources[c] + offset;
            float* out = destinations[c] + offset;
            // A factor within the tolerance is passed as exactly 1.
            MultiplyScaled(out, in, gains, count, std::fabs(factor - 1) >= Tiny ? float(factor) : 1.0f);
        }
    });
}

// The gain is the square of the amount, so 0.5 gives 0.25, about -12 dB. With add the result is
// summed onto the destinations instead of replacing them.
void YAudioPlugin::ApplyModulatedVolume(YModulationVoice& voice, YNumericParameter& amount,
                                        const float* const* sources, float* const* destinations, int32_t n, bool add)
{
    const int32_t channels = GetProcessingChannelCount();
    if (n <= 0)
        return;
    if (!amount.GetModulation())
    {
        const double h = amount.GetModulatedValue(voice);
        for (int32_t c = 0; c < channels; ++c)
        {
            // An amount of 1 squares to 1, so the samples are copied or added unscaled.
            if (std::fabs(h - 1) < Tiny)
                CopyOrAdd(sources[c], destinations[c], n, add);
            else if (add)
                AddScaled(destinations[c], sources[c], n, float(h * h));
            else
                ScaleThenOffset(destinations[c], sources[c], n, float(h * h), 0.0f);
        }
        return;
    }
    float squares[Chunk];
    ForEachChunk(n, [&](int32_t offset, int32_t count) {
        amount.RenderModulatedBlock(voice, squares, count, offset, n);
        // Squared after rendering, so modulation acts on the amount itself and not on the
        // resulting gain.
        for (int32_t i = 0; i < count; ++i)
            squares[i] *= squares[i];
        for (int32_t c = 0; c < channels; ++c)
        {
            const float* in = sources[c] + offset;
            float* out = destinations[c] + offset;
            if (add)
                AddMultiplyScaled(out, in, squares, count, 1.0f);
            else
                MultiplyScaled(out, in, squares, count, 1.0f);
        }
    });
}

void YAudioPlugin::ApplyModulatedPanorama(YModulationVoice& voice, YNumericParameter& pan, YNumericParameter& law,
                                          const float* const* sources, float* const* destinations, int32_t n,
                                          bool add)
{
    const int32_t channels = GetProcessingChannelCount();
    if (n <= 0)
        return;
    // Still honours add, so an unpanned signal is mixed in or copied just as a panned one would
    // be.
    auto passThrough = [&] {
        for (int32_t c = 0; c < channels; ++c)
            CopyOrAdd(sources[c], destinations[c], n, add);
    };
    // Panning needs exactly two channels; any other layout passes through.
    if (channels != 2)
        return passThrough();
    // If either parameter is modulated, both are rendered per sample.
    if (!pan.GetModulation() && !law.GetModulation())
    {
        const double h = pan.GetModulatedValue(voice);
        // At the centre the law has no effect, which agrees with the per-sample formula, where k
        // is 1 for h = 0.
        if (std::fabs(h) < Tiny)
            return passThrough();
        // A law of 6 gives a factor of 1, and a law of 3 gives 10 to the power -0.15, about 0.708.
        const double k = std::pow(10.0, (law.GetModulatedValue(voice) - 6) / 20);
        PanStereoWithLaw(destinations[0], destinations[1], sources[0], sources[1], n, 1.0f, float(h), float(k), add,
                         nullptr);
        return;
    }
    float pans[Chunk];
    float laws[Chunk];
    ForEachChunk(n, [&](int32_t offset, int32_t count) {
        pan.RenderModulatedBlock(voice, pans, count, offset, n);
        law.RenderModulatedBlock(voice, laws, count, offset, n);
        const float* l = sources[0] + offset;
        const float* r = sources[1] + offset;
        float* lo = destinations[0] + offset;
        float* ro = destinations[1] + offset;
        for (int32_t i = 0; i < count; ++i)
        {
            const float h = pans[i];
            const float factor = std::exp((laws[i] - 6.0f) * NeperPerDecibel);
            // The law's factor fades in with the distance from the centre. For a law of 3 and h =
            // 0.5, k = 1 - 0.292 * 0.5, about 0.854; at either end it is the full 0.708.
            const float k = 1.0f + (factor - 1.0f) * std::fabs(h);
            // Panning moves signal across rather than just attenuating a side. For h = 0.25 the
            // left keeps 0.75 of itself and the other 0.25 is added to the right, both then scaled
            // by k. Negative h mirrors this.
            const float left = h >= 0 ? (1.0f - h) * l[i] * k : (l[i] - h * r[i]) * k;
            const float right = h >= 0 ? (r[i] + h * l[i]) * k : (1.0f + h) * r[i] * k;
            // Both results are computed before either is stored, so the destinations may be the
            // source arrays.
            lo[i] = add ? lo[i] + left : left;
            ro[i] = add ? ro[i] + right : right;
        }
    });
}

// The blend is written over processed, while dry is only read.
void YAudioPlugin::ApplyModulatedMix(YModulationVoice& voice, YNumericParameter& mix, const float* const* dry,
                                     float* const* processed, int32_t n, bool equalPower)
{
    const int32_t channels = GetProcessingChannelCount();
    if (n <= 0)
        return;
    if (!mix.GetModulation())
    {
        const double m = mix.GetModulatedValue(voice);
        // Fully wet leaves processed untouched, in both blend modes.
        if (m >= 0.9999999999)
            return;
        for (int32_t c = 0; c < channels; ++c)
            if (equalPower)
            {
                // The sine weights the processed signal and the cosine the dry one, so their
                // squares sum to 1. At m = 0.5 both are about 0.707, where the linear blend uses
                // 0.5 each.
                const float a = float(m * 1.5707963267948966);
                BlendInPlace(processed[c], dry[c], n, std::sin(a), std::cos(a));
            }
            else
                BlendInPlace(processed[c], dry[c], n, float(m), float(1 - m));
        return;
    }
    float weights[Chunk];
    float dryWeights[Chunk];
    ForEachChunk(n, [&](int32_t offset, int32_t count) {
        mix.RenderModulatedBlock(voice, weights, count, offset, n);
        if (equalPower)
            for (int32_t i = 0; i < count; ++i)
            {
                // The angle is taken first because weights[i] is then overwritten with the sine.
                const float a = weights[i] * HalfPi;
                dryWeights[i] = std::cos(a);
                weights[i] = std::sin(a);
            }
        for (int32_t c = 0; c < channels; ++c)
        {
            float* p = processed[c] + offset;
            const float* d = dry[c] + offset;
            // The linear blend works from weights alone; dryWeights is filled only for equal power
            // and must not be read otherwise.
            if (equalPower)
                BlendInPlaceByArrays(p, d, count, weights, dryWeights);
            else
                InterpolateArrays(p, d, p, count, weights);
        }
    });
}
