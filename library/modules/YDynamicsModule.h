#pragma once

#include "data/YEnvelope.h"
#include "dsp/YDetectorChannel.h"
#include "dsp/YDynamicsEngine.h"
#include "editors/YEnvelopeGraph.h"
#include "editors/YGraphRange.h"
#include "modulation/YEnvelopeParameterSet.h"
#include "plugin/YEffectModule.h"

#include <cstdint>

// The single-band dynamics module ("Dynamics", and "DynamicsEx" without the hosted
// flag): a gate and two compressor/expander stages, or a transfer curve drawn by the
// user, on the dynamics engine with its detector, look-ahead, linking and side chain.
// The shape graph holds the curve in square-root coordinates: the computed one for
// display, or the user's while the custom shape is on.
class YDynamicsModule : public YEffectModule
{
public:
    // What a module built on this one (the spectral dynamics module) changes in the
    // shared panel, settings and storage code; the defaults are this module's own.
    struct Variant
    {
        bool EngineAlwaysOn = false;     // the engine runs even with every stage and the custom shape off
        bool LinkAndMaximize = true;     // "LinkChannels" and "Maximize" exist and act
        bool SideChainPanel = true;      // the side-chain panel and its parameters are created
        bool LimitAbove0dBSwitch = true; // "DoNotLimitAbove0dB" is stored and shapes the curve
        bool DetectorBuffers = true;     // detectors get the engine's slice buffers and look-ahead lines
        bool QuarticThresholds = false;  // thresholds on the fourth-power normalised scale
        double GateThreshold = 0.2;
        double Thresholds[2] = {0.5, 0.25};
        // Ratio range and default; the maximum stands for an infinite ratio.
        double RatioMin = -1.0, RatioMax = 20.0, RatioDefault = 1.0;
        int32_t ShapeMode = 1;
    };

    // The version tag of the "Custom shape" group.
    static constexpr int32_t ShapeGroupVersion = 61;
    static constexpr int32_t SideChainEqualizerGroupVersion = 100100;

    explicit YDynamicsModule(const YPluginIdentity& request);

    static YAudioPlugin* Create(const YPluginIdentity& request);
    static YAudioPlugin* CreateExtended(const YPluginIdentity& request);

    void CreateParameters() override;
    void ApplyParameterChanges() override;
    void ResetForSetup() override;
    void ProcessBasicPlugin(float** inputs, float** outputs, int32_t n) override;
    void Store(YStoreContext& context) override;
    // The look-ahead in samples; 0 while the engine is off.
    int32_t GetLatency() override { return engine.Inactive ? 0 : engine.LookAheadDelay; }
    bool IsIdle() override { return engine.IsReleased(detectors.GetCount(), detectors.GetData()); }
    // The look-ahead line still holds sound for its length after the input fell silent.
    int32_t GetSleepTail() override { return GetLatency(); }

    // Names, ranges, defaults and panels of every parameter; the stored switches take
    // their creation values and the shape graph its unity line.
    void SetupGeneralPanel(bool full);
    // Rebuilds the engine's settings and transfer shape from the parameters and stored
    // settings. rate goes into the settings, lookAheadRate converts the look-ahead time.
    void ApplyDynamicsSettings(double rate, double lookAheadRate);
    // The settings beside the parameters: shape graph, switches, detector keys, curve kinds.
    void StoreDynamicsSettings(YStoreContext& context);
    // Installs the point read-out and puts back the unity line (0, 0), (1, 1).
    void ResetShapeGraph();
    // "In : {0}\nOut : {1}": the point's levels (x and y squared) in dB.
    static YString FormatShapePointReadout(double x, double y);

    YDynamicsEngine& GetEngine() { return engine; }
    YEnvelope& GetShapeGraph() { return ShapeGraph(); }
    // The editor layer of the shape graph: editable exactly while the custom shape is on.
    YEnvelopeGraph& GetShapeLayer() { return shapeLayer; }
    const YEnvelopeParameterSet& GetShapePoints() const { return shapePoints; }
    int32_t GetDetectorCount() const { return detectors.GetCount(); }
    // The opening level and the output factors of the last settings applied.
    double GetOpeningLevel() const { return openingLevel; }
    double GetInputFactor() const { return inputFactor; }
    double GetOutputFactor() const { return outputFactor; }
    // The stages of the last computed shape.
    int32_t GetStageCount() const { return stageCount; }
    const YCurveSection& GetStage(int32_t index) const { return stages[index]; }

    bool Expander1 = false;
    bool Expander2 = false;
    bool EnabledCustomShape = false;
    bool TrueHold = true;
    bool DoNotLimitAbove0dB = false;
    int32_t AttackMode = YShapeFast;
    int32_t ReleaseMode = YShapeFast;
    // The visible range of the shape graph ("Zoom").
    YGraphRange Zoom;

    // Parameters, panel by panel.
    YPresetSwitchParameter General;
    YDecibelParameter InputGain{0.0, -24.0, 24.0};
    YDecibelParameter OutputGain{0.0, -24.0, 24.0};
    YDecibelParameter TempGain{0.0, -24.0, 24.0};
    YPercentParameter<> DryWet{1.0, 0.0, 1.0};
    YListParameter ShapeMode;
    YSwitchParameter Invert;
    YPercentParameter<> LinkChannels{1.0, 0.0, 1.0};
    YPercentParameter<> Maximize{0.0, 0.0, 1.0};
    YPresetSwitchParameter Detector;
    YTimeParameter<YQuarticTimeValue> Attack{0.01, 0.0, 1.0};
    YTimeParameter<YQuarticTimeValue> Release{0.1, 0.001, 5.0};
    YListParameter ReleaseTimeMode;
    YTimeParameter<YQuadraticTimeValue> Speed{1.0, 0.001, 10.0};
    YTimeParameter<YQuarticTimeValue> PeakHold{0.0, 0.0, 1.0};
    YPeakTimeParameter RMSLength{0.001, 0.0, 0.1};
    YCurvedTimeParameter LookAhead{0.0, 0.0, 1.0};
    YPresetSwitchParameter SideChain;
    YMinTextFrequencyParameter SideChainHighPass{20.0, 20.0, 20000.0};
    YMaxTextFrequencyParameter SideChainLowPass{20000.0, 20.0, 20000.0};
    YPercentParameter<> Resonance{0.5, 0.0, 1.0};
    YDecibelParameter SideChainGain{0.0, -24.0, 24.0};
    YSwitchParameter UseSecondaryChannel;
    YPresetSwitchParameter Gate;
    YSmoothedGainParameter<> GateThreshold{0.2, 0.01, 1.0};
    YDecibelParameter GateSize{6.0, 0.0, 24.0};
    YPercentParameter<> GateKnee{0.25, 0.0, 1.0};
    YSmoothedGainParameter<> GateBottom{0.0, 0.0, 0.01};
    struct Processor
    {
        YPresetSwitchParameter Switch;
        YSmoothedGainParameter<> Threshold{0.5, 0.01, 1.0};
        YRatioParameter<> Ratio{1.0, -1.0, 20.0};
        YPercentParameter<> KneeSize{0.25, 0.0, 1.0};
        YCurvedDecibelParameter Range{96.0, 1.0, 96.0};
    };
    Processor Processors[2];

protected:
    YDynamicsModule(const YPluginIdentity& request, const char* name, const Counts& counts, const Variant& variant);

    YDynamicsEngine engine;
    YDynamicsSettings settings;
    // One per channel here; the spectral module keeps one per band and curve.
    YDetectorChannelArray detectors;

private:
    // The transfer shape from the stages and the gate; false when none is on.
    bool BuildComputedShape(YDynamicsSettings& settings);
    void BuildCustomShape(YDynamicsSettings& settings);
    void ShowComputedShape(const YEnvelope& shape, double maximize);
    void ApplySideChainSettings();

    // The shape graph is the layer's own envelope.
    YEnvelope& ShapeGraph() { return *shapeLayer.GetEnvelope(); }
    // Edits of the shape graph reach the engine before the next block.
    void MarkParametersChanged(YEnvelopeEventArgs& args);
    // The shape graph under the audio lock, its edits marking the parameters changed.
    void ConnectShapeGraph();
    // The groups the shared options ask for: "Custom shape" and, for the full module, the
    // side chain's equaliser bands.
    void AddSettingsGroups(bool full);
    // One step per panel, in the order SetupGeneralPanel creates them.
    void SetupGeneralParameters();
    void SetupDetectorPanel();
    // The side-chain gain and input switch exist only in the full module with two inputs.
    void SetupSideChainPanel(bool full);
    void UseQuarticThresholds();
    void SetupGatePanel();
    void SetupProcessorPanels();

    YEnvelopeGraph shapeLayer;
    YEnvelope displayCopy;
    // The custom shape's points as the parameter group "Custom shape" (when the shared
    // options ask for it).
    YEnvelopeParameterSet shapePoints;
    Variant variant;
    YCurveSection stages[2];
    int32_t stageCount = 0;
    double openingLevel = 0.3;
    double inputFactor = 1.0;
    double outputFactor = 1.0;
    YListValue::ItemTable shapeModeItems = nullptr;
    YListValue::ItemTable releaseModeItems = nullptr;
};
