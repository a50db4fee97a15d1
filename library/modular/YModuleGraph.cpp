// The graph rebuild: the slot grid becomes the processing order with its routing
// buffers, latency compensation and output routes.
#include "core/YScopedLock.h"
#include "core/YTryLock.h"
#include "modular/YAudioPluginModular.h"
#include "modular/YModuleType.h"
#include "plugin/YAudioPluginInterface.h"

#include <algorithm>
#include <array>

namespace
{
uint64_t Bit(int32_t bus)
{
    return uint64_t(1) << (bus & 63);
}

// What the forward build knows of each routing bus.
struct BusStates
{
    std::array<int32_t, 64> Select{};     // current buffer: A (0) or B (1)
    std::array<int32_t, 64> WrittenAt{};  // position of the last write; -1: plug-in input
    std::array<int32_t, 64> SourceRow{};  // routing bus whose plug-in input feeds it
    std::array<int32_t, 64> RowLatency{}; // latency of its writer at the current position
    std::array<YModuleProcessor*, 64> Writer{};
    std::array<int32_t, 64> WriterOutput{};
    std::array<bool, 64> NodeWritten{};
    std::array<bool, 64> ReadSinceWritten{};
};

// The processing and audio locks of every slot's module, each tried once; a refusal lets
// go of those taken. The audio thread's rebuild reads the modules' latencies and sets their
// bus layouts, which their own set-ups (a state load's, under the module's locks alone)
// read and write.
class ModuleLocks
{
public:
    explicit ModuleLocks(const YAudioPluginModular& host) : host(host)
    {
        while (taken < host.GetSlotCount() && Take(host.GetModuleSlot(taken)->GetModule()))
            ++taken;
    }
    ~ModuleLocks()
    {
        for (int32_t i = 0; i < taken; ++i)
            if (YAudioPlugin* module = host.GetModuleSlot(i)->GetModule())
                Release(module->GetProcessingLock(), module->GetAudioLock());
    }
    ModuleLocks(const ModuleLocks&) = delete;
    ModuleLocks& operator=(const ModuleLocks&) = delete;

    bool AreHeld() const { return taken == host.GetSlotCount(); }

private:
    static bool Take(YAudioPlugin* module)
    {
        if (!module)
            return true;
        YLock* processing = module->GetProcessingLock();
        YLock* audio = module->GetAudioLock();
        if (processing && !processing->Lock(false))
            return false;
        if (!audio || audio->Lock(false))
            return true;
        Release(processing, nullptr);
        return false;
    }
    static void Release(YLock* processing, YLock* audio)
    {
        if (audio)
            audio->Unlock();
        if (processing)
            processing->Unlock();
    }

    const YAudioPluginModular& host;
    int32_t taken = 0;
};

// The plug-in input bus behind a source row.
int32_t InputBusOfRow(int32_t row, int32_t inputBuses)
{
    if (inputBuses < 2)
        return 0;
    if (inputBuses == 2)
        return row == 3 ? 1 : 0;
    return row % inputBuses;
}
}

void YAudioPluginModular::RebuildGraph(bool setupModules)
{
    if (routing.IsEmpty())
        return;
    rebuildAgain.store(true, std::memory_order_release);
    for (;;)
    {
        int32_t idle = 0;
        if (!rebuildGuard.compare_exchange_strong(idle, 1, std::memory_order_acq_rel))
            return; // the running rebuild sees the request and runs again
        {
            YAudioPlugin& lockOwner = GetGraphLockOwner();
            YScopedLock processing(lockOwner.GetProcessingLock());
            YScopedLock audio(lockOwner.GetAudioLock());
            if (setupModules)
                for (int32_t i = 0; i < GetSlotCount(); ++i)
                    if (GetModuleSlot(i)->IsEnabled())
                        GetModuleSlot(i)->InheritSetup();
            ReserveGraphStorage();
            while (rebuildAgain.exchange(false, std::memory_order_acq_rel))
                BuildGraph(setupModules);
        }
        rebuildGuard.store(0, std::memory_order_release);
        if (!rebuildAgain.load(std::memory_order_acquire))
            return;
    }
}

void YAudioPluginModular::RunPendingRebuild()
{
    if (!storageReady)
        return;
    YAudioPlugin& lockOwner = GetGraphLockOwner();
    const YTryLock processing(lockOwner.GetProcessingLock());
    const YTryLock audio(lockOwner.GetAudioLock());
    if (!processing.IsHeld() || !audio.IsHeld())
        return;
    const ModuleLocks modules(*this);
    if (!modules.AreHeld())
        return;
    if (!DryDelaysHoldEnabledSlots())
    {
        // A latency the rings were not sized for: the graph in force runs on, and the
        // rebuild waits for the pending work, which grows them off the audio thread.
        if (!dryDelayGrowRequested)
        {
            dryDelayGrowRequested = true;
            RequestPendingWork();
        }
        return;
    }
    int32_t idle = 0;
    if (!rebuildGuard.compare_exchange_strong(idle, 1, std::memory_order_acq_rel))
        return;
    const int32_t before = graphLatency;
    BuildGraph(false);
    rebuildGuard.store(0, std::memory_order_release);
    if (graphLatency != before && GetInterface())
        GetInterface()->RequestLatencyCheck(1);
}

void YAudioPluginModular::ReserveGraphStorage()
{
    const int32_t stride = GetChannelStride();
    const size_t pointers = size_t(routingBusCount) * size_t(stride);
    for (std::unique_ptr<Processor>& processor : processorPool)
        if (processor->InputPointers.size() != pointers)
            processor = std::make_unique<Processor>(processor->Slot, routingBusCount, stride);
    processors.reserve(processorPool.size());
    routes.reserve(size_t(routingBusCount));
    if (dryDelays.size() != size_t(PositionCount))
    {
        dryDelays.clear();
        for (int32_t p = 0; p < PositionCount; ++p)
            dryDelays.push_back(std::make_unique<YModuleDryDelay>());
    }
    // A position delays its buses by at most the largest latency at it; its disabled
    // slots count too, so that switching them on from the audio thread fits.
    const uint64_t delayed = DelayedBuses();
    for (int32_t p = 0; p < PositionCount; ++p)
        dryDelays[size_t(p)]->Reserve(delayed, routingBusCount, std::max(GetProcessingChannelCount(), 1),
                                      PositionLatencyBound(p, false));
    dryDelayGrowRequested = false;
    storageReady = true;
}

int32_t YAudioPluginModular::PositionLatencyBound(int32_t p, bool enabledOnly) const
{
    int32_t bound = 0;
    if (!latencyCompensation)
        return bound;
    for (const std::array<ModuleSlot*, PositionCount>& row : grid)
        if (ModuleSlot* slot = row[size_t(p)]; slot && (!enabledOnly || slot->IsEnabled()))
            bound = std::max(bound, slot->GetModule()->ComputeTotalLatency());
    return bound;
}

uint64_t YAudioPluginModular::DelayedBuses() const
{
    const int32_t outputBuses = GetOutputBusCount();
    uint64_t buses = sumInputs || outputBuses < 1 ? ~uint64_t(0) : outputBuses == 1 ? Bit(0) : 0;
    for (int32_t r = 0; r < routingBusCount; ++r)
        for (ModuleSlot* slot : grid[size_t(r)])
            if (slot)
                buses |= slot->RoutableBuses(r);
    return buses;
}

bool YAudioPluginModular::DryDelaysHoldEnabledSlots() const
{
    const uint64_t delayed = DelayedBuses();
    for (int32_t p = 0; p < PositionCount; ++p)
    {
        const YModuleDryDelay& delay = *dryDelays[size_t(p)];
        if (PositionLatencyBound(p, true) > delay.GetCapacity() || (delayed & ~delay.GetRingedBuses()) != 0)
            return false;
    }
    return true;
}

// One graph build's steps and what they know between them: per position the routing buses
// needed before it (reach), those its slots take away (steal) and those they write.
class YAudioPluginModular::GraphBuilder
{
public:
    explicit GraphBuilder(YAudioPluginModular& host)
        : host(host), busCount(host.routingBusCount),
          channels(std::min(host.GetProcessingChannelCount(), host.routing.GetChannels())),
          stride(host.GetChannelStride()), inputBuses(host.GetInputBusCount()), outputBuses(host.GetOutputBusCount())
    {
    }

    // Empties what the last build made: the processing order, the routes, the processors'
    // arrays and the pass flags.
    void ClearLastGraph()
    {
        host.processors.clear();
        host.routes.clear();
        for (std::unique_ptr<Processor>& processor : host.processorPool)
            processor->Reset();
        std::fill(host.busPassFlags.begin(), host.busPassFlags.end(), 0);
        host.busPassFlags.resize(size_t(busCount), 0);
        host.routeClearMask = 0;
    }

    // Whether any slot is active: the enabled ones are.
    bool MarkActiveSlots()
    {
        bool anyActive = false;
        for (int32_t i = 0; i < host.GetSlotCount(); ++i)
        {
            ModuleSlot& slot = *host.GetModuleSlot(i);
            slot.Active = slot.IsEnabled();
            anyActive = anyActive || slot.Active;
        }
        return anyActive;
    }

    // The buses each position needs, walking back from the outputs.
    void TraceNeededBuses()
    {
        for (int32_t r = 0; r < busCount; ++r)
            if (host.busOutputFlags[size_t(r)])
                reach[PositionCount] |= Bit(r);
        TraceBackward();
        if (inputBuses < 1)
        {
            SwitchOffStarvedSlots();
            TraceBackward();
        }
    }

    // Every bus starts as the plug-in input of its source row: the nearest bus at or before
    // it that an input feeds.
    void FeedBusesFromInputs()
    {
        std::array<bool, 64> fed{};
        state.WrittenAt.fill(-1);
        if (host.fedBusCount >= 1)
        {
            fed[0] = true;
            for (int32_t l = 1; l < host.fedBusCount; ++l)
            {
                const int32_t bus = inputBuses >= 3 ? (l < inputBuses ? l : 0) : (inputBuses == 2 ? 3 : 0);
                if (bus < busCount)
                    fed[size_t(bus)] = true;
            }
        }
        for (int32_t r = 0, last = 0; r < busCount; ++r)
        {
            if (fed[size_t(r)])
                last = r;
            state.SourceRow[size_t(r)] = last;
        }
    }

    // The processing order, position by position.
    void PlaceProcessors()
    {
        delayed = host.DelayedBuses();
        for (int32_t p = 0; p < PositionCount; ++p)
            PlacePosition(p);
    }

    // The outputs: routes from the routing buffers, or the last writer straight into the
    // plug-in's output where nothing else needs the bus.
    void RouteOutputs()
    {
        bool direct = false;
        for (int32_t j = 0; j < busCount && outputBuses >= 1; ++j)
        {
            if (!(reach[PositionCount] & Bit(j)))
                continue;
            if (host.sumInputs && state.WrittenAt[size_t(j)] == -1)
                host.busPassFlags[size_t(j)] = 1;
            else if (outputBuses == 1)
                RouteToSingleOutput(j, direct);
            else
                RouteToOwnOutput(j);
        }
    }

    // The graph's latency and the output clearing its routes need, for the blocks to come.
    void Publish()
    {
        for (Processor* node : host.processors)
            node->NoteMaps(stride);
        host.graphLatency = latency;
        host.clearBeforeRoutes = latency >= 1;
        if (!host.clearBeforeRoutes && !host.sumInputs)
            for (const OutputRoute& route : host.routes)
                host.routeClearMask |= Bit(route.Destination % std::max(outputBuses, 1)) & ~initialized;
        host.graphGeneration.fetch_add(1, std::memory_order_acq_rel);
    }

private:
    // Each position's reach, steal and writes from the reach after it.
    void TraceBackward()
    {
        for (int32_t p = PositionCount - 1; p >= 0; --p)
        {
            uint64_t needed = 0, stolen = 0, writes = 0;
            for (int32_t r = 0; r < busCount; ++r)
            {
                ModuleSlot* slot = host.grid[size_t(r)][size_t(p)];
                if (slot && slot->Active)
                {
                    slot->RebuildRouting(r);
                    if (slot->OutputMask & reach[size_t(p) + 1])
                    {
                        needed |= slot->InputMask;
                        stolen |= slot->InputStealMask;
                        writes |= slot->OutputMask;
                    }
                }
                else
                    needed |= reach[size_t(p) + 1] & Bit(r);
            }
            reach[size_t(p)] = needed;
            steal[size_t(p)] = stolen;
            written[size_t(p)] = writes;
        }
    }

    // Without a plug-in input a module that reads nothing produced before it is off.
    void SwitchOffStarvedSlots()
    {
        uint64_t running = 0;
        for (int32_t p = 0; p < PositionCount; ++p)
        {
            const uint64_t before = running;
            for (int32_t r = 0; r < busCount; ++r)
            {
                ModuleSlot* slot = host.grid[size_t(r)][size_t(p)];
                if (!slot || !slot->Active)
                    continue;
                const bool starved = (slot->InputMask & ~before) != 0 ||
                                     (slot->InputMask == 0 && slot->GetType().GetInputCount() != 0);
                if (starved)
                {
                    slot->Active = false;
                    running &= ~slot->OutputMask;
                }
                else
                    running |= slot->OutputMask;
            }
            reach[size_t(p) + 1] &= running;
        }
    }

    // The processors of position p in bus order, then its dry delay.
    void PlacePosition(int32_t p)
    {
        BusStates next = state;
        next.RowLatency.fill(0);
        written[size_t(p)] = 0;
        int32_t maxLatency = 0;
        Processor* lastNode = nullptr;
        for (int32_t r = 0; r < busCount; ++r)
        {
            ModuleSlot* slot = host.grid[size_t(r)][size_t(p)];
            if (!slot || !JoinsGraph(*slot, r, p))
                continue;
            lastNode = &PlaceSlot(*slot, r, p, next);
            maxLatency = std::max(maxLatency, slot->Latency);
        }
        for (int32_t q = 0; q < busCount; ++q)
            if (written[size_t(p)] & Bit(q))
                next.Select[size_t(q)] ^= 1;
        if (maxLatency >= 1 && lastNode)
        {
            SetDryDelay(p, maxLatency, *lastNode, next);
            latency += maxLatency;
        }
        state = next;
        reach[size_t(p) + 1] = ((reach[size_t(p)] & ~steal[size_t(p)]) | written[size_t(p)]) & reach[size_t(p) + 1];
    }

    // Whether the slot on bus r at position p runs: active, needed after it and given the
    // inputs its type asks for.
    bool JoinsGraph(ModuleSlot& slot, int32_t r, int32_t p)
    {
        if (!slot.Active || !(slot.OutputMask & reach[size_t(p) + 1]))
            return false;
        const int32_t typeInputs = slot.GetType().GetInputCount();
        const uint64_t available = slot.InputMask & reach[size_t(p)];
        if (!available)
            return typeInputs == 0;
        if (available != slot.InputMask && typeInputs < 0)
            slot.RebuildRouting(r);
        return true;
    }

    // The slot's processor in the processing order, with its buffers, latency and MIDI.
    Processor& PlaceSlot(ModuleSlot& slot, int32_t r, int32_t p, BusStates& next)
    {
        written[size_t(p)] |= slot.OutputMask;
        Processor& node = ProcessorOf(slot);
        host.processors.push_back(&node);
        YAudioPlugin& module = *slot.GetModule();
        slot.Latency = host.latencyCompensation ? std::max(module.ComputeTotalLatency(), 0) : 0;
        ConnectInputs(node, r, next);
        ConnectOutputs(node, r, next);
        ApplyMIDIInput(slot, module);
        for (int32_t q = 0; q < busCount; ++q)
            if (slot.OutputMask & Bit(q))
            {
                next.WrittenAt[size_t(q)] = p;
                next.NodeWritten[size_t(q)] = true;
                next.SourceRow[size_t(q)] = q;
            }
        return node;
    }

    Processor& ProcessorOf(const ModuleSlot& slot) const
    {
        auto found = std::find_if(host.processorPool.begin(), host.processorPool.end(),
                                  [&](const std::unique_ptr<Processor>& node) { return &node->Slot == &slot; });
        return **found;
    }

    // Each input reads the plug-in input behind its bus while nothing wrote the bus, else
    // the bus's current buffer.
    void ConnectInputs(Processor& node, int32_t r, BusStates& next) const
    {
        ModuleSlot& slot = node.Slot;
        const int32_t typeInputs = slot.GetType().GetInputCount();
        const int32_t inputCount = std::clamp(slot.InputCount, 0, busCount);
        std::array<int32_t, 64> chosen{};
        for (int32_t g = 0; g < inputCount; ++g)
        {
            const int32_t entry = slot.InputIndex[g];
            int32_t bus = entry;
            if (entry < 0 || entry >= busCount)
                bus = g > 0 && typeInputs == 2 ? chosen[size_t(g) - 1] : r;
            chosen[size_t(g)] = bus;
            if (state.WrittenAt[size_t(bus)] == -1 && inputBuses >= 1)
            {
                const int32_t plugInput = InputBusOfRow(state.SourceRow[size_t(bus)], inputBuses);
                for (int32_t k = 0; k < channels; ++k)
                    node.InputMap[size_t(g * stride + k)] = plugInput * stride + k;
            }
            else
            {
                next.ReadSinceWritten[size_t(bus)] = true;
                for (int32_t k = 0; k < channels; ++k)
                    node.InputPointers[size_t(g * stride + k)] =
                        host.GetRoutingBuffer(bus, k, state.Select[size_t(bus)]);
            }
            node.InputBusOffset[size_t(g)] = bus * stride;
            node.InputSelect[size_t(g)] = state.Select[size_t(bus)];
        }
        node.HasInputs = inputCount > 0 && slot.GetModule()->GetInputBusCount() > 0;
        slot.EffectiveInputCount = inputCount;
    }

    // Each output writes the other buffer of its bus than the one current before it.
    void ConnectOutputs(Processor& node, int32_t r, BusStates& next) const
    {
        ModuleSlot& slot = node.Slot;
        const int32_t outputCount = std::clamp(slot.OutputCount, 0, busCount);
        for (int32_t o = 0; o < outputCount; ++o)
        {
            const int32_t entry = slot.OutputIndex[o];
            const int32_t bus = entry < 0 || entry >= busCount ? r : entry;
            next.RowLatency[size_t(bus)] = slot.Latency;
            next.Writer[size_t(bus)] = &node;
            next.WriterOutput[size_t(bus)] = o;
            next.ReadSinceWritten[size_t(bus)] = false;
            const int32_t select = 1 - state.Select[size_t(bus)];
            for (int32_t k = 0; k < channels; ++k)
                node.OutputPointers[size_t(o * stride + k)] = host.GetRoutingBuffer(bus, k, select);
            node.OutputBusOffset[size_t(o)] = bus * stride;
            node.OutputSelect[size_t(o)] = select;
        }
        slot.EffectiveOutputCount = outputCount;
    }

    static void ApplyMIDIInput(const ModuleSlot& slot, YAudioPlugin& module)
    {
        YMIDIProcessorBase& midi = module.GetMIDIPart();
        midi.SetEnabled(slot.MIDIInput);
        if (slot.MIDIInput)
        {
            const int32_t channel = slot.MIDIChannel;
            midi.SetChannelMask(channel <= 0 || channel > 16 ? 0xFFFFFFFFu : 1u << (channel - 1));
            midi.SetKeyRange(slot.NoteMin, slot.NoteMax);
        }
        module.SetMIDIInput(slot.MIDIInput);
    }

    // Position p's dry delay, run after its last processor: every bus that can be heard is
    // delayed up to the position's largest latency, and a bus still carrying the plug-in's
    // input takes it in first.
    void SetDryDelay(int32_t p, int32_t maxLatency, Processor& lastNode, BusStates& next) const
    {
        YModuleDryDelay& delay = *host.dryDelays[size_t(p)];
        lastNode.DryDelay = &delay;
        std::array<float*, 64> channelBuffers{};
        for (int32_t l = 0; l < busCount; ++l)
        {
            for (int32_t k = 0; k < channels; ++k)
                channelBuffers[size_t(k)] = host.GetRoutingBuffer(l, k, next.Select[size_t(l)]);
            int32_t source = -1;
            if (next.WrittenAt[size_t(l)] == -1)
            {
                source = inputBuses >= 1 ? InputBusOfRow(l, inputBuses) : -1;
                next.WrittenAt[size_t(l)] = p;
            }
            const int32_t compensation = delayed & Bit(l) ? maxLatency - next.RowLatency[size_t(l)] : 0;
            delay.SetBus(l, compensation, source, channelBuffers.data());
        }
    }

    // One output bus: bus 0 and the buses processors wrote (every reached bus when the
    // inputs are summed). The first that can goes straight into it, bus 0 unwritten as the
    // passing input; routes add the others.
    void RouteToSingleOutput(int32_t j, bool& direct)
    {
        const bool nodeWritten = state.NodeWritten[size_t(j)];
        if (!host.sumInputs && j != 0 && !nodeWritten)
            return;
        if (latency >= 1 || direct || state.ReadSinceWritten[size_t(j)] || (nodeWritten && !state.Writer[size_t(j)]))
            AddRoute(j);
        else if (j == 0 && !nodeWritten)
        {
            direct = true;
            if (inputBuses >= 1)
            {
                host.busPassFlags[0] = 1;
                initialized |= 1;
            }
        }
        else if (state.Writer[size_t(j)])
        {
            direct = true;
            WriteDirectly(j, 0);
        }
        else
            AddRoute(j);
    }

    // With several output buses, bus j goes to output bus j.
    void RouteToOwnOutput(int32_t j)
    {
        if (!state.NodeWritten[size_t(j)] && !host.sumInputs)
            return;
        if (latency >= 1 || state.ReadSinceWritten[size_t(j)] || !state.Writer[size_t(j)] || j >= outputBuses)
            AddRoute(j);
        else
            WriteDirectly(j, j);
    }

    void AddRoute(int32_t j) { host.routes.push_back({j, state.Select[size_t(j)], j}); }

    // Bus j's last writer writes the plug-in's output bus instead of its routing buffer.
    void WriteDirectly(int32_t j, int32_t destination)
    {
        Processor& writer = *state.Writer[size_t(j)];
        const int32_t o = state.WriterOutput[size_t(j)];
        for (int32_t k = 0; k < channels; ++k)
            writer.OutputMap[size_t(o * stride + k)] = destination * stride + k;
        initialized |= Bit(destination);
    }

    YAudioPluginModular& host;
    const int32_t busCount;
    const int32_t channels;
    const int32_t stride;
    const int32_t inputBuses;
    const int32_t outputBuses;
    std::array<uint64_t, PositionCount + 1> reach{};
    std::array<uint64_t, PositionCount> steal{}, written{};
    uint64_t delayed = 0; // the buses whose delay can be heard
    BusStates state;
    int32_t latency = 0;      // the sum of the positions' largest latencies
    uint64_t initialized = 0; // output buses a processor writes straight into
};

void YAudioPluginModular::BuildGraph(bool setupModules)
{
    graphPending.store(false, std::memory_order_release);
    GraphBuilder graph(*this);
    graph.ClearLastGraph();
    if (!graph.MarkActiveSlots())
    {
        std::fill(busPassFlags.begin(), busPassFlags.end(), 1); // every bus passes its input
        graph.Publish();
        return;
    }
    graph.TraceNeededBuses();
    graph.FeedBusesFromInputs();
    graph.PlaceProcessors();
    graph.RouteOutputs();
    graph.Publish();
    if (setupModules)
        UpdateSleepState();
}
