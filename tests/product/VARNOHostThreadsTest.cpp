// VARNO in its VST 3 adapter with every host call on the thread VST 3 gives it: blocks
// with parameter points on the audio thread; state round trips, the set-ups they bring,
// values and value texts of the host's own controls and the run loop's timer on the UI
// thread.

#include "CustomPlugin.h"

#include "gui/YWindowsModule.h"
#include "hosts/vst3/YAudioPluginVST3Adapter.h"
#include "params/YMultiParameter.h"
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
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr int32 BlockSize = 256;

// VARNO in the adapter as a host prepares it: initialised, set up for stereo blocks at
// 48 kHz, active and processing, with a component handler; released at the end.
struct HostedVARNO
{
    HostedVARNO()
    {
        application.Loop = &loop;
        EXPECT_EQ(adapter->initialize(&application), kResultOk);
        ProcessSetup setup{kRealtime, kSample32, BlockSize, 48000.0};
        adapter->setupProcessing(setup);
        adapter->setActive(1);
        adapter->setProcessing(1);
        adapter->setComponentHandler(&handler);
        for (int32 i = 0; i < adapter->getParameterCount(); ++i)
        {
            ParameterInfo info{};
            if (adapter->getParameterInfo(i, info) == kResultOk && !(info.flags & ParameterInfo::kIsReadOnly))
                writable.push_back(info.id);
        }
        EXPECT_GE(writable.size(), 5u);
    }
    ~HostedVARNO()
    {
        adapter->setComponentHandler(nullptr);
        adapter->terminate();
        static_cast<IComponent*>(adapter)->release();
    }
    HostedVARNO(const HostedVARNO&) = delete;
    HostedVARNO& operator=(const HostedVARNO&) = delete;

    YAudioPlugin& Plugin() const { return *adapter->GetPlugin(); }
    // The multiparameter of the name; a test naming one VARNO lacks fails there.
    YMultiParameter& Multi(const char* name) const
    {
        for (int32_t k = 0; k < Plugin().GetMultiParameterCount(); ++k)
            if (Plugin().GetMultiParameter(k)->Name.ToUtf8() == name)
                return *Plugin().GetMultiParameter(k);
        throw std::runtime_error(std::string("no multiparameter ") + name);
    }
    // The host's ID of a multiparameter's Value ("Param n").
    static ParamID ValueId(YMultiParameter& multi) { return ParamID(multi.GetValue().GetHostIndex()); }

    vst3host::RunLoop loop;
    vst3host::HostApplication application;
    vst3host::ComponentHandler handler;
    YAudioPluginVST3Adapter* adapter = new YAudioPluginVST3Adapter(
        CustomPlugin::Create(YPluginCreationRecord{nullptr, YString::Literal("VARNO"), YString()}));
    std::vector<ParamID> writable;
};

// The parameters a multiparameter drives read what an update of its value gives them now:
// no update was left behind.
void ExpectTargetsFollow(YMultiParameter& multi, double value)
{
    ASSERT_GE(multi.GetTargetCount(), 1);
    EXPECT_NEAR(multi.GetValue().GetValue().GetValue(), value, 1e-9);
    std::vector<double> reached;
    for (int32_t t = 0; t < multi.GetTargetCount(); ++t)
        reached.push_back(multi.GetTarget(t).GetTargetParameter()->GetNormalized());
    EXPECT_NEAR(reached[0], multi.MapThroughFirstTarget(value), 1e-6);
    multi.Update(false, true);
    for (int32_t t = 0; t < multi.GetTargetCount(); ++t)
        EXPECT_NEAR(multi.GetTarget(t).GetTargetParameter()->GetNormalized(), reached[size_t(t)], 1e-9) << t;
}

struct StressResult
{
    int64_t Blocks = 0;
    int64_t Rounds = 0;
    int64_t AudioThreadLockWaits = 0;
};

// Blocks played on an audio thread until stop, each with points of a few of the IDs
// (random picks, one or two points each); the audio thread's lock waits counted on request.
class AudioThread
{
public:
    AudioThread(YAudioPluginVST3Adapter& adapter, const std::vector<ParamID>& ids, bool countLockWaits)
        : thread([this, &adapter, &ids, countLockWaits] {
              std::optional<LockWaitCounter> counter;
              if (countLockWaits)
                  counter.emplace();
              std::mt19937 random(7);
              vst3host::Block block(BlockSize);
              block.FillInputs(0.2f);
              while (!stop.load())
              {
                  for (int32_t k = 0; k < 3; ++k)
                  {
                      const ParamID id = ids[random() % ids.size()];
                      block.Changes.Add(id, int32(random() % BlockSize), double(random() % 1001) / 1000.0);
                      if (random() % 2)
                          block.Changes.Add(id, BlockSize - 1, double(random() % 1001) / 1000.0);
                  }
                  adapter.process(block.Data());
                  block.Changes.Queues.clear();
                  blocks.fetch_add(1);
              }
              waits.store(counter ? counter->GetWaits() : 0);
          })
    {
    }
    ~AudioThread() { Stop(); }

    int64_t Blocks() const { return blocks.load(); }
    // Ends the blocks; answers the lock waits counted.
    int64_t Stop()
    {
        stop.store(true);
        if (thread.joinable())
            thread.join();
        return waits.load();
    }

private:
    std::atomic<bool> stop{false};
    std::atomic<int64_t> blocks{0}, waits{0};
    std::thread thread;
};

// One instance played on the audio thread and restored on the UI thread for the time.
StressResult PlayBesideStateRoundTrips(std::chrono::milliseconds duration, bool countLockWaits)
{
    HostedVARNO varno;
    StressResult result;
    AudioThread audio(*varno.adapter, varno.writable, countLockWaits);
    const auto end = std::chrono::steady_clock::now() + duration;
    vst3host::MemoryStream first;
    EXPECT_EQ(varno.adapter->getState(&first), kResultOk);
    while (std::chrono::steady_clock::now() < end || result.Rounds < 10 || audio.Blocks() < 100)
    {
        // The session saved now, then the state of the start (other values, other set-up).
        vst3host::MemoryStream saved;
        EXPECT_EQ(varno.adapter->getState(&saved), kResultOk);
        vst3host::MemoryStream& restored = result.Rounds % 3 == 2 ? first : saved;
        restored.Position = 0;
        EXPECT_EQ(varno.adapter->setState(&restored), kResultOk);
        varno.loop.Advance(20);
        ++result.Rounds;
    }
    result.AudioThreadLockWaits = audio.Stop();
    result.Blocks = audio.Blocks();
    return result;
}

// The host automates VARNO's five controls on the audio thread while its UI thread sets
// their values and shows their texts (a user's edits in the host's own controls; the texts
// of "IN" and "OUT" are their first targets', read under the list lock) for the time.
StressResult AutomateBesideUIValues(std::chrono::milliseconds duration, bool countLockWaits)
{
    HostedVARNO varno;
    std::vector<ParamID> controls;
    for (int32_t k = 0; k < varno.Plugin().GetMultiParameterCount(); ++k)
        controls.push_back(HostedVARNO::ValueId(*varno.Plugin().GetMultiParameter(k)));
    StressResult result;
    AudioThread audio(*varno.adapter, controls, countLockWaits);
    std::mt19937 random(13);
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end || result.Rounds < 1000 || audio.Blocks() < 100)
    {
        const ParamID id = controls[random() % controls.size()];
        const double value = double(random() % 1001) / 1000.0;
        varno.adapter->setParamNormalized(id, value);
        String128 text{};
        varno.adapter->getParamStringByValue(id, value, text);
        if (++result.Rounds % 64 == 0)
            varno.loop.Advance(20);
    }
    result.AudioThreadLockWaits = audio.Stop();
    result.Blocks = audio.Blocks();

    // The last automated value is what the controls' parameters hold.
    YMultiParameter& intensity = varno.Multi("intensity");
    vst3host::Block block(BlockSize);
    block.FillInputs(0.2f);
    block.Changes.Add(HostedVARNO::ValueId(intensity), 100, 0.3);
    varno.adapter->process(block.Data());
    block.Changes.Queues.clear();
    varno.adapter->process(block.Data());
    ExpectTargetsFollow(intensity, 0.3);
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

// The host automates the multiparameters while its UI thread sets their values: the audio
// thread never waits for the locks of the updates the UI thread runs (counted where the
// sanitizer leaves the lock functions to the counter), and ThreadSanitizer finds no race.
TEST(VARNOHostThreads, TheAudioThreadNeverWaitsForAMultiParameterTheUIThreadUpdates)
{
    const bool counted = LockWaitCounter::IsAvailable();
    const StressResult result = AutomateBesideUIValues(std::chrono::milliseconds(3000), counted);
    EXPECT_GE(result.Blocks, 100);
    EXPECT_EQ(result.AudioThreadLockWaits, 0);
}

// A point of host automation meets the multiparameter's list lock held elsewhere (an
// update on the UI thread): the block plays on without waiting, and a later block pushes
// the value to the parameters the multiparameter drives.
TEST(VARNOHostThreads, AnAutomatedMultiParameterMeetingItsListLockCatchesUpInTheNextBlock)
{
    HostedVARNO varno;
    YMultiParameter& intensity = varno.Multi("intensity");
    vst3host::Block block(BlockSize);
    block.FillInputs(0.2f);
    varno.adapter->process(block.Data()); // the first block's own preparations
    const double before = intensity.GetTarget(0).GetTargetParameter()->GetNormalized();

    LockHeldElsewhere list(intensity.GetListLock());
    auto automated = std::async(std::launch::async, [&] {
        const LockWaitCounter counter;
        block.Changes.Add(HostedVARNO::ValueId(intensity), 40, 0.2);
        block.Changes.Add(HostedVARNO::ValueId(intensity), 200, 0.7);
        varno.adapter->process(block.Data());
        block.Changes.Queues.clear();
        return counter.GetWaits();
    });
    const bool finished = automated.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (finished)
        EXPECT_NEAR(intensity.GetTarget(0).GetTargetParameter()->GetNormalized(), before, 1e-12)
            << "the parameters moved under a list lock held elsewhere";
    list.Release();
    const int64_t waits = automated.get();
    EXPECT_TRUE(finished) << "the block waited for the list lock";
    if (LockWaitCounter::IsAvailable())
        EXPECT_EQ(waits, 0);

    varno.adapter->process(block.Data());
    ExpectTargetsFollow(intensity, 0.7);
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
    void PresentSurface(YNativeWindowHandle window, const YNativeRect& rect) override
    {
        ++presents;
        YMemoryNativeLayer::PresentSurface(window, rect);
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
