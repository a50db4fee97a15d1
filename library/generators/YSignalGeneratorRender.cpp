// Normal-mode rendering: the mix of the four sources and the chain of shape operations.
#include "core/YScopedLock.h"
#include "data/YEnvelopeSegments.h"
#include "dsp/YBufferPool.h"
#include "generators/YShapeCatalogue.h"
#include "generators/YSignalGenerator.h"
#include "platform/YVector.h"
#include "simd/YFloatKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Renders one cycle of N samples from a ShapeSettings. RenderShape drives the work: MixSources
// blends catalogue shape, envelope, steps and custom sample into a, ApplyOperations reshapes a in
// a fixed order, and the level stages then write to out. All scratch space is one pooled block
// split into a, b and w; an operation that reads across the cycle first copies a to b, then reads
// b while writing a. MixSources also corrects the settings it is given, so the later stages and
// the caller see the corrected values.
constexpr int32_t N = YSignalGenerator::Length;
constexpr double Neutral = 1e-10;

bool IsFull(double depth)
{
    return depth >= 0.99999;
}

bool IsOff(double depth)
{
    // Written as a negated test so that a NaN depth counts as off.
    return !(depth >= 1e-5);
}

bool IsActive(double value)
{
    // NaN fails this test but infinity passes it, which is why callers also ask for isfinite.
    return std::fabs(value) >= Neutral;
}

// The non-negative remainder of an index (the cycle length is a power of two).
int32_t Wrap(int64_t index)
{
    static_assert((N & (N - 1)) == 0);
    // The mask also handles negative indices: -1 becomes 8191.
    return int32_t(index & (N - 1));
}

// The linear read of b at a position inside the cycle; the position is kept in 0..8191.
float ReadLinear(const float* b, double position)
{
    // The negated test also sends NaN to 0. At position N - 1 the fraction is 0, so the neighbour
    // wrapped round to b[0] carries no weight.
    if (!(position >= 0.0))
        position = 0.0;
    else if (position > N - 1)
        position = N - 1;
    const int32_t j = int32_t(position);
    const double f = position - j;
    return float(b[j] + (double(b[Wrap(j + 1)]) - b[j]) * f);
}

void Sample(YEnvelope& curve, float* out, double step)
{
    YEnvelopeSegments segments;
    segments.Build(curve, true, true);
    segments.EvalRamp(out, 0.0, step, N);
}
} // namespace

void YSignalGenerator::RenderSteps(const ShapeSettings& settings, float* out, double depth) const
{
    const YShapeCatalogue& catalogue = YShapeCatalogue::Get();
    const int32_t n = std::clamp(StepItemCount, 1, MaxSteps);
    int32_t previous = 0;
    for (int32_t k = 0; k < n; ++k)
    {
        // Each end is computed from the whole cycle, so rounding does not add up and the last step
        // ends exactly at N. Three steps end at 2730, 5461 and 8192.
        const int32_t end = int32_t((k + 1) * double(N) / n);
        const int32_t length = end - previous;
        const double h = settings.StepValues[k] * depth;
        const int32_t type = std::clamp(StepTypes[k], 0, YShapeCatalogue::StepShapeCount - 1);
        float* step = out + previous;
        if (type == 0)
            std::fill(step, step + length, float(h));
        else
        {
            const float* shape = catalogue.GetStepShape(type);
            for (int32_t j = 0; j < length; ++j)
            {
                const double value = shape[(j * YShapeCatalogue::StepLength) / length];
                // With StepBaseLowest the shape rises from -1 to h, otherwise from 0 to h. For h =
                // 0.5, a shape value of 0.5 gives -0.25 in the first case and 0.25 in the second.
                step[j] = float(StepBaseLowest ? value * (h + 1.0) - 1.0 : value * h);
            }
        }
        previous = end;
    }
}

void YSignalGenerator::MixSources(float* a, float* shape, float* steps, ShapeSettings& settings)
{
    const YShapeCatalogue& catalogue = YShapeCatalogue::Get();
    // NaN is caught before the clamp, which would let it through to the integer conversion. Shape
    // 3.25 mixes tables 3 and 4 by 0.75 and 0.25; 15 keeps i at 14 with f = 1, so that i + 1 stays
    // the last table.
    settings.Shape = std::isnan(settings.Shape) ? 0.0 : std::clamp(settings.Shape, 0.0, 15.0);
    int32_t i = 14;
    double f = 1.0;
    if (settings.Shape != 15.0)
    {
        i = int32_t(settings.Shape);
        f = settings.Shape - i;
    }
    ShapeFraction = f;

    const double e = settings.EnvelopeDepth;
    const double d = settings.StepDepth;
    if (!CustomSample)
        settings.CustomSampleDepth = 0.0;
    const double g = settings.CustomSampleDepth;
    const bool partialSample = CustomSample && !IsOff(g) && !IsFull(g);

    auto morph = [&](float* dst) {
        WeightedSum(dst, catalogue.GetTable(i), catalogue.GetTable(i + 1), N, float(1.0 - f), float(f));
    };
    // The envelope and step buffers are filled only when their depth is not off, so a branch below
    // may read one only under that condition.
    if (!IsOff(e))
        Sample(Envelope, shape, 1.0 / N);
    if (!IsOff(d))
        RenderSteps(settings, steps, d);

    // The branches up to the last are shortcuts for depths at their limits. The general case lays
    // each source over the mix so far, so later ones cover earlier ones: envelope and step depths
    // of 0.5 leave the weights 0.25 for the catalogue shape, 0.25 for the envelope and 0.5 for the
    // steps.
    if (CustomSample && IsFull(g))
        std::memcpy(a, GetCustomSampleTable(), N * sizeof(float));
    else if (IsFull(d) && !partialSample)
        std::memcpy(a, steps, N * sizeof(float));
    else if (IsOff(d) && IsFull(e) && !partialSample)
        std::memcpy(a, shape, N * sizeof(float));
    else if (IsFull(e) && !partialSample)
        WeightedSum(a, steps, shape, N, float(d), float(1.0 - d));
    else if (IsOff(e) && IsOff(d) && !partialSample)
        morph(a);
    else
    {
        if (!IsFull(e) && !IsFull(d))
            morph(a);
        else
            std::fill(a, a + N, 0.0f);
        if (!IsOff(e) && !IsFull(d))
            BlendInPlace(a, shape, N, float(1.0 - e), float(e));
        if (!IsOff(d))
            BlendInPlace(a, steps, N, float(1.0 - d), float(d));
        if (partialSample)
            BlendInPlace(a, GetCustomSampleTable(), N, float(1.0 - g), float(g));
    }
}

void YSignalGenerator::ApplyOperations(float* a, float* b, float* w, const ShapeSettings& settings)
{
    auto keep = [&] { std::memcpy(b, a, N * sizeof(float)); };

    if (IsActive(settings.Phase) && std::isfinite(settings.Phase))
    {
        double shift = std::nearbyint(settings.Phase * N);
        // A negative shift becomes the equal shift the other way round. A whole turn falls outside
        // 1..N - 1 and changes nothing. Phase 0.25 gives 2048, so the old first sample lands at
        // 2048.
        if (shift < 0)
            shift += N;
        if (shift >= 1 && shift <= N - 1)
        {
            keep();
            const int32_t n = int32_t(shift);
            for (int32_t i = 0; i < N; ++i)
                a[i] = b[Wrap(int64_t(i) - n)];
        }
    }
    if (IsActive(settings.Skew) && std::isfinite(settings.Skew))
    {
        keep();
        const double k = std::pow(3.0, settings.Skew);
        for (int32_t i = 0; i < N; ++i)
        {
            const double x = i / double(N - 1);
            // This cubic keeps 0, 0.5 and 1 in place and has slope k at both ends, so each half is
            // skewed within itself. At Skew 1, k is 3 and the slope in the middle is just 0; a
            // larger k would make the reading run backwards there.
            const float y = float((2 * k - 2) * x * x * x + (3 - 3 * k) * x * x + k * x);
            a[i] = ReadLinear(b, double(y) * (N - 1));
        }
    }
    if (IsActive(settings.FullSkew) && std::isfinite(settings.FullSkew))
    {
        keep();
        const double q = std::pow(10.0, std::fabs(settings.FullSkew));
        for (int32_t i = 0; i < N; ++i)
        {
            const double x = i / double(N - 1);
            // A positive value stretches the start of the cycle and squeezes the rest towards the
            // end; a negative one mirrors this. At FullSkew 1 the middle of the output still reads
            // near sample 8, as 0.5^10 * 8191 = 8.
            a[i] = ReadLinear(b, settings.FullSkew > 0 ? std::pow(x, q) * (N - 1)
                                                      : (N - 1) - std::pow(1.0 - x, q) * (N - 1));
        }
    }
    if (IsActive(settings.Halve) && std::isfinite(settings.Halve))
    {
        // Limited to one half-cycle either way so that both parts keep at least two samples.
        const int32_t s = int32_t(std::clamp(settings.Halve, -1.0, 1.0) * 4094);
        if (s != 0)
        {
            keep();
            // The first 4096 samples are fitted into m and the other 4096 into N - m. Halve 0.5
            // gives s = 2047 and m = 6143. As m stays within 2..8190, neither step divides by
            // zero.
            const int32_t m = 4096 + s;
            a[0] = b[0];
            // The end samples of both parts are copied directly, so rounding in the summed
            // position cannot shift them.
            a[m - 1] = b[4095];
            double position = 0.0;
            const double firstStep = 4095.0 / (m - 1);
            for (int32_t j = 1; j < m - 1; ++j)
            {
                position += firstStep;
                a[j] = ReadLinear(b, position);
            }
            a[m] = b[4096];
            a[N - 1] = b[N - 1];
            position = 4096.0;
            const double secondStep = 4095.0 / (N - 1 - m);
            for (int32_t j = 1; m + j < N - 1; ++j)
            {
                position += secondStep;
                a[m + j] = ReadLinear(b, position);
            }
        }
    }
    bool anyHarmonic = false;
    for (double level : settings.Harmonic)
        anyHarmonic = anyHarmonic || (IsActive(level) && std::isfinite(level));
    if (anyHarmonic)
    {
        keep();
        // Fundamental scales a and not the copy in b, so the added harmonics keep their own
        // levels. It has no effect when no harmonic is active.
        if (IsActive(Fundamental - 1.0))
            YVector::MultiplyByConstant(float(Fundamental), a, N);
        for (int32_t k = 0; k < AddedHarmonics; ++k)
        {
            const double level = settings.Harmonic[k];
            if (!IsActive(level) || !std::isfinite(level))
                continue;
            const int32_t order = k + 2;
            const double p = std::isfinite(settings.HarmonicPhase[k]) ? std::fmod(settings.HarmonicPhase[k], 1.0) : 0.0;
            if (IsActive(p))
            {
                const double scaled = p * N;
                const int32_t n = int32_t(scaled);
                const double f = scaled - n;
                for (int32_t i = 0; i < N; ++i)
                {
                    const int32_t j = Wrap(int64_t(n) + int64_t(i) * order);
                    a[i] = float(a[i] + level * (b[j] + (double(b[Wrap(j + 1)]) - b[j]) * f));
                }
            }
            else
                for (int32_t i = 0; i < N; ++i)
                    a[i] = float(a[i] + level * b[Wrap(int64_t(i) * order)]);
        }
    }
    if (TransformEnable)
    {
        keep();
        // The step of 1/(N - 1) lets the last sample reach the end of the curve. A curve value of
        // 1 gives position N, which wraps to b[0], the start of the next cycle.
        Sample(Transform, w, 1.0 / (N - 1));
        for (int32_t i = 0; i < N; ++i)
        {
            const float position = std::clamp(w[i], 0.0f, 1.0f) * float(N);
            const int32_t j = int32_t(position);
            const float f = position - float(j);
            const float left = b[Wrap(j)];
            a[i] = left + (b[Wrap(j + 1)] - left) * f;
        }
    }
    // Smoothing runs last, so it also rounds the corners that the operations before it made.
    if (settings.Smoothness - 1e-10 > 0)
        Smooth(a, settings.Smoothness);
}

void YSignalGenerator::Smooth(float* a, double smoothness)
{
    // Smoother is shared state. One lock covers both calls, so that no other thread going through
    // here can change the width before Process has run.
    YScopedLock lock(SmoothingLock);
    Smoother.SetWidth(std::clamp(smoothness * 256.0, 1.0, 256.0), 0.0);
    Smoother.Process(a, a, N, true);
}

void YSignalGenerator::RenderShape(float* out, ShapeSettings& settings, bool)
{
    YBufferPool::Holder work(3 * N * int32_t(sizeof(float)));
    float* a = work.GetData<float>();
    float* b = a + N;
    float* w = b + N;
    // While mixing, b holds the custom shape and w the steps.
    MixSources(a, b, w, settings);
    ApplyOperations(a, b, w, settings);

    const float peak = YVector::MaxAbs(a, N);
    // The floor of 0.1 limits the gain to 10 and avoids dividing by zero on silence: a peak of
    // 0.05 ends at 0.5, not at 1.
    if (Normalize)
        YVector::MultiplyByConstant(a, 1.0f / std::max(peak, 0.1f), out, N);
    else
        std::memmove(out, a, N * sizeof(float));
    if (AmplitudeTransformEnable)
    {
        YEnvelopeSegments segments;
        segments.Build(AmplitudeTransform, true, true);
        segments.ProcessBlock(out, out, N);
    }
    if (settings.PostEnable)
    {
        const float scale = float(settings.PostScale);
        const float offset = float((1.0 + settings.PostScale) * settings.PostAdd);
        ScaleThenOffset(out, out, N, scale, offset);
        if (settings.PostWrap)
            for (int32_t i = 0; i < N; ++i)
                out[i] = float(out[i] - 2.0 * std::nearbyint(out[i] / 2.0));
        else
            ClampSamples(out, out, N, -1.0f, 1.0f);
    }
    // Inversion comes after the wrap or clamp, so those act on the signal before its sign is
    // turned.
    if (Invert)
        NegateSamples(out, N);
}
