#pragma once

#include "core/YCriticalSection.h"
#include "core/YPointerArray.h"
#include "core/YReadWriteLock.h"
#include "core/YTryLock.h"
#include "dsp/YAlignedBuffer.h"
#include "dsp/YDelayLine.h"
#include "generators/YArpHost.h"
#include "modulation/YFeedbackRecord.h"
#include "params/YNumericParameter.h"
#include "params/YParameterKinds.h"
#include "plugin/YAnalyserFeed.h"
#include "plugin/YAudioPluginBase.h"
#include "plugin/YLimitedOutput.h"
#include "plugin/YLoudnessMeter.h"
#include "plugin/YMIDIController.h"
#include "plugin/YMIDINoteController.h"
#include "plugin/YSurroundSettings.h"
#include "presets/YDataDocument.h"
#include "window/YWindowInterface.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class YArp;
class YJob;
class YLFO;
class YMenuInterface;
struct YModulationContext;
class YModule;
class YOversampler;
struct YOversamplerChannel;
class YParamLockList;
class YPluginPresetFiles;

// The argument of ParameterValueChanged: the host row and its normalised value.
struct YParameterValueArgs : YEventArgs
{
    int32_t HostIndex = 0;
    double Value = 0;
};

// The plug-in object from which the product, every effect module and every band derive.
// Beyond its bases it owns the four global parameters (oversampling, HQ oversampling,
// bypass), the block path with sleep on silence, bypass, latency-compensated dry signal,
// limiter, channel modes and sample-accurate slicing, and the lists of modulators and
// multiparameters. Subclasses override the operations; they never call the block path's
// steps out of order.
//
// Locks, in the order they are taken: the root's parameter lock, the processing lock,
// the audio lock. The audio thread only tries the processing and the audio lock: a block
// that meets either held passes the dry signal instead of waiting.
struct YModulationVoice;
class YAudioPlugin : public YAudioPluginBase, public YArpHost
{
public:
    // The option bytes of the global settings.
    enum Option : uint32_t
    {
        OptionAGC = 1,
        OptionLimiter = 2,
        OptionAuditionDifference = 4,
        OptionSmartBypass = 8,
        OptionRandomizerCompensation = 16,
        OptionEnableLatencyReporting = 32,
        OptionParallelization = 64,
        OptionSleepOnSilence = 128
    };
    enum ProcessingFlag : uint8_t
    {
        ProcessingOffline = 1,
        ProcessingSleepChanged = 2,
        ProcessingOutputsMuted = 4
    };
    enum FeatureBit : uint32_t
    {
        FeatureSideChain = 1,          // may take a side-chain bus
        FeatureArpeggiator = 2,        // CreateControllers makes an arpeggiator
        FeatureParameterLockList = 12, // both bits: CreateControllers makes a lock list
        FeatureResetsSyncAfterSlice = 0x40,
        FeatureOversamplingExtras = 0x300 // cleared together with RegisterOversampling
    };
    // What RegisterParameters adds and which global settings keys are stored.
    enum RegistrationOption : uint32_t
    {
        RegisterMPE = 1,         // "MCmpe" flags of the main controllers
        RegisterBypass = 2,      // "Bypass" in the host table, "Bypass" and "SmartBypass" stored
                                 // (a plug-in that is no sub-plug-in stores "Bypass" anyway)
        RegisterOversampling = 4,
        RegisterOwnGlobals = 8,  // set by default; kept in step with the parent
        RegisterJointOption = 16,  // kept only while the parent has it too
        RegisterTreeOption = 32,   // kept in step with the parent
        RegisterNoteMapMode = 128, // a module host plays its modules per note, as jobs; kept in step with the parent
        OfferAGC = 0x100,        // "AGC" stored
        OfferLimiter = 0x200,    // "Limiter" stored
        OfferAuditionDifference = 0x400,
        OfferSinc = 0x1000,      // "Sinc" stored
        OfferPhaseSync = 0x2000, // "SynchronizePhase" stored (with RegisterOwnGlobals clear)
        OfferParallelization = 0x4000
    };
    // Parameter option bits beyond the passive one.
    enum ControllerOption : uint32_t
    {
        OptionControllersPresent = 2,
        OptionArpeggiatorPresent = 4,
        OptionOversamplingUnregistered = 0x80 // no oversampling rows; children inherit it
    };
    // What a container does with its sub-plug-ins.
    enum ContainerOption : uint32_t
    {
        ContainerAddsSubPluginParameters = 1,
        ContainerKeepsSideChains = 2,
        ContainerRoutesMIDI = 4,
        ContainerMultiParametersOnly = 8, // as a sub-plug-in: contributes only its multiparameters
        ContainerHidesOwnParameters = 16  // hosts see the multiparameters only
    };
    // Multiparameter option bits.
    enum MultiParameterOption : uint32_t
    {
        MultiParametersMany = 1,       // 32 or more
        MultiParametersSeveral = 2,    // more than 15
        MultiParametersOfSubPlugin = 8,
        MultiParametersOwn = 16,
        MultiParametersCreated = 32
    };
    static constexpr int32_t OversamplingItemCount = 15;
    static constexpr int32_t MaxChannelPointers = 256;
    static constexpr float OutputClamp = 100000.0f;
    static constexpr double LimiterCeiling = 0.9942600727081299;
    static constexpr float SilenceThreshold = 1e-8f;
    static constexpr int32_t CanSleep = -100000000;

    explicit YAudioPlugin(const YPluginIdentity& identity);
    ~YAudioPlugin() override;

    // ===== What a derived plug-in overrides or calls in its own processing =====

    // --- Operations ---
    void Initialize() override;
    void Shutdown() override;
    // After the outermost load of an initialised tree: set-up, the pending GUI set-up,
    // a forced latency report, and the host rows' cached values.
    void OnSettingsLoaded() override;
    // Resizes the editor window to the stored size when a resize is pending.
    void ApplyPendingEditorSize() override;
    // The set-up that the block path needs: the automatic oversampling choice, the factor
    // and processing rate, the channel configuration, the resampler, the limiter, the MIDI
    // queue, the latency and its delay lines, sleep and the block limits.
    void Setup_Locked() override;
    void ResetState() override;
    void FireParameterValueChanged(int32_t hostIndex, double normalized) override;
    void ProcessUpdate() override;
    // Channel limits and option checks; subclasses call it first and then create their
    // own parameters.
    virtual void CreateParameters();
    // The surround arrays, multiparameters, modulators, MIDI and note controllers and the
    // arpeggiator, from the configured counts; a passive plug-in gets none.
    virtual void CreateControllers();
    // A new modulator of this plug-in; the modulator kinds' plug-ins make their own.
    virtual std::unique_ptr<YLFO> CreateModulator(int32_t number);
    virtual void OnParametersCreated() {}
    virtual void CollectPlugins(YPointerArray<YAudioPlugin>& list) { list.Add(this); }
    virtual void CancelLatencyCheck() { latencyRecheckCountdown = -1; }
    virtual void UpdateSleepState();
    virtual bool SetBypass(bool on) { return bypass.SetNormalized(on ? 1.0 : 0.0); }
    // The factor of the "Oversampling (normal)" item, or offline of the larger of the
    // normal and the offline item.
    virtual void UpdateOversamplingFactor();
    virtual int32_t RaiseToMinimumChannels(int32_t& count) const
    {
        if (count < minChannels)
            count = minChannels;
        return count;
    }
    // The host's maximum block (1 at least), limited to 512, 256 or 128 samples from 8,
    // 16 or 32 processing channels on.
    virtual void UpdateMaxBlockSize();
    virtual void ResetForSetup() { ResetState(); }
    // Takes the processing lock and then the audio lock, waiting, and runs Setup_Locked;
    // nothing while the host rate is below 1.
    virtual void Setup();
    // Sets up again under the locks and reports the latency; the next block then applies
    // parameter values without interpolation.
    void RefreshSetup() override;
    virtual void PassToRoot(int32_t a, int32_t b, void* c)
    {
        if (parent)
            parent->PassToRoot(a, b, c);
    }
    virtual bool PrepareLatencyCheck(int32_t /*flag*/, int32_t /*value*/) { return true; }
    virtual double GetOutputLevelFactor() const
    {
        return (GetRunOptions() & RunOutputLevelFactor) ? outputLevelFactor : -1.0;
    }
    virtual void ProcessBypassed(float** /*channels*/, int32_t /*n*/) {}
    // Resting under smart bypass. A plug-in that can rest has its slices run by
    // RestWhileBypassed instead of ProcessBasicPlugin while the bypass wholly replaces its
    // output by the delayed dry signal: it keeps from the inputs only what its return
    // needs and leaves silence in the outputs. The first block processed again asks
    // ReturnFromRest how many samples (at the processing rate) the output then needs to be
    // whole again; the output stays dry for them before the bypass crossfade begins.
    virtual bool CanRestWhileBypassed() const { return false; }
    virtual void RestWhileBypassed(float** /*inputs*/, float** outputs, int32_t n) { ZeroOutputs(outputs, n); }
    virtual int32_t ReturnFromRest() { return 0; }
    // True while the plug-in's slices write every sample of each output they are given
    // (none left as it was, none added to), asked before each oversampled block: the
    // resampler then leaves its down buffers uncleared before the slices.
    virtual bool WritesEveryOutputSample() const { return false; }
    // The block's limits: the modulators' block ("MaxLFOBlockSize", offline the smaller
    // of it and "MaxLFOBlockSizeOffline") bounds the modulation step and, while enabled
    // modulators run, the slices; the internal maximum block bounds both.
    virtual void PrepareBlock(int32_t n);
    virtual void PreProcessSlices(float** /*inputs*/, float** /*outputs*/, int32_t /*n*/) {}
    virtual float GetInputGainFactor() const { return 1.0f; }
    virtual float GetOutputGainFactor() const { return 1.0f; }
    virtual void Reserved69() {}
    virtual double Reserved70() { return -1.0; }
    // Extra samples of silence needed before sleeping.
    virtual int32_t GetSleepTail() { return 0; }
    virtual bool IsReadyToSleep() { return true; }
    virtual void UpdateOpenEditor();
    // Jobs: a caller runs the plug-in on a processing state of its own (YJob).
    // CreateJobState answers the state's size in bytes and builds it into buffer when
    // capacity holds it (0: the plug-in makes none); a module host forwards the note, the
    // four hooks and the block preparation to its modules.
    virtual int32_t CreateJobState(void* /*buffer*/, int32_t /*capacity*/) { return 0; }
    virtual bool JobNoteOn(const YMIDINote& /*note*/, YJob* /*job*/) { return true; }
    virtual void JobHookA(const void* /*event*/, YJob* /*job*/) {}
    virtual void JobHookB(const void* /*event*/, YJob* /*job*/) {}
    virtual void JobHookC(const void* /*event*/, YJob* /*job*/) {}
    virtual void JobHookD(const void* /*event*/, YJob* /*job*/) {}
    // Also a job's block preparation.
    virtual void ApplyPendingSettings(int32_t n);
    // Processes a block with a job state (privately: on routing buffers of the state's
    // own); 3 when the state is outdated or the plug-in runs no jobs.
    virtual int32_t ProcessGraphNode(float** /*inputs*/, YJob* /*job*/, float** /*outputs*/, int32_t /*n*/,
                                     bool /*privateBuffers*/)
    {
        return 3;
    }
    virtual void ForwardToModules(int32_t) {}
    virtual int32_t Reserved83() { return 0; }
    virtual void Reserved84(int32_t) {}
    virtual int32_t Reserved85(int32_t, int32_t) { return 0; }
    virtual void OnLoadingSettings() {}
    virtual void RebuildAllParameters() { RebuildParameters(false); }
    virtual void Reserved88() {}
    // The editor hooks. PrepareEditorStyle answers 0 when the editor cannot be made;
    // CreateEditorWindow makes the editor's window through the registered factory (null
    // without one); DestroyEditorContents lets go of what the editor's contents hold.
    virtual int32_t PrepareEditorStyle() { return 0; }
    virtual YWindowInterface* CreateEditorWindow(YControl* parent, const YString& text);
    // A layout pass of the open editor at once, then a new layout.
    virtual void RelayoutEditor();
    virtual void DestroyEditorContents();
    virtual void OnEditorClosing() {}
    virtual void Reserved94() {}
    virtual YString Reserved95() { return YString(); }
    virtual void Reserved96() {}
    virtual void Reserved97() {}
    // A plug-in that makes per-channel gain curves reports them to its parent
    // (ReceiveChildGainReduction) through it; nothing here.
    virtual void MixGainBuffers(int32_t /*channelCount*/, int32_t /*sampleCount*/) {}
    virtual void ReceiveChildGainReduction(YAudioPlugin* /*child*/, float** /*channels*/, int32_t /*n*/,
                                           int32_t /*channelCount*/)
    {
    }
    virtual void ReceiveChildLevel(YAudioPlugin* /*child*/, float** /*channels*/, int32_t /*n*/,
                                   int32_t /*channelCount*/)
    {
    }
    // The global settings: channel mode (with the surround settings), bypass, the
    // options, oversampling; skipped by loads of presets and undo steps.
    virtual void StoreGlobal(YStoreContext& context);
    // "Bypass" (written only when on; absent loads off): the plug-in's own bypass, which
    // the hosts see as their bypass parameter. A load sets it without notifying the
    // processing or the host, and posts the change for the editor's switches.
    void StoreBypass(YStoreContext& context);
    // "MaxLFOBlockSize", "Parallelization", "SampleAccurateEvents", "MIDIThru".
    virtual void StoreProcessingOptions(YStoreContext& context);

    // --- Modulated gain stages of the modules ---
    // Each applies one or two parameters to the processing channels for a voice: per
    // sample when a parameter carries modulation settings, else one value for the block
    // (neutral values skip the work or copy). Sources and destinations may be the same
    // channels. Values are rendered in fixed chunks; nothing is allocated.
    //
    // Stereo width w on the first two channels in place, then the level 10^(G / 20),
    // G = 0.55 w^2 - 4.85 w dB (w >= 0) or -2.3 w dB; per sample it steps once per
    // control sub-block. Nothing with fewer than two channels.
    void ApplyModulatedWidth(YModulationVoice& voice, YNumericParameter& width, float* const* channels, int32_t n);
    // Gain in dB times factor on the first min(channelLimit, channel count) channels.
    void ApplyModulatedGain(YModulationVoice& voice, YNumericParameter& gain, const float* const* sources,
                            float* const* destinations, int32_t n, double factor, int32_t channelLimit);
    // Square-law volume v^2: replacing or (add) adding into the destinations.
    void ApplyModulatedVolume(YModulationVoice& voice, YNumericParameter& amount, const float* const* sources,
                              float* const* destinations, int32_t n, bool add);
    // Panorama -1..1 with a pan law in dB (6 dB: factor 1) on a stereo pair; other
    // channel counts pass the sources through (added or copied).
    void ApplyModulatedPanorama(YModulationVoice& voice, YNumericParameter& pan, YNumericParameter& law,
                                const float* const* sources, float* const* destinations, int32_t n, bool add);
    // Mixes the dry channels into the processed ones in place: 0 dry, 1 processed;
    // linear or equal power.
    void ApplyModulatedMix(YModulationVoice& voice, YNumericParameter& mix, const float* const* dry,
                           float* const* processed, int32_t n, bool equalPower);

    // --- Meters and gain ramps (called from ProcessBasicPlugin) ---
    // Channel arrays here hold the processing channels, not bus-strided. A change is
    // spread evenly over the block; an operation that would change nothing is skipped.
    //
    // The meter's value falls by the one-second decay per sample, never below level.
    void UpdateMeterExponential(YNumericParameter& meter, double level, int32_t n);
    // The meter's value falls by 40 units per second, never below level.
    void UpdateMeterLinear(YNumericParameter& meter, double level, int32_t n);
    // A decibel meter of gain reduction: the deepest reduction (1 - gain, gain linear) is
    // held and recovers with the one-second decay.
    void UpdateMeterReduction(YNumericParameter& meter, double gain, int32_t n);
    // Every sample the slice wrote to the first channels of the main output bus is finite
    // and within +-OutputClamp. When that covers every output channel and every slice of
    // a block says so, and nothing writes the outputs after the slices, the block's output
    // limit would change nothing and is left out.
    void DeclareOutputsLimited(int32_t channels);
    // ProcessBasicPlugin writes its inputs only where they are its outputs, and gives the
    // same samples when each output is its input's buffer: every input sample is read
    // before the output sample at its place is written. The block path then copies the
    // dry input only for in-place blocks that read it after the processing.
    void DeclareProcessingInPlace() { processesInPlace = true; }
    // Copies every channel whose input and output differ.
    void CopyInputToOutput(float** inputs, float** outputs, int32_t n);
    void ZeroOutputs(float** outputs, int32_t n);
    // The parameter's gain ramp of the block (argument passed on) applied in place.
    void ApplyParameterGain(YNumericParameter& gain, float** channels, int32_t n, double argument);
    void ApplyParameterGainTo(YNumericParameter& gain, float** inputs, float** outputs, int32_t n, double argument,
                              bool accumulate);
    void ApplyGainRamp(YNumericParameter& gain, const float* input, float* output, int32_t n, double argument,
                       bool accumulate);
    // output = input x (g + i d), or += with accumulate; g and d are used as floats.
    static void ApplyGainRampBuffer(const float* input, float* output, int32_t n, double g, double d,
                                    bool accumulate);
    // Moves one side into the other (-1 left .. 1 right), ramped from the previous block's
    // value when it changed.
    void ApplyPanorama(YNumericParameter& pan, const float* inLeft, const float* inRight, float* outLeft,
                       float* outRight, int32_t n, bool accumulate);
    // The same scaled by the pan law (dB; 6 dB changes nothing).
    void ApplyPanoramaWithLaw(YNumericParameter& pan, YNumericParameter& law, const float* inLeft,
                              const float* inRight, float* outLeft, float* outRight, int32_t n, bool accumulate);
    // Stereo width w (0 unchanged, -1 mono) on channels 0 and 1 in place, ramped on change.
    void ApplyWidthParameter(YNumericParameter& width, float** channels, int32_t n, bool constantPower);

    // ===== What its owner calls: the product, a parent plug-in or a module host =====

    // The parameter lock list around a store: its section ("ParamLock"; a preset load
    // only resolves its targets again), the hold of the locked values before and their
    // restore after it. Nothing without a lock list.
    virtual void StoreParameterLocks(YStoreContext& context);
    virtual void HoldParameterLocks();
    virtual void RestoreParameterLocks();
    YParamLockList* GetParameterLockList() const { return parameterLocks.get(); }
    // The lock that the modulators' generators share with their editors; null (each
    // generator keeps its own) until a plug-in whose editors draw them makes it.
    YLock* GetGeneratorLock() const override { return generatorLock.get(); }
    void CreateGeneratorLock()
    {
        if (!generatorLock)
            generatorLock = std::make_unique<YCriticalSection>();
    }
    // A load through StoreLock empties the undo history.
    virtual void ClearUndoHistory() { GetUndoHistory().Clear(); }
    // Notes a resource that a load could not find; the outermost load reports them.
    void AddMissingResource(const YString& name) { GetRoot().missingResources.push_back(name); }
    bool IsEditorOpen() { return GetSharedState().EditorOpen.load(std::memory_order_relaxed); }
    // Deletes the editor's contents and its window.
    virtual void DestroyPluginWindow();

    // --- Sub-plug-ins and parameter registration ---
    // Makes child a sub-plug-in of parent: shared state, read/write locks when the parent
    // has them, inherited options, side chain, channel mode 11, initialisation, the event
    // forwarding and the MIDI routing.
    static void AttachSubPlugin(YAudioPlugin& parent, YAudioPlugin& child, bool forwardLatency);
    // Replaces the processing and audio locks by read/write locks of this plug-in's own,
    // which the audio thread takes shared; the children attached later get theirs.
    void UseReadWriteLocks();
    // The own parameters and registrars, "Bypass" and the oversampling parameters on
    // request (in the table, not host-visible), the modulators, the multiparameters, the
    // controllers, the arpeggiator, then the parameter groups of its list.
    void RegisterParameters() override;
    // Empties the host table and lets multiparameters and modulators create the
    // parameters they need; true when any did.
    bool UnregisterParameters() override;
    // With ContainerHidesOwnParameters hosts see only the multiparameters.
    void AdjustHostVisibility() override;
    // A container's registration of a child's rows under prefix (marked as from a
    // sub-plug-in; hidden from hosts with hide).
    static void AddSubPluginParameters(YAudioPlugin& parent, YAudioPlugin& sub, const YString& prefix, bool hide);
    // Registers the whole tree again under the root's parameter, processing and audio
    // locks with automation suspended; answers the suspension left (0 with flushLog,
    // which also shows and empties the replacement log).
    int32_t RebuildParameters(bool flushLog);
    YString& GetParameterReplacementLog() override { return GetSharedState().ReplacementLog; }
    // Appends the line, then shows the log in a dialog when forced (or with the
    // process-wide switch) while the editor is open and the plug-in allows it; always
    // empties it.
    void LogParameterReplacement(bool force = false, const YString& line = YString()) override;
    static void SetShowEveryReplacementLog(bool on) { showEveryReplacementLog.store(on); }
    // Multiparameters and modulators find their targets again by name; controllers too.
    void ResolveParameterReferences() override;
    bool IsParameterTargeted(YParameterBase* parameter) override;
    YParameterTargetOwner& GetTopmostOwner() override { return GetRoot(); }
    uint32_t GetRegistrationOptions() const { return registrationOptions; }
    void SetRegistrationOption(uint32_t option, bool on)
    {
        registrationOptions = on ? registrationOptions | option : registrationOptions & ~option;
    }
    uint32_t GetContainerOptions() const { return containerOptions; }
    void SetContainerOption(uint32_t option, bool on)
    {
        containerOptions = on ? containerOptions | option : containerOptions & ~option;
    }
    uint32_t GetFeatureBits() const { return featureBits; }
    void SetFeatureBit(uint32_t bit, bool on) { featureBits = on ? featureBits | bit : featureBits & ~bit; }
    uint32_t GetMultiParameterOptions() const { return multiParameterOptions; }
    void SetControllerCounts(int32_t multiParameters, int32_t modulators, int32_t controllers)
    {
        multiParameterCount = multiParameters;
        modulatorCount = modulators;
        controllerCount = controllers;
    }
    bool IsSideChainForced() const { return sideChainForced; }
    int32_t GetSecondInputCount() const { return secondInputCount; }

    // --- Set-up results ---
    int32_t GetChannelsPerBus() const { return channelsPerBus; }
    int32_t GetEffectiveChannelMode() const { return effectiveChannelMode; }
    int32_t GetInternalMaxBlockSize() const { return internalMaxBlockSize; }
    int32_t GetSliceLimit() const { return sliceLimit; }
    int32_t GetModulationStep() const { return modulationStep; }
    // Set by PrepareBlock: some multiparameter has a glide or ramp due this block; one is
    // a meter.
    bool AreMultiParametersPending() const { return multiParametersPending; }
    bool HasMeterMultiParameter() const { return meterMultiParameter; }
    int32_t GetProcessingLatency() const { return processingLatency; }
    const YOversampler* GetResampler() const { return resampler.get(); }
    const YInlineArray2<YDelayLine>& GetDryLines() const { return dryLines; }
    const YInlineArray2<YDelayLine>& GetPassThroughLines() const { return passThroughLines; }
    const YInlineArray2<YDelayLine>& GetChannelModeLines() const { return channelModeLines; }
    const YInlineArray2<YDelayLine>& GetDifferenceLines() const { return differenceLines; }
    YLoudnessMeter& GetLoudnessMeter() { return loudnessMeter; }
    // Host-rate offsets of MIDI events become processing-rate offsets: offset x scale +
    // base (the resampler's delay at the processing rate, halved).
    int32_t GetEventOffsetScale() const { return eventOffsetScale; }
    int32_t GetEventBaseOffset() const { return eventBaseOffset; }
    // The channel layout that the audio thread reads without the locks (the host's channel
    // mapping, silenced outputs, a dry pass while a set-up holds them): each set-up
    // publishes both figures as one value, so such a reader sees the old layout or the new
    // one, never half of each.
    struct ChannelLayout
    {
        int32_t PerBus;
        int32_t Stride;
    };
    ChannelLayout GetPublishedLayout() const;
    // Meter constants of the processing rate: decay per sample for a one-second time
    // constant, fall per sample for 40 units per second.
    double GetMeterDecay() const { return meterDecay.load(std::memory_order_relaxed); }
    double GetMeterFall() const { return meterFall.load(std::memory_order_relaxed); }
    // The channels of the surround modes: enabled or not (all by default) and the
    // ambisonics channel count (4 by default).
    void SetSurroundChannelEnabled(int32_t channel, bool on);
    // A surround channel's output gain (1 by default; 0 silences it).
    void SetSurroundGain(int32_t channel, float gain);
    void SetAmbisonicsChannelCount(int32_t count) { ambisonicsChannels = std::clamp(count, 1, MaxSurroundChannels); }

    // --- State ---
    YListParameter& GetOversamplingNormal() { return oversamplingNormal; }
    YListParameter& GetOversamplingOffline() { return oversamplingOffline; }
    YSwitchParameter& GetHQOversampling() { return hqOversampling; }
    YSwitchParameter& GetBypass() { return bypass; }
    bool GetOption(Option option) const { return (options.load(std::memory_order_relaxed) & option) != 0; }
    void SetOption(Option option, bool on);
    YAudioPlugin* GetParent() const { return parent; }
    double GetHostSampleRate() const { return hostSampleRate; }
    void SetHostSampleRate(double rate) { hostSampleRate = rate; }
    int32_t GetTotalChannelCount() const { return totalChannelCount; }
    void SetTotalChannelCount(int32_t count);
    int32_t GetChannelMode() const { return channelMode; }
    void SetChannelMode(int32_t mode) { channelMode = mode; }
    uint8_t GetProcessingFlags() const { return processingFlags.load(std::memory_order_relaxed); }
    void SetProcessingFlag(uint8_t flag, bool on);
    bool IsOffline() const { return (GetProcessingFlags() & ProcessingOffline) != 0; }
    int32_t GetHostMaxBlockSize() const { return hostMaxBlockSize; }
    void SetHostMaxBlockSize(int32_t size) { hostMaxBlockSize = size; }
    int32_t GetTotalLatency() const { return totalLatency; }
    void SetTotalLatency(int32_t latency) { totalLatency = latency; }
    int32_t GetLatencyRecheckCountdown() const { return latencyRecheckCountdown; }
    int32_t GetWakeCountdown() const { return wakeCountdown; }
    float GetBypassPosition() const { return bypassPosition; }
    bool IsResting() const { return resting; }
    // The clock time of the last sliced block.
    uint32_t GetLastProcessingTime() const { return lastProcessingTime.load(std::memory_order_relaxed); }
    bool IsMIDIInput() const { return midiInput; }
    void SetMIDIInput(bool on);
    void SetModule(YModule* owner) { module = owner; }
    YModule* GetModule() const { return module; }
    void AddModulator(std::unique_ptr<YLFO> modulator) { modulators.Add(modulator.release()); }
    int32_t GetModulatorCount() const { return modulators.GetCount(); }
    YLFO& GetModulator(int32_t index) const { return *modulators[index]; }
    // The feedback channels of the plug-in tree (its root's table), numbered from 1
    // (0: none): how many a modulator may choose, and record n (null outside the table).
    int32_t GetFeedbackChannelCount() const override;
    YFeedbackRecord* GetFeedbackRecord(int32_t number) override;
    // Off the audio thread: the root's table holds count records (at least), each with
    // room for channels buffers of length samples, all emptied.
    void CreateFeedbackTable(int32_t count, int32_t channels, int32_t length);
    YArp* GetArpeggiator() const override { return arpeggiator.get(); }
    void SetArpeggiator(std::unique_ptr<YArp> arp);
    YAnalyserFeed* GetAnalyserFeed() const { return analyserFeed.get(); }
    void SetAnalyserFeed(std::unique_ptr<YAnalyserFeed> feed) { analyserFeed = std::move(feed); }
    // The feed the editor registers its analysis elements in, made on first use while no
    // block runs (it takes the processing and audio locks); it feeds while the editor is
    // open. GUI thread.
    YAnalyserFeed& ProvideAnalyserFeed();
    // From ProcessBasicPlugin: one slice's block of a tap (slot 0 to 15, the elements'
    // source 1 to 16) for the views of that slot, handed to them when the slice ends.
    // Nothing while no editor shows the feed. Allocates nothing, takes no lock.
    void GatherAnalysis(int32_t slot, const float* const* channels, int32_t channelCount, int32_t n)
    {
        if (analyserFeed && analyserFeed->IsFeeding())
            analyserFeed->Gather(slot, channels, channelCount, n);
    }
    const YModulationContext* GetModulationContext() const { return modulationContext; }
    // Asks ProcessUpdate for a repaint (EditorInvalidate) or a new layout (EditorRelayout).
    enum EditorRequest : uint8_t
    {
        EditorInvalidate = 1,
        EditorRelayout = 2
    };
    void RequestEditorUpdate(uint8_t request) { editorRequests.fetch_or(request, std::memory_order_relaxed); }
    // What the multiparameters' editor controls read and ask of the plug-in.
    bool IsBypassed() const override { return bypass.IsOn(); }
    void RequestEditorLayout() override { RequestEditorUpdate(EditorRelayout); }
    // Whether the calling thread runs the root's host block (its interface's audio thread).
    bool IsAudioThread() const override;
    void StoreUndoSnapshot() override { UndoStoreSettings(false); }
    // Lets the next slice run ApplySettings first.
    void RequestApplySettings() { setupAgain.store(true, std::memory_order_relaxed); }
    // The tempo of the last block that any plug-in sliced.
    static double GetCurrentTempo() { return currentTempo.load(std::memory_order_relaxed); }

    // --- MIDI controllers, note controllers and the MIDI routing ---
    // The MIDI processor's handlers: the processor's own handling first, then the
    // arpeggiator routing, or the MIDI controllers and note controllers.
    void ProcessNote(const YMIDINote& note) override;
    void ProcessNotePerform(const YMIDINote& note, bool dispatch) override;
    void ProcessSustainPedal(int32_t offset, double position, int32_t channel, bool down, double value) override;
    bool ProcessMIDIController(int32_t offset, double position, int32_t channel, uint8_t number,
                               double value) override;
    void ProcessAftertouch(const YMIDINote& note) override;
    void ProcessPitchBend(int32_t offset, double position, int32_t channel, double value) override;
    // Appends count MIDI controllers and as many note controllers (CreateControllers of
    // a plug-in that is not a sub-plug-in).
    void MakeControllers(int32_t count);
    // Registers the settings of the first 32 controllers and note controllers.
    void RegisterControllerParameters();
    // Turns an incoming value x (0..1) into a value of c's target and applies it.
    void ApplyControllerValue(YMIDIController& c, double x, int32_t channel, int32_t sourceNumber);
    // Stores the controller switches and both controller lists.
    void StoreControllers(YStoreContext& context);
    // "MC1".."MC16" and, with RegisterMPE, "MCmpe1".."MCmpe16".
    void StoreMainControllers(YStoreContext& context);
    bool IsMPEController(int32_t slot) const { return mpeFlags[slot & 15]; }
    void SetMPEController(int32_t slot, bool on) { mpeFlags[slot & 15] = on; }
    int32_t GetControllerCount() const { return controllers.GetCount(); }
    YMIDIController& GetController(int32_t index) { return *controllers[index]; }
    int32_t GetNoteControllerCount() const { return noteControllers.GetCount(); }
    YMIDINoteController& GetNoteController(int32_t index) { return *noteControllers[index]; }
    bool AreControllersEnabled() const { return controllersEnabled; }
    void SetControllersEnabled(bool on) { controllersEnabled = on; }
    bool AreNoteControllersEnabled() const { return noteControllersEnabled; }
    void SetNoteControllersEnabled(bool on) { noteControllersEnabled = on; }
    bool IsSingleChannel() const { return singleChannel; }
    void SetSingleChannel(bool on) { singleChannel = on; }
    bool IsDoNotLoadFromPresets() const { return doNotLoadFromPresets; }
    void SetDoNotLoadFromPresets(bool on) { doNotLoadFromPresets = on; }
    int32_t GetLastNoteOnChannel() const { return lastNoteOnChannel; }
    int32_t GetHeldNoteCount() const { return heldNoteCount; }
    // The main controller table: 16 source codes (135 and above match nothing).
    int32_t GetMainController(int32_t slot) const { return mainControllers[slot & 15]; }
    void SetMainController(int32_t slot, int32_t code) { mainControllers[slot & 15] = code; }
    // Applies a note controller's reaction to a note.
    void ApplyNoteController(YMIDINoteController& nc, const YMIDINote& note);
    // Sets a note controller's target to v and reports it; nothing without a target.
    void ApplyNoteControllerValue(YMIDINoteController& nc, double v);
    // Channel rule of control changes, aftertouch and pitch bend (single channel applies).
    bool MatchesControllerChannel(const YMIDIController& c, int32_t channel) const;
    // Zeroes the held-note count; the MIDI processor's reset calls it.
    void OnMIDIReset() override { heldNoteCount = 0; }

    // ===== What the host adapters call =====

    // The editor entries that the host adapters call on the GUI thread. CreateEditor makes
    // the editor's window once (true when it exists afterwards); it stays, also while the
    // host has the editor closed, until DestroyPluginWindow. SetEditorOpen records whether
    // the host shows it; closing runs OnEditorClosing, then the window lets go of its
    // pictures (YWindowInterface::ReleasePictures).
    virtual bool CreateEditor(YControl* parent);
    void ActivateEditorWindow();
    void SetEditorOpen(bool open);
    // A repaint and a new layout of the open editor (a sub-plug-in's is its parent's).
    void InvalidateEditor() override;
    void UpdateEditorLayout() override;
    // The editor window's factory the editor layer registers (the plug-in core cannot make
    // the window itself); the product's CreateEditorWindow may make its own instead.
    using EditorWindowFactory = YWindowInterface* (*)(YControl* parent, const YString& text, YAudioPlugin& plugin);
    static void SetEditorWindowFactory(EditorWindowFactory factory);
    // Raised while an editor of this plug-in loads its contents: 0 free, 1 loading.
    std::atomic<int32_t>& GetEditorLoadingFlag() { return editorLoading; }

    // The settings tree, one walk for both directions: format mark, owned parameters,
    // "Version", the global settings, the multiparameters and modulators (settings, then
    // their parameters after the rebuild), "Arp", the processing options; a load ends
    // with a set-up. Each section of the walk fails on its own.
    void Store(YStoreContext& context) override;
    // The host state's entry: a load takes the parameter, the processing and the audio
    // lock, in that order (the root's with UnitLoadTakesRootLock); a save takes none.
    // Automation is suspended meanwhile; the outermost load of a tree runs the after-load
    // hooks once. Failures inside are swallowed.
    void StoreLock(YStoreContext& context);
    // The compact state (with SetCompactState): the global settings, the processing
    // options and one element "MP" with every multiparameter's value. A load without "MP"
    // runs Store; a short "MP" leaves the multiparameters beyond it unchanged.
    void StoreUnderLock(YStoreContext& context) override;
    void StoreCompact(YStoreContext& context);
    void SetCompactState(bool on) { compactState = on; }
    // A sub-plug-in inside its parent's tree: it keeps its whole state even in a preset,
    // unless the tree's root carries the nested preset mark.
    static void StoreNested(YAudioPlugin& child, YStoreContext& context);
    // The root tree's marks (flag bits of the root node).
    enum TreeMark : uint8_t
    {
        TreePreset = 1,
        TreeNestedPreset = 2
    };
    static constexpr int32_t SettingsVersion = 0x30200;
    static constexpr int32_t DefaultMaxLFOBlockSize = 256;
    int32_t GetLoadedSettingsVersion() const { return loadedSettingsVersion; }
    bool IsStoreInProgress() const { return storeInProgress; }
    bool AreModulatorsEnabled() const { return modulatorsEnabled; }
    void SetModulatorsEnabled(bool on) { modulatorsEnabled = on; }
    bool IsSampleAccurateEvents() const { return sampleAccurateEvents; }
    void SetSampleAccurateEvents(bool on) { sampleAccurateEvents = on; }
    bool IsMIDIThru() const { return midiThru; }
    void SetMIDIThru(bool on) { midiThru = on; }
    YSurroundSettings& GetSurroundSettings() { return surroundSettings; }
    // The modes' names as stored in "ChannelMode"; -1 for a text that names none.
    static int32_t ChannelModeFromName(const YString& name);
    static YString ChannelModeName(int32_t mode);

    // --- Host parameter input ---
    // As the base, then the editor's ParameterValueChanged, also for unreported changes.
    void ParameterChanged(int32_t hostIndex, double normalized) override;
    // Within 1025 ms of the last block the edit ramps in at the edit offset; later it
    // applies at once.
    void ApplyEditedValue(int32_t hostIndex, double normalized) override;
    // A host value at a sample offset of the coming block. A row of a sub-plug-in passes
    // it on; otherwise the parameter takes it and applies it at once (applied
    // immediately, or right after a set-up) or schedules it. Never waits: false when a
    // lock held elsewhere refused the value, which the caller may offer again later.
    bool SetHostParameter(int32_t offset, int32_t hostIndex, double normalized);
    // The locks host values take, tried once for a run of values (the points of one
    // host block) instead of once per value: the parameter lock at the run's first value,
    // the processing lock at its first value that changes a row, the audio lock at the
    // first value that is scheduled. A run without values takes none. Never waits.
    class HostValueLocks
    {
    public:
        explicit HostValueLocks(YAudioPlugin& plugin) : plugin(plugin) {}
        HostValueLocks(const HostValueLocks&) = delete;
        HostValueLocks& operator=(const HostValueLocks&) = delete;

    private:
        friend class YAudioPlugin;
        // The parameter lock: enough to find a row and read its value.
        bool HoldParametersFor(const YAudioPlugin& by)
        {
            if (&plugin != &by)
                return false;
            if (!parameters)
                parameters.emplace(&plugin.GetParameterLock());
            return parameters->IsHeld();
        }
        // Only tried once the parameters are held; a null processing lock counts as held.
        bool HoldProcessing()
        {
            if (!processing)
                processing.emplace(plugin.GetProcessingLock(), false);
            return processing->IsHeld();
        }
        bool HoldAudio()
        {
            if (!audio)
                audio.emplace(plugin.GetAudioLock());
            return audio->IsHeld();
        }

        YAudioPlugin& plugin;
        std::optional<YTryLock> parameters;
        std::optional<YTryLock> processing;
        std::optional<YTryLock> audio;
        // The row the run scheduled a value on last: the run's next values for it skip
        // the row's search and checks, which the locks keep valid for the run.
        int32_t scheduledIndex = -1;
        YParameterBase* scheduledRow = nullptr;
    };
    // As above, under locks tried for the run; a refusal is final for the run's values.
    bool SetHostParameter(HostValueLocks& locks, int32_t offset, int32_t hostIndex, double normalized);
    // Schedules a value at a host offset (2147483647: the block's end) for
    // sample-accurate application, or applies it at once (offset 0 or below, sample
    // accurate events off, asleep). Under the audio lock.
    void SetParameterEdited(int32_t offset, int32_t hostIndex, double normalized);
    // Queues a host MIDI event for the coming block at the processing rate; with "MIDIThru"
    // it also leaves at once. Dropped while the MIDI-off count is not 0, while MIDI input
    // is off (nothing would dispatch it) and when the queue is full.
    void ScheduleMIDIEvent(int32_t offset, const uint8_t* bytes);
    // Where edits made while audio runs are scheduled: 20 ms at the processing rate.
    int32_t GetEditOffset() const;
    static constexpr uint32_t EditRampWindowMs = 1025;

    // --- Block path (audio thread) ---
    // One host block: sleep on silence, the plug-in locks (only tried), bypass,
    // oversampling, clamping, the sleep decision and the scheduled latency re-check.
    void ProcessBlock(float** inputs, float** outputs, int32_t n, const YTransportInfo& hostTransport);
    // A sub-plug-in's block inside its host's block: when nothing is due but processing
    // (awake, not muted, no sleep check, MIDI, bypass or crossfade, start afresh,
    // oversampling, extra channels, dry lines, dry copy or block options), the locks, the
    // transport, the block's preparation, the slices and the output limit only; otherwise
    // ProcessBlock. Outputs and state are as ProcessBlock leaves them (which, under its
    // locks, takes the same steps for such a block). The host runs it on the thread of its
    // own block and hands that block's thread, which it has already looked up (never 0:
    // a lock entered for thread 0 would not hold).
    void ProcessHostedBlock(float** inputs, float** outputs, int32_t n, const YTransportInfo& hostTransport,
                            uint64_t blockThread);
    // The thread of the block in progress (set as the block takes its locks): what a
    // host hands to the sub-plug-ins it runs inside that block. 0 before the first block.
    uint64_t GetBlockThread() const { return blockThread; }
    // The next processed block starts the audio afresh (a host starts or resets its
    // processing; a fresh plug-in starts so too): it takes the bypass as it finds it, dry
    // at once when on. The crossfade is for a change while audio runs.
    void StartAfresh() { startsAfresh.store(true, std::memory_order_release); }
    // What the last block's output limit left on the main bus, when the block was asked to
    // record it; empty otherwise and when that block did not end with the limit.
    const YLimitedOutput& GetLimitedOutput() const { return limitedOutput; }
    // Input buffers the next block may take as finite without looking at them (the
    // record of the plug-in that wrote them last); the block forgets them when it ends.
    void SetFiniteInputs(const YLimitedOutput* known) { finiteInputs = known; }
    // The main input bus's channels as this block hands them to its slices, when it found
    // them finite (or made finite copies); empty when oversampling or when no block runs.
    // For a container's first sub-plug-in, which reads the same buffers. Built on asking
    // from the channel list the block keeps: most plug-ins never ask.
    const YLimitedOutput& GetCheckedInputs() const;
    // The next block records its output limit, with the main bus's peaks when asked.
    void RecordOutputLimit(bool peaks)
    {
        recordOutputLimit = true;
        measureOutputPeaks = peaks;
    }
    // The job entry: tries the processing and the audio lock (zeroing the outputs and
    // answering 0 when refused), then runs ProcessGraphNode with the job.
    int32_t ProcessLockedSubBlock(float** inputs, YJob* job, float** outputs, int32_t n, bool privateBuffers);
    // Copies the caller's transport into the plug-in, filling what the host left out.
    void UpdateTransport(const YTransportInfo& hostTransport);
    // The scheduled latency re-check; false when PrepareLatencyCheck refused.
    bool RecheckLatency(bool resetup, bool force);
    // Runs the re-check that a block found due (the block itself neither waits for the
    // locks nor reallocates the delay lines); true when it ran and succeeded. A refused
    // re-check stays due. Called by the interface's timer for every plug-in of the tree.
    bool RunDueLatencyRecheck();
    // The latency at the host rate: own latency divided by the factor, plus the
    // resampler's from factor 2 on.
    int32_t ComputeTotalLatency();
    // What hosts are told: 0 while "EnableLatencyReporting" is off.
    int32_t GetReportedLatency();
    // The tail at the host rate (-1: none known), the resampler's tail added.
    int32_t GetHostTailLength();
    // Creates the resampler when oversampling and, with configure, designs it for the
    // host rate, factor and quality and prepares one channel per bus channel (under the
    // audio lock: the audio thread reads the resampler without a lock of its own).
    void PrepareResampler(bool configure);
    // Sizes the pass-through, channel-mode, difference and dry delay lines to the latency
    // and prepares the loudness meter.
    void UpdateLatencyCompensation();
    // Makes the latency computed now the one in force, before a host hears of it: when the
    // processing latency moved since the delay lines were sized (a module chain that
    // changed on the audio thread), they are sized again under the processing and audio
    // locks, so bypass stays aligned with the processed output. Never on the audio
    // thread. Answers the total latency.
    int32_t AdoptTotalLatency();
    // Gives a sub-plug-in this plug-in's channels and processing rate; runs its set-up
    // when asked.
    void InheritSetup(YAudioPlugin& child, bool runSetup);
    // The longest block this plug-in hands its sub-plug-ins: its host's maximum at the
    // processing rate.
    virtual int32_t GetChildMaxBlockSize() const;
    // Selects the oversampling item for a factor (the editor's control): below 2 "1x",
    // 9 to 16 "16x" and so on, above 1024 "1x"; a changed item is announced.
    void SetOversamplingFactor(int32_t factor);
    static int32_t OversamplingItemForFactor(int32_t factor);
    static int32_t FactorOfOversamplingItem(int32_t index);
    // Event dispatch of the slicing loop: dispatches the queued events due now, shortens
    // the length to the next one and moves the remaining ones by the length. Events that
    // the handlers queue meanwhile stay queued for the next slice.
    int32_t DispatchDueMIDIEvents(int32_t maximum);
    // Recomputes, reports and compensates the latency after a change; the interface
    // re-checks it on its next timer tick.
    void UpdateLatency();
    // Gives the analysers of the feed the processing rate and the audio lock: all slots
    // with force, else only when some slot has a view.
    void RefreshMeterAnalysers(bool force);
    // Samples over which an edited value ramps in (20 ms at the processing rate).
    int32_t GetEditRampLength() const { return editRampLength; }
    // Some enabled modulator drives a target.
    bool AreModulatorsActive() const { return modulatorsActive.load(std::memory_order_relaxed); }
    // Whether any modulator runs (enabled, not bypassed, with targets); on set-up and
    // whenever a modulator's "Enabled" changes.
    void UpdateModulatorsActive() override;
    // The two values the modulators share across a set-up; set-up starts them at 0 and -1.
    double GetModulatorPosition() const { return modulatorPosition; }
    int32_t GetModulatorCycle() const { return modulatorCycle; }
    void SetModulatorState(double position, int32_t cycle)
    {
        modulatorPosition = position;
        modulatorCycle = cycle;
    }

    // ===== What the editor calls =====

    // --- The parameter menu of a host row's control ---
    enum ParameterMenuCommand : int64_t
    {
        DefaultValueCommand = 1,
        HelpCommand = 4
    };
    // "Default value", then "Help" unless the row's parameter has no help text.
    void BuildParameterMenu(int32_t row, YMenuInterface& menu);
    // Runs the menu over the control (through the editor's menu hook) and its command.
    bool ShowParameterMenu(int32_t row, YControl* control) override;
    // Default value: the row's parameter back to its default as the user's edit; Help:
    // the row's help text under the help tag set in an information box. Rows outside the
    // table and other commands do nothing.
    void RunParameterMenuCommand(int32_t row, int64_t command);
    // The mark-up tag set put before every parameter help text.
    static YString GetHelpTagSet();
    // What the editor layer gives the plug-in core: running a context menu over a control
    // (the chosen command, -1 when none) and showing mark-up help.
    struct EditorHooks
    {
        int64_t (*runMenu)(YControl* owner, const std::function<void(YMenuInterface&)>& fill) = nullptr;
        void (*showHelp)(YControl* owner, const YString& markup) = nullptr;
    };
    static void SetEditorHooks(const EditorHooks& hooks);
    static EditorHooks GetEditorHooks();

    // Called by the editor window's GUI timer: the per-block control update while the
    // editor is open.
    virtual void OnGUITimer() { UpdateOpenEditor(); }
    // The editor's window while the editor exists.
    YWindowInterface* GetEditorWindow() const { return editorWindow; }
    // The window of the shown editor: this plug-in's, else the nearest parent's that has
    // one; null while that editor is closed.
    YWindowInterface* GetShownEditorWindow();
    void SetEditorWindow(YWindowInterface* window) { editorWindow = window; }
    // The editor window's control, the owner of the plug-in's dialogs (null without one).
    YControl* GetDialogOwner() const;
    // The editor size the product's store keeps, in unscaled GUI units (0: none).
    void SetStoredEditorSize(int32_t width, int32_t height)
    {
        storedEditorWidth = width;
        storedEditorHeight = height;
    }
    int32_t GetStoredEditorWidth() const { return storedEditorWidth; }
    int32_t GetStoredEditorHeight() const { return storedEditorHeight; }
    void RequestEditorResize() { editorResizePending = true; }
    bool IsEditorResizePending() const { return editorResizePending; }
    // Asks the editor window for the stored size at its style's scale, within the work
    // area; with keepNotSmaller never below the window's current size.
    void ResizeEditorWindow(bool keepNotSmaller);

    // As a list item: shown with the bypassed state while bypassed; a right click
    // toggles "Bypass".
    YItemContentRef GetContent(YControl* list, int32_t& state) override;
    bool OnRightButtonDown(YControl* list) override;

    // --- The plug-in's own presets: the description document's preset sections, their
    // preset files and the comparison slots A and B. Nothing here without a document
    // (the product makes one); operations that name a section throw "Unknown preset ID.".
    // GUI thread, or the thread that stores the settings.
    //
    // A new description document (replacing one) with its preset files; sets A/B switches.
    YDataDocument& CreateDocument();
    YDataDocument* GetDocument() const { return document.get(); }
    YPluginPresetFiles* GetPresetFiles() const { return presetFiles.get(); }
    // "resetonpreset": applying a preset holds the processing lock and sets up again.
    bool IsResetOnPreset() const { return resetOnPreset; }
    void SetResetOnPreset(bool on) { resetOnPreset = on; }
    // "resizable" of the description, read by ApplyDescriptionOptions.
    bool IsEditorResizable() const { return editorResizable; }
    // The slots' size, the oversampling selection's range and the resizable flag from the
    // description (when the parameters are created).
    void ApplyDescriptionOptions();
    // The oversampling factor 2 to the power of the selection; then, when asked, the
    // latency is computed again and reported.
    void ApplyOversamplingSelection(bool updateLatency);
    void LoadPresetSections(const YDataDocument::ModuleLookup& lookup);
    YString& GetCurrentPresetName(const YString& id);
    // An undo step, then random values (small: small steps) for the section's
    // multiparameters, or for the public ones in section 0.
    void RandomizePresetSection(const YString& id, bool small);
    YString GetPresetsFolder(const YString& id, bool common);
    YString GetPresetFilePath(const YString& folder, const YString& name, const YString& id);
    // The section's settings into node (presets, the clipboard, settings files).
    void StorePresetNode(YDataNode& node, const YString& id);
    // An undo step, the section's settings from node (under the processing lock and
    // followed by a set-up with "resetonpreset"), every host parameter's value to the
    // host, and for the top plug-in the host's notice that the preset changed. A failure
    // passes to the caller without the host hearing of it.
    void ApplyPresetNode(YDataNode& node, const YString& id);
    // The tree of a preset file (root "preset") or of a settings file (root "settings",
    // the editor's Ctrl-click on COPY) applied to section 0 as the editor loads them;
    // false, with nothing changed, for a tree of any other root.
    bool ApplyFileTree(YDataNode& tree);
    void SavePresetFile(const YString& folder, const YString& name, const YString& id);
    void LoadPresetFile(const YString& id);
    void LoadPresetFile(const YString& folder, const YString& name, const YString& id);
    void StepPreset(int32_t step, const YString& id);
    // The editor's previous (-1) and next (+1) buttons of the section with that index.
    void OnPresetStepButton(int32_t step, int32_t section);
    // Every stored module's settings in its subitem (a preset tree leaves out those
    // that presets do not carry).
    void StoreModules(YStoreContext& context);
    void CaptureABSlot();
    void ApplyABSlot(bool notify);
    void SyncABSwitches();
    // The "a" and "b" buttons: the other slot becomes active; its changes are one undo step.
    void ToggleAB();
    void CopyABSlot();
    // The product state's keys of this part: "Oversampling" (then the factor), "AB"
    // (then the switches), and StorePresetState's: the current presets ("PresetFolderA",
    // "PresetFolderB" while "presetfolders" is on, "PresetNameA", "PresetNameB", each
    // followed by the section's ID), the stored modules, and the slots "a" and "b"
    // (doubles; missing values take the defaults), applied after a load.
    void StoreOversamplingSelection(YStoreContext& context);
    void StoreABSelection(YStoreContext& context);
    void StorePresetState(YStoreContext& context);

    YEvent<YParameterValueArgs> ParameterValueChanged;

protected:
    // The global parameters' change handlers (GUI thread).
    void OnOversamplingNormalChanged(YParameterEventArgs& args);
    void OnOversamplingOfflineChanged(YParameterEventArgs& args);
    void OnLatencyChanged(YPluginEventArgs& args);
    void OnMaxBlockSizeChanged(YPluginEventArgs&) { UpdateMaxBlockSize(); }

    static constexpr int32_t MaxSurroundChannels = 64;

    int32_t processingLatency = 0;
    int32_t eventOffsetScale = 1;
    int32_t eventBaseOffset = 0;
    // Set by the set-up, read by the blocks of the module host's slots, which hold the host's
    // locks and not this plug-in's.
    std::atomic<double> meterDecay{0.0};
    std::atomic<double> meterFall{0.0};
    int32_t ambisonicsChannels = 4;
    uint8_t surroundEnabled[MaxSurroundChannels];
    float surroundGains[MaxSurroundChannels];
    // The surround channel that each packed processing channel came from.
    int8_t packedChannels[MaxSurroundChannels] = {};
    double outputLevelFactor = -1.0;
    int32_t hostMaxBlockSize = 1024;
    // Limiter coefficients (set-up makes it an instant-attack peak limiter).
    double limiterC0 = 1, limiterC1 = 0, limiterAttack = 0, limiterRelease = 0, limiterDecay = 0;
    // What every block reads, together with the private fields that follow, so that a block
    // of a plug-in in a chain finds them in a few cache lines.
    YAudioPlugin* parent = nullptr;
    double hostSampleRate = 44100.0;
    int32_t totalChannelCount = 2;
    int32_t channelsPerBus = 2;
    int32_t channelMode = 0;
    int32_t effectiveChannelMode = 0;
    int32_t internalMaxBlockSize = 1024;
    int32_t sliceLimit = 1024;
    int32_t modulationStep = 32;
    bool multiParametersPending = false;
    bool meterMultiParameter = false;

private:
    // SetParameterEdited with the audio lock already held and the row's parameter found.
    void ScheduleEditedValue(YParameterBase& parameter, int32_t offset, int32_t hostIndex, double normalized);
    // SetHostParameter under a run's locks: for the row the run scheduled a value on last,
    // or any other (the row found and checked, the locks it needs tried).
    bool ScheduleOnRow(YParameterBase& row, int32_t offset, int32_t hostIndex, double normalized);
    bool FindAndSetHostParameter(HostValueLocks& locks, int32_t offset, int32_t hostIndex, double normalized);
    // What the modulators and the arpeggiator read of the plug-in.
    int32_t GetModulatorInputBusCount() const override { return GetInputBusCount(); }
    int32_t GetModulatorBusChannels() const override { return channelsPerBus; }
    const YTransportInfo& GetCurrentTransport() const override { return transport; }
    YPhaseSyncSlots& GetPhaseSyncSlots() override { return GetSharedState(); }
    YMIDIProcessor& GetArpMIDIProcessor() override { return GetMIDIPart(); }
    double GetArpSampleRate() const override;
    void ResetArpModulatorPhases() override;
    // Whether an enabled modulator runs (inline in the block path, which alone asks it).
    bool AnyModulatorRuns() const;
    // PrepareBlock's rarer step, out of its line: the multiparameters' block preparation
    // (pending and meter fields).
    void PrepareMultiParameters();

    struct LimiterChannel
    {
        double Envelope = 0;
        double Peak = 0;
    };

    // Both true when the outputs are as the slices left them and every slice declared
    // them limited.
    bool ProcessOversampled(float** inputs, float** outputs, int32_t n, const YTransportInfo& hostTransport);
    bool ProcessSliced(float** inputs, float** outputs, int32_t n);
    // The members declared inline here are the block path's own steps, defined in
    // YAudioPluginBlockPath.cpp, the only file that calls them.
    // Under both locks: whether the block needs nothing of ProcessOversampled but the
    // slices (see ProcessHostedBlock).
    inline bool IsPlainBlock(float** inputs, float** outputs, int32_t n) const;
    // Sets wholePathDue from the fields it stands for; every writer of them calls it.
    void UpdateWholePathDue();
    // A plain block's processing, all ProcessOversampled does for it: the transport, the
    // block's preparation, the checked inputs' list and the slices (true when every
    // slice declared the outputs limited).
    inline bool ProcessPlainBlock(float** inputs, float** outputs, int32_t n, const YTransportInfo& hostTransport);
    // Keeps the main input bus's list of channels the block found finite, over n samples.
    inline void KeepCheckedInputs(float* const* channels, int32_t n);
    // Whether the processing may write over the dry input that the block reads later, or
    // over the caller's buffers: the block then works on a copy.
    inline bool OverwritesDry(bool inPlace) const;
    // Forgets the block's finite and checked inputs and output record; counts the scheduled latency
    // re-check down when recheck.
    inline void EndBlock(bool recheck, int32_t n);
    // One slice: prepare, the pending re-set-up, ProcessBasicPlugin, finish.
    void ProcessAudio(float** inputs, float** outputs, int32_t n);
    inline void ProcessAudio_Prepare(float** inputs, int32_t n);
    inline void ProcessAudio_Finish();
    // Multiparameter steps and the arpeggiator for n samples.
    inline void AdvanceControls(int32_t n);
    bool CheckSilence(float** inputs, float** outputs, int32_t n);
    // Empties the MIDI queue while MIDI input is off (nothing would dispatch it); the
    // caller holds the processing lock, as a set-up that empties it does.
    inline void DropMIDIWithoutInput();
    // Publishes what the block reads before its locks: the layout, and whether the set-up
    // rules the hosted plain block out.
    void PublishChannelLayout();
    ChannelLayout GetChannelLayout() const { return {channelsPerBus, channelStride}; }
    std::atomic<uint64_t> publishedLayout{0};
    void PassDry(float** inputs, float** outputs, int32_t n, bool delayed, ChannelLayout layout);
    // Whether the block rests: fully bypassed and able to. A block that ends a rest takes
    // the plug-in's return hold.
    inline void UpdateRest();
    void ApplyLimiter(float** outputs, int32_t n);
    void FeedDryLines(float** inputs, int32_t n);
    void PassThroughExtraChannels(float** inputs, float** outputs, int32_t n);
    void SortMIDIQueue();
    // Zeroes the first channels of every output bus; null entries are skipped.
    void ZeroOutputs(float** outputs, int32_t n, int32_t channels, int32_t stride);
    void Wake();
    inline bool SleepCheckRuns() const;
    int32_t WakeSamples() const { return int32_t(hostSampleRate * 2 + 0.5); }
    // The stereo channel modes 1 to 10 before and after the slices, on the caller's
    // pointer arrays; modes 3 to 10 work on copies of the first input bus in copy.
    void ApplyChannelModeInput(float** inputs, float** outputs, int32_t n, float* copy);
    void ApplyChannelModeOutput(float** inputs, float** outputs, int32_t n);
    bool HasStereoChannelMode() const { return channelsPerBus == 2 && channelMode >= 1 && channelMode <= 10; }
    void ConfigureChannels();
    // Surround modes: the enabled channels of each bus, packed to the front of the
    // slices' arrays; the others pass through the channel-mode delay lines or are copied.
    void PackSurroundChannels(float** inputs, float** outputs, int32_t n, float** packedIn, float** packedOut);
    void ApplySurroundGains(float** packedOut, int32_t n);
    void ChooseOversamplingByRate();
    // Stores a meter's new value and posts its change for the editor.
    static void AnnounceMeter(YNumericParameter& meter, double value);
    void Pan(YNumericParameter& pan, double law, const float* inLeft, const float* inRight, float* outLeft,
             float* outRight, int32_t n, bool accumulate);
    static void ResizeLines(YInlineArray2<YDelayLine>& lines, int32_t count, int32_t length);
    // Samples of the dry copy of the host's largest block over every input bus.
    size_t DryCopyLength() const;
    // Oversampling around the slices: up-samples the inputs, slices at the processing
    // rate, down-samples the outputs.
    void ProcessResampled(float** inputs, float** outputs, int32_t n);

    static const char* const* OversamplingItems;

    // The block path's own state (see the protected fields above).
    std::atomic<uint32_t> options{OptionSmartBypass | OptionRandomizerCompensation | OptionEnableLatencyReporting |
                                  OptionSleepOnSilence};
    std::atomic<uint8_t> processingFlags{0};
    bool midiInput = false;
    // Whether the plug-in's own state asks every block to take the whole path: MIDI input,
    // a rest or the hold after it, a bypass state, oversampling, channels beyond the bus,
    // dry lines. Written where those fields are (UpdateWholePathDue), under the processing
    // lock or on the audio thread, so that a plain block tests one field. The bypass
    // crossfade's position is not among them: a dry block, which holds no lock, moves it.
    bool wholePathDue = false;
    int32_t blockLength = 0;
    std::atomic<int32_t> latencyRecheckCountdown{-1};
    std::atomic<bool> latencyRecheckDue{false};
    int32_t wakeCountdown = 0;
    uint8_t sleepFlags = 0;
    bool bypassState = false;
    float bypassPosition = 1.0f;
    std::atomic<bool> startsAfresh{true};
    bool resting = false;
    // Host samples the output stays dry after a return from rest.
    int32_t restHold = 0;
    const YLimitedOutput* finiteInputs = nullptr;
    bool recordOutputLimit = false;
    bool measureOutputPeaks = false;
    // The samples of the block's slices declared limited so far, and whether this slice is.
    int32_t limitedSamples = 0;
    bool sliceLimited = false;
    bool processesInPlace = false;
    std::atomic<bool> setupAgain{false};
    std::atomic<uint8_t> editorRequests{0};
    // A plug-in that does not process in place, under a channel mode that reads the dry
    // input after the processing, copies the dry input every block, which only the whole
    // path does: its hosted blocks go that path at once instead of trying the locks for
    // the plain block first. Published by the set-up with the layout.
    std::atomic<bool> hostedBlocksCopyDry{false};
    // Written by the audio thread, read by the GUI thread's edits.
    std::atomic<uint32_t> lastProcessingTime{0};
    uint64_t blockThread = 0; // the audio thread's own, read only inside its block
    std::atomic<bool> modulatorsActive{false};
    bool modulatorsEnabled = true;
    YLimitedOutput limitedOutput;
    // The main input bus's channels the block found finite (or made finite copies of),
    // over checkedLength samples; null when it found none and outside a block.
    float* const* checkedChannels = nullptr;
    int32_t checkedLength = 0;
    mutable YLimitedOutput checkedInputs; // built from them by GetCheckedInputs
    // The latency-compensated dry signal.
    YInlineArray2<YDelayLine> dryLines;

    YListParameter oversamplingNormal;
    YListParameter oversamplingOffline;
    YSwitchParameter hqOversampling;
    YSwitchParameter bypass;
    YModule* module = nullptr;
    // Latency state.
    YInlineArray2<YDelayLine> passThroughLines;
    YInlineArray2<YDelayLine> channelModeLines;
    YInlineArray2<YDelayLine> differenceLines;
    YAlignedBuffer differenceScratch;
    // The dry copy of a host block, then the channel modes' copy of a processing block.
    YAlignedBuffer blockScratch;
    std::unique_ptr<YOversampler> resampler;
    std::vector<std::unique_ptr<YOversamplerChannel>> resamplerChannels;
    YLoudnessMeter loudnessMeter;
    int32_t totalLatency = 0;
    YInlineArray2<LimiterChannel> limiterChannels;
    YOwnedPtrArray<YLFO> modulators;
    std::unique_ptr<YArp> arpeggiator;
    std::unique_ptr<YParamLockList> parameterLocks;
    std::unique_ptr<YCriticalSection> generatorLock;
    std::unique_ptr<YAnalyserFeed> analyserFeed;
    // MIDI controller state (written on the audio thread inside the MIDI lock).
    YOwnedPtrArray<YMIDIController> controllers;
    YOwnedPtrArray<YMIDINoteController> noteControllers;
    bool controllersEnabled = true;
    bool noteControllersEnabled = false;
    bool singleChannel = true;
    bool doNotLoadFromPresets = false;
    int32_t lastNoteOnChannel = -1;
    int32_t heldNoteCount = 0;
    uint8_t lastKey = 0;
    int32_t mainControllers[16] = {1, 2, 11, 135, 135, 135, 135, 135, 135, 135, 135, 135, 135, 135, 135, 135};
    bool mpeFlags[16] = {};
    const YModulationContext* modulationContext;

    static inline std::atomic<double> currentTempo{120.0};

    // Set-up and registration state.
    void RefreshControllerActivity();
    void PrepareModulators();
    void ForwardParametersChanged(YPluginEventArgs& args);
    void ForwardParametersChanging(YPluginEventArgs& args);
    // While a sub-plug-in's own load holds its locks, the ParametersChanged it forwards
    // here waits: the handlers take this plug-in's locks, which come before the
    // sub-plug-in's. The last release delivers the event that waited. Guarded by the
    // root's parameter lock, which such a load holds throughout.
    class ForwardHold
    {
    public:
        explicit ForwardHold(YAudioPlugin* target);
        ~ForwardHold();
        ForwardHold(const ForwardHold&) = delete;
        ForwardHold& operator=(const ForwardHold&) = delete;

    private:
        YAudioPlugin* target;
    };
    int32_t forwardsHeld = 0;
    std::optional<YPluginEventArgs> heldParametersChanged;
    void ForwardLatencyChanged(YPluginEventArgs& args);
    void ForwardMaxBlockSizeChanged(YPluginEventArgs& args);
    // Inline: a sub-plug-in's block asks for its root every slice.
    const YAudioPlugin& GetRoot() const
    {
        const YAudioPlugin* root = this;
        while (root->parent)
            root = root->parent;
        return *root;
    }
    YAudioPlugin& GetRoot() { return const_cast<YAudioPlugin&>(std::as_const(*this).GetRoot()); }
    uint32_t registrationOptions = RegisterOwnGlobals;
    YWindowInterface* editorWindow = nullptr;
    std::unique_ptr<YWindowInterface> ownedEditorWindow; // the window CreateEditor made
    std::atomic<int32_t> editorLoading{0};
    int32_t storedEditorWidth = 0;
    int32_t storedEditorHeight = 0;
    bool editorResizePending = false;
    std::vector<YString> missingResources; // of the root
    uint32_t containerOptions = 0;
    uint32_t multiParameterOptions = 0;
    int32_t editRampLength = 0;
    bool sideChainForced = false;
    double modulatorPosition = 0;
    int32_t modulatorCycle = -1;
    // A sub-plug-in's own read/write locks, made when its parent has such locks.
    std::unique_ptr<YReadWriteLock> ownReadWriteProcessingLock;
    std::unique_ptr<YReadWriteLock> ownReadWriteAudioLock;
    static inline std::atomic<bool> showEveryReplacementLog{false};
    // The plug-in's own presets.
    YPluginPresetFiles& RequirePresetFiles();
    std::unique_ptr<YDataDocument> document;
    std::unique_ptr<YPluginPresetFiles> presetFiles;
    bool resetOnPreset = false;
    bool editorResizable = true;

    // The settings store's state.
    // Re-links the expressions of the multiparameters' targets after their load.
    void RelinkTargetExpressions();
    // StoreLock's steps: the store's start (a load closes the editor first), the locks a
    // load takes, and the store itself with automation suspended and locked parameters held.
    void PrepareStore(bool loading);
    void StoreWithLocks(YStoreContext& context, YAudioPlugin& root);
    void StoreSuspended(YStoreContext& context, YAudioPlugin& root);
    // The resources a load missed, in a dialog, once the outermost load ended.
    void ReportMissingResources();
    // Drops every target of the multiparameters and modulators and resets the controllers.
    void ResetBeforeLoad(YStoreContext& context);
    void StoreMultiParameterPass(YStoreContext& context, bool parameters);
    void StoreModulatorPass(YStoreContext& context, bool parameters);
    void RebuildAfterSettingsPass(YStoreContext& context);
    // Hands the loaded surround settings to the block path's channel arrays, or takes
    // the arrays' state before a save.
    void ApplySurroundSettings();
    void CollectSurroundSettings();
    bool IsTreePreset(YStoreContext& context) const;
    // Whether this load is the outermost of its tree, which runs the after-load hooks.
    bool RunsAfterLoadHooks(const YAudioPlugin& root) const;
    YSurroundSettings surroundSettings;
    int32_t loadedSettingsVersion = 0;
    int32_t storeNesting = 0;
    bool storeInProgress = false;
    std::vector<YFeedbackRecord> feedbackRecords;
    bool sampleAccurateEvents = true;
    bool midiThru = false;
    bool compactState = false;
};
