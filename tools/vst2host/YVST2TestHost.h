#pragma once

// A VST 2 host for tests: a recording host callback, the library loaded as hosts load
// it, and the dispatcher calls a host makes, as named operations.

#include "platform/YVST2Interfaces.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vst2host
{
// One call the plug-in made to the host.
struct Call
{
    AEffect* Effect;
    VstInt32 Opcode;
    VstInt32 Index;
    VstIntPtr Value;
    float Opt;
};

// What the host callback answers, and what it was asked. The callback is a plain
// function (hosts hand the plug-in nothing else), so it reaches the Host constructed
// last; one Host at a time serves every effect of a test.
class Host
{
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    static VstIntPtr Callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    // Calls with this opcode so far.
    int32_t Count(VstInt32 opcode) const;
    const Call* Last(VstInt32 opcode) const;

    VstInt32 Version = 2400;
    std::string ProductString = "YLibrary Test Host";
    VstInt32 ProcessLevel = kVstProcessLevelRealtime;
    bool ProvidesTime = true;
    VstTimeInfo Time{};
    VstInt32 AskedTimeFlags = 0;
    bool AcceptsSizeWindow = true; // the answer to audioMasterSizeWindow
    std::vector<Call> Calls;
    // The MIDI events of each audioMasterProcessEvents call, copied.
    std::vector<std::vector<VstMidiEvent>> SentEvents;

private:
    VstIntPtr Answer(const Call& call, void* ptr);
};

// The library, loaded as hosts load it: dlopen and the entry VSTPluginMain. Kept in memory
// after dlclose unless unloadAtEnd is set, in which case dlclose really unmaps it (when
// nothing else holds it).
class Library
{
public:
    using Entry = AEffect* (*)(audioMasterCallback);

    explicit Library(const std::string& path, bool unloadAtEnd = false);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool IsLoaded() const { return entry != nullptr; }
    const std::string& GetError() const { return error; }
    // An exported function by name, or null.
    void* Find(const char* name) const;
    // A new effect through VSTPluginMain with the host's callback.
    AEffect* CreateEffect() const { return entry ? entry(Host::Callback) : nullptr; }

private:
    void* handle = nullptr;
    Entry entry = nullptr;
    std::string error;
};

// Events for effProcessEvents: MIDI records and system exclusive ones.
class EventList
{
public:
    void AddMidi(VstInt32 deltaFrames, uint8_t status, uint8_t data1, uint8_t data2);
    void AddSysEx(VstInt32 deltaFrames);
    // A record of any type and byte size (for malformed input).
    void AddRaw(VstInt32 type, VstInt32 byteSize, VstInt32 deltaFrames);
    // Adds a null pointer among the events.
    void AddNull() { pointers.push_back(nullptr); }
    VstEvents* Get();

private:
    std::vector<std::unique_ptr<VstMidiEvent>> records;
    std::vector<VstEvent*> pointers;
    std::vector<VstIntPtr> block;
};

// One effect driven as a host drives it; closes it on destruction when still open.
class Effect
{
public:
    explicit Effect(AEffect* effect) : effect(effect) {}
    ~Effect() { Close(); }
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    bool IsValid() const { return effect != nullptr; }
    AEffect* Get() const { return effect; }
    VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0);
    // effOpen, the rate, the block size and effMainsChanged 1.
    void Prepare(float rate, VstInt32 blockSize);
    std::string Text(VstInt32 opcode, VstInt32 index = 0);
    VstIntPtr CanDo(const char* text) { return Dispatch(effCanDo, 0, 0, const_cast<char*>(text)); }
    void Process(float** inputs, float** outputs, VstInt32 n) { effect->processReplacing(effect, inputs, outputs, n); }
    // effClose; the effect is gone afterwards.
    void Close();

private:
    AEffect* effect;
};

// The buffers of one block: channels of n samples and their pointer arrays.
struct Block
{
    Block(int32_t n, int32_t inputs, int32_t outputs);
    // Fills input channel c with values[c].
    void Fill(std::initializer_list<float> values);
    float** In() { return InputPointers.empty() ? nullptr : InputPointers.data(); }
    float** Out() { return OutputPointers.data(); }

    int32_t Samples;
    std::vector<std::vector<float>> Inputs, Outputs;
    std::vector<float*> InputPointers, OutputPointers;
};
} // namespace vst2host
