// VARNO started or reset with its bypass on, from the built bundle as hosts load it: the
// VST 3 bundle in the test host, and its library as a VST 2 effect through VSTPluginMain.
// A bypassed start is dry from its first sample, the input delayed by the latency the
// plug-in reports (none in "Recording mode"), whether the bypass came with a state whose
// gains are all at their tops or as the host's bypass parameter, and whichever start or
// reset the host makes. A bypass switched while audio runs still crossfades.

#include "vst2host/YVST2TestHost.h"
#include "vst3host/YVST3TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr double Rate = 48000.0;
constexpr int32 BlockSize = 512;
constexpr int32 Crossfade = 2400; // 50 ms
constexpr ParamID InputId = 0, OutputId = 1, IntensityId = 2, ModeId = 4, BypassId = 32767;

using Channels = std::vector<std::vector<float>>;

// Sample t of the input stream on one of two channels: tones peaking at -6 dBFS.
float InputSample(size_t channel, int64_t t)
{
    const double frequency = channel == 0 ? 110.0 : 165.0;
    return float(0.5 * std::sin(2.0 * std::numbers::pi * frequency * double(t) / Rate));
}

std::string Text(double x)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", x);
    return text;
}

double PeakDb(const Channels& channels, size_t from = 0)
{
    double peak = 0.0;
    for (const auto& channel : channels)
        for (size_t i = from; i < channel.size(); ++i)
            peak = std::max(peak, double(std::fabs(channel[i])));
    return 20.0 * std::log10(std::max(peak, 1e-12));
}

// Where the output of a start first differs from its dry signal: the input since the
// start delayed by the latency, after silence. Empty when it never does.
std::string FirstNotDry(const Channels& input, const Channels& output, uint32 latency)
{
    for (size_t c = 0; c < output.size(); ++c)
        for (size_t t = 0; t < output[c].size(); ++t)
        {
            const float dry = t >= latency ? input[c][t - latency] : 0.0f;
            if (output[c][t] != dry)
                return "channel " + std::to_string(c) + " sample " + std::to_string(t) + ": " +
                       Text(output[c][t]) + " instead of " + Text(dry) + " (output peak " +
                       Text(PeakDb(output)) + " dBFS)";
        }
    return {};
}

// Blocks that hold the latency and a whole crossfade after it.
int32 BlocksToCompare(uint32 latency)
{
    return (int32(latency) + Crossfade + BlockSize) / BlockSize + 1;
}

// An instance of the VST 3 bundle, driven step by step as a host drives it, fed the input
// stream from its first block on.
struct VST3Host
{
    explicit VST3Host(vst3host::Module& module) : Class(ClassOf(module)), Plugin(module.GetFactory(), Class.cid) {}

    static PClassInfo ClassOf(vst3host::Module& module)
    {
        PClassInfo info{};
        EXPECT_EQ(module.GetFactory()->getClassInfo(0, &info), kResultOk);
        return info;
    }
    // What a host does before it activates: initialize, stereo buses and the set-up.
    void Create()
    {
        ASSERT_EQ(Plugin.Component->initialize(&Application), kResultOk);
        SpeakerArrangement in = kStereo, out = kStereo;
        ASSERT_EQ(Plugin.Processor->setBusArrangements(&in, 1, &out, 1), kResultOk);
        SetupProcessing();
    }
    void SetupProcessing()
    {
        ProcessSetup setup{kRealtime, kSample32, BlockSize, Rate};
        ASSERT_EQ(Plugin.Processor->setupProcessing(setup), kResultOk);
    }
    void Activate(bool on)
    {
        if (on)
            ASSERT_EQ(Plugin.Component->setActive(1), kResultOk);
        ASSERT_EQ(Plugin.Processor->setProcessing(on ? 1 : 0), kResultOk);
        if (!on)
            ASSERT_EQ(Plugin.Component->setActive(0), kResultOk);
    }
    void SetState(const std::vector<uint8_t>& data)
    {
        vst3host::MemoryStream stream;
        stream.Data = data;
        ASSERT_EQ(Plugin.Component->setState(&stream), kResultOk);
    }
    std::vector<uint8_t> GetState()
    {
        vst3host::MemoryStream stream;
        EXPECT_EQ(Plugin.Component->getState(&stream), kResultOk);
        return stream.Data;
    }
    // The host's own value: the controller's, handed to the processor with the next block.
    void SetParameter(ParamID id, double value)
    {
        ASSERT_EQ(Plugin.Controller->setParamNormalized(id, value), kResultOk);
        Next.Add(id, 0, value);
    }
    // Blocks of the input stream (of silence when asked), their inputs and outputs
    // appended to the ones given.
    void Play(int32 blocks, Channels& input, Channels& output, bool silent = false)
    {
        input.resize(2);
        output.resize(2);
        for (int32 k = 0; k < blocks; ++k)
        {
            vst3host::Block block(BlockSize);
            for (size_t c = 0; c < 2; ++c)
                for (int32 i = 0; i < BlockSize; ++i)
                    block.Inputs[c][size_t(i)] = silent ? 0.0f : InputSample(c, Position + i);
            block.Changes = Next;
            Next.Queues.clear();
            ASSERT_EQ(Plugin.Processor->process(block.Data()), kResultOk);
            Position += BlockSize;
            for (size_t c = 0; c < 2; ++c)
            {
                input[c].insert(input[c].end(), block.Inputs[c].begin(), block.Inputs[c].end());
                output[c].insert(output[c].end(), block.Outputs[c].begin(), block.Outputs[c].end());
            }
        }
    }
    uint32 Latency() { return Plugin.Processor->getLatencySamples(); }

    vst3host::HostApplication Application;
    PClassInfo Class;
    vst3host::Instance Plugin;
    vst3host::ParameterChanges Next;
    int64_t Position = 0;
};

// The states of a loud VARNO: input, output and intensity at their tops, in one mode,
// with and without the bypass, each saved once its latency settled; and that latency.
struct LoudStates
{
    std::vector<uint8_t> Playing, Bypassed;
    uint32 Latency = 0;
};

LoudStates MakeLoudStates(vst3host::Module& module, double mode)
{
    VST3Host source(module);
    source.Create();
    source.Activate(true);
    for (const ParamID id : {InputId, OutputId, IntensityId})
        source.SetParameter(id, 1.0);
    source.SetParameter(ModeId, mode);
    Channels input, output;
    source.Play(40, input, output); // past the quarter second a latency re-check waits
    LoudStates states;
    states.Latency = source.Latency();
    states.Playing = source.GetState();
    source.SetParameter(BypassId, 1.0);
    source.Play(1, input, output);
    states.Bypassed = source.GetState();
    return states;
}

class VARNOBypassedStart : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Module.IsLoaded()) << Module.GetError(); }
    vst3host::Module Module{YLIB_VARNO_BUNDLE};
};
} // namespace

TEST_F(VARNOBypassedStart, AVST3StartOrResetWithTheBypassOnIsDryFromItsFirstSample)
{
    // Plays the loud state unbypassed, then silence for the latency: a host that stops
    // before it resets.
    const auto playLoudThenStop = [](VST3Host& host, const LoudStates& states) {
        host.SetState(states.Playing);
        host.Activate(true);
        Channels input, output;
        host.Play(BlocksToCompare(host.Latency()), input, output);
        EXPECT_GT(PeakDb(output, size_t(BlockSize)), 12.0) << "the setting is loud";
        host.Play((int32(host.Latency()) + BlockSize - 1) / BlockSize + 1, input, output, true);
    };
    struct Case
    {
        const char* Name;
        std::function<void(VST3Host&, const LoudStates&)> Start;
    } cases[] = {
        {"a bypassed state before activation",
         [](VST3Host& host, const LoudStates& states) {
             host.SetState(states.Bypassed);
             host.Activate(true);
         }},
        {"a bypassed state after activation, before the first block",
         [](VST3Host& host, const LoudStates& states) {
             host.Activate(true);
             host.SetState(states.Bypassed);
         }},
        {"the host's bypass before the first block",
         [](VST3Host& host, const LoudStates& states) {
             host.SetState(states.Playing);
             host.Activate(true);
             host.SetParameter(BypassId, 1.0);
         }},
        {"a reset by deactivation with a bypassed state",
         [&](VST3Host& host, const LoudStates& states) {
             playLoudThenStop(host, states);
             ASSERT_EQ(host.Plugin.Component->setActive(0), kResultOk);
             host.SetState(states.Bypassed);
             ASSERT_EQ(host.Plugin.Component->setActive(1), kResultOk);
         }},
        {"a reset by a new set-up with a bypassed state",
         [&](VST3Host& host, const LoudStates& states) {
             playLoudThenStop(host, states);
             host.Activate(false);
             host.SetupProcessing();
             host.SetState(states.Bypassed);
             host.Activate(true);
         }},
        {"a reset with the host's bypass",
         [&](VST3Host& host, const LoudStates& states) {
             playLoudThenStop(host, states);
             host.Activate(false);
             host.SetParameter(BypassId, 1.0);
             host.Activate(true);
         }},
    };
    for (const double mode : {0.0, 1.0})
    {
        const LoudStates states = MakeLoudStates(Module, mode);
        EXPECT_EQ(states.Latency > 0, mode > 0.5) << "only Mixing mode has a latency";
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.Name) + (mode > 0.5 ? " in Mixing mode" : " in Recording mode"));
            VST3Host host(Module);
            host.Create();
            c.Start(host, states);
            EXPECT_EQ(host.Plugin.Controller->getParamNormalized(BypassId), 1.0);
            const uint32 latency = host.Latency();
            EXPECT_EQ(latency, states.Latency);
            Channels input, output;
            host.Play(BlocksToCompare(latency), input, output);
            EXPECT_EQ(FirstNotDry(input, output, latency), "");
        }
    }
}

// Switched while audio runs, the bypass crossfades over 50 ms: on, from the processed
// sound to the dry signal, which it is exactly from then on; off, from the dry signal.
TEST_F(VARNOBypassedStart, AVST3BypassSwitchedWhileAudioRunsStillCrossfades)
{
    for (const double mode : {0.0, 1.0})
    {
        SCOPED_TRACE(mode > 0.5 ? "Mixing mode" : "Recording mode");
        const LoudStates states = MakeLoudStates(Module, mode);
        VST3Host host(Module);
        host.Create();
        host.SetState(states.Playing);
        host.Activate(true);
        Channels input, output;
        host.Play(BlocksToCompare(host.Latency()), input, output);
        const uint32 latency = host.Latency();
        const size_t on = input[0].size();
        host.SetParameter(BypassId, 1.0);
        host.Play(BlocksToCompare(latency), input, output);
        // The difference from the dry signal over the crossfade's halves, and after it.
        const auto largestDifference = [&](size_t from, size_t to) {
            double largest = 0.0;
            for (size_t c = 0; c < 2; ++c)
                for (size_t t = from; t < to; ++t)
                    largest = std::max(largest, double(std::fabs(output[c][t] - input[c][t - latency])));
            return largest;
        };
        const double first = largestDifference(on, on + Crossfade / 2);
        const double second = largestDifference(on + Crossfade / 2, on + Crossfade);
        EXPECT_GT(first, 0.5) << "the processed sound at the crossfade's start";
        EXPECT_GT(second, 0.0);
        EXPECT_LT(second, 0.75 * first);
        // The position kept between blocks may leave the crossfade a sample longer.
        EXPECT_EQ(largestDifference(on + Crossfade + 1, output[0].size()), 0.0);

        const size_t off = input[0].size();
        host.SetParameter(BypassId, 0.0);
        host.Play(BlocksToCompare(latency), input, output);
        EXPECT_EQ(output[0][off], input[0][off - latency]) << "the crossfade back starts dry";
        EXPECT_GT(largestDifference(off + Crossfade, output[0].size()), 0.5) << "and ends processed";
    }
}

// The library as a VST 2 effect: a bypassed chunk set before the effect resumes, after it
// resumed, or between a suspend and a resume, gives a dry first block.
TEST_F(VARNOBypassedStart, AVST2StartOrResumeWithTheBypassOnIsDryFromItsFirstSample)
{
    vst2host::Host callbacks;
    vst2host::Library library(vst3host::Module::LibraryPath(YLIB_VARNO_BUNDLE));
    ASSERT_TRUE(library.IsLoaded()) << library.GetError();
    struct Effect
    {
        explicit Effect(const vst2host::Library& library) : Plugin(library.CreateEffect()) {}
        void Open()
        {
            Plugin.Dispatch(effOpen);
            Plugin.Dispatch(effSetSampleRate, 0, 0, nullptr, float(Rate));
            Plugin.Dispatch(effSetBlockSize, 0, BlockSize);
        }
        void Resume(bool on) { Plugin.Dispatch(effMainsChanged, 0, on ? 1 : 0); }
        void SetChunk(const std::vector<uint8_t>& chunk)
        {
            std::vector<uint8_t> copy = chunk;
            ASSERT_EQ(Plugin.Dispatch(effSetChunk, 0, VstIntPtr(copy.size()), copy.data()), 1);
        }
        uint32 Latency() const { return uint32(Plugin.Get()->initialDelay); }
        void Play(int32 blocks, Channels& input, Channels& output, bool silent = false)
        {
            input.resize(2);
            output.resize(2);
            for (int32 k = 0; k < blocks; ++k)
            {
                vst2host::Block block(BlockSize, 2, 2);
                for (size_t c = 0; c < 2; ++c)
                    for (int32 i = 0; i < BlockSize; ++i)
                        block.Inputs[c][size_t(i)] = silent ? 0.0f : InputSample(c, Position + i);
                Plugin.Process(block.In(), block.Out(), BlockSize);
                Position += BlockSize;
                for (size_t c = 0; c < 2; ++c)
                {
                    input[c].insert(input[c].end(), block.Inputs[c].begin(), block.Inputs[c].end());
                    output[c].insert(output[c].end(), block.Outputs[c].begin(), block.Outputs[c].end());
                }
            }
        }
        vst2host::Effect Plugin;
        int64_t Position = 0;
    };
    // A chunk set while the effect runs tells the host its latency from the plug-in's
    // timer, which no message loop drives here: the dry signal is then compared with the
    // latency the host will hear of.
    struct Case
    {
        const char* Name;
        bool LatencyToldAtStart;
        std::function<void(Effect&, const LoudStates&)> Start;
    } cases[] = {
        {"a bypassed chunk before the resume", true,
         [](Effect& effect, const LoudStates& states) {
             effect.SetChunk(states.Bypassed);
             effect.Resume(true);
         }},
        {"a bypassed chunk after the resume, before the first block", false,
         [](Effect& effect, const LoudStates& states) {
             effect.Resume(true);
             effect.SetChunk(states.Bypassed);
         }},
        {"a bypassed chunk between a suspend and a resume", true,
         [](Effect& effect, const LoudStates& states) {
             effect.SetChunk(states.Playing);
             effect.Resume(true);
             Channels input, output;
             effect.Play(BlocksToCompare(effect.Latency()), input, output);
             EXPECT_GT(PeakDb(output, size_t(BlockSize)), 12.0) << "the setting is loud";
             effect.Play((int32(effect.Latency()) + BlockSize - 1) / BlockSize + 1, input, output, true);
             effect.Resume(false);
             effect.SetChunk(states.Bypassed);
             effect.Resume(true);
         }},
    };
    for (const double mode : {0.0, 1.0})
    {
        // The VST 3 state is the chunk a VST 2 host saves.
        const LoudStates states = MakeLoudStates(Module, mode);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.Name) + (mode > 0.5 ? " in Mixing mode" : " in Recording mode"));
            Effect effect(library);
            ASSERT_TRUE(effect.Plugin.IsValid());
            effect.Open();
            c.Start(effect, states);
            if (c.LatencyToldAtStart)
                EXPECT_EQ(effect.Latency(), states.Latency);
            Channels input, output;
            effect.Play(BlocksToCompare(states.Latency), input, output);
            EXPECT_EQ(FirstNotDry(input, output, states.Latency), "");
        }
    }
}
