#include "editor/elements/YCustomKnob.h"
#include "editor/elements/YCustomSwitch.h"

#include "params/YMultiParameter.h"
#include "params/YMultiParameterOwner.h"
#include "raster/YDrawerToYBitmap.h"

#include "ElementTestSupport.h"
#include "KnobElementSupport.h"
#include "controls/ButtonTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
struct Plugin : YMultiParameterOwner
{
    Plugin()
    {
        SetSampleRate(48000);
        CreateMultiParameter();
        CreateMultiParameter();
    }
};

struct ElementsOnTheAudioThread : PictureLibrary, ButtonFixture
{
};
} // namespace

// While the user drags a knob and clicks a switch bound to multiparameters, and both
// repaint, the audio thread's block path over the same multiparameters allocates nothing.
TEST_F(ElementsOnTheAudioThread, DragsAndRepaintsLeaveTheAudioThreadWithoutAllocations)
{
    Plugin plugin;
    YMultiParameter& gain = *plugin.GetMultiParameter(0);
    YMultiParameter& mode = *plugin.GetMultiParameter(1);
    gain.GetSpeed().GetValue().SetValue(0.01); // a glide keeps the block path busy
    AddStrip(library, "dial", 40, 40, 8);
    AddStrip(library, "mode", 40, 20, 2);
    DescriptionFixture description;
    auto& knob = Add<YCustomKnob>(YRect{10, 10, 49, 49}, "Gain", gain.GetValue().GetValueObject());
    knob.Load(description.AddControl({{"image", "dial"}, {"imagearc", "dial"}, {"imagehighlight", "dial"}}), &library);
    auto& modeSwitch = Add<YCustomSwitch>(YRect{60, 10, 99, 29}, "Mode", mode.GetValue().GetValueObject());
    modeSwitch.Load(description.AddControl({{"image", "mode"}}), &library);
    Open(window);

    std::atomic<bool> running{true};
    std::atomic<int64_t> blocks{0};
    std::atomic<int64_t> allocations{-1};
    std::thread audio([&] {
        gain.PrepareBlock(); // the first block settles the runtime state
        const int64_t before = CountedAllocatorCallsOfThisThread();
        while (running.load(std::memory_order_relaxed))
        {
            for (YMultiParameter* m : {&gain, &mode})
                if (m->PrepareBlock())
                    m->ProcessBlock(64);
            blocks.fetch_add(1, std::memory_order_relaxed);
        }
        allocations.store(CountedAllocatorCallsOfThisThread() - before);
    });
    while (blocks.load() < 10)
        std::this_thread::yield();
    const int64_t blocksBeforeGui = blocks.load();

    YBitmap target(40, 40);
    // At least 50 rounds, and on until the audio thread ran beside them (one busy core may
    // give the GUI all of its slice), within a deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int32_t round = 0;
         round < 50 || (blocks.load() == blocksBeforeGui && std::chrono::steady_clock::now() < deadline); ++round)
    {
        SendAtControl(knob, YControlEventType::LeftButtonDown, 20, 20);
        SendAtControl(knob, YControlEventType::MouseMove, 20, 20 - (round % 7) - 1);
        SendAtControl(knob, YControlEventType::LeftButtonUp, 20, 20);
        SendAtControl(modeSwitch, YControlEventType::LeftButtonDown, 5, 5);
        SendAtControl(modeSwitch, YControlEventType::LeftButtonUp, 5, 5);
        YDrawerToYBitmap drawer(&target, &knob, nullptr);
        knob.Paint(drawer);
        modeSwitch.Paint(drawer);
        PaintPending(window);
        RunPosted();
    }
    const int64_t blocksDuringGui = blocks.load();
    running.store(false);
    audio.join();
    EXPECT_GT(blocksDuringGui, blocksBeforeGui) << "the audio thread ran beside the GUI";
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_NE(gain.GetValue().GetValue().GetValue(), 0.5) << "the drags moved the value";
}
