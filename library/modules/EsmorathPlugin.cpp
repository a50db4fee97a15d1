/*
 * Builds the parameters, curves and graph layers of a spectral dynamics module and keeps its
 * processing state in step with them. A settings change reaches ApplyParameterChanges, which
 * updates frames, curves and detectors; what would allocate during a block is posted and runs
 * later in RunDeferredSetup under both locks. Curve edits go the other way, through event handlers
 * that resample the curves or rebuild the time coefficients. The audio side does not touch the
 * editor: it raises atomic flags, which ProcessUpdate and the graph's paint handler consume.
 * Graphs hold pointers to layers and scales that live in the module, so they must be detached
 * before it goes.
 */
#include "modules/EsmorathPlugin.h"

#include "core/YEntryGuard.h"
#include "core/YEventDispatcher.h"
#include "core/YException.h"
#include "core/YScopedLock.h"
#include "data/YDataNode.h"
#include "data/YStoreValues.h"
#include "core/YNumberTexts.h"
#include "dialogs/YStandardDialogs.h"
#include "editors/YGraphEditor.h"
#include "graphics/YColorGradient.h"

#include <algorithm>
#include <iterator>
#include <cmath>

namespace
{
// The position in this table is the value of the list: index 4, the default set in
// SetupSpectrumPanel, is "High". The length is passed there by hand as 7 and has to follow this
// table.
const char* const QualityNames[] = {"Minimal", "Very low", "Low", "Medium", "High", "Very high", "Extreme"};
// The index becomes detectorMode. Entry 0 is the one mode that needs no second input, and Store
// maps an old boolean switch to entries 0 and 1, so neither of these may move.
const char* const DetectorInputNames[] = {"Input",    "SideChain", "Input + SideChain", "Input - SideChain",
                                          "SideChain - Input", "Multiply", "Maximum", "Minimum"};

// The twin's shared code with this module's differences.
YDynamicsModule::Variant SpectralVariant()
{
    YDynamicsModule::Variant v;
    v.EngineAlwaysOn = true;
    v.LinkAndMaximize = false;
    v.SideChainPanel = false;
    v.LimitAbove0dBSwitch = false;
    v.DetectorBuffers = false;
    v.QuarticThresholds = true;
    v.GateThreshold = 0.02;
    // On the 40 x log10 scale that ApplyParameterChanges uses for the first processor's threshold,
    // 0.1 lies at -40 dB.
    v.Thresholds[0] = 0.1;
    v.Thresholds[1] = 0.05;
    v.RatioMin = 0.5;
    v.RatioMax = 5.0;
    v.RatioDefault = 1.5;
    v.ShapeMode = 2;
    return v;
}

// The level axis' texts: a value in decibels.
YString DecibelText(double decibels)
{
    // FormatGainDb is given a linear gain, so the axis value is converted first: -20 dB becomes
    // 0.1.
    return FormatGainDb(std::pow(10.0, decibels / 20.0));
}

// A stored last value that is not finite or lies far outside every curve's range
// counts as never set, so that it cannot move a curve to infinity.
double SaneLastValue(double value)
{
    // A level curve spans -80 to 0 and a time curve 0 to 1, so the limit of 1000 leaves ample
    // room. NotSet itself is finite but beyond the limit, and so maps to itself. NaN and infinity
    // fail the first test.
    return std::isfinite(value) && std::fabs(value) <= 1000.0 ? value : EsmorathPlugin::NotSet;
}
}

EsmorathPlugin::EsmorathPlugin(const YPluginIdentity& request)
    : YDynamicsModule(request, "Esmorath", Counts{4, 4, 64}, SpectralVariant())
{
    std::fill(std::begin(captureAccumulator), std::end(captureAccumulator), YBandBufferArray::Unset);
    std::fill(std::begin(thresholdWeights), std::end(thresholdWeights), YBandBufferArray::Unset);
    std::fill(std::begin(displayWeights), std::end(displayWeights), YBandBufferArray::Unset);
    std::fill(std::begin(eqFactors), std::end(eqFactors), YBandBufferArray::Unset);
    std::fill(std::begin(sampleScratch), std::end(sampleScratch), YBandBufferArray::Unset);
    // The curves get their x range here already, so that it is valid before CreateParameters runs.
    // The x axis is log10 of the frequency: 1 kHz lies at 3.0.
    for (YEnvelope* curve : {&EqCurve, &ThresholdCurve, &AttackCurve, &ReleaseCurve})
    {
        curve->MinX = CurveMinX;
        curve->MaxX = CurveMaxX;
    }
}

EsmorathPlugin::~EsmorathPlugin()
{
    // The graphs keep pointers to layers, markers and scales that are members of this object, so
    // they have to let go while those members still exist.
    DetachGraphs();
}

YAudioPlugin* EsmorathPlugin::Create(const YPluginIdentity& request)
{
    auto* module = new EsmorathPlugin(request);
    // This flag is the whole difference between the two factories: IsExtended returns false with
    // it and true without it.
    module->SetModuleOption(ModuleHosted, true);
    return module;
}

YAudioPlugin* EsmorathPlugin::CreateExtended(const YPluginIdentity& request)
{
    return new EsmorathPlugin(request);
}

void EsmorathPlugin::CreateParameters()
{
    // The qualified call goes to YEffectModule directly, so an override of this method in
    // YDynamicsModule does not run; the panels are built by the calls that follow.
    YEffectModule::CreateParameters();
    SetupSpectrumPanel();
    SetupGeneralPanel(false);
    // Runs after the panels, because it sets references on values such as Slope's, which
    // SetupSpectrumPanel has just set up.
    SetupOrigins();
    CollapsedAnalyzer = CollapsedShape = false;
    SetupLayers();
    SetupCurves();
    // With NotSet as the last value, the first ApplyParameterChanges places the curves afresh
    // instead of shifting them by a difference.
    LastThreshold = LastAttack = LastRelease = NotSet;
}

// The neutral positions that the controls draw their value arcs from: the bottom of the
// range, and 1 : 1 for the ratios (1 lies at 1/9 of 0.5 to 5).
void EsmorathPlugin::SetupOrigins()
{
    YNumericParameter* const fromBottom[] = {&Slope, &GateSize, &Processors[0].Range, &Processors[1].Range};
    for (YNumericParameter* parameter : fromBottom)
        parameter->GetValue().SetReference(0.0);
    for (Processor& processor : Processors)
        processor.Ratio.GetValue().SetReference(1.0 / 9.0);
}

void EsmorathPlugin::SetupLayers()
{
    YLock* lock = PluginLock();
    // Layer k shows GetLayerSource(k): detector level, output level and display gain of curve 0.
    // The pointer is fetched through the owner on request, since the buffers may not exist yet.
    for (int32_t k = 0; k < 3; ++k)
    {
        Layers[k].SetSource(nullptr, lock);
        Layers[k].Show(this, k);
    }
    // The first and third layers get no filled area, which leaves the output level in the middle
    // as the one with a fill.
    Layers[0].AreaAlpha = Layers[2].AreaAlpha = 0.0f;
    Layers[0].OutlineInset = Layers[2].OutlineInset = 0;
    Layers[2].SetColorIndex(4);
    static const char* const captions[3] = {"Gate", "Processor 1", "Processor 2"};
    static const double displayValues[3] = {1.0, 0.0, 0.5};
    YNumericParameter* thresholds[3] = {&GateThreshold, &Processors[0].Threshold, &Processors[1].Threshold};
    // Each threshold is bound to two markers: k is its line on the level axis of the spectrum
    // graph, 3 + k its line in the transfer shape's graph. A drag of either therefore edits the
    // same parameter. The attach and detach loops rely on this split at index 3.
    for (int32_t k = 0; k < 3; ++k)
    {
        Markers[k].Bind(thresholds[k], YThresholdMarkerLayer::LevelLine, YString::Literal(captions[k]),
                        displayValues[k]);
        Markers[3 + k].Bind(thresholds[k], YThresholdMarkerLayer::AmplitudeLine, YString(), 0.0);
    }
    for (YThresholdMarkerLayer& marker : Markers)
        marker.ChangeEvent.SubscribeUnique(this, &EsmorathPlugin::OnMarkerMoved);
    YEnvelope* const curves[4] = {&EqCurve, &ThresholdCurve, &AttackCurve, &ReleaseCurve};
    for (int32_t k = 0; k < 4; ++k)
        CurveLayers[k].SetEnvelope(curves[k], false);
}

void EsmorathPlugin::OnMarkerMoved(YParameterDisplayItemEventArgs& args)
{
    // The cast holds because this handler is subscribed to the events of the Markers array and
    // nothing else.
    auto* marker = static_cast<YThresholdMarkerLayer*>(args.Item);
    MarkChanged();
    if (YNumericParameter* threshold = marker->GetParameter())
        threshold->SetChanged(true, false, true);
}

void EsmorathPlugin::AttachSpectrumGraph(YGraphEditor* spectrum, YGraphEditor* shape)
{
    // Letting the previous graphs go first keeps a layer from being listed in two editors, or
    // twice in one when the same editor is attached again.
    DetachGraphs();
    spectrumGraph = spectrum;
    shapeGraph = shape;
    if (shape)
        for (int32_t k = 3; k < 6; ++k)
            shape->AddGraph(&Markers[k]);
    // Without a spectrum graph the shape graph keeps its markers, and the spectrum display stays
    // off.
    if (!spectrum)
        return;
    spectrum->ScaleX = &FrequencyScale;
    // The editor paints its list from the end and gives input from the start: the markers
    // lie on top and take a press first, the spectra lie below the curves.
    for (int32_t k = 0; k < 3; ++k)
        spectrum->AddGraph(&Markers[k]);
    for (YEnvelopeGraph& curve : CurveLayers)
        spectrum->AddGraph(&curve);
    for (SpectrumLayer& layer : Layers)
        spectrum->AddGraph(&layer);
    spectrum->OnBeforePaint.Subscribe(this, &EsmorathPlugin::OnSpectrumGraphPaint);
    // The current state is applied on the next line in any case, so a pending request is cleared
    // first; otherwise the first paint would apply the same state again.
    TakeGraphLayersStale();
    ApplyGraphLayers(UpdateGraphLayers());
    AttachSpectrumDisplay(true);
}

void EsmorathPlugin::DetachGraphs()
{
    if (spectrumGraph)
    {
        // The display is switched off before the layers are removed, which stops ProcessUpdate
        // from asking for a repaint on every call.
        AttachSpectrumDisplay(false);
        spectrumGraph->OnBeforePaint.RemoveSubscriber(this);
        for (SpectrumLayer& layer : Layers)
            spectrumGraph->RemoveGraph(&layer);
        for (YEnvelopeGraph& curve : CurveLayers)
            spectrumGraph->RemoveGraph(&curve);
        for (int32_t k = 0; k < 3; ++k)
            spectrumGraph->RemoveGraph(&Markers[k]);
        // Both scales may point at members of this module, so the editor must not keep them.
        spectrumGraph->ScaleX = spectrumGraph->ScaleY = nullptr;
    }
    if (shapeGraph)
        for (int32_t k = 3; k < 6; ++k)
            shapeGraph->RemoveGraph(&Markers[k]);
    spectrumGraph = shapeGraph = nullptr;
}

void EsmorathPlugin::OnSpectrumGraphPaint(YControlEventArgs&)
{
    // Taking the flag clears it, so one settings change is applied once, however many paints
    // follow. A change that arrives during the update sets the flag again and is picked up by the
    // next paint.
    if (TakeGraphLayersStale())
        ApplyGraphLayers(UpdateGraphLayers());
}

void EsmorathPlugin::ApplyGraphLayers(const GraphLayerState& state)
{
    if (!spectrumGraph)
        return;
    for (int32_t k = 0; k < 4; ++k)
        CurveLayers[k].SetFlag(YGraphLayer::Visible, state.CurveVisible[k]);
    // Axis 0 has the same -80 to 0 dB range that SetupCurves gives the EQ and threshold curves, so
    // the two places must agree.
    if (state.ValueAxis == 0)
    {
        spectrumGraph->RangeY = {-80.0, 0.0};
        spectrumGraph->SetValueTextCallback(&YGraphEditor::ValueOnly<&DecibelText>);
        spectrumGraph->ScaleY = &LevelScale;
    }
    else
    {
        const YValueParameter& time = (state.ValueAxis == 1 ? Attack : Release).GetValue();
        spectrumGraph->RangeY = {time.GetMin(), time.GetMax()};
        spectrumGraph->SetValueTextCallback(&YGraphEditor::MillisecondsValueText);
        // LevelScale is marked in decibels and would mislabel a time range, so the time axes drop
        // it.
        spectrumGraph->ScaleY = nullptr;
    }
    GetShapeLayer().SetEditable(state.ShapeEditable);
    for (int32_t k = 0; k < 3; ++k)
    {
        Markers[k].SetFlag(YGraphLayer::Visible, state.LevelMarkerVisible[k]);
        Markers[3 + k].SetFlag(YGraphLayer::Visible, state.AmplitudeMarkerVisible[k]);
    }
    spectrumGraph->Invalidate();
    if (shapeGraph)
        shapeGraph->Invalidate();
}

void EsmorathPlugin::SpectrumLayer::GetRainbowStops(float layerAlpha, float alphaScale, YColor* stops)
{
    const YColorGradient gradient(YColor(0u), layerAlpha, alphaScale);
    for (int32_t i = 0; i < RainbowStopCount; ++i)
        stops[i] = gradient.GetStop(i);
}

void EsmorathPlugin::SpectrumLayer::Paint(const YGraphView& view, YDrawer& drawer)
{
    // Without the rainbow the base layer is painted with no gradient at all, and RainbowAlphaScale
    // has no effect.
    if (!RainbowFill)
    {
        PaintLayer(view, drawer, nullptr);
        return;
    }
    const YColorGradient rainbow(GetColor(drawer), GetAlphaFactor(), RainbowAlphaScale);
    PaintLayer(view, drawer, &rainbow);
}

void EsmorathPlugin::SetupSpectrumPanel()
{
    SetupPanel(Spectrum, "Spectrum", "Spectrum",
               "<name>Spectrum panel</name> contains properties that affect how the spectral information is detected and "
               "processed. Please note that all of these parameters affect the processing too, which is not true for "
               "most Brisendal plugins containing a spectral analyser.", false,
               false);
    Spectrum.SetPanelColor(YColor(0xff007f1b));
    qualityItems = QualityNames;
    // The last two arguments are the number of entries in QualityNames and the index of the
    // default, "High".
    SetupList(Quality, "Quality", "quality",
              "<name>Quality</name> defines the analyser processing quality, therefore the quality of the output "
              "signal. It can have significant impact on the performance. Please note that different quality "
              "settings also produce different sound character, so you should not find optimal settings in low "
              "quality mode and then switch to the high quality mode to render the project, since the sound would "
              "be simply different.",
              qualityItems, 7, 4);
    Quality.SetDisplayOption(4);
    SetupNumber(Resolution, "Resolution", "resolution", nullptr,
                "<name>Resolution</name> defines how accurately the analyser can control attack and other parameters. A "
                "lower value causes the processing to be more accurate but require much more CPU power. This parameter "
                "does not have significant impact on the quality of resulting signal, however it controls how "
                "precisely the requested time domain parameters are changed, mostly <reference>Attack</reference>. "
                "Optimally the value should be lower than the attack value.", 0.001, 0.05, 0.01);
    SetupNumber(Smoothness, "Smoothness", "smooth", nullptr,
                "<name>Smoothness</name> makes the analyser smooth out the curve, so it contains less bumping up and down. "
                "It approximates the energy in each frequency and the resulting graph may be easier to understand. "
                "Higher smoothness value typically produces more natural results, since it removes unwanted peaks and "
                "troughs.", 0.0, 0.2, 0.05);
    SetupNumber(Naturality, "Naturality", "processingsmooth", nullptr,
                "<name>Naturality</name> makes the processor smooth out the processing curve, so that it avoids disruption "
                "of frequency correlations, that may cause some artefacts. A higher value produces more natural "
                "results, however requires more CPU power and lowers the processing precision.", 0.0, 0.2, 0.05);
    SetupNumber(Slope, "Slope", "slope", nullptr,
                "<name>Slope</name> makes the analyzer increase magnitude of higher frequencies, since they are typically "
                "lower in energy. 3dB per octave is a default value, which makes the graph horizontal if it contains "
                "equal energy in each octave. It helps you understand the spectral properties of your audio signal and "
                "can be also used to change the global output signal character like this: a lower value typically "
                "creates a descent, which makes higher frequencies fall below the threshold so only the low-end is "
                "processed. Conversely a higher value lets the higher frequencies exceed a threshold and get processed "
                "more than the low-end.", 0.0, 6.0, 3.0);
    SetupSwitch(UseMaximum, "Use maximum frequency", "usemaximum",
                "<name>Use maximum frequency</name> makes the processor use maximum magnitude of all the frequencies and "
                "apply them to the whole spectrum. It is useful for example to compress spectrum where the problematic "
                "frequency is changing.", false);
    SetupSwitch(Link, "Link", "Link",
                "<name>Link</name> makes all input channels respond to all channels. Disable this to make each "
                "channel react only to itself. This will severally increase CPU consumption however.",
                true);
    Link.SetVersionTag(161100);
    SetupSwitch(ApplyEQ, "Apply EQ", "ApplyEQ",
                "<name>Apply EQ</name> makes the processor use the EQ curve on the audio signal. You can disable it, if you "
                "want to change the detector signal only.", true);
    ApplyEQ.SetVersionTag(141400);
    SetupSwitch(Capture, "Capture threshold", "~", "", false);
    Capture.SetVersionTag(150000);
    // A capture runs on its own; the processing objects have nothing to follow.
    Capture.SetFlag(MarksOwner, false);
    detectorItems = DetectorInputNames;
    SetupList(DetectorInput, "Detector input", "DetectorInput",
              "<name>Detector input</name> defines which signal the band detectors measure.", detectorItems, 8, 0);
    DetectorInput.SetVersionTag(110600);

    // Quality helps to choose the frame size, and the frame size is part of GetLatency, so a
    // change has to be reported as a possible latency change.
    Quality.ValueChanged.Subscribe(static_cast<YAudioPluginBase*>(this), &YAudioPluginBase::RelayLatencyChange);
    // Smoothness and Slope affect the band map, smoother width and slope ratio, so these two
    // rebuild the analyser directly.
    Smoothness.ValueChanged.Subscribe(this, &EsmorathPlugin::OnAnalyzerChanged);
    Slope.ValueChanged.Subscribe(this, &EsmorathPlugin::OnAnalyzerChanged);
    Link.ValueChangedAsync.Subscribe(this, &EsmorathPlugin::OnLinkChanged);
    Capture.ValueChangedAsync.Subscribe(this, &EsmorathPlugin::OnCaptureChanged);
}

void EsmorathPlugin::SetupCurves()
{
    YLock* lock = PluginLock();
    for (YEnvelope* curve : {&EqCurve, &ThresholdCurve, &AttackCurve, &ReleaseCurve})
    {
        curve->MinX = CurveMinX;
        curve->MaxX = CurveMaxX;
        curve->SetLock(lock);
    }
    // The level curves hold decibels. The time curves below run from 0 to 1 because they hold the
    // fourth root of the position in the parameter's range, not the time itself.
    EqCurve.MinY = ThresholdCurve.MinY = -80.0;
    EqCurve.MaxY = ThresholdCurve.MaxY = 0.0;
    AttackCurve.MinY = ReleaseCurve.MinY = 0.0;
    AttackCurve.MaxY = ReleaseCurve.MaxY = 1.0;
    ThresholdCurve.DrawingMode = AttackCurve.DrawingMode = ReleaseCurve.DrawingMode = true;
    // The EQ starts as a flat line at 0 dB, which is neutral. The other three get no points here;
    // ApplyParameterChanges places them at their parameters' values.
    EqCurve.ResetTwoPoints(0.0, 0.0);
    for (YEnvelope* curve : {&EqCurve, &ThresholdCurve})
    {
        curve->EditEvent.Subscribe(this, &EsmorathPlugin::OnLevelCurveChanged);
        curve->ChangeEvent.Subscribe(this, &EsmorathPlugin::OnLevelCurveChanged);
    }
    // The first event of a time curve also runs its flattening link.
    AttackCurve.EditEvent.Subscribe(this, &EsmorathPlugin::OnAttackCurveEdited);
    AttackCurve.ChangeEvent.Subscribe(this, &EsmorathPlugin::OnTimeCurveChanged);
    ReleaseCurve.EditEvent.Subscribe(this, &EsmorathPlugin::OnReleaseCurveEdited);
    ReleaseCurve.ChangeEvent.Subscribe(this, &EsmorathPlugin::OnTimeCurveChanged);
    // The curves are complete and connected at this point. What follows just offers their points
    // as parameter groups, so leaving here loses no curve behaviour.
    if (!GetSettingsState().CurvePointGroups)
        return;
    static const char* const groupNames[4] = {"EQ shape", "Threshold shape", "Attack shape", "Release shape"};
    YEnvelope* const curves[4] = {&EqCurve, &ThresholdCurve, &AttackCurve, &ReleaseCurve};
    for (int32_t k = 0; k < 4; ++k)
    {
        CurvePoints[k].VersionMark = CurveGroupVersion;
        CurvePoints[k].Bind(this, curves[k], YString::Literal(groupNames[k]), true);
    }
}

void EsmorathPlugin::OnAnalyzerChanged(YParameterEventArgs&)
{
    SetupAnalyzer();
}

void EsmorathPlugin::OnLinkChanged(YParameterEventArgs&)
{
    RefreshSetup();
}

void EsmorathPlugin::OnCaptureChanged(YParameterEventArgs&)
{
    CaptureThreshold();
}

void EsmorathPlugin::OnLevelCurveChanged(YEnvelopeEventArgs&)
{
    // This runs outside the audio lock, so it uses the form that takes the lock itself;
    // ApplyParameterChanges uses SampleCurvesHeld because its caller already holds it.
    SampleCurves();
}

void EsmorathPlugin::OnTimeCurveChanged(YEnvelopeEventArgs&)
{
    ApplyTimeCurves();
}

void EsmorathPlugin::OnAttackCurveEdited(YEnvelopeEventArgs&)
{
    // The detectors get their coefficients from the edited curve first; then the link writes a
    // flat curve's value back to the Attack parameter.
    ApplyTimeCurves();
    LinkAttackCurve();
}

void EsmorathPlugin::OnReleaseCurveEdited(YEnvelopeEventArgs&)
{
    ApplyTimeCurves();
    LinkReleaseCurve();
}

void EsmorathPlugin::ApplyParameterChanges()
{
    const double rate = GetSampleRate();
    // The time constants in seconds of the fast and slow followers. At 48 kHz they are 4800 and
    // 120000 samples, so the fast K is exp(-1 / 4800), about 0.99979.
    const double times[2] = {0.1, 2.5};
    for (int32_t slow = 0; slow < 2; ++slow)
    {
        const double samples = times[slow] * rate;
        // With no sample rate yet, the division would be by zero or nearly so; K = 0 makes the
        // follower take each new value at once.
        const double k = samples < 1e-10 ? 0.0 : std::exp(-1.0 / samples);
        for (int32_t index = 0; index < 2; ++index)
        {
            followers[2 * slow + index].K = k;
            followers[2 * slow + index].OneMinusK = 1.0 - k;
        }
    }
    // A block keeps the old frames where new ones would allocate.
    const bool framesKept = inBlock && TransformChanges();
    if (!framesKept)
        SetupFrames(false);
    gainSmoother.SetPreferFFT(FFTSmoothing);
    // The width is a share of the bands: a Naturality of 0.05 gives 51.2 of 1024 bands. It is
    // capped at the band count.
    gainSmoother.SetWidth(std::min(Naturality.GetProcessing() * BandCount, double(BandCount)), 0.0);
    gainSmoother.Apply(sampleScratch, sampleScratch, BandCount, true); // readies its work memory

    const double threshold = Processors[0].Threshold.GetProcessing();
    // The threshold is an amplitude whose square is the level, hence 40 and not 20: 0.1 gives -40
    // dB. The band weights are resampled just when the curve really moved.
    if (MoveCurveToValue(40.0 * std::log10(threshold), LastThreshold, ThresholdCurve))
        SampleCurvesHeld();
    for (YNumericParameter* time : {static_cast<YNumericParameter*>(&Attack), static_cast<YNumericParameter*>(&Release)})
    {
        const YValueParameter& value = time->GetValue();
        // The position in the parameter's range, 0 at the minimum and 1 at the maximum. The clamp
        // also keeps rounding from giving a slightly negative number, whose fourth root would be
        // NaN.
        const double position = std::clamp(
            (time->GetProcessing() - value.GetMin()) / (value.GetMax() - value.GetMin()), 0.0, 1.0);
        const bool attack = time == &Attack;
        // The fourth root gives short times more height on the curve: a time 1/16 of the way
        // through the range lies at 0.5.
        MoveCurveToValue(std::pow(position, 0.25), attack ? LastAttack : LastRelease,
                         attack ? AttackCurve : ReleaseCurve);
    }

    // The detector input follows with the frames (a side chain needs its transform).
    if (!framesKept)
    {
        detectorMode = DetectorInput.GetValue().GetIndex();
        secondInputCount = detectorMode == 0 ? 1 : 2;
    }

    // frameRate belongs to the frames in use, so with kept frames the detectors go on at the old
    // rate until the deferred set-up has run.
    ApplyDynamicsSettings(frameRate, rate);
    // DetectorBuffersChange compares against the settings just applied, so it has to be asked
    // after ApplyDynamicsSettings. Either kind of change defers the whole set-up, not a part of
    // it.
    if (framesKept || (inBlock && DetectorBuffersChange()))
        deferredSetup.Request(GlobalEventDispatcher());
    else
    {
        for (YDetectorBank& bank : detectorBanks)
            bank.GetAverages().SetupFor(engine, BandCount);
        SetupLookAhead();
    }
    // These two run in both cases, so a curve or slope change is heard at once even when the
    // frames have to wait.
    ApplyTimeCurvesHeld();
    SetupAnalyzerHeld();
    pendingRefresh.store(true, std::memory_order_release);
}

void EsmorathPlugin::PrepareBlock(int32_t n)
{
    // The previous value is restored rather than false, so that if one of the two wrappers runs
    // inside the other, the inner one does not clear the flag for the rest of the outer.
    const bool outer = inBlock;
    inBlock = true;
    YDynamicsModule::PrepareBlock(n);
    inBlock = outer;
}

void EsmorathPlugin::ApplyPendingSettings(int32_t n)
{
    const bool outer = inBlock;
    inBlock = true;
    YDynamicsModule::ApplyPendingSettings(n);
    inBlock = outer;
}

void EsmorathPlugin::RunDeferredSetup(void* context)
{
    auto& module = *static_cast<EsmorathPlugin*>(context);
    // Read before the set-up, to be compared afterwards. A frame that grows from 2048 to 4096
    // points with nothing else changed adds 2048 samples of latency.
    const int32_t latency = module.GetLatency();
    RunGuarded("EsmorathPlugin::RunDeferredSetup", [&] {
        // The processing lock is taken first, then the audio lock. Code that nests both must keep
        // this order, or two threads could block each other. Holding them also keeps a block from
        // running on buffers that are being replaced.
        YScopedLock processing(module.GetProcessingLock());
        YScopedLock audio(module.GetAudioLock());
        module.ApplyParameterChanges();
    });
    // The report comes after the guarded block, so its receivers are called with both locks
    // released.
    if (module.GetLatency() != latency)
    {
        YParameterEventArgs args;
        module.RelayLatencyChange(args);
    }
}

void EsmorathPlugin::ProcessUpdate()
{
    // The editor's objects belong to its thread: only post that they need the new state.
    RunGuarded("EsmorathPlugin::ProcessUpdate", [&] {
        // The graph applies UpdateGraphLayers before the paint that this asks for.
        if (pendingRefresh.exchange(false, std::memory_order_acq_rel))
        {
            graphLayersStale.store(true, std::memory_order_release);
            RequestEditorUpdate(EditorInvalidate);
        }
        // An attached display needs a repaint on every update, because its spectra move without
        // any settings change.
        if (spectrumDisplay.load(std::memory_order_relaxed))
            RequestEditorUpdate(EditorInvalidate);
    });
    YAudioPlugin::ProcessUpdate();
}

EsmorathPlugin::GraphLayerState EsmorathPlugin::UpdateGraphLayers() const
{
    GraphLayerState state;
    const bool shown[4] = {ShowEqualizerGraph, ShowThresholdGraph, ShowAttackGraph, ShowReleaseGraph};
    bool anyShown = false;
    for (int32_t i = 0; i < 4; ++i)
    {
        state.CurveVisible[i] = shown[i];
        anyShown = anyShown || shown[i];
    }
    // The editor has one value axis, so attack wins when both time curves are shown, and the level
    // axis is used when neither is.
    state.ValueAxis = ShowAttackGraph ? 1 : ShowReleaseGraph ? 2 : 0;
    state.ShapeEditable = EnabledCustomShape;
    const bool on[3] = {Gate.IsOn(), Processors[0].Switch.IsOn(), Processors[1].Switch.IsOn()};
    for (int32_t k = 0; k < 3; ++k)
    {
        // A custom shape replaces the thresholds, so it hides all markers. The level lines also
        // give way to any shown curve: with the EQ curve alone visible and the gate on, the gate
        // keeps its amplitude line but loses its level line.
        const bool active = on[k] && !EnabledCustomShape;
        state.LevelMarkerVisible[k] = active && !anyShown;
        state.AmplitudeMarkerVisible[k] = active;
    }
    return state;
}

const float* EsmorathPlugin::GetLayerSource(int32_t layer) const
{
    // The buffers are empty until the first frame set-up, so a layer may ask before there is
    // anything to show; null tells it so. The count of detectorLevels stands for all three arrays.
    if (detectorLevels.GetCount() == 0)
        return nullptr;
    switch (layer)
    {
    case 0:
        return detectorLevels[0];
    case 1:
        return outputLevels[0];
    default:
        return displayGains[0];
    }
}

void EsmorathPlugin::Store(YStoreContext& context)
{
    // The base class goes first, so that the old side-chain switch handled further down can
    // override what it loaded.
    YDynamicsModule::Store(context);
    static const char* const curveKeys[4] = {"Equalizer", "ThresholdGraph", "GraphAttack", "GraphRelease"};
    YEnvelope* const curves[4] = {&EqCurve, &ThresholdCurve, &AttackCurve, &ReleaseCurve};
    for (int32_t i = 0; i < 4; ++i)
    {
        YStoreContext nested = context.Nested(context.Node->GetOrAddSubItem(YString::Literal(curveKeys[i])));
        curves[i]->Store(nested, false);
        // A state without EQ points would leave the curve undefined, so it becomes flat at 0 dB.
        // The other curves may stay empty, since MoveCurveToValue sets a missing curve flat at its
        // parameter's value.
        if (i == 0 && EqCurve.GetPointCount() == 0)
            EqCurve.ResetTwoPoints(0.0, 0.0);
    }
    ShowEqualizerGraph = YStoreBool(context, "ShowEqualizerGraph", ShowEqualizerGraph, true);
    ShowThresholdGraph = YStoreBool(context, "ShowThresholdGraph", ShowThresholdGraph, false);
    ShowAttackGraph = YStoreBool(context, "ShowAttackGraph", ShowAttackGraph, false);
    ShowReleaseGraph = YStoreBool(context, "ShowReleaseGraph", ShowReleaseGraph, false);
    // Each last value belongs to the curve stored above. Restored together, they let the next
    // parameter change move a drawn curve by the difference alone.
    LastThreshold = SaneLastValue(YStoreDouble(context, "LastThreshold", LastThreshold, NotSet));
    LastAttack = SaneLastValue(YStoreDouble(context, "LastAttack", LastAttack, NotSet));
    LastRelease = SaneLastValue(YStoreDouble(context, "LastRelease", LastRelease, NotSet));
    CollapsedAnalyzer = YStoreBool(context, "CollapsedAnalyzer", CollapsedAnalyzer, false);
    CollapsedShape = YStoreBool(context, "CollapsedShape", CollapsedShape, false);
    context.StoreNested(YString::Literal("ZoomAnalyzer"), [this](YStoreContext& zoom) {
        static const char* const keys[4] = {"MinX", "MaxX", "MinY", "MaxY"};
        static const double defaults[4] = {0.0, 1.0, 0.0, 1.0};
        for (int32_t k = 0; k < 4; ++k)
            ZoomAnalyzer[k] = YStoreDouble(zoom, keys[k], ZoomAnalyzer[k], defaults[k]);
    });
    // Saving ends here; the rest brings the running state in line with what was loaded.
    if (context.IsSaving())
        return;

    // The old form of the detector input: a side-chain switch. It wins over the parameter.
    if (context.Node->HasAttribute(YHashedString("SideChain")))
    {
        // On becomes index 1, "SideChain", and off index 0, "Input". The parameter takes
        // normalized values, hence the conversion before it is set.
        const int32_t index = context.Node->GetAttribute().ToBool() ? 1 : 0;
        const double normalized = DetectorInput.GetValue().IndexToNormalized(index);
        DetectorInput.SetNormalized(normalized);
        DetectorInput.NotifyChanged(normalized);
    }
    // Derived data is not stored, so the band weights and the analyser are computed again from the
    // loaded curves and parameters.
    SampleCurves();
    SetupAnalyzer();
    pendingRefresh.store(true, std::memory_order_release);
    RequestEditorUpdate(EditorInvalidate);
}
