/*
 * Changes the speed or length of sample data along two paths. RenderResampled cuts a request into
 * pieces that fit stack arrays; each piece is silent before the source's start and after its end,
 * interpolated and scaled between, and hands its end position to the next.
 * YSampleBuffer::ResampleToLength uses that path for its fast mode and a windowed-sinc convolution
 * for high quality, then takes over the result. The kernel table is the one state the calls share,
 * built at first use and only read afterwards.
 */
#include "data/YResampling.h"

#include "core/YException.h"
#include "data/YEnvelopeSegments.h"
#include "data/YSampleBuffer.h"
#include "platform/YVector.h"
#include "simd/YPanorama.h"
#include "simd/YTableKernels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace
{
// The windowed-sinc kernel of the high-quality resampler: 128 entries per input-sample
// distance, cutoff at 0.8315 of the Nyquist frequency, Kaiser window (beta 10.09) that
// ends at the last entry.
constexpr int32_t KernelSteps = 128;
// 2464 entries reach 2463 / 128, about 19.24 inputs. The farthest lookup, 18 taps plus a fraction
// below one, stays under 19 * 128 = 2432, so KernelAt can also read the next entry.
constexpr int32_t KernelSize = 2464;
constexpr int32_t KernelTaps = 18; // inputs on each side besides the centre
constexpr int32_t BlockLength = 1024;
constexpr int32_t RenderPiece = 1024;

// Sums the power series of the modified Bessel function I0, each term made from the last by the
// factor (x/2)^2 / k^2, until a term is too small to matter in double precision.
double BesselI0(double x)
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 60 && term > sum * 1e-17; ++k)
    {
        term *= (x * 0.5) * (x * 0.5) / (double(k) * k);
        sum += term;
    }
    return sum;
}

const std::array<double, KernelSize>& Kernel()
{
    static const std::array<double, KernelSize> table = [] {
        constexpr double cutoff = 0.8314723729548406;
        constexpr double beta = 10.09;
        constexpr double pi = 3.14159265358979323846;
        const double reach = double(KernelSize - 1) / KernelSteps;
        const double norm = BesselI0(beta);
        std::array<double, KernelSize> k{};
        for (int32_t j = 0; j < KernelSize; ++j)
        {
            const double d = double(j) / KernelSteps;
            const double x = pi * cutoff * d;
            const double sinc = j == 0 ? 1.0 : std::sin(x) / x;
            const double edge = d / reach;
            // The clamp keeps rounding from handing the root a negative value at the last entry,
            // where edge reaches 1.
            k[size_t(j)] = cutoff * sinc * BesselI0(beta * std::sqrt(std::max(0.0, 1.0 - edge * edge))) / norm;
        }
        return k;
    }();
    return table;
}

double KernelAt(const std::array<double, KernelSize>& k, double u)
{
    const int32_t i = int32_t(u);
    return k[size_t(i)] + (u - i) * (k[size_t(i) + 1] - k[size_t(i)]);
}

// Interpolates one channel of length inLength into outLength samples at the given ratio.
void InterpolateChannel(const float* x, int32_t inLength, float* y, int32_t outLength, double ratio)
{
    const std::array<double, KernelSize>& k = Kernel();
    // History, then the block, then the look-ahead; positions outside the input read 0.
    float window[KernelTaps + BlockLength + KernelTaps + 1] = {};
    int32_t i = 0;
    double p = 0.0;
    for (int64_t s = 0; s < inLength && i < outLength; s += BlockLength)
    {
        // Up to 19 inputs past the block are loaded as look-ahead; near the input's end fewer
        // arrive, and the cleared rest of the window reads as silence.
        const int64_t available = std::min<int64_t>(inLength - s, BlockLength + KernelTaps + 1);
        std::memset(window + KernelTaps, 0, sizeof(window) - KernelTaps * sizeof(float));
        std::memcpy(window + KernelTaps, x + s, size_t(available) * sizeof(float));
        const double end = double(s + std::min<int64_t>(BlockLength, inLength - s));
        while (p < end && i < outLength)
        {
            const int64_t n = int64_t(p);
            const double f = p - double(n);
            const float* centre = window + KernelTaps + (n - s);
            // An output at p = 10.25 has n = 10 and f = 0.25: input 10 - m lies m + 0.25 away and
            // input 10 + m lies m - 0.25 away, which are the two kernel distances used below.
            double sum = KernelAt(k, KernelSteps * f) * centre[0];
            for (int32_t m = 1; m <= KernelTaps; ++m)
            {
                sum += KernelAt(k, KernelSteps * f + KernelSteps * m) * centre[-m];
                sum += KernelAt(k, KernelSteps - KernelSteps * f + KernelSteps * (m - 1)) * centre[m];
            }
            y[i++] = float(sum);
            p += ratio;
        }
        // The block's last 18 inputs become the history of the next block, whose first outputs
        // reach back to them.
        std::memcpy(window, window + BlockLength, KernelTaps * sizeof(float));
    }
    std::fill(y + i, y + outLength, 0.0f);
}

// Pan and width count as active when they differ from centre and unchanged.
bool IsPanActive(const YSampleBuffer& destination, float pan, float width)
{
    return destination.GetChannelCount() == 2 && (std::fabs(pan) >= 1e-10f || std::fabs(width - 1.0f) >= 1e-10f);
}

// Routes n interpolated frames into the destination at the offset; gains may be null.
void RouteFrames(YSampleBuffer& destination, int32_t offset, int32_t n, const YSampleBuffer& source, double position,
                 double step, float gain, float pan, float width, const float* gains, bool add)
{
    float scratch[2][RenderPiece];
    const int32_t lastIndex = source.GetLength() - 2;
    const int32_t outChannels = destination.GetChannelCount();
    const int32_t inChannels = source.GetChannelCount();
    auto interpolate = [&](int32_t into, int32_t channel) {
        InterpolateAtIndexRamp(scratch[into], n, source.GetChannel(channel), lastIndex, position, step);
        return scratch[into];
    };
    auto apply = [&](float* out, const float* in) {
        if (gains)
            ApplyGainCurve(out, in, gains, n, add);
        else
            ApplyGain(out, in, n, gain, add);
    };
    float* left = outChannels > 0 ? destination.GetChannel(0) + offset : nullptr;
    float* right = outChannels > 1 ? destination.GetChannel(1) + offset : nullptr;
    if (IsPanActive(destination, pan, width))
    {
        const float* a = interpolate(0, 0);
        // A mono source has no width; it enters the panorama at unity level, so that
        // moving the pan off centre does not change its loudness.
        const float* b = inChannels > 1 ? interpolate(1, 1) : a;
        PanStereoWidth(left, right, a, b, n, gain, pan, inChannels > 1 ? width : 1.0f, add, gains);
    }
    else if (outChannels == 2 && inChannels == 1)
    {
        const float* a = interpolate(0, 0);
        apply(left, a);
        apply(right, a);
    }
    else
    {
        for (int32_t c = 0; c < outChannels; ++c)
            apply(destination.GetChannel(c) + offset, interpolate(0, c % inChannels));
    }
}

double RenderPieceResampled(YSampleBuffer& destination, int32_t offset, int32_t count, const YSampleBuffer& source,
                            double position, double step, float gain, float pan, float width,
                            YEnvelopeSegments* envelope, bool add)
{
    const int32_t outChannels = destination.GetChannelCount();
    const double inverse = 1.0 / step;
    if (position < 0.0)
    {
        // From position -2.5 at step 1, three frames are skipped and the source is entered at 0.5.
        const int32_t lead = int32_t(std::min<double>(count, std::ceil(-position * inverse)));
        if (!add)
            for (int32_t c = 0; c < outChannels; ++c)
                YVector::Zero(destination.GetChannel(c) + offset, lead);
        position += lead * step;
        count -= lead;
        if (count <= 0)
            return position;
        offset += lead;
        position = std::max(position, 0.0);
    }
    const double sourceLength = double(float(source.GetLength()));
    // Counts the whole steps left before the last source sample: 100 samples, position 95 and step
    // 1 give 4 frames, at 95 to 98, each with a right-hand neighbour.
    const int32_t n = int32_t(std::max<double>(0.0, std::min<double>(count, std::trunc((sourceLength - 1 - position) * inverse))));
    if (n > 0)
    {
        float gains[RenderPiece];
        if (envelope)
        {
            // The constant gain is folded into the envelope curve and then set to 1; otherwise
            // PanStereoWidth, which gets both, would receive it twice.
            envelope->EvalRamp(gains, position, step, n);
            YVector::MultiplyByConstant(gain, gains, n);
            gain = 1.0f;
        }
        RouteFrames(destination, offset, n, source, position, step, gain, pan, width, envelope ? gains : nullptr, add);
    }
    if (!add)
        for (int32_t c = 0; c < outChannels; ++c)
            YVector::Zero(destination.GetChannel(c) + offset + n, count - n);
    // Silent tail frames do not advance the position, so the following pieces also find less than
    // one step left and stay silent.
    return position + n * step;
}
}

void ApplyGain(float* destination, const float* source, int32_t count, float gain, bool add)
{
    if (add)
        for (int32_t i = 0; i < count; ++i)
            destination[i] += source[i] * gain;
    else
        YVector::MultiplyByConstant(source, gain, destination, count);
}

void ApplyGainCurve(float* destination, const float* source, const float* gains, int32_t count, bool add)
{
    if (add)
        YVector::AddProduct(source, gains, destination, count);
    else
        YVector::Multiply(source, gains, destination, count);
}

double RenderResampled(YSampleBuffer& destination, int32_t offset, int32_t count, const YSampleBuffer& source,
                       double position, double step, float gain, float pan, float width, YEnvelopeSegments* envelope,
                       bool add)
{
    if (source.GetChannelCount() < 1)
        throw YException(YString("The source of a resampled rendering has no channels."));
    // The negated comparison refuses NaN too; the pieces divide by the step.
    if (!(step > 0.0))
        throw YException(YString("Invalid resampling step."), YErrorInvalidArgument);
    while (count > 0)
    {
        const int32_t piece = std::min(count, RenderPiece);
        position = RenderPieceResampled(destination, offset, piece, source, position, step, gain, pan, width, envelope, add);
        offset += piece;
        count -= piece;
    }
    return position;
}

void YSampleBuffer::ResampleToLength(int32_t newLength, bool highQuality, bool scaleByRatio)
{
    if (newLength == length)
        return;
    if (newLength < 0 || newLength > MaxLength)
        throw YException(YString("Invalid sample buffer size."));
    // From 48000 to 24000 samples the ratio is 2: the source advances two samples per output, and
    // scaleByRatio doubles the level, which keeps the sum of the samples about equal.
    const double ratio = double(length) / double(newLength);
    const float gain = scaleByRatio ? float(ratio) : 1.0f;
    YSampleBuffer resampled;
    // The capacity decides how Allocate obtains memory, so it is set first; one that does not
    // exceed the new length is dropped.
    resampled.SetReservedCapacity(reservedCapacity > newLength ? reservedCapacity : 0);
    resampled.SetSampleRate(sampleRate);
    resampled.Allocate(channelCount, newLength);
    if (length == 0)
    {
        // An empty source gives a ratio of 0, which RenderResampled refuses as a step, so the
        // result is filled with silence here.
        resampled.Setup(channelCount, sampleRate, newLength, true);
    }
    else if (highQuality)
    {
        for (int32_t c = 0; c < channelCount; ++c)
        {
            InterpolateChannel(channels[c], length, resampled.GetChannel(c), newLength, ratio);
            if (std::fabs(gain - 1.0f) >= 1e-10)
                YVector::MultiplyByConstant(gain, resampled.GetChannel(c), newLength);
        }
    }
    else if (channelCount > 0)
    {
        RenderResampled(resampled, 0, newLength, *this, 0.0, ratio, gain, 0.0f, 1.0f, nullptr, false);
    }
    // The old channels are the source up to this point; TakeMemory frees them, together with any
    // custom chunks.
    TakeMemory(resampled);
}
