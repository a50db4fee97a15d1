#pragma once

#include "data/YEnvelope.h"
#include "data/YEnvelopeSegments.h"
#include "dsp/YCurveSection.h"
#include "dsp/YDetectorSettings.h"
#include "dsp/YLevelDetector.h"
#include "dsp/YSideChainFilter.h"

#include <cstdint>

class YDetectorBank;
struct YDetectorChannel;
struct YStoreContext;

// Everything a dynamics set-up takes: the detector settings, the gain staging and the
// transfer curves (linear input level to linear output level). A scratch record: Setup
// converts the curves to the engine's domain in place.
struct YDynamicsSettings : YDetectorSettings
{
    double Mix = 1.0;
    double InputGain = 1.0;
    double OutputGain = 1.0;
    double CurveGain = 1.0;
    double AutoGain = 0.0; // share of automatic make-up, 0 to 1
    bool Invert = false;
    int32_t CurveDomain = 1; // 0 linear, 1 square root, 2 logarithmic
    bool SecondCurve = false;
    YEnvelope Curve1;
    YEnvelope Curve2;
};

// The gain computer of the dynamics modules: filters and links the detector signal, measures
// it with the level detector, maps the level through the transfer curve in its domain and
// mixes the gain with unity; either applies the gain (after the look-ahead delay) or hands
// it out. Per-channel state lives in YDetectorChannel records that the owner keeps.
// Blocks run in slices of at most SliceLength samples, so nothing is allocated once the
// channels were given their settings.
class YDynamicsEngine : public YLevelDetector
{
public:
    static constexpr int32_t SliceLength = 1024;
    // The longest look-ahead a setting may ask for, in samples.
    static constexpr int32_t MaxLookAhead = 1 << 20;

    YDynamicsEngine();

    void Setup(YDynamicsSettings& settings);
    // The next Process call moves the mix from this value to the set-up one, linearly
    // across its samples, so that a change of mix between blocks does not step the gain.
    void RampMixFrom(double previousMix);
    // The owner's set-up entry: applies the engine's own detector choices, then Setup and
    // the side-chain limits. Returns whether the detector reads the side-chain inputs.
    bool ApplyDetectorSettings(YDynamicsSettings& settings);
    // Called when LinkChannels crosses full linking: unlinked channels continue from
    // channel 0; linked ones are cleared.
    void UpdateLinking(int32_t channelCount, YDetectorChannel* channels);
    // Main inputs to outputs (in place allowed); source: the detector inputs when the
    // side chain is external. gainOnly writes the gain instead of applying it.
    void Process(const float* const* inputs, float* const* outputs, const float* const* source, int32_t n,
                 int32_t channelCount, YDetectorChannel* channels, bool gainOnly);
    // Lets the envelopes decay as in n samples of silence.
    void ProcessSilence(int32_t n, int32_t channelCount, YDetectorChannel* channels);
    // The gain for one squared sample.
    double ComputeGainSample(YDetectorChannel& channel, double x);
    // One squared sample for each of count bands of a bank of band detectors: gains[i]
    // as ComputeGainSample gives it for band i, levels below the transfer curve's
    // identity part at once and the logarithm domain's work as vectors (see
    // ProcessSamples for the bank and the channel records).
    void ComputeGainSamples(YDetectorChannel* channels, YDetectorBank& bank, const double* x, double* gains,
                            int32_t count);
    // True once every channel's envelope has settled: below 1e-5, or unchanged since the
    // last test.
    bool IsReleased(int32_t channelCount, YDetectorChannel* channels);
    // The same for every band of a bank.
    bool IsReleased(YDetectorBank& bank);
    // The detector reset plus the side-chain state and the look-ahead line.
    void ClearBuffers(YDetectorChannel& channel);
    void StoreDetectorSettings(YStoreContext& context, bool storeLimits);
    void InitSideChain(void* owner);
    void UpdateSideChain(double rate) { sideChain.Setup(rate); }
    YSideChainFilter& GetSideChain() { return sideChain; }
    int32_t GetActiveDetectorCount() const { return activeDetectors; }
    double GetOutputGain() const { return outputGain; }

    static double BuildShapeTables(const YCurveSection* sections, int32_t count, const YCurveGate* gate,
                                   YEnvelope& curve, double topDb, bool extrapolate);

    bool KeepEnvelope = false;
    bool KeepGain = false;
    bool DetectorOn = true;
    bool Inactive = false;
    double LinkChannels = 1.0;
    int32_t LookAheadDelay = 0;
    bool TrueRMS = true;
    bool SuperFastAttack = false;
    bool SideChainPlay = false;
    bool SideChainSecondaryChannel = false;

private:
    friend struct YDetectorSettings;

    using TransferGainFunction = double (*)(YEnvelopeSegments& curve, double x);

    // The mix of a slice: start + i x step at sample i (step 0: the set-up mix).
    struct MixRamp
    {
        double Start, Step;
    };

    void ProcessSlice(const float* const* inputs, float* const* outputs, const float* const* source, int32_t n,
                      int32_t channelCount, YDetectorChannel* channels, bool gainOnly, MixRamp ramp);
    // A block longer than a slice, slice by slice with the mix ramp going on.
    void ProcessInSlices(const float* const* inputs, float* const* outputs, const float* const* source, int32_t n,
                         int32_t channelCount, YDetectorChannel* channels, bool gainOnly, MixRamp ramp);
    // The gain of every channel from the detector signals, into the outputs: the gain
    // itself (gainOnly) or the audio (the inputs, or the outputs holding them) times it.
    // apart: no output shares a sample with another channel's audio or output.
    void ComputeLinkedGain(const float* const* detector, const float* const* audio, float* const* outputs, int32_t n,
                           int32_t channelCount, YDetectorChannel* channels, bool gainOnly, bool apart,
                           MixRamp ramp);
    // The channels a gain goes to: their audio, which it multiplies into their outputs.
    struct GainTarget
    {
        const float* const* audio;
        float* const* outputs;
        int32_t count;
    };
    // The gain of one detector signal in r. With a target (count above 0) the steady gain of
    // the root domain goes into the target's outputs in the same pass instead: true when it
    // did, and r is then left as it is.
    bool ComputeGain(YDetectorChannel& channel, float* r, int32_t n, MixRamp ramp, GainTarget target);
    // Whether the outputs take the gain straight from the inputs (no output shares a sample
    // with what is read after it), for the last set found so at once: the block path hands
    // a module the same buffers block after block.
    bool AreOutputsApart(const float* const* inputs, const float* const* outputs, const float* const* detector,
                         int32_t n, int32_t channelCount);
    void DecayChannel(YDetectorChannel& channel, int32_t n);
    void ResetGainDisplay(YDetectorChannel& channel, int32_t n);
    // Sizes a channel's slice buffers (outside the audio thread).
    static void SizeChannel(YDetectorChannel& channel);

    // The pointers and length of the last slice whose outputs were found apart (count 0:
    // none yet; more channels than it holds are checked every slice).
    struct ApartSet
    {
        static constexpr int32_t MaxChannels = 2;
        bool Holds(const float* const* inputs, const float* const* outputs, const float* const* detector, int32_t n,
                   int32_t channelCount) const;
        void Keep(const float* const* inputs, const float* const* outputs, const float* const* detector, int32_t n,
                  int32_t channelCount);

        const float* inputs[MaxChannels] = {};
        const float* outputs[MaxChannels] = {};
        const float* detector[MaxChannels] = {};
        int32_t length = 0, count = 0;
    };

    double mix = 1.0, dry = 0.0, inputGain = 1.0, outputGain = 1.0;
    // The gain of the processed signal at full mix (negative when inverted), and at the mix.
    double wetGain = 1.0, processedGain = 1.0;
    // The mix the next Process call starts from, while a ramp is pending.
    double mixFrom = 1.0;
    bool mixRampPending = false;
    int32_t activeDetectors = 1;
    int32_t curveDomain = 1;
    // The linear level below which the transfer curve is the identity (gain 1).
    double unityLevel = 0.0;
    YEnvelopeSegments curve1, curve2;
    TransferGainFunction transfer1 = nullptr, transfer2 = nullptr;
    YSideChainFilter sideChain;
    bool sideChainInitialised = false;
    bool secondaryChannelInUse = false;
    bool lookAheadActive = false;
    ApartSet apart;
};
