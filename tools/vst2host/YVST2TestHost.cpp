/*
 * Plays the host side of VST 2 for tests. The plug-in's calls arrive at a static callback, which
 * finds the current Host through a file-wide pointer, logs the call and then answers it from the
 * Host's settable fields. In the other direction, an effect made by the library's entry point is
 * driven through its dispatcher, with event lists and sample blocks laid out as the plug-in reads
 * them. A Host has to exist before the entry point runs, or the plug-in's first calls get 0 and
 * leave no record.
 */
#include "vst2host/YVST2TestHost.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>

namespace vst2host
{
namespace
{
Host* activeHost = nullptr;
} // namespace

Host::Host()
{
    activeHost = this;
}

Host::~Host()
{
    // A Host that a later one has replaced must not disconnect its successor, so the pointer is
    // cleared only by its current owner.
    if (activeHost == this)
        activeHost = nullptr;
}

VstIntPtr Host::Callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    if (!activeHost)
        return 0;
    const Call call{effect, opcode, index, value, opt};
    // Logged before it is answered, so opcodes that get 0 from the default case are counted too.
    activeHost->Calls.push_back(call);
    return activeHost->Answer(call, ptr);
}

VstIntPtr Host::Answer(const Call& call, void* ptr)
{
    switch (call.Opcode)
    {
    case audioMasterVersion:
        return Version;
    case audioMasterGetProductString:
        if (!ptr)
            return 0;
        std::strncpy(static_cast<char*>(ptr), ProductString.c_str(), kVstMaxProductStrLen - 1);
        return 1;
    case audioMasterGetCurrentProcessLevel:
        return ProcessLevel;
    case audioMasterSizeWindow:
        return AcceptsSizeWindow ? 1 : 0;
    case audioMasterGetTime:
        // The requested flags are only noted; Time goes out as the test set it, and the pointer
        // stays good as long as this Host lives.
        AskedTimeFlags = VstInt32(call.Value);
        return ProvidesTime ? reinterpret_cast<VstIntPtr>(&Time) : 0;
    case audioMasterProcessEvents:
    {
        const auto* events = static_cast<const VstEvents*>(ptr);
        std::vector<VstMidiEvent> copied;
        // A null list or a negative count still adds an empty entry, which keeps SentEvents at one
        // entry per call.
        copied.reserve(events ? size_t(std::max(events->numEvents, 0)) : 0);
        // The list runs past the two entries the struct declares: read it as a pointer.
        const VstEvent* const* list = events ? events->events : nullptr;
        for (VstInt32 i = 0; events && i < events->numEvents; ++i)
            copied.push_back(*reinterpret_cast<const VstMidiEvent*>(list[i]));
        SentEvents.push_back(std::move(copied));
        return 1;
    }
    case audioMasterIOChanged:
    case audioMasterUpdateDisplay:
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
    case audioMasterWantMidi:
        return 1;
    default:
        return 0;
    }
}

int32_t Host::Count(VstInt32 opcode) const
{
    return int32_t(std::count_if(Calls.begin(), Calls.end(), [opcode](const Call& c) { return c.Opcode == opcode; }));
}

const Call* Host::Last(VstInt32 opcode) const
{
    // Searches from the newest call back. The result points into Calls, so a further recorded call
    // can invalidate it.
    for (auto i = Calls.rbegin(); i != Calls.rend(); ++i)
        if (i->Opcode == opcode)
            return &*i;
    return nullptr;
}

Library::Library(const std::string& path, bool unloadAtEnd)
{
    // RTLD_NOW makes unresolved symbols fail here, with a message, and not in the middle of a
    // test.
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | (unloadAtEnd ? 0 : RTLD_NODELETE));
    if (!handle)
    {
        error = dlerror();
        return;
    }
    entry = reinterpret_cast<Entry>(dlsym(handle, "VSTPluginMain"));
    if (!entry)
        error = "no VSTPluginMain";
}

Library::~Library()
{
    if (handle)
        dlclose(handle);
}

void* Library::Find(const char* name) const
{
    return handle ? dlsym(handle, name) : nullptr;
}

void EventList::AddRaw(VstInt32 type, VstInt32 byteSize, VstInt32 deltaFrames)
{
    // The record is a full VstMidiEvent whatever byteSize claims. It has its own allocation, so
    // its address holds while the vectors grow.
    auto record = std::make_unique<VstMidiEvent>();
    record->type = type;
    record->byteSize = byteSize;
    record->deltaFrames = deltaFrames;
    pointers.push_back(reinterpret_cast<VstEvent*>(record.get()));
    records.push_back(std::move(record));
}

void EventList::AddMidi(VstInt32 deltaFrames, uint8_t status, uint8_t data1, uint8_t data2)
{
    AddRaw(kVstMidiType, sizeof(VstMidiEvent), deltaFrames);
    // Taken from records, since AddNull lengthens pointers alone.
    char* data = records.back()->midiData;
    data[0] = char(status);
    data[1] = char(data1);
    data[2] = char(data2);
}

void EventList::AddSysEx(VstInt32 deltaFrames)
{
    AddRaw(kVstSysExType, sizeof(VstMidiEvent), deltaFrames);
}

// Three events take 5 words, none takes 4. The result lives in block and lasts until the next Get.
VstEvents* EventList::Get()
{
    // The count, the reserved word, then the pointers.
    block.assign(2 + std::max<size_t>(pointers.size(), 2), 0);
    auto* events = reinterpret_cast<VstEvents*>(block.data());
    events->numEvents = VstInt32(pointers.size());
    std::memcpy(block.data() + 2, pointers.data(), pointers.size() * sizeof(VstEvent*));
    return events;
}

VstIntPtr Effect::Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    return effect ? effect->dispatcher(effect, opcode, index, value, ptr, opt) : 0;
}

void Effect::Prepare(float rate, VstInt32 blockSize)
{
    Dispatch(effOpen);
    Dispatch(effSetSampleRate, 0, 0, nullptr, rate);
    Dispatch(effSetBlockSize, 0, blockSize);
    Dispatch(effMainsChanged, 0, 1);
}

std::string Effect::Text(VstInt32 opcode, VstInt32 index)
{
    char text[256];
    // The filler makes an untouched buffer visible: if the plug-in writes nothing, the result is
    // 255 bytes of 0x7F, not an empty string.
    std::memset(text, 0x7F, sizeof(text));
    Dispatch(opcode, index, 0, text);
    text[sizeof(text) - 1] = 0;
    return text;
}

void Effect::Close()
{
    if (!effect)
        return;
    Dispatch(effMainsChanged, 0, 0);
    Dispatch(effClose);
    // Makes a second Close, or the destructor after an explicit one, do nothing.
    effect = nullptr;
}

Block::Block(int32_t n, int32_t inputs, int32_t outputs)
    : Samples(n), Inputs(size_t(inputs), std::vector<float>(size_t(n))),
      Outputs(size_t(outputs), std::vector<float>(size_t(n)))
{
    // The pointers refer to the channels' own storage, so resizing a channel later would leave its
    // pointer stale.
    for (auto& channel : Inputs)
        InputPointers.push_back(channel.data());
    for (auto& channel : Outputs)
        OutputPointers.push_back(channel.data());
}

void Block::Fill(std::initializer_list<float> values)
{
    size_t c = 0;
    for (float value : values)
    {
        // Surplus values are dropped and channels without a value keep their samples: with one
        // input, {0.5, 1} writes 0.5 alone.
        if (c < Inputs.size())
            std::fill(Inputs[c].begin(), Inputs[c].end(), value);
        ++c;
    }
}
} // namespace vst2host
