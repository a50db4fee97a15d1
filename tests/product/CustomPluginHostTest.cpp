// VARNO in its VST 3 adapter as a Linux host runs it: audio blocks on a thread of their
// own, the host's run loop on the UI thread.

#include "CustomPlugin.h"

#include "hosts/vst3/YAudioPluginVST3Adapter.h"
#include "vst3host/YVST3TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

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
