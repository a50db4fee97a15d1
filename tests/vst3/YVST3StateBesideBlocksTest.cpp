// The host's UI thread sets values and saves and loads states while its audio thread runs
// blocks, as hosts and validators do during playback: a value set meets a running block
// now and then and waits for the next one. The blocks never wait for the UI thread.

#include "VST3TestPlugin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Runs blocks on an audio thread of its own while the test's thread is the host's UI
// thread.
class RunningBlocks
{
public:
    explicit RunningBlocks(AdapterRig& rig)
        : audio([this, &rig] {
              vst3host::Block block(64);
              block.FillInputs(0.5f);
              while (!stop)
              {
                  rig.Adapter->process(block.Data());
                  ++blocks;
              }
          })
    {
    }
    ~RunningBlocks()
    {
        stop = true;
        audio.join();
    }
    // Waits until two more blocks have run.
    void WaitForTwo()
    {
        for (const int64_t seen = blocks; blocks < seen + 2;)
            std::this_thread::yield();
    }

private:
    std::atomic<bool> stop{false};
    std::atomic<int64_t> blocks{0};
    std::thread audio;
};

vst3host::MemoryStream Saved(AdapterRig& rig)
{
    vst3host::MemoryStream saved;
    EXPECT_EQ(rig.Adapter->getState(&saved), kResultOk);
    saved.Position = 0;
    return saved;
}
} // namespace

// Every state saved right after a set holds the value. (Run under ThreadSanitizer as well.)
TEST(VST3StateBesideBlocks, EveryStateSavedHoldsTheValueJustSet)
{
    AdapterRig rig;
    AdapterRig other;
    RunningBlocks running(rig);
    for (int32_t i = 0; i < 300; ++i)
    {
        const double value = i % 2 == 0 ? 1.0 : 0.0;
        ASSERT_EQ(rig.Adapter->setParamNormalized(0, value), kResultOk);
        vst3host::MemoryStream saved = Saved(rig);
        ASSERT_EQ(other.Adapter->setState(&saved), kResultOk);
        ASSERT_EQ(other.Plugin->first.GetNormalized(), value) << "saved after set " << i;
    }
}

// A state loaded right after a set supersedes the value, at once for the host's reading
// and in the blocks that follow.
TEST(VST3StateBesideBlocks, AStateLoadedSupersedesTheValueJustSet)
{
    AdapterRig rig;
    const vst3host::MemoryStream off = Saved(rig);
    RunningBlocks running(rig);
    for (int32_t i = 0; i < 150; ++i)
    {
        ASSERT_EQ(rig.Adapter->setParamNormalized(0, 1.0), kResultOk);
        vst3host::MemoryStream state;
        state.Data = off.Data;
        ASSERT_EQ(rig.Adapter->setState(&state), kResultOk);
        ASSERT_EQ(rig.Adapter->getParamNormalized(0), 0.0) << "read after load " << i;
        running.WaitForTwo();
        ASSERT_EQ(rig.Plugin->first.GetNormalized(), 0.0) << "blocks after load " << i;
    }
}
