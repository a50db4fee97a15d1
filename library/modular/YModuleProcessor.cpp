/*
 * Runs one module of the graph per block: points its channel arrays at the right buffers, calls
 * it, then applies mute, meters, feedback send and latency compensation in that order. A rebuild
 * writes the pointer arrays and maps, and NoteMaps must follow, because mapping with two or more
 * channels goes by the bus masks it derives. Process works on the stored arrays and hands its
 * output peak to the next processor, while ProcessJob works on stack copies and leaves the stored
 * arrays unwritten.
 */
#include "modular/YModuleProcessor.h"

#include "core/YEntryGuard.h"
#include "modular/YAudioPluginModular.h"
#include "modular/YModuleSlot.h"
#include "modular/YRoutingBuffers.h"
#include "platform/YVector.h"
#include "simd/YFloatKernels.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace
{
// Sets pointers[e + k] to own[map[e + k]] for the first entry e = b * stride of each bus b
// in buses.
[[gnu::always_inline]] inline void MapBuses(uint64_t buses, const std::vector<int32_t>& map, float* const* own,
                                            int32_t channels, int32_t stride, float** pointers)
{
    // Each round clears the lowest set bit, so the cost follows the number of mapped buses: mask
    // 0b101 with stride 2 visits e = 0 and e = 4 and skips bus 1.
    for (; buses != 0; buses &= buses - 1)
    {
        // The bit speaks only for the bus's first entry, yet all its channels are looked up: a
        // mapped bus needs entries of 0 or more for each channel, or own is read at index -1.
        const int32_t e = std::countr_zero(buses) * stride;
        for (int32_t k = 0; k < channels; ++k)
            pointers[e + k] = own[map[size_t(e + k)]];
    }
}
}

void YModuleDryDelay::Reserve(uint64_t newRinged, int32_t busCount, int32_t channels, int32_t newCapacity)
{
    newCapacity = std::max(newCapacity, 0);
    buses.resize(size_t(busCount));
    for (size_t r = 0; r < buses.size(); ++r)
    {
        Bus& bus = buses[r];
        // The shift limits busCount to 64, one bit of the mask per bus.
        const int32_t length = (newRinged >> r) & 1 ? newCapacity : 0;
        bus.Channels.resize(size_t(channels), nullptr);
        bus.Rings.resize(size_t(channels));
        // Must come before the copy below, which takes Delay as the length of the live history.
        // With a capacity of 256, a delay of 100 keeps its 100 samples, while a delay of 300
        // becomes 0 and copies nothing. Position needs no change: it is below Delay, or unused at
        // 0 until SetBus resets it.
        if (bus.Delay > length)
            bus.Delay = 0;
        for (Ring& ring : bus.Rings)
            if (ring.Samples.size() != size_t(length))
            {
                // A new block of the exact size: a vector that only shrinks keeps its memory.
                std::vector<float> samples(size_t(length), 0.0f);
                std::copy_n(ring.Samples.begin(), std::min(bus.Delay, int32_t(ring.Samples.size())), samples.begin());
                ring.Samples.swap(samples);
            }
    }
    capacity = newCapacity;
    ringed = newRinged;
}

void YModuleDryDelay::SetBus(int32_t r, int32_t delay, int32_t source, float* const* channelBuffers)
{
    Bus& bus = buses[size_t(r)];
    // A bus without rings gets 0 here, which makes Process skip it.
    delay = std::clamp(delay, 0, bus.Rings.empty() ? 0 : int32_t(bus.Rings[0].Samples.size()));
    // An unchanged delay keeps samples and position, so a rebuild that moves nothing does not
    // interrupt the sound.
    if (delay != bus.Delay)
        for (Ring& ring : bus.Rings)
        {
            // Clearing the first delay samples is enough, as the ring wraps at the delay and not
            // at its capacity.
            YVector::Zero(ring.Samples.data(), delay);
            ring.Position = 0;
        }
    bus.Delay = delay;
    bus.Source = source;
    for (size_t k = 0; k < bus.Channels.size(); ++k)
        bus.Channels[k] = channelBuffers[k];
}

// Swapping in place hands out the old sample and stores the new one in a single step. With delay
// 3, position 2 and n = 4, the runs are 1 and 3 long: sample 0 goes into slot 2 and comes out
// again at sample 3. Needs delay above 0 and position below it, otherwise run is 0 and the loop
// never ends.
void YModuleDryDelay::Delay(Ring& ring, int32_t delay, float* samples, int32_t n)
{
    float* stored = ring.Samples.data();
    int32_t position = ring.Position;
    for (int32_t i = 0; i < n;)
    {
        const int32_t run = std::min(n - i, delay - position);
        for (int32_t j = 0; j < run; ++j)
            std::swap(samples[i + j], stored[position + j]);
        i += run;
        position += run;
        if (position == delay)
            position = 0;
    }
    ring.Position = position;
}

void YModuleDryDelay::Process(const YModuleBlockContext& block)
{
    // Reserve gives all buses the same channel count, so the first one stands for the rest.
    const int32_t channels = std::min(block.Channels, buses.empty() ? 0 : int32_t(buses[0].Channels.size()));
    for (Bus& bus : buses)
    {
        if (bus.Delay <= 0 || bus.Channels.empty() || !bus.Channels[0])
            continue;
        for (int32_t k = 0; k < channels; ++k)
        {
            float* buffer = bus.Channels[size_t(k)];
            // The plug-in's input is copied into the bus's buffer first because the delay rewrites
            // what it is given. A missing input counts as silence, and the ring still moves on, so
            // its stored tail plays out.
            if (bus.Source >= 0)
            {
                const float* input = block.Inputs ? block.Inputs[bus.Source * block.Stride + k] : nullptr;
                if (input)
                    YVector::Copy(input, buffer, block.Length);
                else
                    YVector::Zero(buffer, block.Length);
            }
            Delay(bus.Rings[size_t(k)], bus.Delay, buffer, block.Length);
        }
    }
}

YModuleProcessor::YModuleProcessor(YModuleSlot& slot, int32_t busCount, int32_t stride) : Slot(slot)
{
    const size_t pointers = size_t(busCount) * size_t(stride);
    InputPointers.assign(pointers, nullptr);
    OutputPointers.assign(pointers, nullptr);
    InputMap.assign(pointers, -1);
    OutputMap.assign(pointers, -1);
    for (std::vector<int32_t>* list : {&InputBusOffset, &InputSelect, &OutputBusOffset, &OutputSelect})
        list->assign(size_t(busCount), 0);
}

// Fills in place and keeps the array sizes, so nothing is allocated. The masks are cleared
// together with the maps: a bit left over would send MapBuses to an entry of -1.
void YModuleProcessor::Reset()
{
    std::fill(InputPointers.begin(), InputPointers.end(), nullptr);
    std::fill(OutputPointers.begin(), OutputPointers.end(), nullptr);
    std::fill(InputMap.begin(), InputMap.end(), -1);
    std::fill(OutputMap.begin(), OutputMap.end(), -1);
    DryDelay = nullptr;
    HasInputs = false;
    Mapped = false;
    MappedInputBuses = MappedOutputBuses = 0;
}

void YModuleProcessor::NoteMaps(int32_t stride)
{
    const auto taken = [](int32_t entry) { return entry >= 0; };
    Mapped = std::any_of(InputMap.begin(), InputMap.end(), taken) ||
             std::any_of(OutputMap.begin(), OutputMap.end(), taken);
    const auto buses = [&](const std::vector<int32_t>& map, int32_t count) {
        uint64_t taken = 0;
        // The masks hold 64 buses, and a negative count gives an empty mask. With stride 2, count
        // 2 and the map {-1, -1, 0, 1}, only bit 1 is set.
        for (int32_t b = 0; b < std::min(count, 64); ++b)
            if (size_t(b * stride) < map.size() && map[size_t(b * stride)] >= 0)
                taken |= uint64_t(1) << b;
        return taken;
    };
    MappedInputBuses = buses(InputMap, Slot.EffectiveInputCount);
    MappedOutputBuses = buses(OutputMap, Slot.EffectiveOutputCount);
}

// Inlined into both forms of processing: a small block runs it for every mapped module.
[[gnu::always_inline]] inline void YModuleProcessor::MapPointers(const YModuleBlockContext& block, float** inputs,
                                                                 float** outputs, const YAudioPlugin& module) const
{
    // Mono can't go by the masks: the second pointer of unmapped buses has to be set as well.
    if (block.Channels == 1)
    {
        MapMonoPointers(block, inputs, outputs, module);
        return;
    }
    MapBuses(MappedInputBuses, InputMap, block.Inputs, block.Channels, block.Stride, inputs);
    MapBuses(MappedOutputBuses, OutputMap, block.Outputs, block.Channels, block.Stride, outputs);
}

void YModuleProcessor::MapMonoPointers(const YModuleBlockContext& block, float** inputs, float** outputs,
                                       const YAudioPlugin& module) const
{
    const int32_t stride = block.Stride;
    // Writes entry e + 1 even though one channel is processed, so stride must be at least 2. A
    // module that reads two channels gets the same samples in both.
    for (int32_t b = 0; b < std::max(Slot.EffectiveInputCount, 0); ++b)
    {
        const int32_t e = b * stride;
        if (InputMap[size_t(e)] < 0)
            inputs[e + 1] = inputs[e];
        else
            inputs[e] = inputs[e + 1] = block.Inputs[InputMap[size_t(e)]];
    }
    for (int32_t b = 0; b < std::max(Slot.EffectiveOutputCount, 0); ++b)
    {
        const int32_t e = b * stride;
        if (OutputMap[size_t(e)] < 0)
            outputs[e + 1] = outputs[e];
        else
        {
            outputs[e] = block.Outputs[OutputMap[size_t(e)]];
            // A module that needs two channels writes its second one to Scratch, which keeps it
            // out of the plug-in's single output channel. All mapped output buses share that
            // block, so its content means nothing afterwards.
            if (module.GetMinChannels() > 1)
                outputs[e + 1] = block.Scratch;
        }
    }
}

void YModuleProcessor::ClearOutputs(const YModuleBlockContext& block, float** outputs) const
{
    for (int32_t b = 0; b < std::max(Slot.EffectiveOutputCount, 0); ++b)
        for (int32_t k = 0; k < block.Channels; ++k)
            if (float* out = outputs[b * block.Stride + k])
                YVector::Zero(out, block.Length);
}

void YModuleProcessor::PassThrough(const YModuleBlockContext& block, float** inputs, float** outputs) const
{
    // Without an input array no bus counts as connected and each output is cleared. With one input
    // bus and two output buses, bus 0 is copied and bus 1 zeroed; a buffer shared by input and
    // output is left as it stands.
    const int32_t connected = inputs ? std::max(Slot.EffectiveInputCount, 0) : 0;
    for (int32_t b = 0; b < std::max(Slot.EffectiveOutputCount, 0); ++b)
        for (int32_t k = 0; k < block.Channels; ++k)
        {
            const int32_t e = b * block.Stride + k;
            float* out = outputs[e];
            const float* in = b < connected ? inputs[e] : nullptr;
            if (!out)
                continue;
            if (!in)
                YVector::Zero(out, block.Length);
            else if (in != out)
                YVector::Copy(in, out, block.Length);
        }
}

void YModuleProcessor::Process(const YModuleBlockContext& block, const YMeteredPeak& incoming, YMeteredPeak& carried)
{
    // Whatever runs here may write the incoming peak's buffers: a peak is passed on only
    // when this processor ends with its output meter.
    carried = {};
    RunGuarded("YAudioPluginModular::Processor::Process plugin", [&] {
        YAudioPlugin& module = *Slot.GetModule();
        const bool bypassed = module.GetBypass().IsOn();
        // Leaves outputs, feedback and delay rings untouched, and carried stays empty, so the next
        // processor measures for itself.
        if (bypassed && Slot.SkipWhenBypassed)
            return;
        const int32_t n = block.Length;
        // One channel is mapped on every block, since the second pointers are set only there.
        if (Mapped || block.Channels == 1)
            MapPointers(block, InputPointers.data(), OutputPointers.data(), module);
        float** inputs = HasInputs ? InputPointers.data() : nullptr;
        const bool metered = !bypassed && Slot.PrepareMeters();
        if (metered && inputs)
            Slot.UpdateInputMeters(inputs, n, block.Channels, &incoming);
        // What the module before left through its output limit is finite; the output
        // meter takes the peaks the module's own limit measures.
        module.SetFiniteInputs(incoming.Limit);
        // Set before the block runs, because the limit measures while the module processes.
        module.RecordOutputLimit(metered);
        // The module runs inside the plug-in's block, on its thread.
        module.ProcessHostedBlock(inputs, OutputPointers.data(), n, block.Plugin->GetTransport(), block.Thread);
        // The module has run even when muted, so its own state keeps advancing. Clearing at this
        // point also makes the meters and the feedback send below see silence.
        if (Slot.Mute)
            ClearOutputs(block, OutputPointers.data());
        // Muted outputs are no longer what the limit measured.
        const YLimitedOutput* limit = Slot.Mute ? nullptr : &module.GetLimitedOutput();
        // The feedback send may scale the outputs in place and the latency compensation
        // writes routing buses: then nothing is carried.
        const bool carries = Slot.FeedbackChannel < 0 && !DryDelay;
        if (metered)
        {
            YMeteredPeak measured;
            Slot.UpdateOutputMeters(OutputPointers.data(), n, block.Channels, &measured, limit);
            if (carries)
                carried = measured;
        }
        // Set after the measured record was assigned, which would otherwise overwrite it. A block
        // without meters still passes its limit on.
        if (carries)
            carried.Limit = limit;
        // Sent before the compensation runs, which may rewrite the buffers the send reads.
        if (Slot.FeedbackChannel >= 0)
            SendToFeedback(block);
        if (DryDelay)
            DryDelay->Process(block);
    });
}

int32_t YModuleProcessor::ProcessJob(const YModuleBlockContext& block, YJob* part, const YRoutingBuffers* jobBuffers)
{
    return RunGuarded(
        "YAudioPluginModular::Processor::ProcessJob plugin",
        [&] {
            YAudioPlugin& module = *Slot.GetModule();
            const bool bypassed = module.GetBypass().IsOn();
            if (bypassed && Slot.SkipWhenBypassed)
                return 0;
            float* inputs[YAudioPlugin::MaxChannelPointers];
            float* outputs[YAudioPlugin::MaxChannelPointers];
            const size_t count = std::min(InputPointers.size(), size_t(YAudioPlugin::MaxChannelPointers));
            std::copy_n(InputPointers.begin(), count, inputs);
            std::copy_n(OutputPointers.begin(), count, outputs);
            if (jobBuffers)
            {
                // Replaces only unmapped entries, as the others take the plug-in's channels in
                // MapPointers. Offsets count pointers while Get is given a bus: offset 6 with
                // stride 2 asks for bus 3.
                auto own = [&](float** pointers, const std::vector<int32_t>& map, const std::vector<int32_t>& offsets,
                               const std::vector<int32_t>& selects, int32_t buses) {
                    for (int32_t b = 0; b < buses; ++b)
                        for (int32_t k = 0; k < block.Channels; ++k)
                            if (map[size_t(b * block.Stride + k)] < 0)
                                pointers[b * block.Stride + k] =
                                    jobBuffers->Get(offsets[size_t(b)] / block.Stride, k, selects[size_t(b)]);
                };
                own(inputs, InputMap, InputBusOffset, InputSelect, std::max(Slot.EffectiveInputCount, 0));
                own(outputs, OutputMap, OutputBusOffset, OutputSelect, std::max(Slot.EffectiveOutputCount, 0));
            }
            // Has to follow the replacement above: in mono it copies each unmapped bus's first
            // pointer to its second, which would otherwise still lead to the host's buffer.
            MapPointers(block, inputs, outputs, module);
            float** connected = HasInputs ? inputs : nullptr;
            int32_t result = 0;
            // A null part is treated like an inactive one, and each pass-through leaves result at
            // 0.
            if (part && part->Active)
            {
                module.UpdateTransport(block.Plugin->GetTransport());
                // Under the module's own locks, as its ordinary block runs: a module being
                // set up or loaded meanwhile gives silence instead of a block over
                // half-changed state.
                if (!bypassed)
                    result = module.ProcessLockedSubBlock(connected, part, outputs, block.Length, jobBuffers != nullptr);
                else
                    PassThrough(block, connected, outputs);
            }
            else
                PassThrough(block, connected, outputs);
            // Applies to passed-through signals too, so a muted slot is silent whether or not its
            // module ran.
            if (Slot.Mute)
                ClearOutputs(block, outputs);
            return result;
        },
        0);
}

void YModuleProcessor::SendToFeedback(const YModuleBlockContext& block)
{
    if (Slot.FeedbackChannel < 0 || Slot.EffectiveOutputCount < 1)
        return;
    YAudioPluginModular::FeedbackChannel* channel = block.Plugin->GetFeedbackChannel(Slot.FeedbackChannel);
    if (!channel)
        return;
    // Called once for all channels: its answer decides whether the loop replaces the channel's
    // content or adds to it.
    const bool overwrite = block.Plugin->PrepareFeedbackChannel(*channel, block.Length, block.Channels);
    const float gain = float(Slot.FeedbackGain);
    for (int32_t k = 0; k < channel->ChannelCount; ++k)
    {
        const float* out = OutputPointers[size_t(k)];
        float* target = channel->GetBuffer(k);
        if (!out)
            continue;
        // With gain 0.5, an output sample of 0.8 and 0.2 in the target, adding gives 0.6 and
        // overwriting 0.4. When target and output are the same buffer, the module's output itself
        // is scaled, which is why Process then carries no peak.
        if (!overwrite)
            AddScaled(target, out, block.Length, gain);
        else if (target == out)
            YVector::MultiplyByConstant(gain, target, block.Length);
        else
            YVector::MultiplyByConstant(out, gain, target, block.Length);
    }
}
