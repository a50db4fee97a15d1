#include "modules/YDynamicsModule.h"

namespace
{
const char* const ShapeModeNames[] = {"Linear", "Squared", "Logarithmic"};
const char* const ReleaseModeNames[] = {"Manual", "Automatic", "Automatic fast", "Linear 1", "Linear 2", "Opto"};
}

void YDynamicsModule::SetupGeneralPanel(bool full)
{
    Expander1 = Expander2 = EnabledCustomShape = false;
    TrueHold = true;
    AttackMode = ReleaseMode = YShapeFast;
    ConnectShapeGraph();
    engine.InitSideChain(this);
    ResetShapeGraph();
    AddSettingsGroups(full);
    SetupGeneralParameters();
    SetupDetectorPanel();
    if (variant.SideChainPanel)
        SetupSideChainPanel(full);
    if (variant.QuarticThresholds)
        UseQuarticThresholds();
    SetupGatePanel();
    SetupProcessorPanels();
}

void YDynamicsModule::ConnectShapeGraph()
{
    YEnvelope& graph = ShapeGraph();
    graph.ChangeEvent.SubscribeUnique(this, &YDynamicsModule::MarkParametersChanged);
    graph.EditEvent.SubscribeUnique(this, &YDynamicsModule::MarkParametersChanged);
    graph.SetLock(GetAudioLock());
}

void YDynamicsModule::AddSettingsGroups(bool full)
{
    if (GetSettingsState().ShapePointGroups)
    {
        shapePoints.VersionMark = ShapeGroupVersion;
        shapePoints.Bind(this, &ShapeGraph(), YString::Literal("Custom shape"), true);
    }
    if (full && GetSettingsState().SideChainEqualizerGroup)
    {
        YBandParameterBank& bank = engine.GetSideChain().GetEqualizer().ParameterBank;
        bank.VersionMark = SideChainEqualizerGroupVersion;
        AddParameterGroup(&bank);
    }
}

void YDynamicsModule::SetupGeneralParameters()
{
    SetupPanel(General, "General parameters", "General",
               "<name>General parameters panel</name> contains the parameters related to dynamic processing.", false,
               false);
    SetupNumber(InputGain, "Input gain", "gain", "Input",
                "<name>Input gain</name> defines gain applied to the incoming signal. If you set ratio to 1:1 and "
                "custom shape is disabled, then the plugin works simply as a fast gain processor.",
                -24.0, 24.0, 0.0);
    SetupNumber(OutputGain, "Output gain", "outputgain", "Output",
                "<name>Output gain</name> defines the gain applied to the output signal. If you set ratio to 1:1 and "
                "custom shape is disabled, then the plugin works simply as a fast gain processor.",
                -24.0, 24.0, 0.0);
    SetupNumber(TempGain, "Temp gain", "subgain", nullptr,
                "<name>Temp gain</name> is added to the input gain and removed again after the processing.", -24.0,
                24.0, 0.0);
    SetupNumber(DryWet, "Dry/Wet", "depth", nullptr,
                "<name>Dry/Wet</name> defines the share of the processed signal in the output.", 0.0, 1.0, 1.0);
    shapeModeItems = ShapeModeNames;
    SetupList(ShapeMode, "Mode", "ShapeMode",
              "<name>Mode</name> defines the domain in which the transfer shape is evaluated.", shapeModeItems, 3,
              variant.ShapeMode);
    if (variant.LinkAndMaximize)
        SetupNumber(Maximize, "Maximize", "Maximize", nullptr,
                    "<name>Maximize</name> controls the automatic output gain according to current processing shape. "
                    "In most cases it is better to use the AGC feature and let the processor set the output gain "
                    "automatically.",
                    0.0, 1.0, 0.0);
    SetupSwitch(Invert, "Invert", "Invert",
                "<name>Invert</name> reverts the polarity of the compressed signal, so the <reference>Dry/Wet</reference> "
                "can then be used to invert the transfer shape. It can be used to convert a gate into a ducker for "
                "example, dry/wet can then serve as amount of ducking.",
                false);
    Invert.SetVersionTag(110600);
    if (variant.LinkAndMaximize)
        SetupNumber(LinkChannels, "Link channels", "LinkChannels", nullptr,
                    "<name>Link channels</name> defines how much the channels share one level detector.", 0.0, 1.0,
                    1.0);
}

void YDynamicsModule::SetupDetectorPanel()
{
    SetupPanel(Detector, "Dynamic detection", "Detector",
               "<name>Dynamic detection panel</name> contains the parameters defining how the plugin determines the "
               "level of the source signal.",
               false, false);
    Detector.SetPanelColor(YColor::FromRGBA(0, 127, 125));
    SetupNumber(Attack, "Attack", "Attack", nullptr, "<name>Attack</name> defines how fast the detector rises.", 0.0,
                1.0, 0.01);
    SetupNumber(Release, "Release", "Release", nullptr, "<name>Release</name> defines how fast the detector falls.",
                0.001, 5.0, 0.1);
    releaseModeItems = ReleaseModeNames;
    SetupList(ReleaseTimeMode, "Release mode", "ReleaseMode",
              "<name>Release mode</name> defines how the release time follows the signal.", releaseModeItems, 6, 0);
    ReleaseTimeMode.SetDisplayOption(4);
    SetupNumber(Speed, "Auto speed", "Speed", nullptr,
                "<name>Auto speed</name> defines the speed of the automatic release modes.", 0.001, 10.0, 1.0);
    SetupNumber(PeakHold, "Peak hold", "PeakHold", nullptr,
                "<name>Peak hold</name> defines how long the detector holds a peak.", 0.0, 1.0, 0.0);
    SetupNumber(RMSLength, "RMS length", "RMSLength", nullptr,
                "<name>RMS length</name> defines the averaging window of the detector.", 0.0, 0.1, 0.001);
    SetupNumber(LookAhead, "Look-ahead", "LookAhead", nullptr,
                "<name>Look-ahead</name> delays the signal so that the detector sees it early.", 0.0, 1.0, 0.0);
    LookAhead.ValueChanged.Subscribe(static_cast<YAudioPluginBase*>(this), &YAudioPluginBase::RelayLatencyChange);
}

void YDynamicsModule::SetupSideChainPanel(bool full)
{
    SetupPanel(SideChain, "Side-chain", "SideChain",
               "<name>Side-chain panel</name> filters the signal that the detector measures.", true, false);
    SideChain.SetPanelColor(YColor::FromRGBA(0, 127, 27));
    SetupNumber(SideChainHighPass, "Minimal", "sidechainhighpass", "Min freq",
                "<name>Minimal frequency</name> defines the side-chain cut-off frequency for the high pass filter - "
                "minimal frequency.",
                20.0, 20000.0, 20.0);
    SetupNumber(SideChainLowPass, "Maximal", "sidechainlowpass", "Max freq",
                "<name>Maximal frequency</name> defines the side-chain cut-off frequency for the low pass filter - "
                "maximal frequency.",
                20.0, 20000.0, 20000.0);
    SetupNumber(Resonance, "Resonance", "resonance", nullptr,
                "<name>Resonance</name> defines the resonance of side-chain lowpass filter. Higher resonance makes the "
                "filter response steeper, therefore removes more of the frequency content outside of desired range. "
                "The resonance of the high-pass (bottom of the frequency range) filter is kept to 0.5 for "
                "convenience.",
                0.0, 1.0, 0.5);
    if (full && GetInputBusCount() >= 2)
    {
        SetupNumber(SideChainGain, "Side-chain gain", "sidechaingain", nullptr,
                    "<name>Side-chain gain</name> defines gain applied to the metering signal, whether it is "
                    "prefiltered or not, and whichever input channel it comes from.",
                    -24.0, 24.0, 0.0);
        SetupSwitch(UseSecondaryChannel, "Use secondary input channel", "usesecondarychannel",
                    "<name>Use side-chain input</name> enables the secondary input channel to be used for the level "
                    "detector. If you want to drive the processor with a signal other than the main input, you need "
                    "to route it to the plugin and enable this switch. If disabled the first channel is used as an "
                    "audio input and its filtered version as the side-chain.",
                    false);
        UseSecondaryChannel.SetAlternativeDisplayName(YString::Literal("Use side-chain input"));
    }
}

void YDynamicsModule::UseQuarticThresholds()
{
    for (YNumericParameter* threshold : {static_cast<YNumericParameter*>(&GateThreshold),
                                         static_cast<YNumericParameter*>(&Processors[0].Threshold),
                                         static_cast<YNumericParameter*>(&Processors[1].Threshold)})
        threshold->GetValue().SetCurve(YValueCurve::Fourth);
}

void YDynamicsModule::SetupGatePanel()
{
    SetupPanel(Gate, "Gate", "Gate", "<name>Gate panel</name> contains parameters for the noise-gate.", true, false);
    SetupNumber(GateThreshold, "Threshold", "gatethreshold", nullptr,
                "<name>Threshold</name> defines the level below which the gate closes.", 0.01, 1.0,
                variant.GateThreshold);
    SetupNumber(GateSize, "Size", "gatesize", nullptr,
                "<name>Size</name> defines size of the interval between the gate threshold and point when the output "
                "signal level reaches zero.",
                0.0, 24.0, 6.0);
    SetupNumber(GateKnee, "Knee", "gateknee", nullptr, "<name>Knee</name> defines the size of the smoothing knee.",
                0.0, 1.0, 0.25);
    SetupNumber(GateBottom, "Bottom", "gatebottom", nullptr,
                "<name>Bottom</name> defines the volume reached when the gate is fully closed, hence the Threshold "
                "minus Size. In most cases you can leave this set to <value>silence</value>.",
                0.0, 0.01, 0.0);
}

void YDynamicsModule::SetupProcessorPanels()
{
    static const char* const panelIds[2] = {"Processor1", "Processor2"};
    static const char* const panelNames[2] = {"Processor 1", "Processor 2"};
    static const char* const panelHelp[2] = {
        "<name>Processor 1 panel</name> contains parameters of the primary processor, which can behave like a "
        "compressor or expander.",
        "<name>Processor 2 panel</name> contains parameters of the secondary processor, which can behave like a "
        "compressor or expander."};
    static const char* const ids[2][4] = {{"threshold1", "ratio1", "kneesize1", "range1"},
                                          {"threshold2", "ratio2", "kneesize2", "range2"}};
    for (int32_t k = 0; k < 2; ++k)
    {
        Processor& p = Processors[k];
        SetupPanel(p.Switch, panelNames[k], panelIds[k], panelHelp[k], true, k == 0);
        SetupNumber(p.Threshold, "Threshold", ids[k][0], nullptr,
                    "<name>Threshold</name> defines the level above which the processor works.", 0.01, 1.0,
                    variant.Thresholds[k]);
        SetupNumber(p.Ratio, "Ratio", ids[k][1], nullptr,
                    "<name>Ratio</name> defines the slope above the threshold; below 1:1 the processor expands.",
                    variant.RatioMin, variant.RatioMax, variant.RatioDefault);
        p.Ratio.GetValue().SetInfiniteRatio(variant.RatioMax);
        SetupNumber(p.KneeSize, "Knee size", ids[k][2], nullptr, "<name>Knee size</name> defines size of the knee.",
                    0.0, 1.0, 0.25);
        SetupNumber(p.Range, "Range", ids[k][3], nullptr,
                    "<name>Range</name> defines size of the interval above the threshold after which the original "
                    "signal ratio is restored.",
                    1.0, 96.0, 96.0);
    }
}
