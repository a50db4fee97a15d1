#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class YAudioPlugin;
class YAudioPluginModular;
class YJob;
struct YMeteredPeak;
class YModuleSlot;
class YRoutingBuffers;

// What ProcessBasicPlugin hands every processor for one slice.
struct YModuleBlockContext
{
    YAudioPluginModular* Plugin = nullptr;
    float** Inputs = nullptr;
    float** Outputs = nullptr;
    int32_t Length = 0;
    int32_t Channels = 0; // CH: channels processed per bus
    int32_t Stride = 0;   // S: pointers per bus
    float* Scratch = nullptr; // a block of Length samples for a mono host's second channel
    uint64_t Thread = 0;      // the thread the modules' blocks run on, which they take their locks for
};

// The latency compensation behind one position of the graph: per routing bus a delay
// and, for buses still carrying the plug-in's input, the input bus copied in first. Its
// rings are sized by the rebuild that is allowed to allocate, so that a rebuild on the
// audio thread only moves delays within them.
class YModuleDryDelay
{
public:
    // Sizes the per-bus arrays to R buses of CH channels; each ring of a bus in ringed
    // holds exactly capacity samples of delay, the other buses have none. A ring that
    // changes size keeps the history of its bus's delay when that still fits; a delay
    // that no longer fits becomes 0, so that the next SetBus starts it from silence.
    void Reserve(uint64_t ringed, int32_t busCount, int32_t channels, int32_t capacity);
    // Sets bus r's delay (limited to its rings) and its source; a changed delay empties
    // the bus's rings.
    void SetBus(int32_t r, int32_t delay, int32_t source, float* const* channelBuffers);
    void Process(const YModuleBlockContext& block);
    int32_t GetDelay(int32_t r) const { return buses[size_t(r)].Delay; }
    int32_t GetSource(int32_t r) const { return buses[size_t(r)].Source; }
    int32_t GetCapacity() const { return capacity; }
    // The buses with rings.
    uint64_t GetRingedBuses() const { return ringed; }

private:
    struct Ring
    {
        std::vector<float> Samples; // exactly the capacity: no growth rule's rounding
        int32_t Position = 0;
    };
    struct Bus
    {
        int32_t Delay = 0;
        int32_t Source = -1;
        std::vector<float*> Channels;
        std::vector<Ring> Rings;
    };
    static void Delay(Ring& ring, int32_t delay, float* samples, int32_t n);

    std::vector<Bus> buses;
    int32_t capacity = 0;
    uint64_t ringed = 0;
};

// One node of the processing order: a slot's module with the pointer arrays it is
// called with. A map entry of -1 keeps the routing buffer that the rebuild put into the
// pointer array; any other entry indexes the plug-in's own input or output pointers.
// The arrays are reserved for every bus of every routing bus at creation, so a rebuild
// only rewrites them.
class YModuleProcessor
{
public:
    YModuleProcessor(YModuleSlot& slot, int32_t busCount, int32_t stride);

    // Runs the module on its slice: pointer maps, meters, mute, feedback and the
    // position's latency compensation. A throwing module leaves the others running.
    // incoming is the output peak of the processor before (its input meter takes it when
    // it covers the same buffers); carried (another record) becomes this one's.
    void Process(const YModuleBlockContext& block, const YMeteredPeak& incoming, YMeteredPeak& carried);
    // The job form, with the module's part of a job state: on copies of the pointer
    // arrays (unconnected entries on the job's own buffers when it has them); an active
    // part runs the module's job processing under the module's locks (silence and 0 while
    // another thread holds one), an inactive part or a bypassed module passes its
    // connected inputs through. No meters, feedback or latency compensation: those
    // belong to the graph's own blocks. Answers the module's 3 (state refused), else 0.
    int32_t ProcessJob(const YModuleBlockContext& block, YJob* part, const YRoutingBuffers* jobBuffers);
    // Empties the arrays for a new rebuild.
    void Reset();
    // After a rebuild wrote the maps (stride pointers a bus): whether any entry takes the
    // plug-in's own channels, and which buses do.
    void NoteMaps(int32_t stride);

    YModuleSlot& Slot;
    std::vector<float*> InputPointers;
    std::vector<float*> OutputPointers;
    std::vector<int32_t> InputMap;
    std::vector<int32_t> OutputMap;
    std::vector<int32_t> InputBusOffset, InputSelect, OutputBusOffset, OutputSelect;
    YModuleDryDelay* DryDelay = nullptr; // one of the plug-in's, per position
    bool HasInputs = false;
    // Some map entry is 0 or more: without one (and with two channels or more) the pointer
    // arrays are as the rebuild left them, and a block need not map them.
    bool Mapped = false;
    // Bit b: bus b (within the slot's effective counts) takes the plug-in's own channels,
    // from its first map entry. With two channels or more a block maps only these buses.
    uint64_t MappedInputBuses = 0, MappedOutputBuses = 0;

private:
    // Points unconnected mono entries at their first channel and mapped entries at the
    // plug-in's own channels.
    void MapPointers(const YModuleBlockContext& block, float** inputs, float** outputs,
                     const YAudioPlugin& module) const;
    // The same for one channel: every entry, mapped or not.
    void MapMonoPointers(const YModuleBlockContext& block, float** inputs, float** outputs,
                         const YAudioPlugin& module) const;
    // Copies connected input bus b to output bus b, clears the other output buses.
    void PassThrough(const YModuleBlockContext& block, float** inputs, float** outputs) const;
    void ClearOutputs(const YModuleBlockContext& block, float** outputs) const;
    void SendToFeedback(const YModuleBlockContext& block);
};
