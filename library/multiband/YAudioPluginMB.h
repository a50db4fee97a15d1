#pragma once

#include "multiband/YBandDelaySet.h"
#include "multiband/YCrossoverDesigner.h"
#include "multiband/analyser/YAnalyzer.h"
#include "multiband/crossover/YCrossoverChannels.h"
#include "multiband/crossover/YCrossoverFrequencyParameter.h"
#include "multiband/crossover/YCrossoverNetwork.h"
#include "multiband/crossover/YFIRCrossover.h"
#include "multiband/crossover/YLevelSplitter.h"
#include "multiband/crossover/YPanoramaSplitter.h"
#include "params/YModulatorParameterKinds.h"
#include "params/YPanoramaValue.h"
#include "params/YUnitValues.h"
#include "plugin/YEffectModule.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// The gains of one block of a multiband plug-in, filled by ProcessBasicPlugin and read by
// the band split and the band processing.
struct YMultiBandBlockGains
{
    double InputStart = 1.0;
    double InputEnd = 1.0;
    float WetStart = 1.0f;
    float WetStep = 0.0f;
    float WetEnd = 1.0f;
    float DryStart = 0.0f;
    float DryStep = 0.0f;
    bool WetRamping = false;
    bool DryRamping = false;
};

// A plain effect module made multiband: the input is split into up to six bands by a
// crossover of one of eleven kinds, each band runs a complete instance of the plain
// module (a band module), the bands' latencies are compensated and the bands summed
// again, with per-band gain, panorama, mute and bypass, and dry/wet, input, output and
// temporary gains around it. A derived module gives the identity, creates its band
// modules (AddBandModule) and sets the options.
//
// Threads: the crossover objects are sized where the type, the band count or the layout
// change (set-up, load, the type callback under the plug-in lock). For changed positions
// and settings the audio thread redesigns the IIR, level and panorama splits itself,
// inside the block's own hold of the plug-in lock; the FIR and spectral designs, which
// allocate, it asks of a designer thread whenever an input differs from the one in
// force, and takes the finished design in at the start of a later block. It allocates
// nothing and waits for nothing.
class YAudioPluginMB : public YEffectModule
{
public:
    // Bits 1 and 2 of options A and bit 0 of options B are part of the option values the
    // modules set; no operation reads them.
    enum OptionA : uint8_t
    {
        FullLayout = 1,
        UnreadA1 = 2,
        UnreadA2 = 4,
        HasDryWet = 8,
        SeparateDry = 16,
        HasInputGain = 32,
        HasOutputGain = 64,
        HasTempGain = 128
    };
    enum OptionB : uint8_t
    {
        DefaultMBDryWetAffectsInputGain = 2,
        DefaultMBDryWetAffectsOutputGain = 4,
        BandLatencyCompensation = 8,
        StoresMasterEnabled = 64
    };
    static constexpr int32_t MaxBands = 6;
    static constexpr int32_t TypeCount = 14;
    static constexpr int32_t SlopeCount = 8;

    YAudioPluginMB(const YPluginIdentity& request, const char* name, const char* category, int32_t inputs,
                   const Counts& counts);
    ~YAudioPluginMB() override;

    // --- Parameters, bands and registration ---
    void CreateParameters() override;
    // The default layout of n bands: positions from the table, band values neutral.
    void SetDefaultBands(int32_t n);
    void Shutdown() override;
    void RegisterParameters() override;
    // Whether a host row is live: rows "Band n - ..." of bands above the band count are not.
    bool IsParameterInUse(int32_t row) const;
    // An edit of a row; with "Link" (or Alt held in the open editor) a band module's edit
    // is copied to the same parameter of every other band in use.
    void ParameterChanged(int32_t hostIndex, double normalized) override;
    void CollectPlugins(YPointerArray<YAudioPlugin>& list) override;

    // --- Crossover ---
    // Rebuilds the crossover under the plug-in lock (GUI thread, set-up).
    void ReInitializeCrossover(bool reset);
    // Builds the crossover for the type (0 to 10). With allocate the objects are sized for
    // the type, band count and layout; without it (the audio thread) they are only designed
    // again, and a type or layout that would need new objects is left to the next sizing.
    void BuildCrossover(int32_t type, bool reset, bool allocate);

    // --- Latency compensation, split and processing ---
    void InitMultiBandLatencyCompensation();
    // Band k of every input bus and channel into band (pointer arrays by bus); level is the
    // control level in dB per sample (Level type only).
    void SplitBand(const YMultiBandBlockGains& gains, int32_t band, float** input, float** bandBuffers, int32_t n,
                   const float* level);
    // Runs band k's module on in into out and adds it to sum (which may be out).
    void ProcessBand(const YMultiBandBlockGains& gains, int32_t band, float** in, float** out, float** sum,
                     int32_t n);
    void ProcessBasicPlugin(float** inputs, float** outputs, int32_t n) override;
    void ProcessBypassed(float** channels, int32_t n) override;
    // The control update runs only while the editor is shown.
    void ProcessUpdate() override;

    // --- Gain curves ---
    // Per-channel gain curves of a block (1 = unchanged), sized here (set-up side; a
    // plug-in without them has none).
    void PrepareGainBuffers(int32_t channels, int32_t length);
    float* GetGainBuffer(int32_t channel) { return gainBuffers[size_t(channel)].data(); }
    int32_t GetGainBufferLength() const { return gainBuffers.empty() ? 0 : int32_t(gainBuffers[0].size()); }
    // With dry/wet, the curves of the first channels become the gain heard after the mix:
    // g * m + (1 - m) for the wet share m; a parent plug-in then receives them as this
    // plug-in's gain reduction (a module host shows it on the module's slot meter).
    void MixGainBuffers(int32_t channelCount, int32_t sampleCount) override;

    // --- Set-up hooks ---
    void Setup_Locked() override;
    // The own block limit, lowered to the largest block any band in use was set up for:
    // the bands run their block path on the slices this plug-in hands them.
    void UpdateMaxBlockSize() override;
    // The crossover latency plus the band latencies as the compensation counts them.
    int32_t GetLatency() override;
    int32_t GetTailLength(int32_t sampleRate) override;
    int32_t GetSleepTail() override;
    void UpdateSleepState() override;
    bool IsIdle() override;
    void PrepareBlock(int32_t n) override;
    float GetInputGainFactor() const override;
    float GetOutputGainFactor() const override;

    // --- Settings ---
    void Store(YStoreContext& context) override;
    // "BandCount", the positions in use and the band values of the bands in use.
    void StoreBandCount(YStoreContext& context);

    // --- State ---
    int32_t GetMaxBandCount() const { return int32_t(bandModules.size()); }
    int32_t GetBandCount() const { return bandCount; }
    // A new band count with its crossover rebuilt (GUI thread).
    void SetBandCount(int32_t n);
    YAudioPlugin& GetBandModule(int32_t band) { return *bandModules[size_t(band)]; }
    int32_t GetCrossoverTypeInEffect() const { return typeInEffect; }
    int32_t GetCrossoverLatency() const { return crossoverLatency; }
    bool IsCrossoverDirty() const { return crossoverDirty.load(std::memory_order_relaxed); }
    bool IsSideChainNeeded() const { return sideChainNeeded; }
    uint8_t GetOptionsA() const { return optionsA; }
    uint8_t GetOptionsB() const { return optionsB; }
    void SetOptionA(uint8_t bit, bool on) { optionsA = on ? uint8_t(optionsA | bit) : uint8_t(optionsA & ~bit); }
    void SetOptionB(uint8_t bit, bool on) { optionsB = on ? uint8_t(optionsB | bit) : uint8_t(optionsB & ~bit); }
    YCrossoverNetwork& GetAnalogCrossover() { return analog; }
    YFIRCrossover& GetFIRCrossover() { return design.FIR; }
    YLevelSplitter& GetLevelSplitter() { return levelSplitter; }
    YPanoramaSplitter& GetPanoramaSplitter() { return panoramaSplitter; }
    YCrossoverChannels& GetCrossoverChannels() { return channels; }
    YBandDelaySet& GetAlignmentDelays() { return alignment; }
    YBandDelaySet& GetDryDelays() { return dryDelays; }
    int32_t GetSpectralCrossoverCount() const { return int32_t(design.Spectral.size()); }
    // What the FIR or spectral objects in force were designed from.
    const YCrossoverDesignInput& GetCrossoverDesignInput() const { return design.Input; }
    // Whether a FIR or spectral design is asked for, under way or waiting for a block to
    // take it in.
    bool IsCrossoverDesignPending() const { return designer.IsBusy(); }
    // The band editor's spectrum analyser, fed with the block's input and output.
    YAnalyzer& GetAnalyzer() { return analyser; }

    bool DryWetAffectsInputGain = true;
    bool DryWetAffectsInputPan = true;
    bool MBDryWetAffectsInputGain = false;
    bool MBDryWetAffectsOutputGain = true;
    bool FilterSideChain = true;
    bool MasterEnabled = true;
    bool LinkBands = false;
    bool CollapsedBandEditor = false;
    bool CollapsedMultiBandMeters = true;
    bool DryWet0 = false, DryWet100 = false, DryWet20 = false, DryWet2100 = false;
    float OutputLevelFactor = 1.0f;
    // The share of a positive temporary gain taken off again after the sum (1: all).
    double TempGainCompensation = 1.0;
    int32_t DefaultBandCount = 3;

    YPercentParameter<> DryWet{1.0, 0.0, 1.0};
    YPercentParameter<> DryWet2{1.0, 0.0, 1.0};
    YDecibelParameter InputGain{0.0, -24.0, 24.0};
    YDecibelParameter OutputGain{0.0, -24.0, 24.0};
    YDecibelParameter TempGain{0.0, -24.0, 24.0};
    YPercentParameter<> CrossoverLevelSlope{0.5, 0.0, 1.0};
    YSmoothedGainParameter<> CrossoverLevelValue{0.0, 0.0, 1.0};
    YDecibelParameter CSSlope{0.0, -12.0, 12.0};
    YPercentParameter<> CSSmoothing{0.0, 0.0, 1.0};
    YPercentParameter<> CSSpectralResolution{0.5, 0.0, 1.0};
    YTimeParameter<YQuadraticTimeValue> CSTransientResolution{0.05, 0.0, 0.2};
    YTimeParameter<YQuarticTimeValue> CSTransientRelease{0.05, 0.0, 1.0};
    YListParameter CrossoverType;
    YListParameter CrossoverSlope;
    std::vector<std::unique_ptr<YDecibelParameter>> BandGains;
    std::vector<std::unique_ptr<YPanoramaParameter>> BandPans;
    std::vector<std::unique_ptr<YSwitchParameter>> BandMutes;
    std::vector<std::unique_ptr<YSwitchParameter>> BandBypasses;
    std::vector<std::unique_ptr<YCrossoverFrequencyParameter>> Positions;

protected:
    // Appends a band module (a complete plain module; the base owns it from now on).
    void AddBandModule(YAudioPlugin* module);

private:
    // The steps of Store. The crossover's slope and type by name; a load takes the
    // older switch keys when the type is missing.
    void StoreCrossoverNames(YStoreContext& context);
    // The dry/wet mixes, the gains and the master switch the options give the plug-in.
    void StoreMixAndGains(YStoreContext& context);
    // Every band module's settings, in use or not, so that nothing is lost; a load
    // leaves a band whose subitem is missing as it was.
    void StoreBandModules(YStoreContext& context);
    void OnCrossoverChanged(YParameterEventArgs& args);
    void OnLevelSlopeChanged(YParameterEventArgs& args);
    void OnCrossoverSettingChanged(YParameterEventArgs& args);
    void OnSpectralResolutionChanged(YParameterEventArgs& args);

    // The type the crossover list parameter asks for, as designed (0 to 10).
    int32_t RequestedType() const;
    bool IsDesignedOffAudioThread(int32_t type) const;
    // Frequencies of the positions in use, limited for the sample rate.
    void CollectFrequencies(double* frequencies) const;
    // The positions in use normalised to 0 (20 Hz) .. 1 (20 kHz).
    void CollectNormalizedPositions(double* x) const;
    void CollectSplitLevels(double* levels) const;
    double LevelSlope() const;
    void SetDisplayDelegates(int32_t type);
    // What a FIR or spectral type (as designed, 0 to 10) would be designed from now; false
    // for the other types and for one band. Allocates nothing.
    bool CollectDesignInput(int32_t type, YCrossoverDesignInput& input) const;
    // Audio thread: takes in a finished FIR or spectral design and asks for a new one when
    // an input differs from the one in force.
    void FollowCrossoverDesign();
    int32_t BandLatency(int32_t band);
    // Sizes the compensation sets for the layout (set-up).
    void PrepareDelaySets();
    void ApplyGainStage(const float* in, float* out, int32_t n, double g0, double dg) const;
    void ApplyBandPan(int32_t band, float** bandBuffers, int32_t n, const YMultiBandBlockGains& gains);
    void MixBandDryWet(const YMultiBandBlockGains& gains, int32_t band, float** in, float** out, int32_t n);
    void ApplyOutputGain(float** outputs, int32_t n, double go0, double go1, const YMultiBandBlockGains& gains);
    void FillControlLevel(float* level, int32_t n);
    YMultiBandBlockGains ComputeGains(int32_t n, double& go0, double& go1);
    bool IsEditorShown() { return GetEditorWindow() && IsEditorOpen(); }
    bool CapturesAnalysis();
    int32_t InputBuses() const { return GetInputBusCount(); }
    int32_t OutputBuses() const { return GetOutputBusCount(); }

    uint8_t optionsA = HasDryWet | HasInputGain | HasOutputGain;
    uint8_t optionsB = 0x41;
    int32_t bandCount = 1;
    int32_t typeInEffect = 0;
    std::atomic<int32_t> crossoverLatency{0};
    bool sideChainNeeded = false;
    std::atomic<int32_t> linkGuard{0};
    std::atomic<bool> crossoverDirty{false};

    YGainValue levelDisplay{YValueRef<double>(1.0), 0.0, 1.0};
    YPercentValue percentDisplay{YValueRef<double>(0.0), 0.0, 1.0};
    YPanoramaValue panDisplay{YValueRef<double>(0.0), -1.0, 1.0};

    YCrossoverNetwork analog;
    YCrossoverChannels channels;
    YLevelSplitter levelSplitter;
    YPanoramaSplitter panoramaSplitter;
    // The FIR or spectral objects in force, and the set-up count their inputs carry.
    YCrossoverDesign design;
    int32_t designGeneration = 0;
    std::vector<std::unique_ptr<YAudioPlugin>> bandModules;
    YBandDelaySet alignment;
    YBandDelaySet dryDelays;
    std::vector<std::vector<float>> gainBuffers;
    // The curves' first samples, handed on to the parent without building a list per block.
    std::vector<float*> gainBufferPointers;
    YAnalyzer analyser;
    YCrossoverDesigner designer;
};
