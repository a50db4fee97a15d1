#include "modules/YVolumePanoramaModule.h"

#include "platform/YVector.h"
#include "simd/YPanorama.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>

namespace
{
constexpr double Tiny = 1e-10;

bool Ramping(double step)
{
    return std::fabs(float(step)) >= Tiny;
}

// Whether two stages' processing values are the ones a steady block left and their last
// applied values too (so that their ramps are flat): both stages compared at once.
__m128d UnmovedPair(const YNumericParameter& a, const YNumericParameter& b, double unmovedA, double unmovedB)
{
    const __m128d p = _mm_set_pd(b.GetProcessing(), a.GetProcessing());
    const __m128d last = _mm_set_pd(b.GetLast(), a.GetLast());
    return _mm_and_pd(_mm_cmpeq_pd(p, _mm_set_pd(unmovedB, unmovedA)), _mm_cmpeq_pd(p, last));
}
}

YVolumePanoramaModule::YVolumePanoramaModule(const YPluginIdentity& request)
    : YEffectModule(request, "Orvitane", "Filter", 1, Counts{0, 4, 0})
{
    DeclareProcessingInPlace();
}

YAudioPlugin* YVolumePanoramaModule::Create(const YPluginIdentity& request)
{
    auto* module = new YVolumePanoramaModule(request);
    module->SetModuleOption(ModuleHosted, true);
    return module;
}

void YVolumePanoramaModule::CreateParameters()
{
    YEffectModule::CreateParameters();
    SetupNumber(volume, "Volume", "Volume", nullptr, "<name>Volume</name> controls the output level.", 0.0, 1.0,
                1.0);
    volume.GetValue().SetSteps(0.00025, 0.0025);
    SetupNumber(gain, "Gain", "Gain", "Output", "<name>Output gain</name> defines the output gain.", -24.0, 24.0,
                0.0);
    SetupNumber(panorama, "Panorama", "Panorama", nullptr, "<name>Panorama</name> defines the output panorama.",
                -1.0, 1.0, 0.0);
    panorama.GetValue().SetSteps(0.0005, 0.005);
    SetupNumber(panoramaLaw, "Panorama law", "PanoramaLaw", nullptr,
                "<name>Panorama law</name> defines the level of a hard-panned signal: 6 dB keeps it, 0 dB lowers "
                "it by 6 dB, 12 dB raises it by 6 dB.",
                -12.0, 12.0, 6.0);
    SetupNumber(gainLeft, "Gain left", "GainLeft", nullptr,
                "<name>Gain left</name> defines the output volume adjustment for the left channel.", -24.0, 24.0, 0.0);
    SetupNumber(gainRight, "Gain right", "GainRight", nullptr,
                "<name>Gain right</name> defines the output volume adjustment for the right channel.", -24.0, 24.0,
                0.0);
    SetupNumber(widening, "Widening", "Widening", nullptr,
                "<name>Widening</name> defines the stereo width: <value>Mono</value> sums the channels, 0% keeps "
                "them, higher values widen the image.",
                -1.0, 2.0, 0.0);
    widening.GetValue().SetSteps(0.00075, 0.0075);
    MakeModulatable({&volume, &gain, &panorama, &panoramaLaw, &widening});
}

// The steady block's steps, inlined into their callers: a 32-sample block spends on the
// calls about as much as on the compares.
[[gnu::always_inline]] inline bool YVolumePanoramaModule::SteadyMatrixHolds() const
{
    if (!steady.Holds)
        return false;
    // Every compare taken, two stages at a time and without a branch each (the usual block
    // passes them all), each value read as it is compared; the law does not ramp.
    const Values& u = steady.Unmoved;
    const __m128d holds = _mm_and_pd(_mm_and_pd(UnmovedPair(gain, volume, u[0], u[1]),
                                                UnmovedPair(gainLeft, gainRight, u[2], u[3])),
                                     UnmovedPair(panorama, widening, u[4], u[6]));
    return _mm_movemask_pd(holds) == 3 && panoramaLaw.GetProcessing() == u[5];
}

[[gnu::always_inline]] inline void YVolumePanoramaModule::MixWithSteadyMatrix(float** inputs, float** outputs,
                                                                             int32_t n)
{
    MixStereo(outputs[0], outputs[1], inputs[0], inputs[1], n, steady.LL, steady.RL, steady.LR, steady.RR,
              OutputClamp);
    DeclareOutputsLimited(2);
}

void YVolumePanoramaModule::ProcessBasicPlugin(float** inputs, float** outputs, int32_t n)
{
    if (!inputs)
    {
        ZeroOutputs(outputs, n);
        return;
    }
    const int32_t channels = GetProcessingChannelCount();
    if (channels == 2 && SteadyMatrixHolds() && inputs[0] && inputs[1] && outputs[0] && outputs[1])
    {
        MixWithSteadyMatrix(inputs, outputs, n);
        return;
    }
    // The gain stages' ramps over the block: gain, volume, left, right (when stereo).
    GainRamp ramps[4];
    const int32_t stages = channels < 2 ? 3 : 4;
    YNumericParameter* parameters[4] = {&gain, &volume, &gainLeft, &gainRight};
    for (int32_t s = 0; s < stages; ++s)
        parameters[s]->GetGainRamp(n, ramps[s].Start, ramps[s].Step, 1.0);
    if (channels == 2 && MixSteadyStereo(ramps, inputs, outputs, n))
        return;
    ApplyGainStages(ramps, stages, inputs, outputs, n);
    if (channels < 2)
        return;
    ApplyPanoramaWithLaw(panorama, panoramaLaw, outputs[0], outputs[1], outputs[0], outputs[1], n, false);
    ApplyWidthParameter(widening, outputs, n, true);
}

void YVolumePanoramaModule::ApplyGainStages(const GainRamp* ramps, int32_t stages, float** inputs, float** outputs,
                                            int32_t n)
{
    const int32_t channels = GetProcessingChannelCount();
    const auto ramping = [](const GainRamp& ramp) { return Ramping(ramp.Step); };
    if (std::none_of(ramps, ramps + stages, ramping))
    {
        // Steady gains (the usual block): one pass per channel with their product.
        for (int32_t c = 0; c < channels; ++c)
        {
            const double side = c < stages - 2 ? ramps[2 + c].Start : 1.0;
            if (inputs[c] && outputs[c])
                ApplyGainRampBuffer(inputs[c], outputs[c], n, ramps[0].Start * ramps[1].Start * side, 0.0, false);
        }
        return;
    }
    for (int32_t c = 0; c < channels; ++c)
        if (inputs[c] && outputs[c])
            ApplyGainRampBuffer(inputs[c], outputs[c], n, ramps[0].Start, ramps[0].Step, false);
    for (int32_t c = 0; c < channels; ++c)
        if (outputs[c])
            ApplyGainRampBuffer(outputs[c], outputs[c], n, ramps[1].Start, ramps[1].Step, false);
    for (int32_t s = 2; s < stages; ++s)
        ApplyGainRampBuffer(outputs[s - 2], outputs[s - 2], n, ramps[s].Start, ramps[s].Step, false);
}

bool YVolumePanoramaModule::MixSteadyStereo(const GainRamp* ramps, float** inputs, float** outputs, int32_t n)
{
    if (std::any_of(ramps, ramps + 4, [](const GainRamp& ramp) { return Ramping(ramp.Step); }))
        return false;
    const double p = panorama.GetProcessing(), w = widening.GetProcessing();
    if (std::fabs(p - panorama.GetLast()) >= Tiny || std::fabs(w - widening.GetLast()) >= Tiny)
        return false;
    if (!inputs[0] || !inputs[1] || !outputs[0] || !outputs[1])
        return false;
    const double common = ramps[0].Start * ramps[1].Start;
    const double gainLeft = common * ramps[2].Start, gainRight = common * ramps[3].Start;
    const double law = panoramaLaw.GetProcessing();
    if (!steady.Formed || gainLeft != steady.GainLeft || gainRight != steady.GainRight || p != steady.Pan ||
        law != steady.Law || w != steady.Width)
        FormSteadyMatrix(gainLeft, gainRight, p, law, w);
    // A ramp's step of exactly 0 leaves its start at the gain of the processing value
    // (a change too small to ramp starts at the last value's gain).
    steady.Holds = std::all_of(ramps, ramps + 4, [](const GainRamp& ramp) { return ramp.Step == 0.0; });
    steady.Unmoved = ProcessingValues();
    MixWithSteadyMatrix(inputs, outputs, n);
    return true;
}

YVolumePanoramaModule::Values YVolumePanoramaModule::ProcessingValues() const
{
    return {gain.GetProcessing(),      volume.GetProcessing(),   gainLeft.GetProcessing(),
            gainRight.GetProcessing(), panorama.GetProcessing(), panoramaLaw.GetProcessing(),
            widening.GetProcessing()};
}

void YVolumePanoramaModule::FormSteadyMatrix(double gainLeft, double gainRight, double p, double lawDb, double w)
{
    steady = {gainLeft, gainRight, p, lawDb, w};
    // The gains on the inputs' columns, then the pan rule with its law (a centred
    // panorama leaves the pair as it is), as in ApplyPanoramaWithLaw.
    const double pan = std::clamp(p, -1.0, 1.0);
    double ll = gainLeft, rl = 0.0, lr = 0.0, rr = gainRight;
    if (std::fabs(pan) >= Tiny)
    {
        const double law = std::exp(lawDb * 0.11512925464970228 - 0.6907755278982137);
        const double k = std::fabs(law - 1.0) >= 1e-5 ? (law - 1.0) * std::fabs(pan) + 1.0 : 1.0;
        const double positive = std::max(pan, 0.0), negative = std::min(pan, 0.0);
        ll = (1.0 - positive) * k * gainLeft;
        rl = -negative * k * gainRight;
        lr = positive * k * gainLeft;
        rr = (1.0 + negative) * k * gainRight;
    }
    // The widening's constant-power matrix on the panned pair.
    double direct = 1.0, cross = 0.0;
    if (std::fabs(w) >= Tiny)
    {
        const double width = 1.0 + w;
        const double norm = 0.5 / std::sqrt(0.5 * width * width + 0.5);
        direct = (1.0 + width) * norm;
        cross = (1.0 - width) * norm;
    }
    steady.LL = float(direct * ll + cross * lr);
    steady.RL = float(direct * rl + cross * rr);
    steady.LR = float(cross * ll + direct * lr);
    steady.RR = float(cross * rl + direct * rr);
    steady.Formed = true;
}

int32_t YVolumePanoramaModule::ProcessModulated(void* /*state*/, float** inputs, float** outputs, int32_t n)
{
    if (!inputs)
    {
        ZeroOutputs(outputs, n);
        return 0;
    }
    YModulationVoice& voice = GetModulationVoice();
    voice.BeginPass();
    const int32_t channels = GetProcessingChannelCount();
    if (FollowsModulation(gain))
    {
        ApplyModulatedGain(voice, gain, inputs, outputs, n, 1.0, channels);
        CompleteRamp(gain);
    }
    else
        ApplyParameterGainTo(gain, inputs, outputs, n, 1.0, false);
    if (FollowsModulation(volume))
    {
        ApplyModulatedVolume(voice, volume, outputs, outputs, n, false);
        CompleteRamp(volume);
    }
    else
        ApplyParameterGain(volume, outputs, n, 1.0);
    if (channels == 2)
    {
        if (FollowsModulation(panorama) || FollowsModulation(panoramaLaw))
        {
            ApplyModulatedPanorama(voice, panorama, panoramaLaw, outputs, outputs, n, false);
            CompleteRamp(panorama);
            CompleteRamp(panoramaLaw);
        }
        else
            ApplyPanoramaWithLaw(panorama, panoramaLaw, outputs[0], outputs[1], outputs[0], outputs[1], n, false);
    }
    ApplyGainRamp(gainLeft, outputs[0], outputs[0], n, 1.0, false);
    if (channels < 2)
        return 0;
    ApplyGainRamp(gainRight, outputs[1], outputs[1], n, 1.0, false);
    if (FollowsModulation(widening))
    {
        ApplyModulatedWidth(voice, widening, outputs, n);
        CompleteRamp(widening);
        return 0;
    }
    ApplyWidthParameter(widening, outputs, n, false);
    // The level compensation of the plain width matrix, in dB.
    const double w = widening.GetProcessing();
    const double compensation = w >= 0 ? 0.55 * w * w - 4.85 * w : -2.3 * w;
    if (std::fabs(compensation) >= 1e-10)
        for (int32_t c = 0; c < 2; ++c)
            YVector::MultiplyByConstant(float(std::pow(10.0, compensation / 20.0)), outputs[c], n);
    return 0;
}
