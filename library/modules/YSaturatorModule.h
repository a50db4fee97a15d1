#pragma once

#include "dsp/YDynamicsEngine.h"
#include "dsp/YGraphMarkerLayer.h"
#include "dsp/YTableScale.h"
#include "modules/YSaturatorState.h"
#include "modules/YShaperCurveLayer.h"
#include "plugin/YEffectModule.h"

#include <array>
#include <limits>

// The distortion module ("Saturator"): input gain, an optional compander whose gain is
// undone after the saturation, the waveshaper of the chosen mode with dry/wet, threshold
// and even harmonics, a clip, an optional harmonics generator and the output gain. Under
// a limiter parent ("Trabessil", "Vonkelith") it becomes a limiter whose ceiling is the
// output gain and the plug-in's output limit.
class YSaturatorModule : public YEffectModule
{
public:
    static constexpr int32_t DisabledMode = 9;

    explicit YSaturatorModule(const YPluginIdentity& request);

    static YAudioPlugin* Create(const YPluginIdentity& request);

    // Chooses the variant from the parent and the options, then creates the parameters
    // that the variant has.
    void CreateParameters() override;
    void ApplyParameterChanges() override;
    void ResetForSetup() override;
    void ProcessBasicPlugin(float** inputs, float** outputs, int32_t n) override;
    // A state of the modulated path is a YSaturatorState.
    int32_t CreateProcessingState(void* place) override;
    bool PrepareProcessingState(void* state) override;
    void DestroyProcessingState(void* state) override;
    // Input gain, the core with the state, output gain, then dry/wet with the input (the
    // core leaves the input gain and the mix to this path when the module is modulated);
    // the three gains follow their modulation per sample.
    int32_t ProcessModulated(void* state, float** inputs, float** outputs, int32_t n) override;

    bool IsSaturatorVariant() const { return saturatorVariant; }
    bool IsCeilingVariant() const { return ceilingVariant; }
    bool HasClipOptions() const { return clipOptions; }
    bool IsCompanderAvailable() const { return companderAvailable; }
    double GetLevelDisplay() const { return levelDisplay; }
    // The transfer-curve display that an editor's graph shows: the curve layer (linked in
    // the saturator variant), the marker at the smoothed input level, and the decibel
    // scale of the amplitude axes ("silence" at 0, 0 dB at the top).
    YShaperCurveLayer& GetCurveLayer() { return curveLayer; }
    YGraphMarkerLayer& GetLevelMarker() { return levelMarker; }
    YTableScale& GetLevelScale() { return levelScale; }

    YDecibelParameter& GetInputGain() { return inputGain; }
    // The Ceiling in the limiter variants.
    YDecibelParameter& GetOutputGain() { return outputGain; }
    YPercentParameter<>& GetMix() { return mix; }
    YSmoothedGainParameter<>& GetThreshold() { return threshold; }
    YPercentParameter<>& GetEvenHarmonics() { return evenHarmonics; }
    YListParameter& GetMode() { return mode; }
    YSwitchParameter& GetClip() { return clip; }
    YSwitchParameter& GetClipAtEnd() { return clipAtEnd; }
    YSwitchParameter& GetAntialiasing() { return antialiasing; }
    YPresetSwitchParameter& GetHarmonics() { return harmonics; }
    YDecibelParameter& GetHarmonicsGain() { return harmonicsGain; }
    YPercentParameter<>& GetHarmonic(int32_t k) { return harmonicAmounts[k - 2]; }
    YPresetSwitchParameter& GetCompander() { return compander; }
    YPercentParameter<>& GetCompanderMix() { return companderMix; }
    YDecibelParameter& GetCompanderOutput() { return companderOutput; }
    YSmoothedGainParameter<>& GetCompanderThreshold() { return companderThreshold; }
    YRatioParameter<>& GetCompanderRatio() { return companderRatio; }
    YTimeParameter<YQuarticTimeValue>& GetCompanderAttack() { return companderAttack; }
    YTimeParameter<YQuarticTimeValue>& GetCompanderRelease() { return companderRelease; }

private:
    void ChooseVariant();
    // The modulated path over at most the state's longest block.
    // One piece of a block of the plain path within the scratch: the channels, the output
    // gain and the ceiling's clip; true when the outputs stay inside the block path's limit.
    bool ProcessPiece(float** inputs, float** outputs, int32_t n, int32_t channels);
    // A block longer than the scratch, piece by piece; true when every piece stayed inside.
    bool ProcessInPieces(float** inputs, float** outputs, int32_t n, int32_t channels, int32_t piece);
    void ProcessModulatedPiece(YSaturatorState& run, float** inputs, float** outputs, int32_t n);
    void CreateCompanderParameters();
    void ApplyCompanderSettings();
    // The block's ramps of the dry/wet and the input gain (flat at 1 on the modulated path,
    // which applies both itself); ramped when the dry/wet changes.
    struct BlockRamps
    {
        double mixStart = 1.0, mixStep = 0.0, gainStart = 1.0, gainStep = 0.0;
        bool ramped = false;
    };
    // Input gain, compander, saturation, clip, harmonics and compander undo of one block
    // (not the output gain) with the given state; true when the clip at full scale wrote
    // every output last.
    bool ProcessChannels(YSaturatorState& state, float** inputs, float** outputs, int32_t n);
    // Shapes the first channels of the block; true when it clipped them at full scale.
    bool Saturate(YSaturatorState& state, const float* const* inputs, float** outputs, int32_t n, int32_t channels,
                  const BlockRamps& ramps);
    void AddHarmonics(float** outputs, int32_t n, double mixStart);
    static void ClipChannels(float** channels, int32_t count, int32_t n, float level);

    YDecibelParameter inputGain{0.0, -24.0, 24.0};
    YDecibelParameter outputGain{0.0, -24.0, 24.0};
    YPercentParameter<> mix{1.0, 0.0, 1.0};
    YSmoothedGainParameter<> threshold{1e-40, 1e-40, 1.0};
    YPercentParameter<> evenHarmonics{0.5, 0.0, 5.0};
    YListParameter mode;
    YSwitchParameter clip;
    YSwitchParameter clipAtEnd;
    YSwitchParameter antialiasing;
    YPresetSwitchParameter harmonics;
    YDecibelParameter harmonicsGain{0.0, -24.0, 24.0};
    YPercentParameter<> harmonicAmounts[4] = {{0.0, -1.0, 1.0}, {0.0, -1.0, 1.0}, {0.0, -1.0, 1.0}, {0.0, -1.0, 1.0}};
    YPresetSwitchParameter compander;
    YPercentParameter<> companderMix{1.0, 0.0, 1.0};
    YDecibelParameter companderOutput{0.0, -20.0, 20.0};
    YSmoothedGainParameter<> companderThreshold{0.1, 0.01, 1.0};
    YRatioParameter<> companderRatio{20.0, 1.0, 20.0};
    YTimeParameter<YQuarticTimeValue> companderAttack{0.01, 0.0, 1.0};
    YTimeParameter<YQuarticTimeValue> companderRelease{0.1, 0.001, 10.0};

    YDynamicsEngine engine;
    YDynamicsSettings companderSettings;
    // The compander values of the last curve build (-1: none since the set-up).
    std::array<double, 7> appliedCompander{-1, -1, -1, -1, -1, -1, -1};
    YSaturatorState state;
    YShaperCurveLayer curveLayer;
    YGraphMarkerLayer levelMarker;
    YTableScale levelScale{YTableScale::AmplitudeDecibels{0}};
    YListValue::ItemTable modeItems = nullptr;
    double levelDisplay = 0.0;
    // Per-block results kept with the value they follow from (NaN: not yet computed).
    double boundedGainFor = std::numeric_limits<double>::quiet_NaN(); // the output gain's largest value
    bool gainBounded = false;                                         // 2x that gain stays inside the limit
    double levelFactorFor = std::numeric_limits<double>::quiet_NaN(); // the ceiling's output gain (dB)
    bool saturationEnabled = true;
    bool companderOn = false;
    // The switches' states a block reads, kept where the parameters' changes are applied:
    // the clip at full scale right after the saturation (on, and not at the end), and the
    // harmonics generator.
    bool clipAfterShape = true;
    bool harmonicsOn = false;
    bool meter = false;
    bool saturatorVariant = true;
    bool clipOptions = true;
    bool ceilingVariant = false;
    bool companderAvailable = true;
    bool newIdentifiers = true; // "Gain" and "HGain"; band modules keep "GainIn" and "Gain"
};
