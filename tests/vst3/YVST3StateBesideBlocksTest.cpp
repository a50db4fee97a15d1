// The host's UI thread sets values and saves and loads states while its audio thread runs
// blocks, as hosts and validators do during playback. (Run under ThreadSanitizer as well.)

#include "VST3TestPlugin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;

// A value set meets a running block now and then and waits for the next one, yet every
// state saved right after the set holds it, and a state loaded right after a set
// supersedes it, also in the blocks that follow. The blocks never wait for the UI thread.
TEST(VST3StateBesideBlocks, EveryStateHoldsTheValueJustSetAndALoadSupersedesIt)
{
    AdapterRig rig;
    AdapterRig other;
    vst3host::MemoryStream off;
    ASSERT_EQ(rig.Adapter->getState(&off), kResultOk);
    std::atomic<bool> stop{false};
    std::atomic<int64_t> blocks{0};
    std::thread audio([&] {
        vst3host::Block block(64);
        block.FillInputs(0.5f);
        while (!stop)
        {
            rig.Adapter->process(block.Data());
            ++blocks;
        }
    });
    for (int32_t i = 0; i < 300; ++i)
    {
        const double value = i % 2 == 0 ? 1.0 : 0.0;
        ASSERT_EQ(rig.Adapter->setParamNormalized(0, value), kResultOk);
        vst3host::MemoryStream saved;
        ASSERT_EQ(rig.Adapter->getState(&saved), kResultOk);
        saved.Position = 0;
        ASSERT_EQ(other.Adapter->setState(&saved), kResultOk);
        ASSERT_EQ(other.Plugin->first.GetNormalized(), value) << "saved after set " << i;
        if (value == 0.0)
            continue;
        vst3host::MemoryStream state;
        state.Data = off.Data;
        ASSERT_EQ(rig.Adapter->setState(&state), kResultOk);
        ASSERT_EQ(rig.Adapter->getParamNormalized(0), 0.0) << "loaded after set " << i;
        for (const int64_t seen = blocks; blocks < seen + 2;)
            std::this_thread::yield();
        ASSERT_EQ(rig.Plugin->first.GetNormalized(), 0.0) << "blocks after the load after set " << i;
    }
    stop = true;
    audio.join();
}
