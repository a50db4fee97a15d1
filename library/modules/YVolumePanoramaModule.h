#pragma once

#include "modules/YWideningParameter.h"
#include "params/YPanoramaValue.h"
#include "plugin/YEffectModule.h"

#include <array>

// The utility module of a chain ("VolPan"): output gain, volume, left and right gains,
// panorama with a pan law and stereo widening, in that order; each stage ramps over one
// block when its value changed.
class YVolumePanoramaModule : public YEffectModule
{
public:
    explicit YVolumePanoramaModule(const YPluginIdentity& request);

    // The plain factory: a module of a host's chain.
    static YAudioPlugin* Create(const YPluginIdentity& request);

    void CreateParameters() override;
    void ProcessBasicPlugin(float** inputs, float** outputs, int32_t n) override;
    // The modulated path: the panorama before the left and right gains, and the widening
    // without constant power, followed by its level compensation.
    int32_t ProcessModulated(void* state, float** inputs, float** outputs, int32_t n) override;

    YSmoothedGainParameter<>& GetVolume() { return volume; }
    YDecibelParameter& GetGain() { return gain; }
    YNumericParameterOf<YPanoramaValue>& GetPanorama() { return panorama; }
    YDecibelParameter& GetPanoramaLaw() { return panoramaLaw; }
    YDecibelParameter& GetGainLeft() { return gainLeft; }
    YDecibelParameter& GetGainRight() { return gainRight; }
    YWideningParameter& GetWidening() { return widening; }

private:
    struct GainRamp
    {
        double Start = 1.0;
        double Step = 0.0;
    };
    // The gain stages in turn (gain and volume on every channel, then the left and right
    // gains), or, when none ramps, their product in one pass per channel.
    void ApplyGainStages(const GainRamp* ramps, int32_t stages, float** inputs, float** outputs, int32_t n);
    // A steady stereo block (no stage ramps, panorama and widening unmoved): the gains,
    // the panorama with its law and the widening folded into one matrix, one pass that
    // also limits the outputs; false (nothing done) otherwise.
    bool MixSteadyStereo(const GainRamp* ramps, float** inputs, float** outputs, int32_t n);
    // The usual block, told without forming the ramps: no value moved since a steady block
    // whose gains were each exactly its stage's gain of the processing value.
    bool SteadyMatrixHolds() const;
    void MixWithSteadyMatrix(float** inputs, float** outputs, int32_t n);

    // The processing values of gain, volume, left and right gains, panorama, law and
    // widening, in that order.
    using Values = std::array<double, 7>;
    Values ProcessingValues() const;

    // The steady matrix and the values it was formed from: formed again only when one
    // of them changes. Unmoved: the processing values of the last block that may stand
    // for the following ones (Holds).
    struct SteadyMatrix
    {
        double GainLeft = 0.0, GainRight = 0.0, Pan = 0.0, Law = 0.0, Width = 0.0;
        float LL = 0.0f, RL = 0.0f, LR = 0.0f, RR = 0.0f;
        bool Formed = false;
        Values Unmoved{};
        bool Holds = false;
    };
    void FormSteadyMatrix(double gainLeft, double gainRight, double pan, double law, double width);
    SteadyMatrix steady;

    YSmoothedGainParameter<> volume{1.0, 0.0, 1.0};
    YDecibelParameter gain{0.0, -24.0, 24.0};
    YNumericParameterOf<YPanoramaValue> panorama{0.0, -1.0, 1.0};
    YDecibelParameter panoramaLaw{6.0, -12.0, 12.0};
    YDecibelParameter gainLeft{0.0, -24.0, 24.0};
    YDecibelParameter gainRight{0.0, -24.0, 24.0};
    YWideningParameter widening{0.0, -1.0, 2.0};
};
