/*
 * Per-block audio helpers of the plug-in: meter fall-off, copying and clearing of buffers, gain,
 * panorama and stereo width. The three meter updates let the value on show fall over n samples,
 * take the new level if it is higher, clamp it to the meter's range and publish it through
 * AnnounceMeter. The gain methods fetch one ramp from the parameter and hand it to
 * ApplyGainRampBuffer. Pan and ApplyWidthParameter ramp from the parameter's last value to its
 * processing value and then store the latter as last, so a second call in the same block sees no
 * change and runs without a ramp.
 */
#include "plugin/YAudioPlugin.h"

#include "platform/YVector.h"
#include "simd/YFloatKernels.h"
#include "simd/YPanorama.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr double Tiny = 1e-10;
constexpr double DecibelsPerNeper = 8.685889638065037;  // 20 / ln 10
constexpr double NepersPerDecibel = 0.11512925464970228; // ln 10 / 20

// decay^n, kept for the last pair asked on this thread: every meter of a block asks for
// the same one.
double DecayOver(double decay, int32_t n)
{
    // Being thread_local, the cache needs no lock. Its starting state is already a valid entry,
    // since 0.0 to the power 0 is 1.0.
    thread_local double lastDecay = 0.0, lastPower = 1.0;
    thread_local int32_t lastLength = 0;
    if (n != lastLength || decay != lastDecay)
    {
        lastPower = std::pow(decay, n);
        lastDecay = decay;
        lastLength = n;
    }
    return lastPower;
}

// A range may be given with its ends reversed. std::clamp is undefined when low exceeds high, so
// the ends are sorted first.
double ClampToMeter(YNumericParameter& meter, double value)
{
    const YValueParameter& range = meter.GetValue();
    return std::clamp(value, std::min(range.GetMin(), range.GetMax()), std::max(range.GetMin(), range.GetMax()));
}
}

void YAudioPlugin::AnnounceMeter(YNumericParameter& meter, double value)
{
    // Both copies of the value are written before the change is posted.
    meter.GetValue().SetValue(value);
    meter.GetProcessingRef().Set(value);
    meter.PostValueChanged();
}

// Rises at once and falls by a factor. With a decay of 0.999 and n = 100 the factor is about
// 0.905, so a shown 0.5 falls to 0.452 unless the new level is higher.
void YAudioPlugin::UpdateMeterExponential(YNumericParameter& meter, double level, int32_t n)
{
    const double held = meter.GetValue().GetValue() * DecayOver(GetMeterDecay(), n);
    AnnounceMeter(meter, ClampToMeter(meter, std::max(held, level)));
}

// Falls by a fixed amount per sample: from -10 with a fall of 0.001 and n = 512 it reaches
// -10.512. The clamp stops it at the low end of the range.
void YAudioPlugin::UpdateMeterLinear(YNumericParameter& meter, double level, int32_t n)
{
    const double held = meter.GetValue().GetValue() - n * GetMeterFall();
    AnnounceMeter(meter, ClampToMeter(meter, std::max(held, level)));
}

void YAudioPlugin::UpdateMeterReduction(YNumericParameter& meter, double gain, int32_t n)
{
    const double shown = std::exp(meter.GetValue().GetValue() * NepersPerDecibel);
    const double reduction = std::max(DecayOver(GetMeterDecay(), n) * (1.0 - shown), 1.0 - gain);
    // The floor keeps the logarithm finite: a gain of 0 gives -200 dB before the clamp.
    const double value = DecibelsPerNeper * std::log(std::max(1.0 - reduction, 1e-10));
    AnnounceMeter(meter, ClampToMeter(meter, value));
}

// Channels processed in place are skipped, as memcpy must not be given the same buffer twice. An
// output without an input keeps its content.
void YAudioPlugin::CopyInputToOutput(float** inputs, float** outputs, int32_t n)
{
    for (int32_t c = 0; c < processingChannelCount; ++c)
        if (inputs[c] && outputs[c] && inputs[c] != outputs[c])
            std::memcpy(outputs[c], inputs[c], size_t(n) * sizeof(float));
}

void YAudioPlugin::ZeroOutputs(float** outputs, int32_t n)
{
    for (int32_t c = 0; c < processingChannelCount; ++c)
        if (outputs[c])
            std::memset(outputs[c], 0, size_t(n) * sizeof(float));
}

// The gain starts at g and moves by d per sample. With accumulate the result is added to output,
// otherwise it replaces it.
void YAudioPlugin::ApplyGainRampBuffer(const float* input, float* output, int32_t n, double g, double d,
                                       bool accumulate)
{
    const float start = float(g);
    const float step = float(d);
    if (accumulate)
    {
        // Adding at a gain of zero changes nothing, so that case leaves output untouched.
        if (std::fabs(step) >= Tiny)
            AddScaledByRamp(output, input, n, start, step);
        else if (std::fabs(start) >= Tiny)
            AddScaled(output, input, n, start);
        return;
    }
    // When replacing, a zero gain must still write silence. The shortcut therefore tests for a
    // gain of 1, which needs a copy, or nothing at all in place.
    if (std::fabs(step) >= Tiny)
        MultiplyByRamp(output, input, n, start, step);
    else if (std::fabs(start - 1.0f) >= Tiny)
        YVector::MultiplyByConstant(input, start, output, n);
    else if (input != output)
        std::memcpy(output, input, size_t(n) * sizeof(float));
}

void YAudioPlugin::ApplyParameterGain(YNumericParameter& gain, float** channels, int32_t n, double argument)
{
    double g = 1.0, d = 0.0;
    // Fetched once, outside the loop, so that the channels share the same ramp.
    gain.GetGainRamp(n, g, d, argument);
    for (int32_t c = 0; c < processingChannelCount; ++c)
        if (channels[c])
            ApplyGainRampBuffer(channels[c], channels[c], n, g, d, false);
}

void YAudioPlugin::ApplyParameterGainTo(YNumericParameter& gain, float** inputs, float** outputs, int32_t n,
                                        double argument, bool accumulate)
{
    double g = 1.0, d = 0.0;
    gain.GetGainRamp(n, g, d, argument);
    for (int32_t c = 0; c < processingChannelCount; ++c)
        if (inputs[c] && outputs[c])
            ApplyGainRampBuffer(inputs[c], outputs[c], n, g, d, accumulate);
}

void YAudioPlugin::ApplyGainRamp(YNumericParameter& gain, const float* input, float* output, int32_t n,
                                 double argument, bool accumulate)
{
    double g = 1.0, d = 0.0;
    gain.GetGainRamp(n, g, d, argument);
    ApplyGainRampBuffer(input, output, n, g, d, accumulate);
}

// law is a linear factor, not decibels; within 1e-5 of 1.0 the plain panorama kernels are used.
void YAudioPlugin::Pan(YNumericParameter& pan, double law, const float* inLeft, const float* inRight, float* outLeft,
                       float* outRight, int32_t n, bool accumulate)
{
    const bool withLaw = std::fabs(law - 1.0) >= 1e-5;
    const double p = pan.GetProcessing();
    const double q = pan.GetLast();
    // With n = 0 the last value stays as it is, so the change is still ramped in the next block
    // that has samples, and the division by n below is avoided.
    if (std::fabs(p - q) >= Tiny && n > 0)
    {
        // The unclamped value is stored, so that a parameter resting outside -1 .. 1 does not look
        // changed in the next block.
        pan.SetLast(p);
        // The ramp stays inside -1 .. 1 however far the value jumped.
        const double s = std::clamp(q, -1.0, 1.0);
        const double change = p > q ? std::min(1.0 - s, p - q) : std::max(-1.0 - s, p - q);
        if (withLaw)
            PanStereoWithLawRamped(outLeft, outRight, inLeft, inRight, n, 1.0f, 0.0f, float(s), float(change / n),
                                   float(law), 0.0f, accumulate, nullptr);
        else
            PanStereoRamped(outLeft, outRight, inLeft, inRight, n, 1.0f, 0.0f, float(s), float(change / n),
                            accumulate, nullptr);
        return;
    }
    const double clamped = std::clamp(p, -1.0, 1.0);
    if (std::fabs(clamped) >= Tiny)
    {
        if (withLaw)
            PanStereoWithLaw(outLeft, outRight, inLeft, inRight, n, 1.0f, float(clamped), float(law), accumulate,
                             nullptr);
        else
            PanStereo(outLeft, outRight, inLeft, inRight, n, 1.0f, float(clamped), accumulate, nullptr);
        return;
    }
    // In the centre both sides pass at unit gain. The left side is written before the right one is
    // read, so outLeft must not be inRight.
    for (auto [in, out] : {std::pair{inLeft, outLeft}, std::pair{inRight, outRight}})
        if (accumulate)
            AddScaled(out, in, n, 1.0f);
        else if (in != out)
            std::memcpy(out, in, size_t(n) * sizeof(float));
}

void YAudioPlugin::ApplyPanorama(YNumericParameter& pan, const float* inLeft, const float* inRight, float* outLeft,
                                 float* outRight, int32_t n, bool accumulate)
{
    Pan(pan, 1.0, inLeft, inRight, outLeft, outRight, n, accumulate);
}

void YAudioPlugin::ApplyPanoramaWithLaw(YNumericParameter& pan, YNumericParameter& law, const float* inLeft,
                                        const float* inRight, float* outLeft, float* outRight, int32_t n,
                                        bool accumulate)
{
    // 10^((law - 6) / 20): a 6 dB law leaves the plain panorama.
    const double factor = std::exp(law.GetProcessing() * NepersPerDecibel - 0.6907755278982137);
    // A law of 3 gives a factor of about 0.708; a law of 6 gives 1, which Pan treats as no law.
    Pan(pan, factor, inLeft, inRight, outLeft, outRight, n, accumulate);
}

// Works in place on the first two channels. A width of 0 means unchanged and the kernels take 1 +
// width: going from 0 to 0.5 over 100 samples starts at 1.0 and adds 0.005 per sample.
void YAudioPlugin::ApplyWidthParameter(YNumericParameter& width, float** channels, int32_t n, bool constantPower)
{
    if (processingChannelCount < 2 || !channels[0] || !channels[1])
        return;
    const double w = width.GetProcessing();
    const double v = width.GetLast();
    if (std::fabs(w - v) >= Tiny && n > 0)
    {
        width.SetLast(w);
        ApplyStereoWidthRamped(channels[0], channels[1], channels[0], channels[1], n, 1.0 + v, (w - v) / n,
                               constantPower);
    }
    else if (std::fabs(w) >= Tiny)
        ApplyStereoWidth(channels[0], channels[1], channels[0], channels[1], n, float(1.0 + w), constantPower);
}
