#pragma once

#include "dsp/YAlignedBuffer.h"
#include "modular/YAudioPluginWithModules.h"
#include "modular/YModuleJobState.h"
#include "modular/YModuleProcessor.h"
#include "modular/YModuleSlot.h"
#include "modular/YRoutingBuffers.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// The module host: module slots stand in a grid of routing buses (rows) by positions
// (columns); the graph rebuild turns the enabled slots into an ordered list of
// processors with ping-pong routing buffers, latency compensation and output routes,
// and ProcessBasicPlugin runs every slice through them. Store saves and loads the whole
// arrangement as the modular settings tree.
//
// Threads: the graph changes only under the processing and audio locks, so a block
// never sees half of it. A change made where waiting for those locks could deadlock (an
// "Enabled" switch driven by a multiparameter or host automation on the audio thread)
// only marks the graph pending; the next slice rebuilds it with tried locks into storage
// that Setup_Locked reserved for every slot, allocating nothing.
class YAudioPluginModular : public YAudioPluginWithModules
{
public:
    using ModuleSlot = YModuleSlot;
    using Processor = YModuleProcessor;
    using JobState = YModuleJobState;
    static constexpr int32_t PositionCount = 16;
    static constexpr int32_t DefaultRoutingBusCount = 6;
    static constexpr int32_t MaxRoutingBusCount = 64;
    static constexpr int32_t FeedbackChannelCount = 16;

    struct OutputRoute
    {
        int32_t Source = 0; // routing bus
        int32_t Select = 0; // its buffer A (0) or B (1)
        int32_t Destination = 0;
    };
    // The root's feedback records, which the modulators of the tree analyse too.
    using FeedbackChannel = YFeedbackRecord;
    struct Cell
    {
        int32_t Bus = 0;
        int32_t Position = 0;
    };

    explicit YAudioPluginModular(const YPluginIdentity& identity);
    ~YAudioPluginModular() override;

    // Registers the product's module types and their aliases (spectral types unless
    // excluded).
    void RegisterModuleTypes(bool excludeSpectral);

    // --- Operations ---
    void Shutdown() override;
    void Store(YStoreContext& context) override;
    void Setup_Locked() override;
    // The modules receive pieces of up to the routing buffers' length.
    int32_t GetChildMaxBlockSize() const override;
    void CreateParameters() override;
    void ProcessBasicPlugin(float** inputs, float** outputs, int32_t n) override;
    void ProcessUpdate() override;
    int32_t GetLatency() override { return graphLatency; }
    // Applies chosen banks and rebuilds under the processing and audio locks before the
    // latency is reported.
    bool PrepareLatencyCheck(int32_t flag, int32_t value) override;

    // --- Jobs and note-map mode ---
    // The job state of the current graph: a part per processor, each module's own state
    // or an empty YJob. Builds it into buffer when capacity holds it; a module that is
    // busy meanwhile (or a graph being rebuilt) leaves the state refused.
    int32_t CreateJobState(void* buffer, int32_t capacity) override;
    // A block with a job state: the processors run their modules' job processing on the
    // state's parts (inactive parts pass their input through), on the host's routing
    // buffers or, privately, on the state's own. 3 for an outdated state or when a module
    // answered 3; else 0.
    int32_t ProcessGraphNode(float** inputs, YJob* job, float** outputs, int32_t n, bool privateBuffers) override;
    // Passes the value to every processor's module.
    void ForwardToModules(int32_t value) override;
    // The note-map test of processor i: "MIDIChannel", the note range, the note-map flag
    // of the pedal's state and the velocity range; never for a bypassed module.
    bool AcceptsNote(int32_t index, const YMIDINote& note) override;
    // In note-map mode a caller plays the modules per note, as jobs: no slot counts as
    // active for what the modules' states decide (sleep, tails), slot meters are neither
    // named nor shown to hosts, slots store the note-map keys instead of the triggers,
    // and rebuilds take the top plug-in's locks. Modules attached later take the mode.
    bool IsNoteMapMode() const { return (GetRegistrationOptions() & RegisterNoteMapMode) != 0; }
    void SetNoteMapMode(bool on) { SetRegistrationOption(RegisterNoteMapMode, on); }

    // --- Graph ---
    // The rebuild; a request while one runs makes that one run again.
    void RebuildGraph(bool setupModules);
    // Finds the root, takes its processing and audio locks (waiting) and rebuilds with
    // module set-ups; fires LatencyChanged when the latency changed.
    void RebuildGraphLocked();
    // Marks the graph for a rebuild at the next slice (never waits for a lock).
    void RequestRebuild() { graphPending.store(true, std::memory_order_release); }
    bool IsRebuildPending() const { return graphPending.load(std::memory_order_acquire); }
    // Off the audio thread: applies chosen banks and a pending rebuild, waiting for the
    // locks.
    void RunPendingWork();
    // Asks for RunPendingWork without waiting: the root's latency re-check (due a quarter
    // second of blocks later, run by the host interface's timer) runs it first.
    void RequestPendingWork();
    // Replaces whatever stands in the cell by a new slot with a module of the type;
    // null for a cell outside the grid.
    ModuleSlot* InsertModule(Cell cell, const YModuleType& type, bool interactive);
    // The slot whose full name equals id (without regard to case and accents); throws
    // "Module with id {0} has not been found.".
    ModuleSlot& FindModule(const YString& id) const;
    // Deletes every slot and processor and empties the grid.
    void ClearGraph();

    int32_t GetRoutingBusCount() const { return routingBusCount; }
    int32_t GetModuleCount() const { return GetSlotCount(); }
    ModuleSlot* GetModuleSlot(int32_t index) const { return static_cast<ModuleSlot*>(GetSlot(index)); }
    ModuleSlot* GetCell(int32_t bus, int32_t position) const;
    int32_t GetProcessorCount() const override { return int32_t(processors.size()); }
    ModuleSlot* GetProcessorSlot(int32_t index) const override { return &processors[size_t(index)]->Slot; }
    Processor& GetProcessor(int32_t index) const { return *processors[size_t(index)]; }
    const std::vector<OutputRoute>& GetOutputRoutes() const { return routes; }
    bool GetBusPassFlag(int32_t bus) const { return busPassFlags[size_t(bus)] != 0; }
    bool GetBusOutputFlag(int32_t bus) const { return busOutputFlags[size_t(bus)] != 0; }
    void SetBusOutputFlag(int32_t bus, bool on) { busOutputFlags[size_t(bus)] = on ? 1 : 0; }
    bool IsClearBeforeRoutes() const { return clearBeforeRoutes; }
    bool IsSumInputs() const { return sumInputs; }
    void SetSumInputs(bool on) { sumInputs = on; }
    bool IsLatencyCompensation() const { return latencyCompensation; }
    void SetLatencyCompensation(bool on) { latencyCompensation = on; }
    // The routing buffer A (0) or B (1) of a routing bus's channel.
    float* GetRoutingBuffer(int32_t bus, int32_t channel, int32_t select) const
    {
        return routing.Get(bus, channel, select);
    }
    int32_t GetRoutingBufferLength() const { return routing.GetLength(); }
    // The routing buses fed by the plug-in's inputs (the input bus names).
    int32_t GetFedBusCount() const { return fedBusCount; }
    void SetFedBusCount(int32_t count) { fedBusCount = count; }

    // --- Feedback channels and the note table shared by the slots ---
    // The root's channel index (0..15): a modulator's feedback channel index + 1.
    FeedbackChannel* GetFeedbackChannel(int32_t index);
    // Whether the slot sending to it overwrites (true: first writer of the slice) or adds.
    bool PrepareFeedbackChannel(FeedbackChannel& channel, int32_t n, int32_t channels);
    void RecordNoteOn(int32_t key, float velocity, uint32_t time);
    float GetNoteVelocity(int32_t key) const { return noteVelocities[size_t(key & 127)]; }
    uint32_t GetNoteTime(int32_t key) const { return noteTimes[size_t(key & 127)]; }

    // --- Messages for the user collected while loading ---
    void AppendUserMessage(const YString& text, const YString& caption);
    const YString& GetUserMessage() const { return userMessage; }
    const YString& GetUserMessageCaption() const { return userMessageCaption; }
    void ClearUserMessage();

    // Called by the slots.
    void OnSlotCreated(ModuleSlot& slot);
    void OnSlotDeleted(ModuleSlot& slot);

protected:
    // The settings tree's parts.
    void StoreBusOutputFlag(uint8_t& flag, YStoreContext& context);
    void SaveGraph(YStoreContext& context);
    void LoadGraph(YStoreContext& context);
    // A settings tree of one module's product turned into a graph of that module.
    void ImportSingleModule(YDataNode& source);

private:
    // LoadGraph's steps: which routing buses feed the outputs, then the modules of the
    // "Plugin" elements, each into its cell with its slot settings.
    void LoadBusOutputFlags(YStoreContext& context, YDataNode& source);
    void LoadModules(YStoreContext& context, YDataNode& plugins);
    void LoadModule(YStoreContext& context, YDataNode& element);
    // A slot whose full name repeats an earlier slot's (without regard to case) gets a new one.
    void RenameRepeatedSlots();
    // Every slice writes each output of its buses whole, copying, clearing or taking the
    // modules' outputs, unless a slot may be skipped while bypassed (its outputs stay as
    // they were) or a rebuild is pending (the block's slots are not known yet).
    bool WritesEveryOutputSample() const override;
    // The rebuild's body, under the locks held by the caller.
    void BuildGraph(bool setupModules);
    class GraphBuilder; // its steps and what they know between them
    // The rebuild of a pending change on the audio thread: tried locks, no module
    // set-ups, no allocation.
    void RunPendingRebuild();
    // Gives every slot its processor, every position a dry delay and the lists their
    // capacity, so that a rebuild allocates nothing (not for the audio thread). The dry
    // delays' rings follow the latencies in force, shrinking as well as growing.
    void ReserveGraphStorage();
    // The largest latency of the slots at position p (the enabled ones only, or all);
    // 0 without latency compensation.
    int32_t PositionLatencyBound(int32_t p, bool enabledOnly) const;
    // The routing buses whose delay can be heard: those a slot reads or writes (enabled
    // or not), and those the outputs take without a writer (all of them when the inputs
    // are summed, bus 0 for one output bus). Only these get dry-delay rings.
    uint64_t DelayedBuses() const;
    // Whether every position's rings hold the latencies of its enabled slots and every
    // bus that can be heard.
    bool DryDelaysHoldEnabledSlots() const;
    YAudioPluginModular& Root();
    // The plug-in whose locks guard the graph: the top plug-in in note-map mode.
    YAudioPlugin& GetGraphLockOwner() override;
    int32_t ProcessJobSlice(float** inputs, JobState& state, float** outputs, int32_t n,
                            const YRoutingBuffers* privateBuffers);
    // Clears what must be cleared and adds the output routes from the buffers.
    void AddOutputRoutes(float** outputs, int32_t n, int32_t channels, const YRoutingBuffers& buffers);
    // True when the outputs hold what the last module's output limit left and nothing
    // wrote them since.
    bool ProcessSlice(float** inputs, float** outputs, int32_t n);
    void PassThrough(float** inputs, float** outputs, int32_t n, int32_t channels);
    void ClearOutputs(float** outputs, int32_t n, int32_t channels);

    int32_t routingBusCount = DefaultRoutingBusCount;
    int32_t fedBusCount = 1;
    std::vector<std::array<ModuleSlot*, PositionCount>> grid;
    std::vector<std::unique_ptr<Processor>> processorPool; // one per slot
    std::vector<Processor*> processors;                    // processing order
    std::vector<std::unique_ptr<YModuleDryDelay>> dryDelays; // one per position
    std::vector<OutputRoute> routes;
    std::vector<uint8_t> busPassFlags;
    std::vector<uint8_t> busOutputFlags;
    YRoutingBuffers routing;
    // Written by a rebuild (the audio thread's among them), read by latency checks on the GUI thread.
    std::atomic<int32_t> graphLatency{0};
    bool clearBeforeRoutes = false;
    uint64_t routeClearMask = 0; // outputs that routes add to and nothing else wrote
    bool sumInputs = false;
    // The root's: some feedback channel was written since the slice that last cleared their
    // marks. Only the root's block writes and reads it.
    bool feedbackWritten = false;
    bool latencyCompensation = true;
    std::atomic<int32_t> rebuildGuard{0};
    std::atomic<bool> rebuildAgain{false};
    std::atomic<bool> graphPending{false};
    bool storageReady = false;
    bool dryDelayGrowRequested = false; // by an audio-thread rebuild that found the rings short
    std::array<float, 128> noteVelocities{};
    std::array<uint32_t, 128> noteTimes{};
    YString userMessage;
    YString userMessageCaption;
};
