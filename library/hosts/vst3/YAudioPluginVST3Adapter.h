#pragma once

#include "core/YCriticalSection.h"
#include "hosts/YHostEditor.h"
#include "hosts/YPendingHostValues.h"
#include "hosts/vst3/YVST3BusList.h"
#include "hosts/vst3/YVST3EditController.h"
#include "hosts/vst3/YVST3RunLoopTimer.h"
#include "platform/YLibraryLifetime.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginInterface.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

// One VST 3 instance: audio processor and edit controller in one object around the
// plug-in's host interface. The host reaches it through IComponent, IAudioProcessor,
// IEditController(2), IUnitInfo, IMidiMapping and the channel-context listener; all
// share one reference count. Between initialize and terminate the interface's timer runs
// on the host's Linux run loop when the host offers one (see YVST3RunLoopTimer), so that
// deferred work, edits made on the audio thread and latency reports reach the host on its
// UI thread without an editor. A host without a run loop has the timer's due work run by
// its own UI-thread calls instead (RunTimerWorkOnHostCall). The instance holds the library
// (its first base, so that it lets go after everything else of it is gone).
class YAudioPluginVST3Adapter : private YLibraryLifetime::User,
                                public YVST3EditController,
                                public Steinberg::Vst::IComponent,
                                public Steinberg::Vst::IAudioProcessor,
                                public Steinberg::Vst::IMidiMapping,
                                public Steinberg::Vst::ChannelContext::IInfoListener,
                                public YAudioPluginInterface
{
public:
    using tresult = Steinberg::tresult;
    using int32 = Steinberg::int32;
    using ParamID = Steinberg::Vst::ParamID;
    using ParamValue = Steinberg::Vst::ParamValue;

    static constexpr ParamID ProgramListId = 32766;
    static constexpr ParamID BypassId = 32767;
    static constexpr ParamID ControllerIdBase = 10000;
    static constexpr int32 ControllersPerChannel = 130;
    static constexpr int32 ProgramCount = 128;
    // The plug-in's parameter option bits that ask for MIDI buses.
    static constexpr uint32_t MIDIInputOption = 2;
    static constexpr uint32_t MIDIOutputOption = 4;
    // MIDI output events held between two process calls; newer ones are dropped.
    static constexpr int32 MIDIOutputCapacity = 2048;
    static constexpr int32 StateReadPiece = 4096;
    // The largest state a host stream may hand over.
    static constexpr int64_t MaxStateSize = 32 << 20;

    // Takes the plug-in (owned from now on) and attaches it; reference count 1.
    explicit YAudioPluginVST3Adapter(YAudioPlugin* plugin);
    ~YAudioPluginVST3Adapter() override;

    // --- FUnknown ---
    tresult queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 addRef() override;
    Steinberg::uint32 release() override;

    // --- IPluginBase ---
    // Also starts the interface's timer on the host's run loop when there is one.
    tresult initialize(Steinberg::FUnknown* context) override;
    tresult terminate() override;
    // The host context the factory was given: its run loop serves when the instance's
    // own context offers none.
    void OfferFactoryContext(Steinberg::FUnknown* context) { hostTimer.OfferContext(context); }

    // --- IComponent ---
    tresult getControllerClassId(Steinberg::TUID) override { return Steinberg::kNotImplemented; }
    tresult setIoMode(Steinberg::Vst::IoMode) override { return Steinberg::kNotImplemented; }
    int32 getBusCount(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir) override;
    tresult getBusInfo(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir, int32 index,
                       Steinberg::Vst::BusInfo& bus) override;
    tresult getRoutingInfo(Steinberg::Vst::RoutingInfo&, Steinberg::Vst::RoutingInfo&) override
    {
        return Steinberg::kNotImplemented;
    }
    tresult activateBus(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir, int32 index,
                        Steinberg::TBool state) override;
    tresult setActive(Steinberg::TBool state) override;
    tresult setState(Steinberg::IBStream* state) override;
    tresult getState(Steinberg::IBStream* state) override;

    // --- IAudioProcessor ---
    tresult setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, int32 numIns,
                               Steinberg::Vst::SpeakerArrangement* outputs, int32 numOuts) override;
    tresult getBusArrangement(Steinberg::Vst::BusDirection dir, int32 index,
                              Steinberg::Vst::SpeakerArrangement& arrangement) override;
    tresult canProcessSampleSize(int32 size) override;
    // The latency last reported. Without the host's run loop the timer's due work runs
    // first (see RunTimerWorkUntold).
    Steinberg::uint32 getLatencySamples() override;
    tresult setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
    tresult setProcessing(Steinberg::TBool state) override;
    // Parameter changes are routed also from a call without samples (a host's parameter
    // flush); audio needs at least one sample.
    tresult process(Steinberg::Vst::ProcessData& data) override;
    // The tail at the host rate, the resampler's own tail included.
    Steinberg::uint32 getTailSamples() override;

    // --- IEditController ---
    // The value calls run on the host's UI thread: without a run loop they run the timer's
    // due work first (RunTimerWorkOnHostCall).
    // A value the host set comes back as it was set until the next block.
    ParamValue getParamNormalized(ParamID id) override;
    // The plug-in takes a row's value (or "Bypass") at once, so that its editor and a state
    // saved before the next block show it; while the plug-in's locks are held elsewhere
    // the value waits for the next block. The host's echo of the plug-in's own automation
    // is not taken again. MIDI controllers become MIDI only through process.
    tresult setParamNormalized(ParamID id, ParamValue value) override;
    tresult getParamStringByValue(ParamID id, ParamValue value, Steinberg::Vst::String128 text) override;
    tresult getParamValueByString(ParamID id, Steinberg::TChar* text, ParamValue& value) override;

    // --- IUnitInfo ---
    int32 getUnitCount() override { return 1; }
    tresult getUnitInfo(int32 index, Steinberg::Vst::UnitInfo& info) override;
    int32 getProgramListCount() override { return 1; }
    tresult getProgramListInfo(int32 index, Steinberg::Vst::ProgramListInfo& info) override;
    tresult getProgramName(Steinberg::Vst::ProgramListID list, int32 program, Steinberg::Vst::String128 name) override;
    tresult hasProgramPitchNames(Steinberg::Vst::ProgramListID list, int32 program) override;
    tresult getProgramPitchName(Steinberg::Vst::ProgramListID list, int32 program, Steinberg::int16 pitch,
                                Steinberg::Vst::String128 name) override;

    // --- IMidiMapping ---
    tresult getMidiControllerAssignment(int32 bus, Steinberg::int16 channel, Steinberg::Vst::CtrlNumber number,
                                        ParamID& id) override;

    // --- IInfoListener ---
    tresult setChannelContextInfos(Steinberg::Vst::IAttributeList* list) override;

    // --- Host callbacks of the interface ---
    void BeginAutomation(int32_t hostIndex) override;
    void SendAutomationValue(int32_t hostIndex, double normalized) override;
    void EndAutomation(int32_t hostIndex) override;
    void SendBypassAutomation(int32_t state) override;
    void GenerateMIDIEvent(int32_t offset, const uint8_t* bytes) override;
    // Records the latency; asks the host to read it again when it differs from the
    // latency last answered to the host, unless a set-up call holds the guard.
    void ReportLatency(int32_t latency) override;
    void UpdateParameterNames() override;
    // Asks the host's frame for the editor's new size. True at once while the adapter's
    // own resize runs; false without an editor window, while another resize holds the
    // guard (the editor's opening) or without a frame. While the host's own size is being
    // applied (onSize) nothing is sent back, and the answer is true.
    bool ChangeEditorSize(int32_t width, int32_t height) override;
    // A right press (or one with Ctrl, Alt or Shift while the menu key option is on) or a
    // middle press on a host parameter's control opens the host's context menu for the
    // parameter (IComponentHandler3) with the plug-in's parameter menu items, and the
    // touch is used; not in Bitwig, whose own handling leaves the click to the plug-in's
    // menu. Left presses and releases open and close the gesture as the base does.
    void TouchAutomation(int32_t hostIndex, YParameterTouchArgs& touch) override;
    using YAudioPluginInterface::TouchAutomation;

    // --- IEditController ---
    // A new editor view for "editor" (the adapter records it, not counted), else null.
    Steinberg::IPlugView* createView(Steinberg::FIDString name) override;

    class YEditor;
    // The view createView made last and that lives; null when none.
    YEditor* GetEditorView() const { return editorView; }
    Steinberg::IPlugFrame* GetPlugFrame() const { return plugFrame; }

    // Hands one host parameter point to the plug-in under the block's locks (process
    // calls it for every point).
    void RouteHostValue(YAudioPlugin::HostValueLocks& locks, ParamID id, int32_t offset, double value);
    int32_t GetProcessMode() const { return processMode; }
    const Steinberg::Vst::ProcessSetup& GetProcessSetup() const { return processSetup; }
    int32_t GetQueuedMIDIOutputCount() const { return midiOutputCount; }

private:
    struct PendingValue
    {
        ParamID Id;
        double Value;
    };

    void BuildAudioBuses();
    void RegisterParameters();
    // The highest MIDI controller parameter ID that initialize registered.
    ParamID GetLastControllerId() const;
    YVST3BusList* FindBusList(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir);
    tresult SetFlagGuarded(Steinberg::TBool state, bool& flag, bool skipUnchanged, const char* entryName);
    void RouteParameterChanges(Steinberg::Vst::IParameterChanges* changes, int32_t n);
    // The points of a queue whose ID is not a row's (ControllerIdBase and above).
    void RouteOtherPoints(YAudioPlugin::HostValueLocks& locks, Steinberg::Vst::IParamValueQueue& queue, ParamID id,
                          int32_t n);
    // RouteHostValue for a row of the plug-in (an ID below ControllerIdBase), which guards
    // itself: the audio thread never waits, and a value refused by a lock held elsewhere
    // waits for the next block.
    void RouteRowValue(YAudioPlugin::HostValueLocks& locks, ParamID id, int32_t offset, double value)
    {
        const double x = std::clamp(value, 0.0, 1.0);
        hostValues.Offer(int32_t(id), x, [&] { return GetPlugin()->SetHostParameter(locks, offset, int32_t(id), x); });
    }
    // ProcessAudio on the host's buses: their own arrays where a single bus carries all
    // of a side's channels, else the channels mapped to the plug-in's arrays (kept out of
    // the common call's stack frame).
    void ProcessBuses(const Steinberg::Vst::ProcessData& data);
    void ProcessMappedBuses(const Steinberg::Vst::ProcessData& data, float** inputs, float** outputs);
    void ApplyTransport(const Steinberg::Vst::ProcessContext* context);
    void QueueInputEvents(Steinberg::Vst::IEventList* events);
    void DrainMIDIOutput(Steinberg::Vst::IEventList* events);
    void StopHostTimer();
    // Runs the timer's work under the set-up guard, so that a latency it reports does not
    // call restartComponent; nothing when the guard is taken.
    void RunTimerWorkUntold();
    // A host without a run loop drives no timer: each of its UI-thread calls runs the
    // timer's due work instead, at most once per timer period, so that a latency changed
    // on the audio thread reaches the host (restartComponent) with its next such call.
    void RunTimerWorkOnHostCall();

    std::atomic<Steinberg::uint32> references{1};
    int32_t processMode = -1;
    Steinberg::Vst::SpeakerArrangement inputArrangement = Steinberg::Vst::kStereo;
    Steinberg::Vst::SpeakerArrangement outputArrangement = Steinberg::Vst::kStereo;
    // The last answers to the host's questions; a report compares with the latency's, on
    // whatever thread the host asked and the report runs.
    std::atomic<Steinberg::uint32> latencyAnswer{0};
    std::atomic<Steinberg::uint32> tailAnswer{0};
    YCriticalSection midiOutputLock;
    std::unique_ptr<Steinberg::Vst::Event[]> midiOutput;
    std::unique_ptr<uint8_t[][4]> midiOutputBytes;
    int32_t midiOutputCount = 0;
    // The values the host set since the last block, answered as set.
    std::vector<PendingValue> pendingValues;
    // Set while pendingValues holds any: a block looks at the lock only then.
    std::atomic<bool> valuesPending{false};
    // Row values the plug-in's locks refused, for the next block.
    YPendingHostValues hostValues;
    uint32_t lastHostCallWork = 0;
    YCriticalSection hostValueLock;
    bool processing = false;
    bool active = false;
    std::atomic<int32_t> setupGuard{0};
    Steinberg::Vst::ProcessSetup processSetup{0, 0, 1024, 44100.0};
    YVST3BusList audioInputs{Steinberg::Vst::kAudio, Steinberg::Vst::kInput};
    YVST3BusList audioOutputs{Steinberg::Vst::kAudio, Steinberg::Vst::kOutput};
    YVST3BusList eventInputs{Steinberg::Vst::kEvent, Steinberg::Vst::kInput};
    YVST3BusList eventOutputs{Steinberg::Vst::kEvent, Steinberg::Vst::kOutput};
    YVST3RunLoopTimer hostTimer;

    // The editor views the host holds: the last one made is the adapter's editor view;
    // each forgets the adapter when the adapter goes first.
    std::vector<YEditor*> views;
    YEditor* editorView = nullptr;
    Steinberg::IPlugFrame* plugFrame = nullptr; // the editor view's frame, not counted
    bool resizing = false;                      // the adapter asks the host to resize
    bool hostSizeApplies = true;                // false while the host's onSize is applied
    YHostEditor hostEditor{*this};
};

// Makes an instance for the module and plug-in names: the product's module, its plug-in
// through CreatePluginInstance and the adapter around it. Null on any failure.
Steinberg::Vst::IAudioProcessor* YVST3DispatchCreateInstance(void* unused, const char* moduleName,
                                                             const char* pluginName);
