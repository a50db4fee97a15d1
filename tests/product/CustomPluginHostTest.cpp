// VARNO in its VST 3 adapter as a Linux host runs it: audio blocks on a thread of their
// own, the host's run loop on the UI thread.

#include "CustomPlugin.h"

#include "hosts/vst3/YAudioPluginVST3Adapter.h"
#include "support/ManualClock.h"
#include "vst3host/YVST3TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
ParamID FindParameter(IEditController& controller, const std::u16string& title)
{
    for (int32 i = 0; i < controller.getParameterCount(); ++i)
    {
        ParameterInfo info{};
        if (controller.getParameterInfo(i, info) == kResultOk && std::u16string(info.title) == title)
            return info.id;
    }
    ADD_FAILURE() << "no parameter";
    return 0;
}

// Counts the restarts asked for from a thread other than the UI thread.
struct UIThreadHandler : vst3host::ComponentHandler
{
    tresult restartComponent(int32 flags) override
    {
        if (std::this_thread::get_id() != UIThread)
        {
            ++OffThread;
            return kResultOk;
        }
        return vst3host::ComponentHandler::restartComponent(flags);
    }
    std::thread::id UIThread = std::this_thread::get_id();
    std::atomic<int32_t> OffThread{0};
};
} // namespace

// The host switches "Mode" back and forth while it plays; the bank loads, graph rebuilds
// and latency reports that follow run on the UI thread's run loop beside the audio thread,
// and every restart the host is asked for comes on that thread.
TEST(CustomPluginHost, ModeChangesSettleOnTheRunLoopBesideTheAudioThread)
{
    vst3host::RunLoop loop;
    vst3host::HostApplication application;
    application.Loop = &loop;
    UIThreadHandler handler;
    auto* adapter = new YAudioPluginVST3Adapter(
        CustomPlugin::Create(YPluginCreationRecord{nullptr, YString::Literal("VARNO"), YString()}));
    ASSERT_EQ(adapter->initialize(&application), kResultOk);
    ProcessSetup setup{kRealtime, kSample32, 512, 48000.0};
    adapter->setupProcessing(setup);
    adapter->setActive(1);
    adapter->setProcessing(1);
    adapter->setComponentHandler(&handler);
    const ParamID mode = FindParameter(*adapter, u"Mode");
    const uint32 recording = adapter->getLatencySamples();

    constexpr int32_t Blocks = 240, BlocksPerMode = 60; // 2.56 s, a mode every 0.64 s
    std::atomic<int32_t> played{0}, seen{0};
    std::thread audio([&] {
        vst3host::Block block(512);
        block.FillInputs(0.1f);
        for (int32_t i = 0; i < Blocks; ++i)
        {
            // Never more than a few blocks ahead of the UI thread, however the two are scheduled.
            while (i - seen.load() > 8)
                std::this_thread::yield();
            if (i % BlocksPerMode == 0)
                block.Changes.Add(mode, 0, (i / BlocksPerMode) % 2 == 0 ? 1.0 : 0.0);
            adapter->process(block.Data());
            block.Changes.Queues.clear();
            played.store(i + 1);
        }
    });
    size_t heard = 0;
    size_t restarts = 0;
    uint32 largest = recording;
    // The UI thread's clock follows the audio played (10.67 ms a block).
    while (seen.load() < Blocks)
    {
        const int32_t blocks = played.load();
        loop.Advance(uint64_t(blocks) * 512 * 1000 / 48000 - loop.Now);
        seen.store(blocks);
        for (; heard < handler.Calls.size(); ++heard)
            if (handler.Calls[heard].Kind == 'R')
            {
                ++restarts;
                largest = std::max(largest, adapter->getLatencySamples());
            }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    audio.join();
    EXPECT_EQ(handler.OffThread.load(), 0);
    EXPECT_GE(restarts, 2u);       // into mixing mode and back at least once
    EXPECT_GT(largest, recording); // mixing mode adds latency
    adapter->setComponentHandler(nullptr);
    adapter->terminate();
    EXPECT_TRUE(loop.Timers.empty());
    static_cast<IComponent*>(adapter)->release();
}

namespace
{
constexpr double Rate = 48000.0;

// A host's instance of VARNO, prepared as hosts prepare it, with or without a run loop.
struct HostedVARNO
{
    explicit HostedVARNO(vst3host::RunLoop* loop)
        : Adapter(new YAudioPluginVST3Adapter(
              CustomPlugin::Create(YPluginCreationRecord{nullptr, YString::Literal("VARNO"), YString()})))
    {
        Application.Loop = loop;
        EXPECT_EQ(Adapter->initialize(&Application), kResultOk);
        ProcessSetup setup{kRealtime, kSample32, 512, Rate};
        Adapter->setupProcessing(setup);
        Adapter->setActive(1);
        Adapter->setProcessing(1);
        Adapter->setComponentHandler(&Handler);
        Mode = FindParameter(*Adapter, u"Mode");
    }
    ~HostedVARNO()
    {
        Adapter->setComponentHandler(nullptr);
        Adapter->terminate();
        static_cast<IComponent*>(Adapter)->release();
    }
    // The restarts for a latency change the host was asked for so far.
    size_t LatencyRestarts() const
    {
        return size_t(std::count_if(Handler.Calls.begin(), Handler.Calls.end(), [](const auto& call) {
            return call.Kind == 'R' && (call.Id & uint32(kLatencyChanged)) != 0;
        }));
    }
    // A block of 512 samples; with a value, "Mode" moves to it at the block's start.
    void Play(double mode = -1.0)
    {
        vst3host::Block block(512);
        block.FillInputs(0.1f);
        if (mode >= 0.0)
            block.Changes.Add(Mode, 0, mode);
        EXPECT_EQ(Adapter->process(block.Data()), kResultOk);
    }

    vst3host::HostApplication Application;
    vst3host::ComponentHandler Handler;
    YAudioPluginVST3Adapter* Adapter;
    ParamID Mode = 0;
};

// The state of an instance switched to "Mixing mode", and the latency it settled on.
std::vector<uint8_t> MixingModeState(uint32& latency)
{
    HostedVARNO source(nullptr);
    source.Play(1.0);
    for (int32_t i = 0; i < 40; ++i) // past the quarter second the re-check waits
        source.Play();
    latency = source.Adapter->getLatencySamples();
    vst3host::MemoryStream saved;
    EXPECT_EQ(source.Adapter->getState(&saved), kResultOk);
    return saved.Data;
}
} // namespace

// The host asks the latency before it restores a session's state: setState, on its UI
// thread, tells it of the latency that state implies, whether the host runs a loop or not.
TEST(CustomPluginHost, RestoringAMixingModeStateTellsTheHostItsLatency)
{
    uint32 mixing = 0;
    const std::vector<uint8_t> state = MixingModeState(mixing);
    for (const bool withLoop : {true, false})
    {
        vst3host::RunLoop loop;
        HostedVARNO host(withLoop ? &loop : nullptr);
        const uint32 recording = host.Adapter->getLatencySamples();
        EXPECT_GT(mixing, recording) << withLoop;
        vst3host::MemoryStream stream;
        stream.Data = state;
        ASSERT_EQ(host.Adapter->setState(&stream), kResultOk);
        EXPECT_EQ(host.LatencyRestarts(), 1u) << withLoop;
        EXPECT_EQ(host.Adapter->getLatencySamples(), mixing) << withLoop;
        EXPECT_NEAR(host.Adapter->getParamNormalized(host.Mode), 1.0, 1e-9) << withLoop;
    }
}

// "Mode" switched by the host's automation changes the latency on the audio thread. The
// host hears of it on its UI thread: from its run loop, or without one from the next call
// it makes there (here a generic editor reading a value between blocks).
TEST(CustomPluginHost, ALatencyChangedWhilePlayingReachesTheHostWithOrWithoutARunLoop)
{
    uint32 mixing = 0;
    MixingModeState(mixing);
    for (const bool withLoop : {true, false})
    {
        ManualClock clock;
        vst3host::RunLoop loop;
        HostedVARNO host(withLoop ? &loop : nullptr);
        const uint32 recording = host.Adapter->getLatencySamples();
        int32_t played = 0;
        for (double mode = 1.0; played < 100 && host.LatencyRestarts() == 0; mode = -1.0, ++played)
        {
            host.Play(mode);
            // 512 samples at 48 kHz: the UI thread's clock moves on 10.67 ms a block.
            const uint32_t ms = uint32_t((played + 1) * 512 * 1000 / 48000 - played * 512 * 1000 / 48000);
            ManualClock::Now += ms;
            if (withLoop)
                loop.Advance(ms);
            else
                host.Adapter->getParamNormalized(host.Mode);
        }
        ASSERT_EQ(host.LatencyRestarts(), 1u) << withLoop;
        // At the latest after the quarter second of audio a deferred re-check waits (24
        // blocks), and a timer period more for the UI thread.
        EXPECT_LE(played, 24 + 11) << withLoop;
        EXPECT_NE(recording, mixing);
        EXPECT_EQ(host.Adapter->getLatencySamples(), mixing) << withLoop;
    }
}

// The defaults a host reads are the values of a fresh instance, the instrument bank and
// "Recording mode" among them: a host's reset to defaults leaves VARNO as it started,
// with no added latency.
TEST(CustomPluginHost, TheDefaultsAHostReadsAreAFreshInstancesValues)
{
    HostedVARNO host(nullptr);
    const uint32 recording = host.Adapter->getLatencySamples();
    vst3host::ParameterChanges reset;
    int32 rows = 0;
    for (int32 i = 0; i < host.Adapter->getParameterCount(); ++i)
    {
        ParameterInfo info{};
        ASSERT_EQ(host.Adapter->getParameterInfo(i, info), kResultOk);
        if (info.id >= YAudioPluginVST3Adapter::ControllerIdBase)
            continue;
        ++rows;
        EXPECT_FLOAT_EQ(float(info.defaultNormalizedValue), float(host.Adapter->getParamNormalized(info.id)))
            << "parameter " << i;
        reset.Add(info.id, 0, info.defaultNormalizedValue);
    }
    EXPECT_GE(rows, 5);
    ParameterInfo info{};
    ASSERT_EQ(host.Adapter->getParameterInfo(3, info), kResultOk);
    EXPECT_EQ(std::u16string(info.title), u"Instrument Selector");
    EXPECT_EQ(info.defaultNormalizedValue, 1.0);
    ASSERT_EQ(host.Adapter->getParameterInfo(4, info), kResultOk);
    EXPECT_EQ(info.id, host.Mode);
    EXPECT_EQ(info.defaultNormalizedValue, 0.0);

    // The host's reset to defaults, as it flushes it.
    ASSERT_EQ(vst3host::FlushParameters(*host.Adapter, reset), kResultOk);
    for (int32_t i = 0; i < 40; ++i)
        host.Play();
    EXPECT_EQ(host.Adapter->getLatencySamples(), recording);
    EXPECT_EQ(host.LatencyRestarts(), 0u);
}
