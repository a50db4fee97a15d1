#pragma once

#include "core/YCriticalSection.h"
#include "core/YPointerArray.h"
#include "core/YStringSet.h"
#include "dsp/YTransportInfo.h"
#include "generators/YMIDIProcessor.h"
#include "modulation/YModulatorHost.h"
#include "params/YParameter.h"
#include "plugin/YHostParameter.h"
#include "plugin/YHostParameterIndex.h"
#include "plugin/YParameterInterpolation.h"
#include "plugin/YPluginUnit.h"
#include "plugin/YUndoHistory.h"
#include "window/YControlEventArgs.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <vector>

class YAudioPluginInterface;
class YControl;
class YControlInterface;

// The argument of ProgramChangeReceived.
struct YProgramChangeArgs : YEventArgs
{
    int32_t Program = 0;
    int32_t Channel = 0;
};

// A MIDI message queued for the current block: the sample offset at the processing
// rate and four bytes (status, data 1, data 2, one more).
struct YMIDIQueueEntry
{
    int32_t Offset = 0;
    uint8_t Bytes[4] = {};
};

class YAudioPluginBase;

// An object that adds parameters of its own to a plug-in's host parameter table when the
// table is filled (RegisterParameters).
class YHostParameterProvider
{
public:
    virtual void AddHostParameters(YAudioPluginBase& plugin) = 0;

protected:
    ~YHostParameterProvider() = default;
};

// The plug-in's MIDI processor: its handlers reach the plug-in's MIDI operations, which
// run the base handling through the Base calls below and then their own routing; program
// changes also reach ProgramChangeReceived when forwarding is on. Generated messages
// leave through the plug-in's MIDI output sink.
class YPluginMIDIPart : public YMIDIProcessor
{
public:
    explicit YPluginMIDIPart(YAudioPluginBase& plugin) : plugin(plugin) {}

    void ProcessNote(const YMIDINote& note) override;
    void ProcessNotePerform(const YMIDINote& note, bool dispatch) override;
    void ProcessSustainPedal(int32_t offset, double position, int32_t channel, bool down, double value) override;
    void ProcessAftertouch(const YMIDINote& note) override;
    void ProcessProgramChange(int32_t offset, double position, int32_t channel, uint8_t program) override;
    void ProcessPitchBend(int32_t offset, double position, int32_t channel, double value) override;
    bool ProcessMIDIController(int32_t offset, double position, int32_t channel, uint8_t number,
                               double value) override;
    void SendMIDIEvent(int32_t offset, const uint8_t* bytes) override;
    void Reset() override;

    // The processor's own handling, for the plug-in's operations.
    void BaseNotePerform(const YMIDINote& note, bool dispatch) { YMIDIProcessor::ProcessNotePerform(note, dispatch); }
    void BaseSustainPedal(int32_t offset, double position, int32_t channel, bool down, double value)
    {
        YMIDIProcessor::ProcessSustainPedal(offset, position, channel, down, value);
    }
    void BaseAftertouch(const YMIDINote& note) { YMIDIProcessor::ProcessAftertouch(note); }
    void BasePitchBend(int32_t offset, double position, int32_t channel, double value)
    {
        YMIDIProcessor::ProcessPitchBend(offset, position, channel, value);
    }
    bool BaseMIDIController(int32_t offset, double position, int32_t channel, uint8_t number, double value)
    {
        return YMIDIProcessor::ProcessMIDIController(offset, position, channel, number, value);
    }

    // Off by default.
    bool IsProgramChangeForwarding() const { return programChangeForwarding; }
    void SetProgramChangeForwarding(bool on) { programChangeForwarding = on; }

private:
    YAudioPluginBase& plugin;
    bool programChangeForwarding = false;
};

// The middle of the plug-in chain and its modulators' host: the link to the host
// interface, the transport, the bus layout, the plug-in events, the host parameter table,
// the MIDI part and output, and the options that set-up reads.
class YAudioPluginBase : public YPluginUnit, public YModulatorHost, private YParameterInterpolation::Target
{
public:
    using Parameter = YHostParameter;

    enum ParameterFlag : uint8_t
    {
        ParametersReindexable = 1,
        ParametersSecond = 2,
        ParametersWithoutInterpolation = 4, // the next block applies values without interpolation
        ParametersChangedSuppressed = 8     // ParametersChanged does nothing while set
    };
    enum RunOption : uint32_t
    {
        RunShowReplacementLog = 2,
        RunMaySleep = 4,
        RunSleepInEffect = 8,
        RunSubPluginUpdatesSleep = 16,
        RunOutputLevelFactor = 32,
        RunOversamplingByRate = 64,
        RunOversamplingChosen = 128
    };
    enum ParameterOption : uint32_t
    {
        OptionPassive = 1, // no controllers or host indexing of its own
        OptionMIDIInput = 2, // hosts give it MIDI input
        OptionMIDIOutput = 4 // hosts take MIDI output from it
    };
    static constexpr int32_t MaxQueuedMIDIEvents = 1025;

    explicit YAudioPluginBase(const YPluginIdentity& identity);
    ~YAudioPluginBase() override;

    // --- Operations (the order of the plug-in's operation table) ---
    void Initialize() override;
    void Shutdown() override;
    virtual int32_t GetOutputBusCount() const { return outputBusCount; }
    virtual void OnTrackNameChanged() {}
    virtual YString GetInputBusName(int32_t bus) const;
    virtual YString GetOutputBusName(int32_t bus) const;
    // The end of every set-up: the transport becomes unknown, host values apply at once
    // until the next block, the MIDI queue takes events again, the scheduled parameter
    // changes are dropped, every host row's parameter applies its value again, the
    // settings count as changed, and SetupGUIRequested and SetupChanged are posted to the
    // GUI thread (once while pending).
    virtual void Setup_Locked();
    // After a set-up: the owned parameters refresh their controls, the editor's controls
    // and the undo buttons follow, and the host reads the parameter names again when
    // they changed.
    virtual void SetupGUI();
    virtual void UpdateEditorControls() {}
    // Sets ParametersWithoutInterpolation.
    void RefreshSetup() override { SetParameterFlag(ParametersWithoutInterpolation, true); }
    virtual void OnProgramChange(int32_t /*program*/, int32_t /*channel*/) {}
    // The effect's own processing of one slice.
    virtual void ProcessBasicPlugin(float** /*inputs*/, float** /*outputs*/, int32_t /*n*/) {}
    virtual void ProcessUpdate() {}
    // The latency in samples at the processing rate.
    virtual int32_t GetLatency() { return 0; }
    // -1: no tail information.
    virtual int32_t GetTailLength(int32_t /*sampleRate*/) { return -1; }
    virtual void Reserved32() {}
    virtual bool GetMIDIKeyName(int32_t /*channel*/, int32_t /*key*/, YString& /*name*/) { return false; }
    virtual void ResetState() {}
    // Fills the host parameter table: the own parameter list, then the providers, then
    // the parameter groups.
    virtual void RegisterParameters();
    virtual bool UnregisterParameters() { return false; }
    virtual void AdjustHostVisibility() {}
    // Reindexes the host parameters with name resolution.
    virtual void OnParametersChanged() { ReindexParameters(); }
    virtual void ResolveParameterReferences() {}
    virtual int32_t GetHostParameterCount() const { return hostVisibleCount; }
    virtual bool TranslateParameterName(YString& /*name*/) { return false; }
    virtual bool Reserved42() { return true; }
    virtual bool Reserved44() { return true; }
    // An edit of a row's parameter: a change of 1e-8 or more from the row's value is
    // sent to the host (host-visible rows) and recorded for undo, unless automation is
    // suspended or there is no host interface.
    virtual void ParameterChanged(int32_t hostIndex, double normalized);
    virtual void FireParameterValueChanged(int32_t /*hostIndex*/, double /*normalized*/) {}
    // Closes the undo step that edits merge into: the next edit starts a new one.
    virtual void EndUndoGroup() { undoHistory.CloseOpenStep(); }
    virtual bool ShowParameterMenu(int32_t /*hostIndex*/, YControl* /*control*/) { return false; }

    // --- Host parameter table ---
    // Hosts see the parameters as rows of this table, by their position (host index):
    // the automatable rows come first and only they count as host parameters.
    using YParameterOwner::AddParameter;
    // Appends a row named prefix - display name (full form); a parameter without an
    // owner becomes this plug-in's.
    YHostParameter* AddParameter(YParameterBase& parameter, const YString& prefix) override;
    // Appends a copy of a sub-plug-in's row under prefix; its parameter stays the
    // sub-plug-in's, which takes the host values for it.
    YHostParameter* AddSubPluginParameter(const YHostParameter& row, const YString& prefix);
    // Rows for the registered, not excluded parameters of the list; a switch with
    // section marks opens or closes a section whose name prefixes the following rows.
    void AddParameterList(const YPointerArray<YParameterBase>& list, const YString& prefix);
    // Lets each provider add its rows, their names put under prefix when it is not empty.
    void AddProviderParameters(const std::vector<YHostParameterProvider*>& providers, const YString& prefix);
    void AddParameterProvider(YHostParameterProvider* provider) { parameterProviders.push_back(provider); }
    void RegisterParameterGroup(YHostParameterProvider* group) { parameterGroups.push_back(group); }
    YParameterBase* GetHostParameter(int32_t index) const override;
    int32_t GetHostRowCount() const { return rows.GetCount(); }
    YHostParameter* GetHostRow(int32_t index) const { return rows[index]; }
    // An empty table is filled (RegisterParameters, AdjustHostVisibility) and numbered;
    // rows appended since the last numbering are numbered with the others; a numbered
    // table stays untouched. Numbering moves the automatable rows to the front (not in
    // a sub-plug-in), subscribes the rows to their parameters' events, takes the
    // parameters' values into the rows and, with resolve, re-resolves stored names.
    // Nothing while the table may not be reindexed.
    void ReindexParameters(bool resolve = true);
    // Empties the table, its lookups, its name pool and the scheduled changes.
    void ClearHostParameters();
    // The name a host shows: full, or short ("Drive (Saturator)"); empty outside the table.
    YString GetHostParameterName(int32_t index, bool full) const;
    // The row's name as stored; empty outside the table.
    YString GetParameterRowText(int32_t index) const;
    // The row of that full name: "" gives 0; a missing name shows a warning and is
    // tried as "Band 1 " + name; -1 when that fails too.
    int32_t FindParameter(const YString& name);
    // The row of a name stored by an older version: exact lookups, the renames of
    // earlier versions, a row containing the name, then the row sharing most words with
    // it; -1 when none shares a word. A found name replaces stored (when given) and is
    // noted in the replacement log.
    int32_t ResolveParameterName(YString name, YString* stored);
    int32_t FindParameterIndex(const YString& name, YString* rename) const override;
    // The row of a parameter object; -1 when it has none.
    int32_t GetHostParameterIndex(const YParameterBase* parameter);
    // The plug-in's name after its parents' names, joined by " - ".
    YString GetPluginPath() const;
    // The uppercase hexadecimal MD5 of the host parameters' full names; empty without a
    // host interface and in a sub-plug-in.
    YString ComputeParameterNamesDigest() const;
    // Tells the host to read the names again when their digest changed (or when forced).
    void UpdateHostParameterNames(bool force);
    const YString& GetParameterNamesDigest() const { return namesDigest; }
    YCriticalSection& GetParameterLock() { return parameterLock; }

    // --- Automation ---
    // The report event of a row: as ParameterChanged, without the editor's event. Made
    // on the audio thread, the report may wait for the interface's timer
    // (DeferAudioThreadEdit), which reports the value again from there.
    void ReportParameterValue(int32_t hostIndex, double normalized);
    // Re-sends every host parameter's value that differs from its row's (or, without
    // a host interface, asks every host-visible parameter to report itself).
    void SendAllAutomation();
    // The gesture of a row's control: passed to the host interface; a release closes the
    // undo step, a press announces the value, a click may open the parameter menu.
    void TouchParameterAutomation(int32_t hostIndex, YParameterTouchArgs& touch);
    // An edit made outside the host's automation (a parameter's deferred application, a
    // MIDI controller): scheduled to ramp in while audio runs, else applied at once. Here,
    // without a block path, at once.
    virtual void ApplyEditedValue(int32_t hostIndex, double normalized);
    // Drops the scheduled change of a row (under the audio lock).
    void CancelScheduledChange(int32_t hostIndex);
    // The scheduled changes, cut into the block's slices by the block path (audio
    // thread, processing and audio locks held): see YParameterInterpolation. A flush
    // request (ParametersWithoutInterpolation) makes every course jump to its end.
    // A block without scheduled changes or a flush request takes none of these steps'
    // work: its first slice is as long as the coarse step allows.
    int32_t InterpolationPrepare(int32_t n, int32_t& coarse, int32_t fine)
    {
        if (interpolation.IsIdle() && !(GetParameterFlags() & ParametersWithoutInterpolation))
            return n < coarse ? n : coarse;
        return PrepareScheduledValues(n, coarse, fine);
    }
    int32_t InterpolationProcess(int32_t length, int32_t bound)
    {
        return interpolation.GetActiveCount() > 0 ? ProcessScheduledValues(length, bound) : bound;
    }
    void InterpolationFinish()
    {
        if (interpolation.GetActiveCount() > 0)
            FinishScheduledValues();
    }
    // Drops every scheduled change (under the audio lock).
    void ResetInterpolation();
    const YParameterInterpolation& GetInterpolation() const { return interpolation; }
    bool IsApplyingHostValuesNow() const { return applyHostValuesNow.load(std::memory_order_relaxed); }
    void SetApplyingHostValuesNow(bool on) { applyHostValuesNow.store(on, std::memory_order_relaxed); }
    // While not 0, ScheduleMIDIEvent drops every event; set-up sets it to 0.
    std::atomic<int32_t>& GetMIDIOffCount() { return midiOffCount; }

    // --- Undo and redo (the outermost plug-in records them) ---
    // Records an edit of a row whose value was previous, merged into the open step when
    // it comes within 2 s for the same row or 200 ms for another.
    void UndoStore(int32_t hostIndex, double previous);
    // Records the whole settings tree (merged with an equal last step unless noMerge).
    void UndoStoreSettings(bool noMerge);
    void Undo();
    void Redo();
    void ApplyUndoStep(YUndoStep& step);
    // The whole settings as a step.
    std::unique_ptr<YUndoStep> MakeSettingsStep();
    // A settings step's tree loaded as the plug-in's state; the host hears every value.
    void ApplySettingsStep(YUndoStep& step);
    YUndoHistory& GetUndoHistory() { return undoHistory; }
    // The editor's undo and redo buttons, enabled as the history allows.
    void SetUndoControls(YControlInterface* undo, YControlInterface* redo);
    void UpdateUndoControls();
    std::atomic<int32_t>& GetAutomationSuspend() { return automationSuspend; }
    std::atomic<int32_t>& GetUndoSuspend() { return undoSuspend; }

    // --- Relays that modules and controls subscribe ---
    // Runs LatencyChanged at once with the re-check flag set (subscribed to a parameter's
    // ValueChanged by modules whose latency follows the parameter).
    void RelayLatencyChange(YParameterEventArgs& args);
    // Opens the context menu for the control of a control event.
    void RelayContextMenu(YControlEventArgs& args) { OpenContextMenu(args.Control); }
    // The context menu of a control; nothing until the editor exists.
    virtual void OpenContextMenu(YControl* /*control*/) {}

    // --- Host link, transport and layout ---
    YAudioPluginInterface* GetInterface() const { return pluginInterface; }
    void SetInterface(YAudioPluginInterface* link) { pluginInterface = link; }
    const YString* GetFormatName() const { return formatName; }
    void SetFormatName(const YString* name) { formatName = name; }
    YTransportInfo& GetTransport() { return transport; }
    int32_t GetChannelStride() const { return channelStride; }
    int32_t GetInputBusCount() const { return inputBusCount; }
    void SetBusLayout(int32_t inputs, int32_t outputs)
    {
        inputBusCount = inputs;
        outputBusCount = outputs;
    }
    int32_t GetProcessingChannelCount() const { return processingChannelCount; }

    // --- Options ---
    int32_t GetMinChannels() const { return minChannels; }
    int32_t GetMaxChannels() const { return maxChannels; }
    void SetChannelLimits(int32_t minimum, int32_t maximum)
    {
        minChannels = minimum;
        maxChannels = maximum;
    }
    uint32_t GetRunOptions() const { return runOptions.load(std::memory_order_relaxed); }
    void SetRunOption(uint32_t option, bool on)
    {
        if (on)
            runOptions.fetch_or(option, std::memory_order_relaxed);
        else
            runOptions.fetch_and(~option, std::memory_order_relaxed);
    }
    uint32_t GetParameterOptions() const { return parameterOptions; }
    void SetParameterOption(uint32_t option, bool on)
    {
        parameterOptions = on ? parameterOptions | option : parameterOptions & ~option;
    }
    int32_t GetOversamplingFactor() const { return oversamplingFactor; }
    uint8_t GetParameterFlags() const { return parameterFlags.load(std::memory_order_relaxed); }
    void SetParameterFlag(uint8_t flag, bool on);
    bool IsAsleep() const { return asleep.load(std::memory_order_relaxed); }
    bool IsInitialized() const { return initialized; }

    // --- MIDI ---
    YPluginMIDIPart& GetMIDIPart() { return midiPart; }
    // Queues a message for the current block; false when the queue is full.
    bool QueueMIDIEvent(int32_t offset, const uint8_t* bytes);
    int32_t GetQueuedMIDIEventCount() const { return midiQueueCount; }
    const YMIDIQueueEntry& GetQueuedMIDIEvent(int32_t index) const { return midiQueue[index]; }
    // The MIDI output sink: the offset grows by the current slice's start within the
    // block; nothing without an interface.
    void SendMIDIOutput(int32_t offset, const uint8_t* bytes);
    // The MIDI operations the plug-in's MIDI processor hands its events to; each default
    // is the processor's own handling.
    virtual void ProcessNote(const YMIDINote& /*note*/) {}
    virtual void ProcessNotePerform(const YMIDINote& note, bool dispatch) { midiPart.BaseNotePerform(note, dispatch); }
    virtual void ProcessSustainPedal(int32_t offset, double position, int32_t channel, bool down, double value)
    {
        midiPart.BaseSustainPedal(offset, position, channel, down, value);
    }
    virtual bool ProcessMIDIController(int32_t offset, double position, int32_t channel, uint8_t number,
                                       double value)
    {
        return midiPart.BaseMIDIController(offset, position, channel, number, value);
    }
    virtual void ProcessAftertouch(const YMIDINote& note) { midiPart.BaseAftertouch(note); }
    virtual void ProcessPitchBend(int32_t offset, double position, int32_t channel, double value)
    {
        midiPart.BasePitchBend(offset, position, channel, value);
    }
    // Runs after the MIDI processor's reset.
    virtual void OnMIDIReset() {}
    // Runs OnProgramChange for a program change the audio thread received (GUI thread).
    void DeliverPendingProgramChange();
    // Notes a program change for DeliverPendingProgramChange; never waits.
    void NoteProgramChange(int32_t program, int32_t channel);

    // The plug-in events: one argument type, in this order.
    YEvent<YPluginEventArgs> ParametersChanging;
    YEvent<YPluginEventArgs> ParametersChanged;
    YEvent<YPluginEventArgs> MaxBlockSizeChanged;
    YEvent<YPluginEventArgs> LatencyChanged;
    YEvent<YPluginEventArgs> SetupGUIRequested;
    YEvent<YPluginEventArgs> EditorUpdateRequested;
    YEvent<YPluginEventArgs> SetupRefreshRequested;
    YEvent<YPluginEventArgs> SpareEvent;
    YEvent<YProgramChangeArgs> ProgramChangeReceived;

protected:
    // The handlers the constructor subscribes.
    void OnParametersChanging(YPluginEventArgs& args);
    void OnParametersChangedEvent(YPluginEventArgs& args);
    void OnSetupGUIRequested(YPluginEventArgs&) { SetupGUI(); }
    void OnEditorUpdateRequested(YPluginEventArgs&) { UpdateEditorControls(); }
    void OnSetupRefreshRequested(YPluginEventArgs&) { RefreshSetup(); }
    void OnProgramChangeReceived(YProgramChangeArgs& args) { OnProgramChange(args.Program, args.Channel); }

    void MarkInitialized() { initialized = true; }
    // The scheduled changes, for the host input of the plug-in class (under the audio lock).
    YParameterInterpolation& GetInterpolationSchedule() { return interpolation; }

    YAudioPluginInterface* pluginInterface = nullptr;
    const YString* formatName = nullptr;
    YTransportInfo transport;
    double previousSongPosition = -1.0;
    int32_t channelStride = 2;
    int32_t inputBusCount = 1;
    int32_t secondInputCount = 1;
    int32_t outputBusCount = 1;
    int32_t processingChannelCount = 1;
    std::atomic<bool> asleep{false};
    int32_t minChannels = 1;
    int32_t maxChannels = 8;
    uint32_t parameterOptions = 0;
    int32_t multiParameterCount = 4;
    int32_t modulatorCount = 0;
    int32_t modulatorIdentifierFrom = INT32_MAX;
    int32_t controllerCount = 32;
    uint32_t featureBits = 0;
    std::atomic<uint32_t> runOptions{0}; // a block reads the sleep options before it takes a lock
    int32_t oversamplingFactor = 1;
    // Samples from the block start to the current slice.
    int32_t sliceOffset = 0;
    // Beside the fields above, which every block reads too; the queue itself is long.
    int32_t midiQueueCount = 0;
    YMIDIQueueEntry midiQueue[MaxQueuedMIDIEvents];

private:
    YPluginMIDIPart midiPart;
    // The scheduled value of a row applied to its parameter.
    void ApplyScheduledValue(int32_t index, double value) override;
    // The interpolation steps of a block with scheduled changes (or a flush request).
    int32_t PrepareScheduledValues(int32_t n, int32_t& coarse, int32_t fine);
    int32_t ProcessScheduledValues(int32_t length, int32_t bound);
    void FinishScheduledValues();
    // Numbers the rows (ReindexParameters steps after the registration).
    void NumberRows(bool resolve);
    // Whether a row's value is to be reported: a host interface, automation not
    // suspended, and a change of 1e-8 or more.
    bool TakesReport(int32_t hostIndex, double normalized) const;
    // Every row's known value becomes its parameter's current one.
    void SyncRowValues();

    YPointerArray<YHostParameter> rows; // owned
    YStringSet namePool;
    YHostParameterIndex rowIndex;
    std::vector<YHostParameterProvider*> parameterProviders;
    std::vector<YHostParameterProvider*> parameterGroups;
    YString namesDigest;
    YCriticalSection parameterLock;
    int32_t hostVisibleCount = 0;
    YParameterInterpolation interpolation;
    std::atomic<bool> applyHostValuesNow{false};
    std::atomic<int32_t> midiOffCount{0};
    YUndoHistory undoHistory;
    YControlInterface* undoControl = nullptr;
    YControlInterface* redoControl = nullptr;
    std::atomic<int32_t> automationSuspend{0};
    std::atomic<uint8_t> parameterFlags{ParametersReindexable | ParametersSecond};
    std::atomic<int32_t> undoSuspend{1};
    std::atomic<int64_t> pendingProgramChange{-1}; // program << 8 | channel
    bool initialized = false;
};
