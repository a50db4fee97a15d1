// VARNO in its VST 3 adapter with every host call on the thread VST 3 gives it: blocks
// with parameter points on the audio thread; state round trips, the set-ups they bring and
// the run loop's timer on the UI thread.

#include "CustomPlugin.h"

#include "gui/YWindowsModule.h"
#include "hosts/vst3/YAudioPluginVST3Adapter.h"
#include "platform/YMemoryNativeLayer.h"
#include "styles/YTexturedStyle.h"
#include "window/YWindowConfiguration.h"
#include "support/LockWaitCounter.h"
#include "support/YTestThreads.h"
#include "vst3host/YVST3TestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <random>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr int32 BlockSize = 256;

struct StressResult
{
    int64_t Blocks = 0;
    int64_t Rounds = 0;
    int64_t AudioThreadLockWaits = 0;
};

// One instance as a host prepares it, played and restored from two threads for the time;
// the audio thread's lock waits counted on request.
StressResult PlayBesideStateRoundTrips(std::chrono::milliseconds duration, bool countLockWaits)
{
    vst3host::RunLoop loop;
    vst3host::HostApplication application;
    application.Loop = &loop;
    vst3host::ComponentHandler handler;
    auto* adapter = new YAudioPluginVST3Adapter(
        CustomPlugin::Create(YPluginCreationRecord{nullptr, YString::Literal("VARNO"), YString()}));
    EXPECT_EQ(adapter->initialize(&application), kResultOk);
    ProcessSetup setup{kRealtime, kSample32, BlockSize, 48000.0};
    adapter->setupProcessing(setup);
    adapter->setActive(1);
    adapter->setProcessing(1);
    adapter->setComponentHandler(&handler);
    std::vector<ParamID> writable;
    for (int32 i = 0; i < adapter->getParameterCount(); ++i)
    {
        ParameterInfo info{};
        if (adapter->getParameterInfo(i, info) == kResultOk && !(info.flags & ParameterInfo::kIsReadOnly))
            writable.push_back(info.id);
    }
    EXPECT_GE(writable.size(), 5u);

    StressResult result;
    std::atomic<bool> stop{false};
    std::atomic<int64_t> blocks{0}, waits{0};
    std::thread audio([&] {
        std::optional<LockWaitCounter> counter;
        if (countLockWaits)
            counter.emplace();
        std::mt19937 random(7);
        vst3host::Block block(BlockSize);
        block.FillInputs(0.2f);
        while (!stop.load())
        {
            // A few parameters move within each block, each with a point or two.
            for (int32_t k = 0; k < 3; ++k)
            {
                const ParamID id = writable[random() % writable.size()];
                block.Changes.Add(id, int32(random() % BlockSize), double(random() % 1001) / 1000.0);
                if (random() % 2)
                    block.Changes.Add(id, BlockSize - 1, double(random() % 1001) / 1000.0);
            }
            adapter->process(block.Data());
            block.Changes.Queues.clear();
            blocks.fetch_add(1);
        }
        waits.store(counter ? counter->GetWaits() : 0);
    });

    const auto end = std::chrono::steady_clock::now() + duration;
    vst3host::MemoryStream first;
    EXPECT_EQ(adapter->getState(&first), kResultOk);
    while (std::chrono::steady_clock::now() < end || result.Rounds < 10 || blocks.load() < 100)
    {
        // The session saved now, then the state of the start (other values, other set-up).
        vst3host::MemoryStream saved;
        EXPECT_EQ(adapter->getState(&saved), kResultOk);
        vst3host::MemoryStream& restored = result.Rounds % 3 == 2 ? first : saved;
        restored.Position = 0;
        EXPECT_EQ(adapter->setState(&restored), kResultOk);
        loop.Advance(20);
        ++result.Rounds;
    }
    stop.store(true);
    audio.join();
    result.Blocks = blocks.load();
    result.AudioThreadLockWaits = waits.load();
    adapter->setComponentHandler(nullptr);
    adapter->terminate();
    static_cast<IComponent*>(adapter)->release();
    return result;
}
} // namespace

// ThreadSanitizer finds no field that the two threads reach without an order between them.
TEST(VARNOHostThreads, BlocksBesideStateRoundTripsAndSetUpsRaceNothing)
{
    const StressResult result = PlayBesideStateRoundTrips(std::chrono::milliseconds(3000), false);
    EXPECT_GE(result.Blocks, 100);
    EXPECT_GE(result.Rounds, 10);
}

// The audio thread never waits for a lock the UI thread holds: each lock it meets taken
// is tried and passed by.
TEST(VARNOHostThreads, TheAudioThreadNeverWaitsForTheUIThread)
{
    if (!LockWaitCounter::IsAvailable())
        GTEST_SKIP() << "the sanitizer's runtime owns the lock functions";
    const StressResult result = PlayBesideStateRoundTrips(std::chrono::milliseconds(3000), true);
    EXPECT_GE(result.Blocks, 100);
    EXPECT_EQ(result.AudioThreadLockWaits, 0);
}

// The event lock is the one lock every thread takes (subscriptions, posts, the UI thread's
// dispatcher): blocks whose parameter points run the parameters' handlers play on while
// another thread holds it.
TEST(VARNOHostThreads, BlocksWithParameterPointsPlayWhileTheEventLockIsHeld)
{
    vst3host::HostApplication application;
    auto* adapter = new YAudioPluginVST3Adapter(
        CustomPlugin::Create(YPluginCreationRecord{nullptr, YString::Literal("VARNO"), YString()}));
    ASSERT_EQ(adapter->initialize(&application), kResultOk);
    ProcessSetup setup{kRealtime, kSample32, BlockSize, 48000.0};
    adapter->setupProcessing(setup);
    adapter->setActive(1);
    adapter->setProcessing(1);
    std::vector<ParamID> ids;
    for (int32 i = 0; i < adapter->getParameterCount(); ++i)
    {
        ParameterInfo info{};
        if (adapter->getParameterInfo(i, info) == kResultOk && !(info.flags & ParameterInfo::kIsReadOnly))
            ids.push_back(info.id);
    }
    vst3host::Block block(BlockSize);
    block.FillInputs(0.2f);
    adapter->process(block.Data()); // the first block's own preparations

    LockHeldElsewhere eventLock(YGlobalLock::GetEventLock());
    auto blocks = std::async(std::launch::async, [&] {
        const LockWaitCounter counter;
        for (int32_t i = 0; i < 20; ++i)
        {
            for (size_t k = 0; k < ids.size(); ++k)
                block.Changes.Add(ids[k], int32((i * 37 + int32(k) * 11) % BlockSize), double((i + k) % 10) / 9.0);
            adapter->process(block.Data());
            block.Changes.Queues.clear();
        }
        return counter.GetWaits();
    });
    const bool finished = blocks.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    eventLock.Release();
    const int64_t waits = blocks.get();
    EXPECT_TRUE(finished) << "a block waited for the event lock";
    EXPECT_EQ(waits, 0);
    adapter->terminate();
    static_cast<IComponent*>(adapter)->release();
}

namespace
{
// The in-memory window layer, counting the pictures the editor's windows present.
class PresentCountingLayer : public YMemoryNativeLayer
{
public:
    void Present(YNativeWindowHandle window, const YNativePixels& pixels, const YNativeRect& rect) override
    {
        ++presents;
        YMemoryNativeLayer::Present(window, pixels, rect);
    }
    int32_t presents = 0;
};

// VARNO's editor opened, repainted and closed again and again on the in-memory window layer
// (drawing in software) while the audio thread plays; one bit per failed check.
int EditorBesideTheBlocksFailures()
{
    // The GPU settings of a folder of the test's own: none, so the switch below holds.
    char folder[] = "/tmp/varno-host-threads-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    setenv("XDG_DATA_HOME", folder, 1);
    setenv("YLIB_COMMON_DATA_HOME", folder, 1);
    YWindowConfiguration::Set(YWindowConfiguration::Enable, 0);
    constexpr uint64_t HostWindowId = 0x4200001;
    PresentCountingLayer layer;
    layer.RegisterForeignWindow(HostWindowId, YNativeRect{100, 80, 900, 780});
    YNativeLayer::Install(&layer);
    YWindowsModule module;
    YTexturedStyle::InstallStyleFactory();

    vst3host::RunLoop loop;
    vst3host::HostApplication application;
    application.Loop = &loop;
    vst3host::PlugFrame frame;
    frame.Loop = &loop;
    auto* adapter = new YAudioPluginVST3Adapter(
        CustomPlugin::Create(YPluginCreationRecord{&module, YString::Literal("VARNO"), YString()}));
    adapter->initialize(&application);
    ProcessSetup setup{kRealtime, kSample32, BlockSize, 48000.0};
    adapter->setupProcessing(setup);
    adapter->setActive(1);
    adapter->setProcessing(1);
    std::vector<ParamID> writable;
    for (int32 i = 0; i < adapter->getParameterCount(); ++i)
    {
        ParameterInfo info{};
        if (adapter->getParameterInfo(i, info) == kResultOk && !(info.flags & ParameterInfo::kIsReadOnly))
            writable.push_back(info.id);
    }
    std::atomic<bool> stop{false};
    std::atomic<int64_t> blocks{0};
    std::thread audio([&] {
        std::mt19937 random(11);
        vst3host::Block block(BlockSize);
        block.FillInputs(0.2f);
        while (!stop.load())
        {
            for (int32_t k = 0; k < 3 && !writable.empty(); ++k)
                block.Changes.Add(writable[random() % writable.size()], int32(random() % BlockSize),
                                  double(random() % 1001) / 1000.0);
            adapter->process(block.Data());
            block.Changes.Queues.clear();
            blocks.fetch_add(1);
        }
    });
    int failed = 0;
    for (int32_t round = 0; round < 4; ++round)
    {
        IPlugView* view = adapter->createView(ViewType::kEditor);
        view->setFrame(&frame);
        failed |= view->attached(reinterpret_cast<void*>(uintptr_t(HostWindowId)), kPlatformTypeX11EmbedWindowID) ==
                          kResultOk
                      ? 0
                      : 2;
        for (int32_t tick = 0; tick < 25; ++tick)
        {
            loop.Advance(20);
            if (tick % 8 == 7)
            {
                vst3host::MemoryStream saved;
                adapter->getState(&saved);
                saved.Position = 0;
                adapter->setState(&saved);
            }
        }
        view->removed();
        view->release();
    }
    failed |= layer.presents >= 4 ? 0 : 8;
    stop.store(true);
    audio.join();
    failed |= blocks.load() >= 20 ? 0 : 4;
    adapter->terminate();
    static_cast<IComponent*>(adapter)->release();
    YNativeLayer::Install(nullptr);
    std::filesystem::remove_all(folder);
    return failed;
}
} // namespace

// The editor's controls follow the values the blocks change, repaint and go while the audio
// thread plays. In a process of its own: the product's images and GUI module stay there.
TEST(VARNOHostThreads, BlocksBesideTheEditorOpeningAndRepaintingRaceNothing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(EditorBesideTheBlocksFailures()), testing::ExitedWithCode(0), "");
}
