#include "modules/YDynamicsModule.h"

#include "core/YNumberTexts.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double NeperPerDecibel = 0.11512925464970228;

double Squared(double x)
{
    return x * x;
}
}

YDynamicsModule::YDynamicsModule(const YPluginIdentity& request)
    : YDynamicsModule(request, "Kelmaro", Counts{4, 4, 64}, Variant{})
{
    DeclareProcessingInPlace();
}

YDynamicsModule::YDynamicsModule(const YPluginIdentity& request, const char* name, const Counts& counts,
                                 const Variant& variant)
    : YEffectModule(request, name, "Dynamics", 2, counts), variant(variant)
{
    engine.LinkChannels = 1.0;
    engine.LookAheadDelay = 0;
    engine.TrueRMS = true;
    engine.SuperFastAttack = false;
    engine.Inactive = false;
    engine.SideChainPlay = false;
    engine.SideChainSecondaryChannel = false;
}

YAudioPlugin* YDynamicsModule::Create(const YPluginIdentity& request)
{
    auto* module = new YDynamicsModule(request);
    module->SetModuleOption(ModuleHosted, true);
    return module;
}

YAudioPlugin* YDynamicsModule::CreateExtended(const YPluginIdentity& request)
{
    return new YDynamicsModule(request);
}

void YDynamicsModule::CreateParameters()
{
    YEffectModule::CreateParameters();
    SetupGeneralPanel(true);
    DoNotLimitAbove0dB = false;
}

void YDynamicsModule::ResetShapeGraph()
{
    shapeLayer.SetPointText(&FormatShapePointReadout);
    ShapeGraph().DeletePoints();
    ShapeGraph().AdvanceChangeCounter();
    ShapeGraph().ResetTwoPoints(0.0, 1.0);
}

void YDynamicsModule::MarkParametersChanged(YEnvelopeEventArgs& /*args*/)
{
    MarkChanged();
}

YString YDynamicsModule::FormatShapePointReadout(double x, double y)
{
    return YString::Literal("In : ") + FormatGainDb(x * x) + YString::Literal("\nOut : ") + FormatGainDb(y * y);
}

void YDynamicsModule::ResetForSetup()
{
    YEffectModule::ResetForSetup();
    engine.UpdateSideChain(GetSampleRate());
    const int32_t channels = GetProcessingChannelCount();
    if (detectors.GetCount() > channels)
        for (int32_t c = channels; c < detectors.GetCount(); ++c)
            detectors[c].FreeBuffers();
    detectors.Resize(channels);
    for (int32_t c = 0; c < channels; ++c)
        engine.ClearBuffers(detectors[c]);
}

void YDynamicsModule::ApplyParameterChanges()
{
    ApplyDynamicsSettings(GetSampleRate(), GetSampleRate());
    if (GetInputBusCount() >= 2)
        secondInputCount = UseSecondaryChannel.IsOn() ? 2 : 1;
    shapeLayer.SetEditable(EnabledCustomShape);
    RequestEditorUpdate(EditorInvalidate);
}

void YDynamicsModule::ApplyDynamicsSettings(double rate, double lookAheadRate)
{
    ShapeGraph().SetLock(GetAudioLock());
    YDynamicsSettings& s = settings;
    s.Reset();
    s.Mix = 1.0;
    s.InputGain = s.OutputGain = s.CurveGain = 1.0;
    s.AutoGain = 0.0;
    s.Invert = false;
    s.CurveDomain = 1;
    s.SecondCurve = false;
    s.Curve1.DeletePoints();
    s.Curve2.DeletePoints();

    double temp = TempGain.GetProcessing();
    s.Mix = DryWet.GetProcessing();
    inputFactor = std::exp((InputGain.GetProcessing() + temp) * NeperPerDecibel);
    if (Processors[0].Switch.IsOn() && temp > 0)
        temp /= std::max(Processors[0].Ratio.GetProcessing(), 1.0);
    outputFactor = std::exp((OutputGain.GetProcessing() - temp) * NeperPerDecibel);
    s.InputGain = inputFactor;
    s.OutputGain = outputFactor;

    s.SampleRate = rate;
    s.Attack = Attack.GetProcessing();
    s.Release = Release.GetProcessing();
    openingLevel = 0.3;
    s.RMSLength = RMSLength.GetProcessing();
    s.PeakHold = PeakHold.GetProcessing();
    s.TrueHold = TrueHold;
    s.AttackMode = AttackMode;
    s.ReleaseMode = ReleaseMode;
    s.SecondCurve = true;

    const bool anyStage = Gate.IsOn() || Processors[0].Switch.IsOn() || Processors[1].Switch.IsOn();
    if (!anyStage && !EnabledCustomShape && !variant.EngineAlwaysOn)
    {
        engine.Inactive = true;
        for (int32_t c = 0; c < detectors.GetCount(); ++c)
            engine.ClearBuffers(detectors[c]);
        ResetShapeGraph();
        s.Curve1.ResetTwoPoints(0.0, 1.0);
        stageCount = 0;
    }
    else
    {
        engine.Inactive = false;
        if (EnabledCustomShape)
            BuildCustomShape(s);
        else
        {
            BuildComputedShape(s);
            s.AutoGain = variant.LinkAndMaximize ? Maximize.GetProcessing() : 0.0;
            s.Invert = Invert.IsOn();
            ShowComputedShape(s.Curve1, s.AutoGain);
        }
        s.CurveDomain = ShapeMode.GetValue().GetIndex();
        ApplySideChainSettings();
    }
    s.Threshold = openingLevel;

    if (variant.LinkAndMaximize)
    {
        const double link = LinkChannels.GetProcessing();
        const bool wasLinked = std::fabs(engine.LinkChannels - 1.0) < 1e-10;
        engine.LinkChannels = link;
        if (wasLinked != (std::fabs(link - 1.0) < 1e-10))
            engine.UpdateLinking(detectors.GetCount(), detectors.GetData());
    }

    s.ReleaseTimeMode = ReleaseTimeMode.GetValue().GetIndex();
    s.AutoReleaseSpeed = Speed.GetProcessing();
    engine.LookAheadDelay =
        std::clamp(int32_t(std::lrint(lookAheadRate * LookAhead.GetProcessing())), 0, YDynamicsEngine::MaxLookAhead);
    engine.ApplyDetectorSettings(s);
    for (int32_t c = 0; c < detectors.GetCount(); ++c)
        if (variant.DetectorBuffers)
            s.ApplyToDynamics(engine, detectors[c]);
        else
            s.ApplyTo(engine, detectors[c]);
}

bool YDynamicsModule::BuildComputedShape(YDynamicsSettings& s)
{
    stageCount = 0;
    for (int32_t k = 0; k < 2; ++k)
    {
        Processor& p = Processors[k];
        if (!p.Switch.IsOn())
            continue;
        YCurveSection& stage = stages[stageCount++];
        stage.Level = Squared(p.Threshold.GetProcessing());
        stage.RatioAbove = !(k == 0 ? Expander1 : Expander2);
        stage.Smoothing = std::fabs(stage.Level - 1.0) < 1e-10 ? 0.0 : p.KneeSize.GetProcessing();
        stage.Range = p.Range.GetProcessing();
        const double r = p.Ratio.GetProcessing();
        const double infinite = p.Ratio.GetValue().GetInfiniteRatio();
        stage.Ratio = std::fabs(r - infinite) < 1e-10 ? 1.7e308 : r + 1e-10 >= 1.0 ? r : 1.0 / (2.0 - r);
    }
    YCurveGate gate;
    if (Gate.IsOn())
    {
        gate.Level = Squared(GateThreshold.GetProcessing());
        gate.Smoothing = GateKnee.GetProcessing();
        gate.Range = GateSize.GetProcessing();
        gate.FloorLevel = Squared(GateBottom.GetProcessing());
    }
    const double level = YDynamicsEngine::BuildShapeTables(stages, stageCount, Gate.IsOn() ? &gate : nullptr,
                                                           s.Curve1, 0.0,
                                                           variant.LimitAbove0dBSwitch && DoNotLimitAbove0dB);
    if (level <= 1.0)
        openingLevel = level;
    return stageCount > 0 || Gate.IsOn();
}

void YDynamicsModule::BuildCustomShape(YDynamicsSettings& s)
{
    s.Curve1.CopyFrom(ShapeGraph());
    bool found = false;
    for (int32_t i = 0; i < s.Curve1.GetPointCount(); ++i)
    {
        YEnvelope::Point& point = s.Curve1.GetPoint(i);
        point.X *= point.X;
        point.Y *= point.Y;
        if (!found && point.Y > 1e-10)
        {
            openingLevel = point.X;
            found = true;
        }
    }
    s.Curve1.UpdatePoints();
}

void YDynamicsModule::ShowComputedShape(const YEnvelope& shape, double maximize)
{
    ShapeGraph().CopyPointsFrom(shape);
    for (int32_t i = 0; i < ShapeGraph().GetPointCount(); ++i)
    {
        YEnvelope::Point& point = ShapeGraph().GetPoint(i);
        point.X = std::sqrt(std::max(point.X, 0.0));
        point.Y = std::sqrt(std::max(point.Y, 0.0));
    }
    ShapeGraph().UpdatePoints();
    if (maximize > 1e-8)
    {
        const double g = ShapeGraph().GetValueAt(1.0);
        ShapeGraph().ScaleY(maximize / std::max(g, 1e-5) + (1.0 - maximize), false);
    }
    ShapeGraph().AdvanceChangeCounter();
}

void YDynamicsModule::ApplySideChainSettings()
{
    YSideChainFilter& filter = engine.GetSideChain();
    filter.Enabled = SideChain.IsOn();
    engine.SideChainSecondaryChannel = false;
    filter.Gain = 1.0;
    if (!filter.Enabled)
        return;
    filter.MinF = SideChainHighPass.GetProcessing();
    filter.MaxF = SideChainLowPass.GetProcessing();
    filter.Resonance = 10.0 * std::pow(Resonance.GetProcessing(), 3.0) + 0.1;
    if (GetInputBusCount() >= 2)
    {
        engine.SideChainSecondaryChannel = UseSecondaryChannel.IsOn();
        filter.Gain = std::exp(SideChainGain.GetProcessing() * NeperPerDecibel);
    }
}

void YDynamicsModule::ProcessBasicPlugin(float** inputs, float** outputs, int32_t n)
{
    if (!inputs)
    {
        ZeroOutputs(outputs, n);
        return;
    }
    const int32_t channels = std::min(GetProcessingChannelCount(), detectors.GetCount());
    float** source = GetInputBusCount() >= 2 && inputs[GetChannelStride()] ? inputs + GetChannelStride() : inputs;
    // A new Dry/Wet reached the engine with this slice's settings: it glides there from
    // the last applied one instead of stepping at the slice's edge.
    double mixStart = 1.0, mixStep = 0.0;
    if (DryWet.GetValueRamp(n, mixStart, mixStep))
        engine.RampMixFrom(mixStart);
    engine.Process(inputs, outputs, source, n, channels, detectors.GetData(), false);
}

void YDynamicsModule::Store(YStoreContext& context)
{
    YEffectModule::Store(context);
    StoreDynamicsSettings(context);
}
