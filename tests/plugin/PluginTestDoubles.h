#pragma once

#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginInterface.h"
#include "support/ManualClock.h"
#include "window/YTimer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

// The host side: records what the plug-in tells the host.
class RecordingInterface : public YAudioPluginInterface
{
public:
    struct Call
    {
        char Kind; // 'B' begin, 'S' send, 'E' end, 'M' MIDI
        int32_t Index;
        double Value;
    };

    void BeginAutomation(int32_t index) override { Calls.push_back({'B', index, 0}); }
    void SendAutomationValue(int32_t index, double value) override { Calls.push_back({'S', index, value}); }
    void EndAutomation(int32_t index) override { Calls.push_back({'E', index, 0}); }
    void GenerateMIDIEvent(int32_t offset, const uint8_t* bytes) override
    {
        Calls.push_back({'M', offset, double(bytes[0])});
    }
    void ReportLatency(int32_t latency) override
    {
        YAudioPluginInterface::ReportLatency(latency);
        Reports.push_back(latency);
        const YAudioPlugin* plugin = GetPlugin();
        DryLineLengths.push_back(plugin && !plugin->GetDryLines().IsEmpty() ? plugin->GetDryLines()[0].GetLength() : 0);
    }

    void UpdateParameterNames() override { ++NameUpdates; }
    void NotifyPresetChanged() override { ++PresetNotices; }

    std::vector<Call> Calls;
    std::vector<int32_t> Reports;
    std::vector<int32_t> DryLineLengths; // the plug-in's dry lines at each report (0: none)
    int32_t NameUpdates = 0;
    int32_t PresetNotices = 0;
};

// A plug-in whose body multiplies by a gain (or runs a test's body) and records its
// slices, set-ups and MIDI.
class TestPlugin : public YAudioPlugin
{
public:
    explicit TestPlugin(int32_t channels = 2, YPluginDescription* description = nullptr)
        : YAudioPlugin(YPluginIdentity{description, "Test Plug-in 2", "FX"})
    {
        SetChannelLimits(1, channels);
        SetControllerCounts(0, 0, 0); // tests that need controllers make or count them
    }

    void ProcessBasicPlugin(float** inputs, float** outputs, int32_t n) override
    {
        Slices.push_back(n);
        if (LimitedChannels > 0)
            DeclareOutputsLimited(LimitedChannels);
        if (Body)
        {
            Body(inputs, outputs, n);
            return;
        }
        for (int32_t c = 0; c < GetProcessingChannelCount(); ++c)
            for (int32_t i = 0; i < n; ++i)
                outputs[c][i] = inputs ? inputs[c][i] * Gain : 0.0f;
    }
    int32_t GetLatency() override { return Latency; }
    int32_t GetSleepTail() override { return SleepTail; }
    void Setup_Locked() override
    {
        ++SetupCount;
        YAudioPlugin::Setup_Locked();
    }
    void ProcessNote(const YMIDINote& note) override
    {
        YAudioPlugin::ProcessNote(note);
        Notes.push_back({note.Key, Slices.size()});
    }
    void OnProgramChange(int32_t program, int32_t channel) override { Programs.push_back(program * 100 + channel); }
    bool CanRestWhileBypassed() const override { return Rests; }
    bool WritesEveryOutputSample() const override { return WritesEveryOutput; }
    void RestWhileBypassed(float** inputs, float** outputs, int32_t n) override
    {
        RestedSlices.push_back(n);
        YAudioPlugin::RestWhileBypassed(inputs, outputs, n);
    }
    int32_t ReturnFromRest() override
    {
        ++Returns;
        return ReturnHold;
    }

    struct NoteSeen
    {
        int32_t Key;
        size_t SliceIndex; // the slice during which it arrived
    };

    std::function<void(float**, float**, int32_t)> Body;
    // Above 0: every slice declares its outputs limited over this many channels.
    int32_t LimitedChannels = 0;
    float Gain = 1.0f;
    int32_t Latency = 0;
    int32_t SleepTail = 0;
    int32_t SetupCount = 0;
    // Rests while fully bypassed; back, the output needs ReturnHold samples.
    bool Rests = false;
    // Declares that every slice writes each output sample (Body must, then).
    bool WritesEveryOutput = false;
    int32_t ReturnHold = 0;
    int32_t Returns = 0;
    std::vector<int32_t> RestedSlices;
    std::vector<int32_t> Slices;
    std::vector<NoteSeen> Notes;
    std::vector<int32_t> Programs;
};

// An interface with an attached test plug-in, set up for stereo at 48 kHz.
struct PluginRig
{
    explicit PluginRig(int32_t channels = 2, int32_t latency = 0)
    {
        Plugin = new TestPlugin(channels);
        Plugin->Latency = latency;
        Host.AttachPlugin(Plugin, "VST3");
        Host.SetSampleRate(48000);
        Host.SetChannelCounts(channels, channels);
        Host.UpdateSetup(false);
        Plugin->UpdateSleepState();
    }

    // Runs one block of n samples from in to out (one vector per channel).
    void Run(std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out)
    {
        float* inputs[8] = {};
        float* outputs[8] = {};
        for (size_t c = 0; c < in.size(); ++c)
            inputs[c] = in[c].data();
        for (size_t c = 0; c < out.size(); ++c)
            outputs[c] = out[c].data();
        Host.ProcessAudio(inputs, outputs, int32_t(out[0].size()));
    }

    RecordingInterface Host;
    TestPlugin* Plugin; // owned by Host
};

inline std::vector<std::vector<float>> Channels(int32_t count, int32_t n, float value = 0.0f)
{
    return std::vector<std::vector<float>>(size_t(count), std::vector<float>(size_t(n), value));
}
