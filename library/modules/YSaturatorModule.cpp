#include "modules/YSaturatorModule.h"

#include "data/YGlobals.h"
#include "dsp/YHarmonicsShaper.h"
#include "platform/YVector.h"
#include "simd/YFloatKernels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

namespace
{
const char* const ModeNames[] = {"Soft 1", "Soft 2",   "Soft 3",   "Soft 4",  "Clip 1",
                                 "Clip 2", "Clip 3",   "Folder 1", "Folder 2", "Disabled"};

constexpr double Tiny = 1e-10;

double Squared(double x)
{
    return x * x;
}

// The compander's help texts come from the text table; a key the table lacks keeps the
// parameter's own text.
void UseTableHelp(YParameter& parameter, const char* key)
{
    const YString text = YGlobals::Get().GetText(YString::Literal(key));
    if (!text.IsEmpty())
        parameter.SetHelp(text);
}
}

YSaturatorModule::YSaturatorModule(const YPluginIdentity& request)
    : YEffectModule(request, "Brovelan", "Distortion", 1, Counts{0, 0, 0})
{
    SetNameText(1, YString::Literal("Quisdral"));
    SetNameText(2, YString::Literal("Quisdral"));
    SetRunOption(RunOutputLevelFactor, true);
    DeclareProcessingInPlace();
}

YAudioPlugin* YSaturatorModule::Create(const YPluginIdentity& request)
{
    auto* module = new YSaturatorModule(request);
    module->SetModuleOption(ModuleHosted, true);
    return module;
}

void YSaturatorModule::ChooseVariant()
{
    bool limiter = false, plain = true, parentMB = false;
    meter = true;
    if (!HasModuleOption(ModuleModulated))
    {
        parentMB = ParentIs("Norvasque");
        limiter = ParentIs("Trabessil") || ParentIs("Vonkelith");
        plain = IdentityIs("Brovelan") && !parentMB && !limiter;
        meter = plain;
    }
    const bool embedded = HasModuleOption(ModuleEmbedded);
    saturatorVariant = !limiter;
    ceilingVariant = limiter;
    clipOptions = parentMB || plain || embedded;
    companderAvailable = parentMB || plain;
    newIdentifiers = plain || embedded;
}

void YSaturatorModule::CreateParameters()
{
    YEffectModule::CreateParameters();
    ChooseVariant();
    const double range = HasModuleOption(ModuleExtendedRange) ? 48.0 : 24.0;
    if (saturatorVariant)
    {
        SetupNumber(inputGain, "Gain", newIdentifiers ? "Gain" : "GainIn", "Input",
                    "<name>Input gain</name> defines the input gain.", -range, range, 0.0);
        SetupNumber(outputGain, "Output gain", "OutputGain", "Output",
                    "<name>Output gain</name> defines the gain applied to the output.", -range, range, 0.0);
    }
    else
        SetupNumber(outputGain, "Ceiling", "OutputGain", nullptr,
                    "<name>Ceiling</name> defines the gain applied to the output after the saturation, hence this is "
                    "the maximal level that the output can reach.",
                    -range, 0.0, 0.0);
    SetupNumber(mix, "Dry/Wet", "depth", nullptr,
                "<name>Dry/Wet</name> defines ratio between dry and wet signals. 100% means fully processed, 0% means "
                "no processing at all.",
                0.0, 1.0, saturatorVariant ? 1.0 : 0.2);
    SetupNumber(threshold, "Threshold", "threshold", nullptr,
                "<name>Threshold</name> determines the minimal signal level above which the effect starts to apply. "
                "By lowering the threshold you increase loudness and also distortion.",
                1e-40, 1.0, 1e-40);
    SetupNumber(evenHarmonics, "Even harmonics", "evenharmonics", "Analog",
                "<name>Analog</name> determines the amount of even harmonics added to the signal in addition to the "
                "main saturation, which is typical for analogue saturation. The amount of the harmonics is dependent "
                "on the saturation signal, unlike the full harmonic control in the <reference>Harmonics</reference> "
                "panel, which is completely independent of the actual saturation processing.",
                0.0, 5.0, 0.5);
    modeItems = ModeNames;
    SetupList(mode, "Mode", "mode",
              saturatorVariant ? "<name>Mode</name> defines the limiting shape. When disabled the whole saturation "
                                 "unit is disabled leaving only the harmonics processor."
                               : "<name>Mode</name> defines the limiting shape.",
              modeItems, saturatorVariant ? 10 : 9, 0);
    if (clipOptions)
    {
        SetupSwitch(clip, "Enable clipping", "Clip",
                    "<name>Enable clipping</name> activates the clipper performed after the saturation and before "
                    "the harmonics generator.",
                    true);
        // Its own key: sharing "Clip" with the switch above made each load set both.
        SetupSwitch(clipAtEnd, "Clipping at the end", "ClipAtEnd",
                    "<name>Clipping at the end</name> makes the optional clipping performed at the end of the signal "
                    "chain as opposed to after saturation.",
                    false);
    }
    if (saturatorVariant)
    {
        SetupSwitch(antialiasing, "Antialiasing", "Antialiasing",
                    "<name>Antialiasing</name> activates the integrated antialiasing system which lowers the level of "
                    "aliasing without the need for oversampling.",
                    true);
        SetupPanel(harmonics, "Harmonics", "Harmonics",
                   "<name>Harmonics panel</name> provides a generator of additional harmonics. This processing is "
                   "applied after the saturation. It is well-known phenomenon, that transistors and digital shaping "
                   "devices generate only odd harmonics (3rd, 5th), while tubes, tapes and other nonlinear analog "
                   "devices create even harmonics (2nd, 4th) too.",
                   true, false);
        SetupNumber(harmonicsGain, "Gain", newIdentifiers ? "HGain" : "Gain", nullptr,
                    "<name>Gain</name> defines the input gain when the harmonics control is enabled. It may come in "
                    "handy as the character of each harmonic depends on the input level and also the clipper being "
                    "the last module in the plugin could cause hard digital distortion if overdriven by generated "
                    "harmonics.",
                    -range, range, 0.0);
        static const char* const names[4][3] = {
            {"2nd", "H2", "<name>2nd</name> controls the amount of 2nd harmonic typical for tubes."},
            {"3rd", "H3", "<name>3rd</name> controls the amount of 3rd harmonic typical for transistors."},
            {"4th", "H4", "<name>4th</name> controls the amount of 4th harmonic typical for tubes."},
            {"5th", "H5", "<name>5th</name> controls the amount of 5th harmonic typical for transistors."}};
        for (int32_t k = 0; k < 4; ++k)
            SetupNumber(harmonicAmounts[k], names[k][0], names[k][1], nullptr, names[k][2], -1.0, 1.0, 0.0);
    }
    if (companderAvailable)
        CreateCompanderParameters();
    // With the modulation option the module is always the saturator variant.
    MakeModulatable({&inputGain, &outputGain, &mix});
    if (saturatorVariant)
        curveLayer.SetModule(this);
    levelMarker.SetSource(&levelDisplay, 1);
    if (ceilingVariant)
        outputLevelFactor = 1.0;
    saturationEnabled = true;
}

void YSaturatorModule::CreateCompanderParameters()
{
    SetupPanel(compander, "Compander", "EnableCompander",
               "<name>Compander panel</name> controls the integrated compander dynamics section, which works like "
               "this: a compressor processes the input so that the levels are more stable for the saturation section "
               "and afterwards the compressor effect is undone. This feature greatly improves the saturation "
               "stability and produces sort of analogue behaviour, which is generally dynamic.",
               true, false);
    compander.SetPanelColor(YColor::FromRGBA(127, 93, 0));
    SetupNumber(companderMix, "Dry/Wet", "CompanderDryWet", nullptr,
                "<name>Dry/Wet</name> defines the share of the compressed signal that the saturation receives.", 0.0,
                1.0, 1.0);
    SetupNumber(companderOutput, "Output", "CompanderOutput", nullptr,
                "<name>Output gain</name> defines the power modification applied to the output signal. The "
                "compressor generally lowers the level, it is reasonable to amplify the output, so that the saturator "
                "can produce the desired effect. Since the gain is undone by the compander output, it mostly controls "
                "the amount of saturation actually.",
                -20.0, 20.0, 0.0);
    SetupNumber(companderThreshold, "Threshold", "CompanderThreshold", nullptr,
                "<name>Threshold</name> defines the level above which the compressor starts to work.", double(0.01f),
                1.0, 0.1);
    SetupNumber(companderRatio, "Ratio", "CompanderRatio", nullptr,
                "<name>Ratio</name> defines how strongly the compressor reduces levels above the threshold.", 1.0,
                20.0, 20.0);
    SetupNumber(companderAttack, "Attack", "CompanderAttack", nullptr,
                "<name>Attack</name> defines how fast the compressor reacts to rising levels.", 0.0, 1.0, 0.01);
    SetupNumber(companderRelease, "Release", "CompanderRelease", nullptr,
                "<name>Release</name> defines how fast the compressor recovers from falling levels.", 0.001, 10.0,
                0.1);
    UseTableHelp(companderMix, "Comp_DryWet");
    UseTableHelp(companderThreshold, "D_Threshold");
    UseTableHelp(companderRatio, "D_Ratio");
    UseTableHelp(companderAttack, "D_Attack");
    UseTableHelp(companderRelease, "D_Release");
}

void YSaturatorModule::ResetForSetup()
{
    YEffectModule::ResetForSetup();
    engine.UpdateSideChain(GetSampleRate());
    state.Resize(engine, GetProcessingChannelCount(),
                 std::max(GetHostMaxBlockSize(), 1) * std::max(GetOversamplingFactor(), 1));
    appliedCompander.fill(-1.0);
}

void YSaturatorModule::ApplyParameterChanges()
{
    if (saturatorVariant)
        saturationEnabled = mode.GetValue().GetIndex() < DisabledMode;
    const bool request = evenHarmonics.GetProcessing() < 1e-5 && (!saturatorVariant || antialiasing.IsOn());
    state.GetShaper().SetShape(mode.GetValue().GetIndex(), Squared(threshold.GetProcessing()), request);
    companderOn = companderAvailable && compander.IsOn();
    clipAfterShape = !clipOptions || (clip.IsOn() && !clipAtEnd.IsOn());
    harmonicsOn = saturatorVariant && harmonics.IsOn();
    if (companderOn)
        ApplyCompanderSettings();
}

void YSaturatorModule::ApplyCompanderSettings()
{
    // The curve is rebuilt only when the compander's own values changed: a change of
    // any other parameter leaves the engine as it is and allocates nothing.
    const std::array<double, 7> values{GetSampleRate(),
                                       companderAttack.GetProcessing(),
                                       companderRelease.GetProcessing(),
                                       companderMix.GetProcessing(),
                                       companderOutput.GetProcessing(),
                                       companderThreshold.GetProcessing(),
                                       companderRatio.GetProcessing()};
    if (values == appliedCompander)
        return;
    appliedCompander = values;
    YDynamicsSettings& s = companderSettings;
    s.Reset();
    s.SampleRate = GetSampleRate();
    s.Attack = companderAttack.GetProcessing();
    s.Release = companderRelease.GetProcessing();
    s.Mix = companderMix.GetProcessing();
    s.InputGain = 1.0;
    s.OutputGain = std::exp(companderOutput.GetProcessing() * 0.11512925464970228);
    s.CurveGain = 1.0;
    s.AutoGain = 0.0;
    s.Invert = false;
    s.CurveDomain = 1;
    s.SecondCurve = false;
    const double ratio = companderRatio.GetProcessing();
    const YCurveSection section{Squared(companderThreshold.GetProcessing()),
                                std::fabs(ratio - 20.0) < Tiny ? 1.7e308 : ratio, 0.0, 96.0, true};
    s.Curve1.DeletePoints();
    YDynamicsEngine::BuildShapeTables(&section, 1, nullptr, s.Curve1, 20.0, false);
    engine.ApplyDetectorSettings(s);
    if (!HasModuleOption(ModuleModulated))
        for (int32_t c = 0; c < state.GetChannelCount(); ++c)
            s.ApplyToDynamics(engine, state.GetDetectors()[c]);
}

// The steady block's steps, inlined into their callers: each is a short run of checks
// around a kernel, and the calls between them cost a small block more than the checks.
[[gnu::always_inline]] inline void YSaturatorModule::ClipChannels(float** channels, int32_t count, int32_t n,
                                                                   float level)
{
    for (int32_t c = 0; c < count; ++c)
        ClampSamples(channels[c], channels[c], n, -level, level);
}

[[gnu::always_inline]] inline bool YSaturatorModule::Saturate(YSaturatorState& run, const float* const* inputs,
                                                              float** outputs, int32_t n, int32_t channels,
                                                              const BlockRamps& ramps)
{
    double evenStart = 0.0, evenStep = 0.0;
    const bool evenChanged = evenHarmonics.GetValueRamp(n, evenStart, evenStep);
    const bool request = !evenChanged && evenStart < 1e-5 && (antialiasing.IsOn() || !saturatorVariant);
    YWaveShaper& shaper = run.GetShaper();
    shaper.SetShape(mode.GetValue().GetIndex(), Squared(threshold.GetProcessing()), request);
    if (ramps.ramped || evenChanged || ramps.gainStep != 0.0 || ramps.gainStart != 1.0)
        shaper.Process(run.GetHistories(), inputs, outputs, n, channels, ramps.ramped || evenChanged, ramps.mixStart,
                       ramps.mixStep, ramps.gainStart, ramps.gainStep, evenStart, evenStep);
    else
        shaper.ProcessSteady(run.GetHistories(), inputs, outputs, n, channels, ramps.mixStart, evenStart);
    if (!clipAfterShape || (std::fabs(ramps.mixStart - 1.0) < Tiny && evenStart <= 1e-5))
        return false;
    ClipChannels(outputs, channels, n, 1.0f);
    return true;
}

[[gnu::always_inline]] inline bool YSaturatorModule::ProcessChannels(YSaturatorState& run, float** inputs,
                                                                     float** outputs, int32_t n)
{
    const int32_t channels = std::min(GetProcessingChannelCount(), run.GetChannelCount());
    BlockRamps ramps;
    if (!HasModuleOption(ModuleModulated))
    {
        ramps.ramped = mix.GetValueRamp(n, ramps.mixStart, ramps.mixStep);
        if (saturatorVariant)
            inputGain.GetGainRamp(n, ramps.gainStart, ramps.gainStep, 1.0);
    }
    if (companderOn)
    {
        float* gains[8];
        for (int32_t c = 0; c < channels; ++c)
            gains[c] = run.GetGainBlock(c);
        engine.Process(inputs, gains, nullptr, n, channels, run.GetDetectors(), true);
        for (int32_t c = 0; c < channels; ++c)
            YVector::Multiply(inputs[c], gains[c], outputs[c], n);
    }
    // The saturation reads the compressed outputs, or the inputs themselves.
    float* const* source = companderOn ? outputs : inputs;
    if (meter && IsEditorOpen())
    {
        float peak = 0.0f;
        for (int32_t c = 0; c < channels; ++c)
            for (int32_t i = 0; i < n; ++i)
                peak = std::max(peak, std::fabs(source[c][i]));
        levelDisplay = 0.8 * (ramps.gainStart * peak) + 0.2 * levelDisplay;
    }
    bool clipped = false;
    if (!saturatorVariant || saturationEnabled)
        clipped = Saturate(run, source, outputs, n, channels, ramps);
    else
        for (int32_t c = 0; c < channels; ++c)
            ApplyGainRampBuffer(source[c], outputs[c], n, ramps.gainStart, ramps.gainStep, false);
    if (harmonicsOn)
        AddHarmonics(outputs, n, ramps.mixStart);
    if (companderOn)
        for (int32_t c = 0; c < channels; ++c)
            YVector::Divide(outputs[c], run.GetGainBlock(c), outputs[c], n);
    return clipped && !harmonicsOn && !companderOn && channels == GetProcessingChannelCount();
}

[[gnu::always_inline]] inline bool YSaturatorModule::ProcessPiece(float** inputs, float** outputs, int32_t n,
                                                                  int32_t channels)
{
    const bool clipped = ProcessChannels(state, inputs, outputs, n);
    // The output gain's ramp as ApplyParameterGain applies it, in single precision: a flat
    // ramp at 1 (the usual block) would leave every sample as it is.
    double start = 1.0, step = 0.0;
    outputGain.GetGainRamp(n, start, step, 1.0);
    if (std::fabs(float(step)) >= Tiny || float(start) != 1.0f)
        for (int32_t c = 0; c < channels; ++c)
            ApplyGainRampBuffer(outputs[c], outputs[c], n, start, step, false);
    if (!ceilingVariant)
        return clipped && gainBounded;
    const double decibels = outputGain.GetProcessing();
    if (decibels != levelFactorFor)
    {
        levelFactorFor = decibels;
        outputLevelFactor = std::exp(decibels * 0.11512925464970228);
    }
    ClipChannels(outputs, channels, n, float(outputLevelFactor));
    return outputLevelFactor <= OutputClamp;
}

void YSaturatorModule::ProcessBasicPlugin(float** inputs, float** outputs, int32_t n)
{
    if (!inputs)
    {
        ZeroOutputs(outputs, n);
        return;
    }
    // The scratch holds the longest block of the set-up; a longer one goes in pieces.
    const int32_t piece = std::max(state.GetMaxBlock(), 1);
    const int32_t channels = std::min(GetProcessingChannelCount(), 8);
    // Clipped outputs are finite and, after the output gain (its largest with room for the
    // ramp's roundings) or the ceiling's clip, inside the block path's limit.
    const double largestGain = outputGain.GetValue().GetMax();
    if (largestGain != boundedGainFor)
    {
        boundedGainFor = largestGain;
        gainBounded = 2.0 * std::exp(largestGain * 0.11512925464970228) <= OutputClamp;
    }
    // A block within the scratch (the usual case) goes to the piece as it came.
    const bool limited =
        n <= piece ? ProcessPiece(inputs, outputs, n, channels) : ProcessInPieces(inputs, outputs, n, channels, piece);
    if (limited)
        DeclareOutputsLimited(channels);
}

// Out of line: the usual block, one piece, keeps its registers and stack to itself.
[[gnu::noinline]] bool YSaturatorModule::ProcessInPieces(float** inputs, float** outputs, int32_t n,
                                                         int32_t channels, int32_t piece)
{
    bool limited = true;
    for (int32_t start = 0; start < n; start += piece)
    {
        const int32_t length = std::min(piece, n - start);
        float* in[8];
        float* out[8];
        for (int32_t c = 0; c < channels; ++c)
        {
            in[c] = inputs[c] + start;
            out[c] = outputs[c] + start;
        }
        limited = ProcessPiece(in, out, length, channels) && limited;
    }
    return limited;
}

void YSaturatorModule::AddHarmonics(float** outputs, int32_t n, double mixStart)
{
    YHarmonicsShaper generator;
    generator.Drive = std::exp(harmonicsGain.GetProcessing() * 0.11512925464970228);
    // The fundamental keeps its level; the harmonics come from the driven signal.
    generator.Weights[0] = 1.0 / generator.Drive;
    for (int32_t k = 0; k < 4; ++k)
        generator.Weights[k + 1] = harmonicAmounts[k].GetProcessing() * mixStart;
    for (int32_t c = 0; c < GetProcessingChannelCount(); ++c)
        generator.Process(outputs[c], n);
}

int32_t YSaturatorModule::CreateProcessingState(void* place)
{
    if (place)
        new (place) YSaturatorState();
    return int32_t(sizeof(YSaturatorState));
}

bool YSaturatorModule::PrepareProcessingState(void* place)
{
    auto& run = *static_cast<YSaturatorState*>(place);
    run.Resize(engine, GetProcessingChannelCount(),
               std::max(GetHostMaxBlockSize(), 1) * std::max(GetOversamplingFactor(), 1));
    if (companderOn)
        for (int32_t c = 0; c < run.GetChannelCount(); ++c)
            companderSettings.ApplyToDynamics(engine, run.GetDetectors()[c]);
    return true;
}

void YSaturatorModule::DestroyProcessingState(void* place)
{
    static_cast<YSaturatorState*>(place)->~YSaturatorState();
}

int32_t YSaturatorModule::ProcessModulated(void* place, float** inputs, float** outputs, int32_t n)
{
    if (!inputs)
    {
        ZeroOutputs(outputs, n);
        return 0;
    }
    auto& run = *static_cast<YSaturatorState*>(place);
    const int32_t channels = GetProcessingChannelCount();
    if (run.GetChannelCount() < channels || channels > 8)
    {
        // A state not readied for this channel count: the block passes unprocessed.
        CopyInputToOutput(inputs, outputs, n);
        return 0;
    }
    GetModulationVoice().BeginPass();
    // The scratch holds the longest block of the preparation; a longer one goes in pieces
    // (a change of value then completes within the first).
    const int32_t piece = std::max(run.GetMaxBlock(), 1);
    float* in[8];
    float* out[8];
    for (int32_t start = 0; start < n; start += piece)
    {
        const int32_t length = std::min(piece, n - start);
        for (int32_t c = 0; c < channels; ++c)
        {
            in[c] = inputs[c] + start;
            out[c] = outputs[c] + start;
        }
        ProcessModulatedPiece(run, in, out, length);
    }
    return 0;
}

void YSaturatorModule::ProcessModulatedPiece(YSaturatorState& run, float** inputs, float** outputs, int32_t n)
{
    YModulationVoice& voice = GetModulationVoice();
    const int32_t channels = GetProcessingChannelCount();
    // The unprocessed input for the dry/wet mix: a copy when the block is processed in place.
    const float* dry[8];
    for (int32_t c = 0; c < channels; ++c)
    {
        dry[c] = inputs[c];
        if (inputs[c] == outputs[c])
        {
            std::copy(inputs[c], inputs[c] + n, run.GetDryBlock(c));
            dry[c] = run.GetDryBlock(c);
        }
    }
    if (!saturatorVariant)
        CopyInputToOutput(inputs, outputs, n);
    else if (FollowsModulation(inputGain))
    {
        ApplyModulatedGain(voice, inputGain, inputs, outputs, n, 1.0, channels);
        CompleteRamp(inputGain);
    }
    else
        ApplyParameterGainTo(inputGain, inputs, outputs, n, 1.0, false);
    ProcessChannels(run, outputs, outputs, n);
    if (FollowsModulation(outputGain))
    {
        ApplyModulatedGain(voice, outputGain, outputs, outputs, n, 1.0, channels);
        CompleteRamp(outputGain);
    }
    else
        ApplyParameterGain(outputGain, outputs, n, 1.0);
    if (FollowsModulation(mix))
    {
        ApplyModulatedMix(voice, mix, dry, outputs, n, false);
        CompleteRamp(mix);
        return;
    }
    double w = 1.0, step = 0.0;
    mix.GetValueRamp(n, w, step);
    if (step == 0.0 && w >= 0.9999999999)
        return;
    for (int32_t c = 0; c < channels; ++c)
        WeightedSumByRamps(outputs[c], outputs[c], dry[c], n, w, step, 1.0 - w, -step);
}
