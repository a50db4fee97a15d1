// The module host's jobs: job states over the graph's processors, job blocks, and the
// note-map test that decides which modules a job's note reaches.
#include "core/YTryLock.h"
#include "modular/YAudioPluginModular.h"
#include "modular/YBlockPieces.h"
#include "modular/YModuleAccess.h"
#include "platform/YVector.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace
{
// A module's part: its own state's size, or an empty YJob's.
size_t PartSize(YAudioPlugin& module)
{
    // A call with no buffer only asks for the size, and a negative answer counts as 0. The floor
    // of sizeof(YJob) leaves room for the plain YJob that CreateJobState builds when a module
    // makes no state of its own.
    return YModuleJobState::Align(std::max<size_t>(size_t(std::max(module.CreateJobState(nullptr, 0), 0)),
                                                   sizeof(YJob)));
}
}

// In note-map mode the lock is that of the topmost parent, found by climbing until a plug-in has
// no parent; otherwise it is this plug-in's own.
YAudioPlugin& YAudioPluginModular::GetGraphLockOwner()
{
    YAudioPlugin* top = this;
    if (IsNoteMapMode())
        while (top->GetParent())
            top = top->GetParent();
    return *top;
}

int32_t YAudioPluginModular::CreateJobState(void* buffer, int32_t capacity)
{
    const YTryLock graph(GetGraphLockOwner().GetProcessingLock(), false);
    // Without the lock the processor list must not be read, so the count drops to 0 and the size
    // covers a header without parts.
    const int32_t count = graph.IsHeld() ? GetProcessorCount() : 0;
    size_t size = JobState::HeaderSize(count);
    for (int32_t i = 0; i < count; ++i)
        size += PartSize(*processors[size_t(i)]->Slot.GetModule());
    // A size query and a buffer that is too small leave the same way: nothing is built and the
    // needed size is the answer. The sign of capacity is tested before the cast, since -1 as
    // size_t would pass for a huge buffer.
    if (!buffer || capacity < 0 || size > size_t(capacity))
        return int32_t(size);

    JobState& state = *JobState::Place(buffer, *this, GetGraphGeneration(), count);
    if (!graph.IsHeld())
    {
        state.Refuse();
        return int32_t(size);
    }
    const size_t tableStart = JobState::Align(sizeof(JobState));
    // Part offsets count from the end of the aligned JobState, not from the buffer's start, which
    // is why the capacity test below adds tableStart back. With tableStart 64 and a header of 96,
    // the first offset is 32 and the first part begins at byte 96.
    size_t offset = JobState::HeaderSize(count) - tableStart;
    for (int32_t i = 0; i < count; ++i)
    {
        YAudioPlugin& module = *processors[size_t(i)]->Slot.GetModule();
        const YModuleAccess access(module);
        // The size is asked again under the module's access, because it may differ from the one
        // summed above; the test below then checks it against the real capacity. A busy module
        // gives 0 and so refuses the whole state.
        const size_t partSize = access.IsBusy() ? 0 : PartSize(module);
        if (partSize == 0 || tableStart + offset + partSize > size_t(capacity))
        {
            state.Refuse();
            break;
        }
        void* memory = state.PlacePart(i, int32_t(offset));
        const int32_t made = module.CreateJobState(memory, int32_t(partSize));
        // A module that reports failure or a larger need than its part gets a plain YJob in that
        // place, so a part that is counted as built does hold a job.
        if (made <= 0 || size_t(made) > partSize)
            new (memory) YJob;
        state.PartBuilt();
        offset += partSize;
    }
    // A refused state returns the same size as a complete one; the refusal is recorded in the
    // state alone.
    return int32_t(size);
}

int32_t YAudioPluginModular::ProcessGraphNode(float** inputs, YJob* job, float** outputs, int32_t n,
                                              bool privateBuffers)
{
    auto* state = dynamic_cast<JobState*>(job);
    // The cast gives null for a missing job and for one of another type. All these cases leave the
    // outputs untouched.
    if (!state || routing.IsEmpty() || !state->IsCurrentFor(*this, GetGraphGeneration(), GetProcessorCount()))
        return 3;
    // Private buffers are prepared once, before the block is cut up, with the length of the
    // routing, which is also the longest piece. A null pointer makes the slices use the shared
    // routing.
    const YRoutingBuffers* own = nullptr;
    if (privateBuffers)
        own = &state->PreparePrivateBuffers(routingBusCount, GetChannelStride(), GetProcessingChannelCount(),
                                            routing.GetLength());
    const int32_t stride = GetChannelStride();
    // With a routing length of 256, a block of 1000 samples runs as 256, 256, 256 and 232.
    return ProcessInPieces(inputs, GetInputBusCount() * stride, outputs, GetOutputBusCount() * stride, n,
                           routing.GetLength(), [&](float** in, float** out, int32_t length) {
                               return ProcessJobSlice(in, *state, out, length, own);
                           });
}

int32_t YAudioPluginModular::ProcessJobSlice(float** inputs, JobState& state, float** outputs, int32_t n,
                                             const YRoutingBuffers* privateBuffers)
{
    const YRoutingBuffers& buffers = privateBuffers ? *privateBuffers : routing;
    const int32_t channels = std::min(GetProcessingChannelCount(), buffers.GetChannels());
    const int32_t stride = GetChannelStride();
    // Null inputs count as no input buses, which keeps copyBus from reading them.
    const int32_t inputBuses = inputs ? GetInputBusCount() : 0;
    const int32_t outputBuses = GetOutputBusCount();
    auto copyBus = [&](int32_t b) {
        for (int32_t k = 0; k < channels; ++k)
            if (float* out = outputs[b * stride + k])
            {
                const float* in = inputs[b * stride + k];
                if (!in)
                    YVector::Zero(out, n);
                else if (in != out)
                    YVector::Copy(in, out, n);
            }
    };
    if (processors.empty())
    {
        // An empty graph passes each input bus to the output bus of the same number and silences
        // the outputs that have no input.
        for (int32_t b = 0; b < outputBuses; ++b)
            if (b < inputBuses)
                copyBus(b);
            else
                for (int32_t k = 0; k < channels; ++k)
                    if (float* out = outputs[b * stride + k])
                        YVector::Zero(out, n);
        return 0;
    }
    if (inputBuses > 0 && outputBuses > 0 && busPassFlags[0])
        copyBus(0);
    YModuleBlockContext block{this, inputs, outputs, n, channels, stride, buffers.GetScratch()};
    // A 3 from a processor ends the slice before the output routes are added; other results are
    // ignored.
    for (size_t i = 0; i < processors.size(); ++i)
        if (processors[i]->ProcessJob(block, state.GetPart(int32_t(i)), privateBuffers) == 3)
            return 3;
    AddOutputRoutes(outputs, n, channels, buffers);
    return 0;
}

void YAudioPluginModular::ForwardToModules(int32_t value)
{
    for (Processor* processor : processors)
        processor->Slot.GetModule()->ForwardToModules(value);
}

bool YAudioPluginModular::AcceptsNote(int32_t index, const YMIDINote& note)
{
    if (index < 0 || index >= GetProcessorCount())
        return false;
    const ModuleSlot& slot = processors[size_t(index)]->Slot;
    // The slot counts channels from 1 and the note from 0, so slot channel 1 matches note channel
    // 0. Slot channel 0 takes them all.
    if (slot.MIDIChannel != 0 && slot.MIDIChannel != note.Channel + 1)
        return false;
    if (note.Key < slot.NoteMin || note.Key > slot.NoteMax)
        return false;
    if (!(GetMIDIPart().IsSustainDown() ? slot.NoteMapSustainOn : slot.NoteMapSustainOff))
        return false;
    // The limits are on the 0 to 127 scale, both ends included: a velocity of 0.5 gives 63.5 and
    // rounds to 64.
    const long velocity = std::lround(note.Velocity * 127.0);
    if (velocity < slot.NoteMapVelocityMin || velocity > slot.NoteMapVelocityMax)
        return false;
    return !slot.GetModule()->GetBypass().IsOn();
}
