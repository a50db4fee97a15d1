#pragma once

#include "core/YDeferredPost.h"
#include "dsp/YAlignedBuffer.h"
#include "dsp/YBandGainLayout.h"
#include "dsp/YBandLimitedSTFT.h"
#include "dsp/YDelayLine.h"
#include "dsp/YDetectorBank.h"
#include "dsp/YSTFT.h"
#include "dsp/YSpectrumBinMap.h"
#include "dsp/YSpectrumSmoother.h"
#include "dsp/YGraphScale.h"
#include "dsp/YTableScale.h"
#include "editors/YBandCurveLayer.h"
#include "editors/YEnvelopeGraph.h"
#include "editors/YThresholdMarkerLayer.h"
#include "modules/YBandBufferArray.h"
#include "modules/YDynamicsModule.h"
#include "window/YControlEventArgs.h"

#include <atomic>
#include <cstdint>
#include <vector>

// The spectral dynamics module ("SpectralDyn", and "SpectralDynEx" without the hosted
// flag; input 1 is the side chain). Short-time Fourier frames are reduced to 1024 bands
// spaced logarithmically from 20 Hz to 20 kHz; every band runs its own detector through
// the dynamics module's transfer shape, and the band gains, smoothed across frequency,
// multiply the spectrum before the overlap-add resynthesis. Four curves over the bands
// make it spectral: an EQ weighting of the detector (and optionally of the output), a
// threshold offset, and per-band attack and release times.
class YGraphEditor;

class EsmorathPlugin : public YDynamicsModule
{
public:
    static constexpr int32_t BandCount = YBandBufferArray::BandCount;
    // The most channels the module processes.
    static constexpr int32_t MaxChannels = 8;
    static_assert(BandCount <= YBandGainLayout::MaxBands);
    // The last value of a curve that has not been placed yet.
    static constexpr double NotSet = 1.7e308;
    // The x range of every curve: log10 of 20 Hz and of 20 kHz.
    static constexpr double CurveMinX = 1.3010299956639813;
    static constexpr double CurveMaxX = 4.301029995663981;
    // The threshold that a capture gives "threshold1": its square is -50 dB.
    static constexpr double CaptureThresholdValue = 0.056234132519034905;
    static constexpr const char* NoCaptureMessage =
        "No analysis signal has been recorded. Please try again and ensure the playback is enabled and the plugin "
        "is not bypassed.";

    // The frame size, overlap and frame rate for a sample rate, a "quality" index and a
    // "resolution" in seconds.
    struct FrameSetup
    {
        int32_t FrameSize = 0;
        double Overlap = 0.5;
        int32_t FrameRate = 1;
    };
    static FrameSetup ComputeFrameSetup(double rate, int32_t quality, double resolution);
    // The bands end at 20 kHz: at rates of twice MinSpectrumRate and more the frames are
    // taken from a copy brought down by the largest power of two (up to N / 64) that
    // keeps its rate at MinSpectrumRate or above, and everything above the bands takes
    // the top band's gain at the full rate. 1 below.
    static constexpr double SpectrumBandTop = 20100.0;
    static constexpr double MinSpectrumRate = 43200.0;
    static int32_t ComputeSpectrumDecimation(double rate, int32_t frameSize);

    // The layer that shows one of the module's spectra as a curve or as bars, optionally
    // filled with the rainbow gradient.
    class SpectrumLayer : public YBandCurveLayer
    {
    public:
        static constexpr int32_t RainbowStopCount = 9;
        // The gradient's stops with every alpha replaced by 255 x layer alpha x scale,
        // limited to 0..255.
        static void GetRainbowStops(float layerAlpha, float alphaScale, YColor* stops);

        SpectrumLayer() { SetColorIndex(3); }
        // Shows the module's spectrum of the index (GetLayerSource).
        void Show(const EsmorathPlugin* owner, int32_t index)
        {
            module = owner;
            layerIndex = index;
        }
        const float* GetSource() const override { return module ? module->GetLayerSource(layerIndex) : nullptr; }
        // The area and the bars in the rainbow gradient while RainbowFill is on.
        void Paint(const YGraphView& view, YDrawer& drawer) override;

        bool RainbowFill = false;
        float RainbowAlphaScale = 1.0f;

    private:
        const EsmorathPlugin* module = nullptr;
        int32_t layerIndex = 0;
    };

    explicit EsmorathPlugin(const YPluginIdentity& request);
    ~EsmorathPlugin() override;

    static YAudioPlugin* Create(const YPluginIdentity& request);
    static YAudioPlugin* CreateExtended(const YPluginIdentity& request);
    bool IsExtended() const { return !HasModuleOption(ModuleHosted); }

    void CreateParameters() override;
    // In a block, changes that would allocate (frame size, hop, detector input count,
    // look-ahead, band windows) leave the old frames running and are applied again on the
    // dispatcher's thread.
    void ApplyParameterChanges() override;
    void PrepareBlock(int32_t n) override;
    void ApplyPendingSettings(int32_t n) override;
    void ResetForSetup() override;
    void ProcessBasicPlugin(float** inputs, float** outputs, int32_t n) override;
    void ProcessUpdate() override;
    void Store(YStoreContext& context) override;
    // The STFT's frame plus the look-ahead (and the band-limited frames' filters); all 0
    // until the first frame set-up.
    int32_t GetLatency() override { return frameSize + engine.LookAheadDelay + GetSpectrumDelay(); }
    int32_t GetTailLength(int32_t /*sampleRate*/) override { return frameSize + GetSpectrumDelay(); }
    int32_t GetSleepTail() override { return GetLatency(); }
    bool IsIdle() override;
    // At rest the input goes on through the look-ahead into the frames' rings, but no
    // frame is made: the band detectors keep their state. Back, the output is whole once a
    // latency's worth of input went through the frames (the detectors follow the input
    // again meanwhile).
    bool CanRestWhileBypassed() const override { return true; }
    void RestWhileBypassed(float** inputs, float** outputs, int32_t n) override;
    int32_t ReturnFromRest() override { return GetLatency(); }
    // The frames made since the module was created (at the full rate or band-limited).
    int64_t GetFrameCount() const { return stft.Frames + bandLimited.Frames; }

    // The curves follow their parameters: a flat (or missing) curve is set flat at x, a
    // drawn one moves by x - last. last becomes x; false when nothing was to be done.
    static bool MoveCurveToValue(double x, double& last, YEnvelope& curve);
    // E, W and V from the EQ and threshold curves. The first form takes the plug-in lock
    // (editor thread); the second runs where the lock is held already.
    void SampleCurves();
    void SampleCurvesHeld();
    // Per-band attack and release coefficients from their curves at the frame rate.
    void ApplyTimeCurves();
    void ApplyTimeCurvesHeld();
    // Band map, band edges, smoother width and slope ratio; nothing below 1 Hz.
    void SetupAnalyzer();
    void SetupAnalyzerHeld();
    // The capture switch's handler (editor thread): starts a capture, or ends it with a
    // threshold curve at the mean levels.
    void CaptureThreshold();
    // The flattening links of the attack and release curves: a flat curve sets its
    // parameter and records the value it was placed for.
    void LinkAttackCurve();
    void LinkReleaseCurve();

    // The editor's spectrum display: while attached and the editor is open, the frames
    // fill the display buffers and the level meters move.
    void AttachSpectrumDisplay(bool attached) { spectrumDisplay.store(attached, std::memory_order_relaxed); }
    // The graph editor that shows the spectra (GUI thread; null lets the last one go): it
    // lists the three spectrum layers, the four curves and the level-axis threshold
    // markers over the frequency and level scales, attaches the spectrum display and
    // applies UpdateGraphLayers, again before every paint that follows a settings change.
    // The transfer shape's graph (or null) lists the amplitude markers. Both stay attached
    // until the next call, which the editor makes before either goes.
    void AttachSpectrumGraph(YGraphEditor* spectrum, YGraphEditor* shape = nullptr);
    YGraphEditor* GetSpectrumGraph() const { return spectrumGraph; }

    // What the graph shows after a settings change (the editor applies it on its thread).
    struct GraphLayerState
    {
        bool CurveVisible[4] = {}; // EQ, threshold, attack, release
        // The value axis: 0 the level axis (-80 to 0 dB with the level scale), 1 the
        // attack range, 2 the release range.
        int32_t ValueAxis = 0;
        bool ShapeEditable = false;
        // Gate, Processor 1, Processor 2: the level-axis marker and the amplitude marker.
        bool LevelMarkerVisible[3] = {};
        bool AmplitudeMarkerVisible[3] = {};
    };
    GraphLayerState UpdateGraphLayers() const;
    // Set by ProcessUpdate after a settings change; the editor takes it when it applies
    // UpdateGraphLayers.
    bool TakeGraphLayersStale() { return graphLayersStale.exchange(false, std::memory_order_acq_rel); }

    // The meter values of the output level bars: fast and slow, channel index 0 and 1.
    struct MeterBar
    {
        float Value = 0.0f;
        bool Changed = false;
    };
    const MeterBar& GetMeter(int32_t index) const { return meters[index]; }
    double GetFollowerValue(int32_t index) const { return followers[index].Value; }

    int32_t GetFrameSize() const { return frameSize; }
    // The points of each transform: N over the decimation of the spectra.
    int32_t GetSpectrumSize() const { return spectrumSize; }
    int32_t GetSpectrumDecimation() const { return spectrumDecimation; }
    int32_t GetSpectrumDelay() const { return spectrumDecimation > 1 ? bandLimited.GetExtraDelay() : 0; }
    int32_t GetFrameRate() const { return frameRate; }
    double GetOverlap() const { return stft.Overlap; }
    int32_t GetCurveCount() const { return curveCount; }
    int32_t GetDetectorMode() const { return detectorMode; }
    double GetSlopeRatio() const { return slopeRatio; }
    const int32_t* GetBandEdges() const { return bandEdges; }
    const float* GetThresholdWeights() const { return thresholdWeights; }
    const float* GetDisplayWeights() const { return displayWeights; }
    const float* GetEqFactors() const { return eqFactors; }
    // The detector level L, output level R, band gain T and display gain O of a curve.
    const float* GetDetectorLevels(int32_t curve) const { return detectorLevels[curve]; }
    const float* GetOutputLevels(int32_t curve) const { return outputLevels[curve]; }
    const float* GetBandGains(int32_t curve) const { return bandGains[curve]; }
    // How the band gains spread over the bins of a frame.
    const YBandGainLayout& GetGainLayout() const { return gainLayout; }
    const float* GetDisplayGains(int32_t curve) const { return displayGains[curve]; }
    int32_t GetCaptureCount() const { return captureCount; }
    const YDetectorChannel& GetBandDetector(int32_t index) const { return detectors[index]; }
    const YDetectorBank& GetDetectorBank(int32_t curve) const { return detectorBanks[size_t(curve)]; }
    // The three spectra the spectrum layers show: curve 0's L, R and O.
    const float* GetLayerSource(int32_t layer) const;

    // The three spectrum layers (curve 0's detector level, output level and display
    // gain) and the threshold markers: level-axis lines of the gate, Processor 1 and
    // Processor 2, then their amplitude lines.
    SpectrumLayer Layers[3];
    YThresholdMarkerLayer Markers[6];
    // The layers of the EQ, threshold, attack and release curves.
    YEnvelopeGraph CurveLayers[4];
    // The axes of the spectrum graph: 20 Hz to 20 kHz, and -80 to 0 dB in steps of 10.
    YTableScale FrequencyScale{20, 20000};
    YGraphScale LevelScale{-80.0, 0.0, 10, YString::Literal("dB")};

    // Spectrum panel.
    YPresetSwitchParameter Spectrum;
    YListParameter Quality;
    YTimeParameter<YQuadraticTimeValue> Resolution{0.01, 0.001, 0.05};
    YPercentParameter<> Smoothness{0.05, 0.0, 0.2};
    YPercentParameter<> Naturality{0.05, 0.0, 0.2};
    YDecibelParameter Slope{3.0, 0.0, 6.0};
    YSwitchParameter UseMaximum;
    YSwitchParameter Link;
    YSwitchParameter ApplyEQ;
    YSwitchParameter Capture;
    YListParameter DetectorInput;

    // The curves over log10 of frequency: EQ and threshold in dB, attack and release as
    // the fourth root of the time's position in its parameter's range.
    YEnvelope EqCurve;
    YEnvelope ThresholdCurve;
    YEnvelope AttackCurve;
    YEnvelope ReleaseCurve;
    // The curves' points as parameter groups ("EQ shape", "Threshold shape", "Attack
    // shape", "Release shape"), when the shared options ask for them.
    YEnvelopeParameterSet CurvePoints[4];
    static constexpr int32_t CurveGroupVersion = 100700;
    bool ShowEqualizerGraph = false;
    bool ShowThresholdGraph = false;
    bool ShowAttackGraph = false;
    bool ShowReleaseGraph = false;
    double LastThreshold = NotSet;
    double LastAttack = NotSet;
    double LastRelease = NotSet;
    bool CollapsedAnalyzer = false;
    bool CollapsedShape = false;
    double ZoomAnalyzer[4] = {0.0, 1.0, 0.0, 1.0};
    // Runs the frames at the full rate at every rate: the reference that the band-limited
    // frames are measured against. Takes effect at the next set-up.
    bool FullRateSpectrum = false;
    // Smooths the band values and gains through the FFT from the shortest kernels it may
    // serve: the reference that the direct smoothing of the longer kernels is measured
    // against. Takes effect at the next set-up.
    bool FFTSmoothing = false;

private:
    // The STFT whose frame operation is the module's frame processing.
    class STFTProcessor : public YSTFT
    {
    public:
        explicit STFTProcessor(EsmorathPlugin& owner) : owner(owner) {}
        int64_t Frames = 0;

    protected:
        void ProcessFrame(float* const* analysis, float* const* synthesis, int32_t n) override;

    private:
        EsmorathPlugin& owner;
    };

    // The band-limited frames: the same frame operation, and the top band's gain for
    // everything above the bands.
    class BandLimitedProcessor : public YBandLimitedSTFT
    {
    public:
        explicit BandLimitedProcessor(EsmorathPlugin& owner) : owner(owner) {}
        int64_t Frames = 0;

    protected:
        void ProcessFrame(float* const* analysis, float* const* synthesis, int32_t n) override;

    private:
        EsmorathPlugin& owner;
    };

    struct Follower
    {
        double Value = 0.0;
        double OneMinusK = 1.0 - 0.9961013694701175;
        double K = 0.9961013694701175;
    };

    void SetupSpectrumPanel();
    void SetupCurves();
    void SetupOrigins();
    void SetupLayers();
    void SetupFrames(bool force);
    // The STFT's inputs: main and audio, plus the side chain while a detector mode reads it.
    int32_t GetTransformInputs() const;
    // Whether SetupFrames would change the transform (and allocate).
    bool TransformChanges() const;
    // Whether SetupLookAhead or the band windows' set-up would (for the settings applied).
    bool DetectorBuffersChange() const;
    // The dispatcher's delivery: the parameter changes a block deferred, under the locks.
    static void RunDeferredSetup(void* module);
    void AllocateBuffers();
    void ProcessFrame(float* const* analysis, float* const* synthesis, int32_t n);
    void ProcessSpectrum(int32_t source, float* const* frames, int32_t n);
    // The band gains of curve w from its band values B (weighted and shown as the
    // display asks).
    void ComputeBandGains(int32_t w, const float* b, bool display, bool levels);
    void PublishMeters();
    void UpdateFollowers(float** outputs, int32_t n);
    // A curve's time coefficients into every band detector.
    void ApplyTimeCurve(const YEnvelope& curve, const YNumericParameter& parameter, bool attack);
    // The 1024 band samples of a curve.
    void SampleCurve(YEnvelope& curve, float* out);
    static void LinkTimeCurve(YEnvelope& curve, YNumericParameter& parameter, double& last);
    void OnCaptureChanged(YParameterEventArgs& args);
    void OnLinkChanged(YParameterEventArgs& args);
    void OnAnalyzerChanged(YParameterEventArgs& args);
    void OnLevelCurveChanged(YEnvelopeEventArgs& args);
    void OnTimeCurveChanged(YEnvelopeEventArgs& args);
    void OnAttackCurveEdited(YEnvelopeEventArgs& args);
    void OnReleaseCurveEdited(YEnvelopeEventArgs& args);
    // A marker's drag step: the bound threshold is the user's edit, applied with the next
    // block.
    void OnMarkerMoved(YParameterDisplayItemEventArgs& args);
    // The graph's paint: a settings change since the last one shows first.
    void OnSpectrumGraphPaint(YControlEventArgs& args);
    void ApplyGraphLayers(const GraphLayerState& state);
    void DetachGraphs();
    YLock* PluginLock() { return GetAudioLock(); }

    YSpectrumBinMap bandMap;
    int32_t bandEdges[BandCount] = {};
    YSpectrumSmoother bandSmoother{1.0};
    YSpectrumSmoother gainSmoother{1.0};
    int32_t detectorMode = 0;
    Follower followers[4]; // fast 0, fast 1, slow 0, slow 1
    MeterBar meters[4];
    double slopeRatio = 1.0;
    // slopeRatio^i for band i.
    double slopeGains[BandCount] = {};
    YBandBufferArray detectorLevels, outputLevels, bandGains, displayGains;
    float captureAccumulator[BandCount];
    int32_t captureCount = -1;
    float thresholdWeights[BandCount];
    float displayWeights[BandCount];
    float eqFactors[BandCount];
    float sampleScratch[BandCount];
    // Each curve's band detectors' step state and true RMS windows.
    std::vector<YDetectorBank> detectorBanks;
    // The weighted band powers of the frame being processed and their gains.
    double bandPowers[BandCount];
    double bandGainValues[BandCount];
    int32_t frameRate = 1;
    int32_t frameSize = 0;
    // The band gains' spread over the bins, and the gain each channel's last frame applied
    // above the bands' last edge.
    YBandGainLayout gainLayout;
    float upperGains[MaxChannels] = {};
    STFTProcessor stft{*this};
    bool stftStarted = false;
    // While set, the block only feeds the STFT's input (resting).
    bool feedOnly = false;
    BandLimitedProcessor bandLimited{*this};
    int32_t spectrumDecimation = 1;
    int32_t spectrumSize = 0;
    // The sum of the analysis window over one frame's points.
    float analysisWindowSum = 0.0f;
    // How many of the last samples the audio and the detector input shared (up to N).
    int32_t repeatedSamples = 0;
    int32_t curveCount = 1;
    int32_t channelCount = 1;
    // The band values of the frame being analysed, and those of the input kept for the
    // side chain's combination.
    YBandBufferArray bandValues, storedInputBands;
    YAlignedBuffer magnitudes;
    YEnvelopeSegments curveSegments;
    // The look-ahead D = k hops + r samples. The audio is the undelayed input, so that
    // its spectra serve the detector too: each frame's gains multiply the spectrum of
    // the frame k hops back (kept in a ring of k spectra per channel), and the output
    // runs r samples through the channel's delay line. The detector's lead is thus k
    // hops, the latency still N + D. When the ring would outgrow the longest delay
    // line, the audio runs D samples behind the detector input through the delay line
    // instead (through the scratch of one slice per channel) and is transformed apart.
    void SetupLookAhead();
    std::vector<YDelayLine> lookAheadLines;
    YAlignedBuffer lookAheadScratch;
    static constexpr int32_t LookAheadSlice = 1024;
    bool delayedAudio = false;
    int32_t lookAheadHops = 0;
    int32_t pastSpectrumSlot = 0;
    // Channel j's spectra from slot j x k on; set up for the frame size and hop it holds.
    YAlignedBuffer pastSpectra;
    int32_t pastSpectraFrame = 0;
    int32_t pastSpectraHop = 0;
    YGraphEditor* spectrumGraph = nullptr;
    YGraphEditor* shapeGraph = nullptr;
    std::atomic<bool> spectrumDisplay{false};
    std::atomic<bool> pendingRefresh{false};
    std::atomic<bool> graphLayersStale{false};
    YListValue::ItemTable qualityItems = nullptr;
    YListValue::ItemTable detectorItems = nullptr;
    // The look-ahead D the lines and the kept spectra were set up for.
    int32_t lookAheadSetUp = -1;
    // Set while the block path applies the parameters (the audio thread).
    bool inBlock = false;
    // Last: its destruction waits for a delivery in progress while the rest still lives.
    YDeferredPost deferredSetup{&RunDeferredSetup, this};
};
