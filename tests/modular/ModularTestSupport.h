#pragma once

#include "dsp/YTransportInfo.h"
#include "modular/YAudioPluginModular.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

// A module whose output is its first input (plus every further input bus) scaled by
// Gain and delayed by Latency samples; a module without inputs emits Constant.
class TestModule : public YAudioPlugin
{
public:
    TestModule(const YPluginIdentity& request, int32_t inputs, int32_t outputs)
        : YAudioPlugin(YPluginIdentity{request.Description, request.Identifier, request.Category})
    {
        SetBusLayout(inputs, outputs);
        SetChannelLimits(1, 8);
    }

    int32_t GetLatency() override { return Latency; }
    void ResetState() override
    {
        YAudioPlugin::ResetState();
        ++ResetCount;
    }
    void Setup_Locked() override
    {
        YAudioPlugin::Setup_Locked();
        history.assign(size_t(GetProcessingChannelCount()), std::vector<float>(size_t(Latency) + 1, 0.0f));
        std::fill(std::begin(position), std::end(position), size_t(0)); // within the new rings
        ++SetupCount;
    }
    void ProcessBasicPlugin(float** inputs, float** outputs, int32_t n) override
    {
        ++Blocks;
        if (DuringBlock)
            DuringBlock();
        const int32_t stride = GetChannelStride();
        for (int32_t c = 0; c < GetProcessingChannelCount(); ++c)
        {
            std::vector<float>& ring = history[size_t(c)];
            for (int32_t i = 0; i < n; ++i)
            {
                float x = GetInputBusCount() == 0 ? Constant : 0.0f;
                for (int32_t b = 0; inputs && b < GetInputBusCount(); ++b)
                    x += inputs[b * stride + c][i];
                ring[position[c]] = x * Gain;
                const size_t read = (position[c] + 1) % ring.size();
                const float y = ring[read];
                position[c] = read;
                for (int32_t b = 0; b < GetOutputBusCount(); ++b)
                    outputs[b * stride + c][i] = y;
            }
        }
    }

    void ProcessNote(const YMIDINote& note) override
    {
        YAudioPlugin::ProcessNote(note);
        Notes.push_back(note);
    }

    // Each sample is read before its output is written, so one bus may run in place.
    void ProcessInPlace() { DeclareProcessingInPlace(); }

    std::function<void()> DuringBlock; // called in every block, before the processing
    std::vector<YMIDINote> Notes;
    float Gain = 1.0f;
    float Constant = 1.0f;
    int32_t Latency = 0;
    int32_t SetupCount = 0;
    int32_t ResetCount = 0;
    int32_t Blocks = 0;

private:
    std::vector<std::vector<float>> history;
    size_t position[8] = {};
};

template <int32_t In, int32_t Out>
YAudioPlugin* MakeTestModule(const YPluginIdentity& request)
{
    return new TestModule(request, In < 0 ? 1 : In, Out < 0 ? 1 : Out);
}

// A host with test types: "Gain" (one input), "Side" (main and side input), "Source"
// (no input), "Mixer" (inputs chosen per slot), "Split" (two outputs).
class TestHost : public YAudioPluginModular
{
public:
    explicit TestHost(int32_t inputBuses = 1, int32_t outputBuses = 1, int32_t channels = 2, int32_t maxBlock = 512)
        : YAudioPluginModular(YPluginIdentity{nullptr, YString::Literal("Host"), YString::Literal("FX")})
    {
        AddModuleType(YString::Literal("Gain"), YString(), YString(), YString::Literal("Test"), &MakeTestModule<1, 1>,
                      1, 1, false);
        AddModuleType(YString::Literal("Side"), YString(), YString(), YString::Literal("Test"), &MakeTestModule<2, 1>,
                      2, 1, false);
        AddModuleType(YString::Literal("Source"), YString(), YString(), YString::Literal("Test"),
                      &MakeTestModule<0, 1>, 0, 1, false);
        AddModuleType(YString::Literal("Mixer"), YString(), YString(), YString::Literal("Test"),
                      &MakeTestModule<-1, 1>, -1, 1, false);
        AddModuleType(YString::Literal("Split"), YString(), YString(), YString::Literal("Test"),
                      &MakeTestModule<1, 2>, 1, 2, false);
        SetBusLayout(inputBuses, outputBuses);
        SetChannelLimits(1, 8);
        SetHostSampleRate(48000);
        SetHostMaxBlockSize(maxBlock);
        SetTotalChannelCount(channels);
        Setup();
    }

    ModuleSlot& Add(const char* type, int32_t bus, int32_t position)
    {
        return *InsertModule({bus, position}, *FindModuleType(YString::Literal(type).View()), false);
    }
    static TestModule& Module(ModuleSlot& slot) { return static_cast<TestModule&>(*slot.GetModule()); }
    // Sets up again (module set-ups and the graph).
    void Rebuild() { Setup(); }
};

// Bus-strided audio for a plug-in: buses x stride channel pointers over owned samples.
struct TestAudio
{
    TestAudio(int32_t buses, int32_t stride, int32_t channels, int32_t n)
        : samples(size_t(buses * stride), std::vector<float>(size_t(n), 0.0f)), pointers(size_t(buses * stride))
    {
        for (int32_t b = 0; b < buses; ++b)
            for (int32_t c = 0; c < stride; ++c)
                pointers[size_t(b * stride + c)] = c < channels ? samples[size_t(b * stride + c)].data() : nullptr;
    }
    float** Get() { return pointers.data(); }
    std::vector<float>& Channel(int32_t index) { return samples[size_t(index)]; }

    std::vector<std::vector<float>> samples;
    std::vector<float*> pointers;
};

// Runs one block through the host's block path.
inline void RunBlock(YAudioPlugin& host, TestAudio& in, TestAudio& out, int32_t n)
{
    host.ProcessBlock(in.Get(), out.Get(), n, YTransportInfo());
}
