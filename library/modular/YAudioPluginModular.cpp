/*
 * Keeps module slots in a grid of buses by positions and runs audio through the processors made
 * for them. Creating or deleting a slot edits the grid and the processor pool; a rebuild then
 * derives the processing order and the routes that the block path follows. A block is cut to the
 * length of the routing buffers, and each slice prepares the outputs, runs the processors in
 * order, adds the routes and adds summed inputs last. Slices merely pass their input through while
 * there are no slots or Setup_Locked has not sized the buffers. Locks and the feedback marks
 * belong to the root of a nested tree, not to the graph that asks for them.
 */
#include "modular/YAudioPluginModular.h"

#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YScopedLock.h"
#include "core/YTryLock.h"
#include "modular/YBlockPieces.h"
#include "modular/YModuleType.h"
#include "modules/EsmorathPlugin.h"
#include "modules/YDynamicsMBModule.h"
#include "modules/YDynamicsModule.h"
#include "modules/YSaturatorMBModule.h"
#include "modules/YSaturatorModule.h"
#include "modules/YVolumePanoramaModule.h"
#include "platform/YThreadId.h"
#include "platform/YVector.h"
#include "plugin/YAudioPluginInterface.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace
{
YString Text(const char* text)
{
    return YString::Literal(text);
}
}

YAudioPluginModular::YAudioPluginModular(const YPluginIdentity& identity) : YAudioPluginWithModules(identity)
{
    busOutputFlags.assign(size_t(routingBusCount), 1);
    // With all flags on, a graph that no rebuild has described yet lets its input through.
    busPassFlags.assign(size_t(routingBusCount), 1);
    grid.assign(size_t(routingBusCount), {});
    routes.reserve(size_t(routingBusCount));
    // Modules keep their side-chain buses: the graph routes into them.
    SetContainerOption(ContainerKeepsSideChains, true);
    // The table exists from the start so that loads keep the modulators' channel choice;
    // Setup_Locked gives it its buffers.
    CreateFeedbackTable(FeedbackChannelCount, 0, 0);
}

YAudioPluginModular::~YAudioPluginModular()
{
    // The slots must go while the grid, the pool and the processor list still exist, because
    // OnSlotDeleted edits all three. Left to the base destructor, this would happen after those
    // members are gone.
    ClearGraph();
}

void YAudioPluginModular::RegisterModuleTypes(bool excludeSpectral)
{
    static constexpr const char* Aliases[][2] = {
        {"AutoDynamicEq", "DynamicEq"}, {"ChannelMatrix", "ChannelMtx"},   {"FreeformAnalogEq", "FreeformAEq"},
        {"NoiseGenerator", "NoiseGen"}, {"EqualizerLinearPhase", "EqualizerLP"}, {"AutoEqualizer", "Equalizer"},
        {"AutoEq", "Equalizer"},        {"AutoEqualizerLinearPhase", "EqualizerLP"}, {"AutoEqLP", "EqualizerLP"}};
    // Several first names may share one second name: both AutoEqualizer and AutoEq go with
    // Equalizer.
    for (const auto& alias : Aliases)
        AddAlias(Text(alias[0]), Text(alias[1]));
    AddImportAlias(Text("Limiter"), Text("Saturator"));
    AddImportAlias(Text("Filter"), Text("Equalizer"));

    const YString dynamics = Text("Dynamics");
    const YString distortion = Text("Distortion");
    AddModuleType(dynamics, dynamics, dynamics, dynamics, &YDynamicsModule::Create, 2, 1, false);
    // Here and for the spectral types one module class serves two types, told apart only by the
    // factory function.
    AddModuleType(Text("DynEx"), Text("DynamicsEx"), Text("DynamicsEx"), dynamics, &YDynamicsModule::CreateExtended,
                  2, 1, false);
    AddModuleType(Text("DynMB"), Text("DynamicsMB"), Text("DynamicsMB"), dynamics, &YDynamicsMBModule::Create, 2, 1,
                  false);
    if (!excludeSpectral)
    {
        AddModuleType(Text("SpectDyn"), Text("SpectralDyn"), Text("SpectralDynamics"), dynamics,
                      &EsmorathPlugin::Create, 2, 1, false);
        AddModuleType(Text("SpectDynEx"), Text("SpectralDynEx"), Text("SpectralDynamicsEx"), dynamics,
                      &EsmorathPlugin::CreateExtended, 2, 1, false);
    }
    AddModuleType(Text("Saturator"), Text("Saturator"), Text("Saturator"), distortion, &YSaturatorModule::Create, 1,
                  1, false);
    AddModuleType(Text("SatMB"), Text("SaturatorMB"), Text("SaturatorMB"), distortion, &YSaturatorMBModule::Create,
                  2, 1, false);
    AddModuleType(Text("VolPan"), Text("VolPan"), Text("Volume & Panorama"), Text("Utility"),
                  &YVolumePanoramaModule::Create, 1, 1, false);
}

void YAudioPluginModular::Shutdown()
{
    YAudioPluginWithModules::Shutdown();
    // Leaves an empty graph, so the destructor's own call finds no slots.
    ClearGraph();
}

void YAudioPluginModular::CreateParameters()
{
    YAudioPluginWithModules::CreateParameters();
    // resize keeps the flags already set and gives 1 only to added buses; assign would reset them
    // all. The grid below likewise keeps its placed slots.
    busOutputFlags.resize(size_t(routingBusCount), 1);
    grid.resize(size_t(routingBusCount), {});
}

int32_t YAudioPluginModular::GetChildMaxBlockSize() const
{
    // The floor sets the shortest routing buffers: a base value of 256 gives 1024, while 4096
    // stays 4096.
    return std::max(YAudioPluginWithModules::GetChildMaxBlockSize(), 1024);
}

void YAudioPluginModular::Setup_Locked()
{
    YAudioPluginWithModules::Setup_Locked();
    // Even a mono set-up gets buffers for two channels.
    const int32_t channels = std::max(GetProcessingChannelCount(), 2);
    const int32_t length = GetChildMaxBlockSize();
    // The buffers come before the rebuild, which works on a graph that is ready to run, and they
    // use the same length that the modules are told to expect.
    routing.Resize(routingBusCount, GetChannelStride(), channels, length);
    CreateFeedbackTable(FeedbackChannelCount, channels, length);
    const int32_t before = graphLatency;
    RebuildGraph(false);
    // The base set-up ran before the rebuild, so whatever it took from GetLatency used the old
    // graph. If the latency went from 0 to 512, say, the total and the compensation are worked out
    // again.
    if (graphLatency != before)
    {
        SetTotalLatency(ComputeTotalLatency());
        UpdateLatencyCompensation();
    }
}

// Ignores both arguments and takes no lock here, unlike RebuildGraphLocked, so the caller must
// hold the locks that guard the graph.
bool YAudioPluginModular::PrepareLatencyCheck(int32_t, int32_t)
{
    const int32_t before = graphLatency;
    // Banks go first so that the rebuild and the latency comparison see the modules as the banks
    // leave them.
    for (int32_t i = 0; i < GetSlotCount(); ++i)
        GetModuleSlot(i)->ApplyPendingBank();
    RebuildGraph(false);
    if (graphLatency != before)
    {
        YPluginEventArgs args;
        args.Sender = this;
        LatencyChanged.ExecuteImmediately(args);
    }
    return true;
}

void YAudioPluginModular::ProcessUpdate()
{
    RunGuarded("YAudioPluginModular::ProcessUpdate", [&] { YAudioPluginWithModules::ProcessUpdate(); });
}

void YAudioPluginModular::RunPendingWork()
{
    bool applied = false;
    // The call stands left of the ||, so every slot applies its bank. With the operands swapped,
    // the first success would skip the remaining slots.
    for (int32_t i = 0; i < GetSlotCount(); ++i)
        applied = GetModuleSlot(i)->ApplyPendingBank() || applied;
    if (applied || IsRebuildPending())
        RebuildGraphLocked();
}

void YAudioPluginModular::RequestPendingWork()
{
    YPluginEventArgs args;
    args.Flag = 1;
    Root().OnLatencyChanged(args);
}

// Climbs to the topmost plug-in. If that one is not modular the result is this object itself, not
// the nearest modular parent.
YAudioPluginModular& YAudioPluginModular::Root()
{
    YAudioPlugin* top = this;
    while (top->GetParent())
        top = top->GetParent();
    auto* modular = dynamic_cast<YAudioPluginModular*>(top);
    return modular ? *modular : *this;
}

void YAudioPluginModular::RebuildGraphLocked()
{
    YAudioPluginModular& root = Root();
    const int32_t before = graphLatency;
    {
        // Processing lock before audio lock, as in InsertModule, which takes the parameter lock
        // before both. Another order could leave two threads each waiting for the lock the other
        // holds.
        YScopedLock processing(root.GetProcessingLock());
        YScopedLock audio(root.GetAudioLock());
        RebuildGraph(true);
    }
    // The inner scope has ended, so the handlers run without the two locks taken above.
    if (graphLatency != before)
    {
        YPluginEventArgs args;
        args.Sender = this;
        LatencyChanged.ExecuteImmediately(args);
    }
}

YAudioPluginModular::ModuleSlot* YAudioPluginModular::GetCell(int32_t bus, int32_t position) const
{
    // Null therefore means either an empty cell or one outside the grid.
    if (bus < 0 || bus >= int32_t(grid.size()) || position < 0 || position >= PositionCount)
        return nullptr;
    return grid[size_t(bus)][size_t(position)];
}

YAudioPluginModular::ModuleSlot* YAudioPluginModular::InsertModule(Cell cell, const YModuleType& type,
                                                                   bool interactive)
{
    if (cell.Bus < 0 || cell.Bus >= int32_t(grid.size()) || cell.Position < 0 || cell.Position >= PositionCount)
        return nullptr;
    YAudioPluginModular& root = Root();
    ModuleSlot* slot = nullptr;
    {
        YScopedLock parameters(root.GetParameterLock());
        YScopedLock processing(root.GetProcessingLock());
        YScopedLock audio(root.GetAudioLock());
        YPluginEventArgs args;
        args.Sender = this;
        // Without interactive there are no events and no rebuild: the new slot stays out of the
        // processing order until the caller has the graph rebuilt.
        if (interactive)
            ParametersChanging.ExecuteImmediately(args);
        // The old slot goes before the new name is made, so its own name no longer stands in the
        // way.
        if (ModuleSlot* old = grid[size_t(cell.Bus)][size_t(cell.Position)])
            DeleteSlot(old);
        slot = new ModuleSlot(*this, type, MakeUniqueName(type.GetFullName()));
        grid[size_t(cell.Bus)][size_t(cell.Position)] = slot;
        if (interactive)
            ParametersChanged.ExecuteImmediately(args);
    }
    // Outside the scope above, because RebuildGraphLocked takes the processing and audio locks
    // itself.
    if (interactive)
    {
        RebuildGraphLocked();
        root.UpdateSleepState();
        if (root.IsNoteMapMode())
            root.Setup();
    }
    return slot;
}

YAudioPluginModular::ModuleSlot& YAudioPluginModular::FindModule(const YString& id) const
{
    // The first match wins if two slots share a name.
    for (int32_t i = 0; i < GetSlotCount(); ++i)
        if (CompareNoCase(GetSlot(i)->GetFullName().View(), id.View(), INT_MAX) == 0)
            return *GetModuleSlot(i);
    throw YException(YString(), YFormat("Module with id {0} has not been found.").InsertArg(id), YErrorGeneral);
}

void YAudioPluginModular::ClearGraph()
{
    // The processing order holds plain pointers into the pool, whose entries go with their slots,
    // so it is emptied before the slots are deleted.
    processors.clear();
    routes.clear();
    DeleteAllSlots();
    for (auto& row : grid)
        row.fill(nullptr);
}

void YAudioPluginModular::OnSlotCreated(ModuleSlot& slot)
{
    // The slot must already have its module, which is dereferenced below. The processor only joins
    // the pool here; a rebuild puts it into the processing order.
    processorPool.push_back(std::make_unique<Processor>(slot, routingBusCount, GetChannelStride()));
    // Room for every slot's processor lets a rebuild on the audio thread fill the list without
    // allocating.
    processors.reserve(processorPool.size());
    YAudioPlugin& module = *slot.GetModule();
    GetMIDIPart().Attach(&module.GetMIDIPart());
    module.LatencyChanged.Subscribe(static_cast<YAudioPlugin*>(this), &YAudioPluginModular::OnLatencyChanged);
}

void YAudioPluginModular::OnSlotDeleted(ModuleSlot& slot)
{
    // Unlike OnSlotCreated, this accepts a slot without a module.
    if (YAudioPlugin* module = slot.GetModule())
        GetMIDIPart().Detach(&module->GetMIDIPart());
    // The order matters: this test reads each processor's Slot, so the list must be cleaned while
    // the pool still owns the object.
    std::erase_if(processors, [&](const Processor* p) { return &p->Slot == &slot; });
    std::erase_if(processorPool, [&](const std::unique_ptr<Processor>& p) { return &p->Slot == &slot; });
    for (auto& row : grid)
        std::replace(row.begin(), row.end(), &slot, static_cast<ModuleSlot*>(nullptr));
}

YAudioPluginModular::FeedbackChannel* YAudioPluginModular::GetFeedbackChannel(int32_t index)
{
    YAudioPluginModular& root = Root();
    // Null until the root's set-up has sized its buffers, since the table made in the constructor
    // has none. Records count from 1: index 0 is record 1 and index 15 is record 16.
    if (index < 0 || index >= FeedbackChannelCount || root.routing.IsEmpty())
        return nullptr;
    return GetFeedbackRecord(index + 1);
}

bool YAudioPluginModular::PrepareFeedbackChannel(FeedbackChannel& channel, int32_t n, int32_t channels)
{
    // Cut to the buffers at hand before the comparison, so that a sender with too many channels
    // still matches the stored count.
    channels = std::min(channels, channel.GetBufferCount());
    // The first sender of 256 samples on 2 channels gets true and overwrites; a second one of the
    // same shape gets false and adds. A different length or channel count starts the record over.
    if (channel.Written && channel.SampleCount == n && channel.ChannelCount == channels)
        return false;
    channel.SampleCount = n;
    channel.ChannelCount = channels;
    channel.Written = true;
    // Tells the root's next slice that there are marks to clear.
    Root().feedbackWritten = true;
    return true;
}

void YAudioPluginModular::RecordNoteOn(int32_t key, float velocity, uint32_t time)
{
    // The mask keeps the index inside the 128 entries: key 130 lands on 2.
    noteVelocities[size_t(key & 127)] = velocity;
    noteTimes[size_t(key & 127)] = time;
}

void YAudioPluginModular::AppendUserMessage(const YString& text, const YString& caption)
{
    // The first text sets the caption for the whole message; captions of later texts are dropped.
    if (userMessage.IsEmpty())
        userMessageCaption = caption;
    else
        userMessage += YString::Literal("\n\n");
    userMessage += text;
}

void YAudioPluginModular::ClearUserMessage()
{
    userMessage = YString();
    userMessageCaption = YString();
}

void YAudioPluginModular::ClearOutputs(float** outputs, int32_t n, int32_t channels)
{
    const int32_t stride = GetChannelStride();
    // Channel k of bus b stands at b * stride + k, here and in the other loops: with a stride of
    // 8, bus 1 begins at entry 8. Null channels are skipped, and a null array does nothing.
    for (int32_t b = 0; outputs && b < GetOutputBusCount(); ++b)
        for (int32_t k = 0; k < channels; ++k)
            if (float* out = outputs[b * stride + k])
                YVector::Zero(out, n);
}

void YAudioPluginModular::PassThrough(float** inputs, float** outputs, int32_t n, int32_t channels)
{
    const int32_t stride = GetChannelStride();
    const int32_t outputBuses = GetOutputBusCount();
    const int32_t inputBuses = inputs ? GetInputBusCount() : 0;
    auto copyBus = [&](int32_t from, int32_t to, bool add) {
        for (int32_t k = 0; k < channels; ++k)
        {
            const float* in = inputs[from * stride + k];
            float* out = outputs[to * stride + k];
            if (!out)
                continue;
            // A missing input counts as silence: it clears the output when copying and changes
            // nothing when adding.
            if (!in)
            {
                if (!add)
                    YVector::Zero(out, n);
            }
            else if (add)
                YVector::Add(in, out, n);
            else if (in != out)
                YVector::Copy(in, out, n);
        }
    };
    // Bus by bus: with two input and three output buses, the third output is cleared.
    if (outputBuses != 1)
    {
        for (int32_t b = 0; b < outputBuses; ++b)
            if (b < inputBuses)
                copyBus(b, b, false);
            else
                for (int32_t k = 0; k < channels; ++k)
                    if (float* out = outputs[b * stride + k])
                        YVector::Zero(out, n);
        return;
    }
    if (!sumInputs)
    {
        if (inputBuses > 0)
            copyBus(0, 0, false);
        else
            ClearOutputs(outputs, n, channels);
        return;
    }
    // The first chosen bus overwrites the output and the others add, so no clearing is needed
    // beforehand. With flags 1, 0, 1, bus 0 is copied, bus 1 skipped and bus 2 added.
    bool first = true;
    for (int32_t b = 0; b < inputBuses; ++b)
        if (b < int32_t(busOutputFlags.size()) && busOutputFlags[size_t(b)])
        {
            copyBus(b, 0, !first);
            first = false;
        }
    // No bus was chosen, so nothing has written the output yet.
    if (first)
        ClearOutputs(outputs, n, channels);
}

bool YAudioPluginModular::WritesEveryOutputSample() const
{
    return !IsRebuildPending() &&
           std::none_of(processors.begin(), processors.end(),
                        [](const auto& processor) { return processor->Slot.SkipWhenBypassed; });
}

void YAudioPluginModular::ProcessBasicPlugin(float** inputs, float** outputs, int32_t n)
{
    // The acquire pairs with the release in RequestRebuild, so what was changed before the request
    // is visible to the rebuild.
    if (graphPending.load(std::memory_order_acquire))
        RunPendingRebuild();
    // Longer than the routing buffers: in pieces.
    const int32_t stride = GetChannelStride();
    bool limited = true;
    ProcessInPieces(inputs, GetInputBusCount() * stride, outputs, GetOutputBusCount() * stride, n,
                    routing.GetLength(), [&](float** in, float** out, int32_t length) {
                        // ProcessSlice stands left of the && so that it runs for every piece, even
                        // after one has returned false. One such piece is enough to withhold the
                        // declaration for the block.
                        limited = ProcessSlice(in, out, length) && limited;
                        return 0;
                    });
    // The last module's output limit is the block's: the block path need not limit again.
    if (limited)
        DeclareOutputsLimited(GetProcessingChannelCount());
}

bool YAudioPluginModular::ProcessSlice(float** inputs, float** outputs, int32_t n)
{
    const int32_t channels = GetProcessingChannelCount();
    const int32_t stride = GetChannelStride();
    const int32_t outputBuses = GetOutputBusCount();
    const int32_t inputBuses = inputs ? GetInputBusCount() : 0;
    if (GetSlotCount() == 0 || routing.IsEmpty())
    {
        PassThrough(inputs, outputs, n, channels);
        return false;
    }
    // A new slice of the tree: the first writer of each feedback channel overwrites it.
    // The table is one array, made with FeedbackChannelCount records at construction;
    // its marks are cleared only when a slice since the last clearing wrote one.
    if (feedbackWritten && !GetParent())
    {
        if (YFeedbackRecord* records = GetFeedbackRecord(1))
            for (int32_t i = 0; i < FeedbackChannelCount; ++i)
                records[i].Written = false;
        feedbackWritten = false;
    }
    // Summed inputs are added at the end, so the outputs start from silence. Otherwise bus 0's
    // input is laid down first when its pass flag is on.
    if (sumInputs)
        ClearOutputs(outputs, n, channels);
    else if (busPassFlags[0])
    {
        for (int32_t k = 0; k < channels && outputBuses > 0; ++k)
        {
            float* out = outputs[k];
            const float* in = inputBuses > 0 ? inputs[k] : nullptr;
            if (!out)
                continue;
            if (!in)
                YVector::Zero(out, n);
            else if (in != out)
                YVector::Copy(in, out, n);
        }
    }
    else if (processors.empty())
    {
        // Neither an input nor a processor would write the outputs, so stale samples would remain.
        ClearOutputs(outputs, n, channels);
        return false;
    }
    // Run outside a block of its own (no block thread yet), the graph's modules take their
    // locks for the calling thread.
    const uint64_t thread = GetBlockThread() != 0 ? GetBlockThread() : YThreadId::GetCurrent();
    YModuleBlockContext block{this, inputs, outputs, n, channels, stride, routing.GetScratch(), thread};
    // The first module takes the inputs this block found finite without looking again.
    // Each processor reads the record the one before wrote and writes the other.
    // Two records apart, not an array: the compiler clears an array of them with a string
    // store, slow to start for so few bytes.
    YMeteredPeak first, second;
    first.Limit = &GetCheckedInputs();
    YMeteredPeak* carried = &first;
    YMeteredPeak* next = &second;
    for (Processor* processor : processors)
    {
        processor->Process(block, *carried, *next);
        // carried is now the record just written. Three processors write second, first and second,
        // and the loop ends with carried on the last one's result.
        std::swap(carried, next);
    }
    // Without routes, a clearing or outputs to clear, the routes' step has nothing to do.
    const bool routed = !routes.empty() || clearBeforeRoutes || routeClearMask != 0;
    if (routed)
        AddOutputRoutes(outputs, n, channels, routing);
    // The last module's limit describes the outputs only if no route step followed and there is a
    // single output bus; HoldsAll then checks it against these very buffers.
    if (!sumInputs)
        return !routed && carried->Limit && outputBuses == 1 && carried->Limit->HoldsAll(outputs, channels, n);
    // This comes after the routes because their step may clear the outputs, which would wipe the
    // inputs. One output bus collects all flagged buses; otherwise bus r goes to output r, and
    // buses beyond the outputs are dropped.
    for (int32_t r = 0; r < routingBusCount; ++r)
    {
        const int32_t to = outputBuses == 1 ? 0 : r;
        if (!busPassFlags[size_t(r)] || r >= inputBuses || to >= outputBuses)
            continue;
        for (int32_t k = 0; k < channels; ++k)
            if (inputs[r * stride + k] && outputs[to * stride + k])
                YVector::Add(inputs[r * stride + k], outputs[to * stride + k], n);
    }
    return false;
}

void YAudioPluginModular::AddOutputRoutes(float** outputs, int32_t n, int32_t channels,
                                          const YRoutingBuffers& buffers)
{
    const int32_t outputBuses = GetOutputBusCount();
    const int32_t stride = GetChannelStride();
    // Also keeps the remainder below from dividing by zero.
    if (outputBuses < 1)
        return;
    if (clearBeforeRoutes)
        ClearOutputs(outputs, n, channels);
    else
        for (int32_t b = 0; b < outputBuses && routeClearMask; ++b)
            if (routeClearMask & (uint64_t(1) << (b & 63)))
                for (int32_t k = 0; k < channels; ++k)
                    if (float* out = outputs[b * stride + k])
                        YVector::Zero(out, n);
    for (const OutputRoute& route : routes)
    {
        // Destinations wrap around: 5 with two output buses becomes 1. Routes that meet on one bus
        // are mixed, since each one adds.
        const int32_t destination = route.Destination % outputBuses;
        for (int32_t k = 0; k < channels; ++k)
            if (float* out = outputs[destination * stride + k])
                YVector::Add(buffers.Get(route.Source, k, route.Select), out, n);
    }
}
