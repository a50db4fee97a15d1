#include "ModularTestSupport.h"
#include "modulation/YLFO.h"
#include "support/AllocationCounter.h"
#include "support/LockWaitCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

namespace
{
constexpr int32_t N = 64;

// x[i - d] with zeros before the start.
float Delayed(const std::vector<float>& x, int32_t i, int32_t d)
{
    return i - d >= 0 ? x[size_t(i - d)] : 0.0f;
}

void FillRamp(TestAudio& audio, int32_t channel, float start)
{
    std::vector<float>& x = audio.Channel(channel);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = start + float(i);
}
}

// Run outside a block of its own, as a caller may run the graph, each module's block still
// holds the module's locks: no other thread enters them meanwhile, and they are free after.
// A module that processes in place runs the hosted plain block, one that writes apart the
// whole path.
TEST(YModuleGraph, ModulesRunOutsideTheHostsBlockHoldTheirLocks)
{
    const auto enteredElsewhere = [](YLock* lock) {
        bool entered = false;
        std::thread other([&] {
            entered = lock->Lock(false);
            if (entered)
                lock->Unlock();
        });
        other.join();
        return entered;
    };
    for (bool inPlace : {true, false})
    {
        SCOPED_TRACE(inPlace ? "in place" : "written apart");
        TestHost host;
        TestModule& module = TestHost::Module(host.Add("Gain", 0, 0));
        if (inPlace)
            module.ProcessInPlace();
        host.Rebuild();
        YLock* locks[2] = {module.GetProcessingLock(), module.GetAudioLock()};
        module.DuringBlock = [&] {
            for (YLock* lock : locks)
                EXPECT_FALSE(enteredElsewhere(lock)) << (lock == locks[0] ? "processing lock" : "audio lock");
        };
        TestAudio in(1, 2, 2, N), out(1, 2, 2, N);
        in.Channel(0).assign(N, 0.5f);
        for (int32_t block = 0; block < 2; ++block)
            host.ProcessBasicPlugin(in.Get(), out.Get(), N);
        EXPECT_EQ(module.Blocks, 2);
        EXPECT_EQ(out.Channel(0)[N - 1], 0.5f);
        module.DuringBlock = nullptr;
        // Neither path allocates or waits on the way, the thread looked up included.
        LockWaitCounter waits;
        const int64_t allocations = CountedAllocatorCallsOfThisThread();
        host.ProcessBasicPlugin(in.Get(), out.Get(), N);
        EXPECT_EQ(CountedAllocatorCallsOfThisThread(), allocations);
        EXPECT_EQ(waits.GetWaits(), 0);
        for (YLock* lock : locks)
            EXPECT_TRUE(enteredElsewhere(lock)) << "left held after the block";
    }
}

TEST(YModuleGraph, WithoutSlotsInputsPassOrOutputsAreSilent)
{
    struct Case
    {
        int32_t Inputs, Outputs;
        bool SumInputs;
        float Out0, Out1;
    };
    const Case cases[] = {{1, 2, false, 1.0f, 0.0f}, {1, 1, false, 1.0f, 0.0f}, {0, 1, true, 0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        TestHost host(c.Inputs, c.Outputs);
        host.SetSumInputs(c.SumInputs);
        if (c.Inputs == 0)
            host.SetBusOutputFlag(0, false);
        TestAudio in(std::max(c.Inputs, 1), 2, 2, N), out(c.Outputs, 2, 2, N);
        in.Channel(0).assign(N, 1.0f);
        out.Channel(0).assign(N, 7.0f);
        host.ProcessBasicPlugin(c.Inputs ? in.Get() : nullptr, out.Get(), N);
        EXPECT_EQ(out.Channel(0)[5], c.Out0);
        if (c.Outputs > 1)
        {
            EXPECT_EQ(out.Channel(2)[5], c.Out1);
        }
    }
}

TEST(YModuleGraph, DisabledSlotsLetTheInputPass)
{
    TestHost host;
    host.Add("Gain", 0, 0).GetEnabled().SetNormalized(0.0);
    host.Rebuild();
    EXPECT_EQ(host.GetProcessorCount(), 0);
    EXPECT_TRUE(host.GetBusPassFlag(0));
    EXPECT_EQ(host.GetLatency(), 0);
    TestAudio in(1, 2, 2, N), out(1, 2, 2, N);
    FillRamp(in, 0, 1.0f);
    RunBlock(host, in, out, N);
    EXPECT_EQ(out.Channel(0)[10], 11.0f);
}

TEST(YModuleGraph, SingleSlotWritesStraightIntoTheOutput)
{
    TestHost host;
    TestModule& module = TestHost::Module(host.Add("Gain", 0, 0));
    module.Gain = 0.5f;
    host.Rebuild();
    ASSERT_EQ(host.GetProcessorCount(), 1);
    EXPECT_TRUE(host.GetOutputRoutes().empty());
    EXPECT_EQ(host.GetProcessor(0).OutputMap[0], 0);
    EXPECT_EQ(host.GetProcessor(0).InputMap[0], 0); // reads the plug-in's input directly
    TestAudio in(1, 2, 2, N), out(1, 2, 2, N);
    FillRamp(in, 0, 2.0f);
    FillRamp(in, 1, 4.0f);
    RunBlock(host, in, out, N);
    for (int32_t i : {0, 17, N - 1})
    {
        EXPECT_FLOAT_EQ(out.Channel(0)[size_t(i)], 0.5f * (2.0f + float(i)));
        EXPECT_FLOAT_EQ(out.Channel(1)[size_t(i)], 0.5f * (4.0f + float(i)));
    }
}

// Only a processor with a map entry takes the plug-in's own channels each block: in a chain
// the first reads the host's input and the last writes its output, whichever buffers the
// host hands over, while the one between keeps its routing buffers (with one channel its
// second pointer still follows the first).
TEST(YModuleGraph, OnlyProcessorsWithMapsTakeTheHostsBuffers)
{
    for (int32_t channels : {1, 2})
    {
        TestHost host(1, 1, channels);
        const float gains[] = {2.0f, 3.0f, 5.0f};
        for (int32_t p = 0; p < 3; ++p)
            TestHost::Module(host.Add("Gain", 0, p)).Gain = gains[p];
        host.Rebuild();
        ASSERT_EQ(host.GetProcessorCount(), 3);
        EXPECT_TRUE(host.GetProcessor(0).Mapped);
        EXPECT_FALSE(host.GetProcessor(1).Mapped);
        EXPECT_TRUE(host.GetProcessor(2).Mapped);
        // Two pairs of host buffers in turn: the mapped pointers follow each block's.
        TestAudio inA(1, 2, channels, N), outA(1, 2, channels, N), inB(1, 2, channels, N), outB(1, 2, channels, N);
        for (int32_t c = 0; c < channels; ++c)
        {
            FillRamp(inA, c, 1.0f + float(c));
            FillRamp(inB, c, -40.0f - float(c));
        }
        for (int32_t block = 0; block < 4; ++block)
        {
            TestAudio& in = block % 2 == 0 ? inA : inB;
            TestAudio& out = block % 2 == 0 ? outA : outB;
            RunBlock(host, in, out, N);
            for (int32_t c = 0; c < channels; ++c)
                for (int32_t i : {0, 17, N - 1})
                    ASSERT_FLOAT_EQ(out.Channel(c)[size_t(i)], 30.0f * in.Channel(c)[size_t(i)])
                        << channels << " channels, block " << block << ", channel " << c << ", sample " << i;
        }
    }
}

// What leaves the host is finite and within the output clamp: where its last module wrote
// the outputs, that module's own limit holds for the host too; where routes summed the
// limited outputs of parallel modules afterwards, the host limits the sum. Also in place.
TEST(YModuleGraph, OutputsLeaveWithinTheClampWhoeverWroteThemLast)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* Name;
        bool Parallel;
        float GainA, GainB, Input, Output;
    } cases[] = {{"one module", false, 1e6f, 1.0f, 1.0f, 100000.0f},
                 {"one module, NaN", false, nan, 1.0f, 1.0f, 0.0f},
                 {"two in a row", false, 1.0f, 3.0f, 40000.0f, 100000.0f},
                 {"two in a row, within", false, 1.0f, 2.0f, 40000.0f, 80000.0f},
                 {"parallel, summed", true, 1.0f, 2.0f, 40000.0f, 100000.0f},
                 {"parallel, within", true, 1.0f, 2.0f, 30000.0f, 90000.0f}};
    for (const auto& c : cases)
        for (const bool inPlace : {false, true})
        {
            TestHost host;
            YModuleSlot& a = host.Add("Gain", 0, 0);
            YModuleSlot& b = c.Parallel ? host.Add("Gain", 1, 0) : host.Add("Gain", 0, 1);
            if (c.Parallel)
                b.InputIndex[0] = 0;
            TestHost::Module(a).Gain = c.GainA;
            TestHost::Module(b).Gain = c.GainB;
            host.Rebuild();
            TestAudio in(1, 2, 2, N), out(1, 2, 2, N);
            for (int32_t k = 0; k < 2; ++k)
                std::fill(in.Channel(k).begin(), in.Channel(k).end(), c.Input);
            RunBlock(host, in, inPlace ? in : out, N);
            TestAudio& result = inPlace ? in : out;
            for (int32_t k = 0; k < 2; ++k)
                for (int32_t i : {0, 17, N - 1})
                    EXPECT_EQ(result.Channel(k)[size_t(i)], c.Output) << c.Name << (inPlace ? ", in place " : " ") << i;
        }
}

TEST(YModuleGraph, LatencyAddsADryDelayAndARoute)
{
    TestHost host;
    TestHost::Module(host.Add("Gain", 0, 0)).Latency = 64;
    host.Rebuild();
    EXPECT_EQ(host.GetLatency(), 64);
    EXPECT_TRUE(host.IsClearBeforeRoutes());
    ASSERT_EQ(host.GetOutputRoutes().size(), 1u);
    EXPECT_EQ(host.GetOutputRoutes()[0].Source, 0);
    ASSERT_NE(host.GetProcessor(0).DryDelay, nullptr);
    EXPECT_EQ(host.GetProcessor(0).DryDelay->GetDelay(0), 0);
    // Nothing writes bus 1 and the one output bus takes only bus 0 unwritten: no delay, no ring.
    EXPECT_EQ(host.GetProcessor(0).DryDelay->GetDelay(1), 0);
    EXPECT_EQ(host.GetProcessor(0).DryDelay->GetRingedBuses(), 1u);
}

TEST(YModuleGraph, OnlyBusesThatCanBeHeardAreDelayed)
{
    // Summed inputs bring every bus to the output: each is delayed. Otherwise only the
    // buses a slot uses (bus 2 by a disabled slot, so that switching it on fits).
    for (const bool sum : {true, false})
    {
        TestHost host;
        host.SetSumInputs(sum);
        TestHost::Module(host.Add("Gain", 0, 0)).Latency = 64;
        host.Add("Gain", 2, 1).GetEnabled().SetNormalized(0.0);
        host.Rebuild();
        ASSERT_EQ(host.GetLatency(), 64);
        const YModuleDryDelay* delay = host.GetProcessor(0).DryDelay;
        ASSERT_NE(delay, nullptr);
        EXPECT_EQ(delay->GetRingedBuses() & 0b111u, sum ? 0b111u : 0b101u) << sum;
        for (int32_t r = 1; r < host.GetRoutingBusCount(); ++r)
            EXPECT_EQ(delay->GetDelay(r), sum || r == 2 ? 64 : 0) << sum << " " << r;
    }
}

// With the inputs summed, a bus that no slot wrote adds the plug-in input of its own number
// to the output (the only one, or its own) beside what the slots wrote.
TEST(YModuleGraph, SummedInputsPassWhereNoSlotWrote)
{
    for (const int32_t outputs : {1, 2})
    {
        TestHost host(2, outputs);
        host.SetSumInputs(true);
        TestHost::Module(host.Add("Gain", 0, 0)).Gain = 2.0f;
        host.Rebuild();
        EXPECT_TRUE(host.GetBusPassFlag(1)) << outputs;
        TestAudio in(2, 2, 2, N), out(outputs, 2, 2, N);
        FillRamp(in, 0, 1.0f);
        FillRamp(in, 2, 1000.0f);
        RunBlock(host, in, out, N);
        for (int32_t i = 0; i < N; ++i)
        {
            const float gained = 2.0f * in.Channel(0)[size_t(i)];
            const float passed = in.Channel(2)[size_t(i)];
            if (outputs == 1)
            {
                ASSERT_FLOAT_EQ(out.Channel(0)[size_t(i)], gained + passed) << i;
                continue;
            }
            ASSERT_FLOAT_EQ(out.Channel(0)[size_t(i)], gained) << i;
            ASSERT_FLOAT_EQ(out.Channel(2)[size_t(i)], passed) << i;
        }
    }
}

TEST(YModuleGraph, ParallelSlotsAreAlignedToTheLongestLatency)
{
    TestHost host;
    YModuleSlot& a = host.Add("Gain", 0, 0);
    YModuleSlot& b = host.Add("Gain", 1, 0);
    TestHost::Module(a).Latency = 10;
    TestHost::Module(b).Latency = 30;
    TestHost::Module(b).Gain = 2.0f;
    b.InputIndex[0] = 0; // reads the main input too
    host.Rebuild();
    EXPECT_EQ(host.GetLatency(), 30);
    YModuleDryDelay* delay = host.GetProcessor(1).DryDelay;
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(delay->GetDelay(0), 20);
    EXPECT_EQ(delay->GetDelay(1), 0);
    for (int32_t r = 2; r < host.GetRoutingBusCount(); ++r)
        EXPECT_EQ(delay->GetDelay(r), 0); // buses nothing writes, which the output does not take

    // Compared with the same modules wired by hand: both paths delayed to 30 samples.
    TestAudio in(1, 2, 2, N), out(1, 2, 2, N);
    FillRamp(in, 0, 1.0f);
    const std::vector<float> x = in.Channel(0);
    RunBlock(host, in, out, N);
    for (int32_t i = 0; i < N; ++i)
        ASSERT_FLOAT_EQ(out.Channel(0)[size_t(i)], Delayed(x, i, 30) * 3.0f) << i;
}

// Two parallel slots at position 0, a of latency 10 and b (gain 2, reading the main
// input) of the latency given: the output is 3 x[i - the larger one].
struct ParallelPair
{
    explicit ParallelPair(int32_t latencyB) : a(host.Add("Gain", 0, 0)), b(host.Add("Gain", 1, 0))
    {
        TestHost::Module(a).Latency = 10;
        TestHost::Module(b).Latency = latencyB;
        TestHost::Module(b).Gain = 2.0f;
        b.InputIndex[0] = 0;
        host.Rebuild();
    }
    // One block of a ramp from start; checks that it comes out delayed by latency.
    void ExpectAligned(int32_t latency, float start)
    {
        TestAudio in(1, 2, 2, 512), out(1, 2, 2, 512);
        FillRamp(in, 0, start);
        const std::vector<float> x = in.Channel(0);
        RunBlock(host, in, out, 512);
        for (int32_t i = 0; i < 512; ++i)
            ASSERT_FLOAT_EQ(out.Channel(0)[size_t(i)], Delayed(x, i, latency) * 3.0f) << latency << " " << i;
    }

    TestHost host;
    YModuleSlot& a;
    YModuleSlot& b;
};

TEST(YModuleGraph, DryDelayRingsGrowAndShrinkWithTheLatencies)
{
    ParallelPair pair(30);
    for (const int32_t latency : {30, 300, 11, 400, 10})
    {
        TestHost::Module(pair.b).Latency = latency;
        pair.host.Rebuild();
        ASSERT_EQ(pair.host.GetLatency(), latency);
        YModuleDryDelay* delay = pair.host.GetProcessor(1).DryDelay;
        ASSERT_NE(delay, nullptr);
        EXPECT_EQ(delay->GetCapacity(), latency); // the position's largest latency, no more
        pair.ExpectAligned(latency, 1.0f);
    }
}

TEST(YModuleGraph, AnAudioThreadRebuildBeyondTheRingsWaitsForThePendingWork)
{
    ParallelPair pair(30);
    pair.ExpectAligned(30, 1.0f);
    // The module's latency grows without a set-up; switching a off asks for a rebuild on
    // the audio thread, which the rings cannot take.
    TestHost::Module(pair.b).Latency = 80;
    pair.a.GetEnabled().SetNormalized(0.0);
    ASSERT_TRUE(pair.host.IsRebuildPending());
    TestAudio in(1, 2, 2, 512), out(1, 2, 2, 512);
    FillRamp(in, 0, 513.0f); // the ramp goes on
    const int64_t before = CountedAllocations();
    RunBlock(pair.host, in, out, 512);
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_TRUE(pair.host.IsRebuildPending());
    EXPECT_EQ(pair.host.GetLatency(), 30);
    for (int32_t i : {0, 29, 30, 511})
        EXPECT_FLOAT_EQ(out.Channel(0)[size_t(i)], 3.0f * float(513 + i - 30)) << i; // the graph in force
    EXPECT_GE(pair.host.GetLatencyRecheckCountdown(), 0); // the pending work is asked for

    // The pending work sets the modules up and grows the rings before the graph uses them.
    pair.host.RunPendingWork();
    EXPECT_FALSE(pair.host.IsRebuildPending());
    EXPECT_EQ(pair.host.GetLatency(), 80);
    ASSERT_NE(pair.host.GetProcessor(0).DryDelay, nullptr);
    EXPECT_EQ(pair.host.GetProcessor(0).DryDelay->GetCapacity(), 80);
    pair.ExpectAligned(80, 1.0f);
}

TEST(YModuleGraph, ChainsPingPongAndUnusedSlotsGetNoNode)
{
    TestHost host;
    YModuleSlot& first = host.Add("Gain", 0, 0);
    YModuleSlot& second = host.Add("Gain", 0, 3);
    host.Add("Gain", 2, 1); // bus 2 is not needed at the output
    host.SetBusOutputFlag(2, false);
    TestHost::Module(first).Gain = 2.0f;
    TestHost::Module(first).Latency = 5;
    TestHost::Module(second).Gain = 3.0f;
    TestHost::Module(second).Latency = 7;
    host.Rebuild();
    ASSERT_EQ(host.GetProcessorCount(), 2);
    EXPECT_EQ(host.GetProcessor(0).OutputSelect[0], 1); // first writes B
    EXPECT_EQ(host.GetProcessor(1).InputSelect[0], 1);  // second reads B
    EXPECT_EQ(host.GetProcessor(1).OutputSelect[0], 0); // and writes A
    EXPECT_EQ(host.GetLatency(), 12);

    TestAudio in(1, 2, 2, N), out(1, 2, 2, N);
    FillRamp(in, 0, 1.0f);
    const std::vector<float> x = in.Channel(0);
    for (int32_t block = 0; block < 2; ++block)
    {
        RunBlock(host, in, out, N);
        for (int32_t i = 0; i < N; ++i)
        {
            const float expected = block == 0 ? Delayed(x, i, 12) * 6.0f : x[size_t((i - 12 + N) % N)] * 6.0f;
            ASSERT_FLOAT_EQ(out.Channel(0)[size_t(i)], expected) << block << " " << i;
        }
    }
}

TEST(YModuleGraph, SideInputsMixersAndSources)
{
    TestHost host(2, 1);
    host.SetFedBusCount(2);
    YModuleSlot& side = host.Add("Side", 0, 0); // main input and the side chain (bus 3)
    YModuleSlot& source = host.Add("Source", 4, 0);
    TestHost::Module(source).Constant = 100.0f;
    YModuleSlot& mixer = host.Add("Mixer", 0, 1);
    mixer.InputMask = (1u << 0) | (1u << 4);
    side.InputIndex[1] = 3;
    host.SetBusOutputFlag(4, false); // the source reaches the output only through the mixer
    host.Rebuild();
    EXPECT_EQ(mixer.InputCount, 2);
    EXPECT_EQ(mixer.InputIndex[0], 0);
    EXPECT_EQ(mixer.InputIndex[1], 4);
    // The side slot reads both of its buses straight from the plug-in's two inputs: each
    // block maps both onto whichever buffers the host hands over.
    EXPECT_EQ(host.GetProcessor(0).MappedInputBuses, 3u);
    TestAudio inA(2, 2, 2, N), inB(2, 2, 2, N), out(1, 2, 2, N);
    FillRamp(inA, 0, 1.0f);
    FillRamp(inA, 2, 1000.0f);
    FillRamp(inB, 0, 5.0f);
    FillRamp(inB, 2, 3000.0f);
    for (int32_t block = 0; block < 3; ++block)
    {
        TestAudio& in = block % 2 == 0 ? inA : inB;
        RunBlock(host, in, out, N);
        EXPECT_FLOAT_EQ(out.Channel(0)[3], (in.Channel(0)[3] + in.Channel(2)[3]) + 100.0f) << "block " << block;
    }
}

TEST(YModuleGraph, RoutingMasksOfSlots)
{
    TestHost host;
    YModuleSlot& side = host.Add("Side", 0, 0);
    struct Case
    {
        int32_t Index0, Index1, Start;
        uint64_t Mask;
    };
    const Case cases[] = {{2, -1, 0, 1u << 2}, {-1, -1, 3, 1u << 3}, {-2, 5, 0, (1u << 0) | (1u << 5)}};
    for (const Case& c : cases)
    {
        side.InputIndex[0] = c.Index0;
        side.InputIndex[1] = c.Index1;
        side.RebuildRouting(c.Start);
        EXPECT_EQ(side.InputMask, c.Mask);
    }
    YModuleSlot& split = host.Add("Split", 1, 0);
    split.RebuildRouting(5);
    EXPECT_EQ(split.OutputIndex[0], 5);
    EXPECT_EQ(split.OutputIndex[1], 0);
    YModuleSlot& mixer = host.Add("Mixer", 2, 0);
    mixer.InputMask = (1u << 1) | (1u << 2) | (1u << 4);
    mixer.RebuildRouting(2);
    EXPECT_EQ(mixer.InputCount, 3);
    EXPECT_EQ(mixer.GetModule()->GetInputBusCount(), 3);
    EXPECT_EQ(host.Add("Source", 3, 0).GetModule()->GetInputBusCount(), 0);
}

TEST(YModuleGraph, MuteAndSkipWhenBypassed)
{
    TestHost host;
    YModuleSlot& first = host.Add("Gain", 0, 0);
    YModuleSlot& second = host.Add("Gain", 0, 1);
    TestHost::Module(second).Gain = 2.0f;
    host.Rebuild();
    TestAudio in(1, 2, 2, N), out(1, 2, 2, N);
    in.Channel(0).assign(N, 1.0f);
    first.Mute = true;
    RunBlock(host, in, out, N);
    EXPECT_EQ(out.Channel(0)[4], 0.0f);
    first.Mute = false;
    second.SkipWhenBypassed = true;
    TestHost::Module(second).GetBypass().SetNormalized(1.0);
    const int32_t blocks = TestHost::Module(second).Blocks;
    RunBlock(host, in, out, N);
    EXPECT_EQ(TestHost::Module(second).Blocks, blocks); // skipped: its output keeps what it held
}

TEST(YModuleGraph, FeedbackChannelsSumEveryWriterOfTheSlice)
{
    TestHost host;
    YModuleSlot& a = host.Add("Gain", 0, 0);
    YModuleSlot& b = host.Add("Gain", 1, 0);
    b.InputIndex[0] = 0;
    a.FeedbackChannel = b.FeedbackChannel = 3;
    a.FeedbackGain = 0.5;
    b.FeedbackGain = 0.25;
    TestHost::Module(b).Gain = 4.0f;
    host.Rebuild();
    TestAudio in(1, 2, 2, N), out(1, 2, 2, N);
    in.Channel(0).assign(N, 1.0f);
    for (int32_t block = 0; block < 2; ++block) // the second block overwrites, never adds to stale samples
        RunBlock(host, in, out, N);
    const YAudioPluginModular::FeedbackChannel* channel = host.GetFeedbackChannel(3);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->SampleCount, N);
    EXPECT_FLOAT_EQ(channel->GetBuffer(0)[9], 0.5f + 1.0f);
}

TEST(YModuleGraph, ZeroLatencyRoutesStartFromClearedOutputs)
{
    // Bus 0 is read after it was written, so it reaches output 0 through a route while
    // the latency is 0: the route must not add onto what the output held.
    TestHost host(1, 2);
    host.Add("Gain", 0, 0);
    YModuleSlot& reader = host.Add("Gain", 1, 1);
    reader.InputIndex[0] = 0;
    TestHost::Module(reader).Gain = 0.5f;
    host.Rebuild();
    EXPECT_EQ(host.GetLatency(), 0);
    ASSERT_EQ(host.GetOutputRoutes().size(), 1u);
    TestAudio in(1, 2, 2, N), out(2, 2, 2, N);
    in.Channel(0).assign(N, 1.0f);
    out.Channel(0).assign(N, 50.0f);
    host.ProcessBasicPlugin(in.Get(), out.Get(), N);
    EXPECT_EQ(out.Channel(0)[8], 1.0f);
    EXPECT_EQ(out.Channel(2)[8], 0.5f); // the reader writes straight into output 1
}

TEST(YModuleGraph, BlocksAndPendingRebuildsAllocateNothing)
{
    TestHost host;
    host.SetSlotMeters(true);
    YModuleSlot& a = host.Add("Gain", 0, 0);
    YModuleSlot& b = host.Add("Side", 1, 1);
    TestHost::Module(a).Latency = 3;
    TestHost::Module(b).Latency = 9;
    b.FeedbackChannel = 2;
    host.Rebuild();
    TestAudio in(1, 2, 2, 512), out(1, 2, 2, 512);
    FillRamp(in, 0, 0.0f);
    RunBlock(host, in, out, 512);
    // One switch change first: the thread's first event delivery sets up its row once.
    for (double enabled : {0.0, 1.0})
    {
        b.GetEnabled().SetNormalized(enabled);
        RunBlock(host, in, out, 512);
    }
    const int32_t generation = host.GetGraphGeneration();
    const YAudioPlugin& root = host;
    bool answers[4][2] = {};
    const int64_t before = CountedAllocations();
    for (int32_t i = 0; i < 4; ++i)
    {
        b.GetEnabled().SetNormalized(i % 2 == 0 ? 0.0 : 1.0);
        EXPECT_TRUE(host.IsRebuildPending());
        // Asked before each oversampled block: answered from the slots, allocating nothing.
        answers[i][0] = root.WritesEveryOutputSample();
        RunBlock(host, in, out, i % 2 == 0 ? 512 : 100);
        EXPECT_FALSE(host.IsRebuildPending());
        answers[i][1] = root.WritesEveryOutputSample();
    }
    EXPECT_EQ(CountedAllocations(), before);
    for (const auto& answer : answers)
    {
        EXPECT_FALSE(answer[0]); // a rebuild pending
        EXPECT_TRUE(answer[1]);
    }
    EXPECT_EQ(host.GetGraphGeneration(), generation + 4);
    EXPECT_EQ(host.GetLatency(), 12);
}

TEST(YModuleGraph, EnabledChangesFromTheAudioThreadNeverWait)
{
    TestHost host;
    YModuleSlot& slot = host.Add("Gain", 0, 0);
    TestHost::Module(slot).Gain = 2.0f;
    host.Rebuild();
    std::atomic<bool> done{false};
    std::atomic<int32_t> blocks{0};
    std::thread audio([&] {
        TestAudio in(1, 2, 2, N), out(1, 2, 2, N);
        in.Channel(0).assign(N, 1.0f);
        while (!done.load())
        {
            // The automation arrives on the audio thread, between and inside blocks.
            slot.GetEnabled().SetNormalized(blocks.load() % 2 == 0 ? 0.0 : 1.0);
            RunBlock(host, in, out, N);
            const float y = out.Channel(0)[0];
            ASSERT_TRUE(y == 1.0f || y == 2.0f) << y;
            ++blocks;
        }
    });
    // The GUI thread meanwhile sets up and reports the latency, waiting for the locks.
    for (int32_t i = 0; i < 20; ++i)
    {
        host.PrepareLatencyCheck(0, 0);
        host.Setup();
    }
    while (blocks.load() < 40)
        std::this_thread::yield();
    done = true;
    audio.join();
    host.RunPendingWork();
    EXPECT_FALSE(host.IsRebuildPending());
}

TEST(YModuleGraph, BlocksLongerThanTheRoutingBuffersRunInPieces)
{
    TestHost host(1, 1, 2, 256); // routing buffers of 1024 samples
    TestHost::Module(host.Add("Gain", 0, 0)).Latency = 5;
    TestHost::Module(host.Add("Gain", 0, 1)).Gain = 2.0f;
    host.Rebuild();
    ASSERT_EQ(host.GetRoutingBufferLength(), 1024);
    constexpr int32_t Long = 2500;
    TestAudio in(1, 2, 2, Long), out(1, 2, 2, Long);
    FillRamp(in, 0, 1.0f);
    const std::vector<float> x = in.Channel(0);
    const int64_t before = CountedAllocations();
    host.ProcessBasicPlugin(in.Get(), out.Get(), Long);
    EXPECT_EQ(CountedAllocations(), before);
    for (int32_t i : {0, 4, 5, 1023, 1024, 1030, 2047, 2048, Long - 1})
        ASSERT_FLOAT_EQ(out.Channel(0)[size_t(i)], Delayed(x, i, 5) * 2.0f) << i;
}

TEST(YModuleGraph, ABypassedModuleStillRunsItsOwnBypass)
{
    TestHost host;
    host.SetSlotMeters(true);
    YModuleSlot& slot = host.Add("Gain", 0, 0);
    TestHost::Module(slot).Gain = 3.0f;
    TestHost::Module(slot).GetBypass().SetNormalized(1.0);
    TestHost::Module(slot).SetOption(YAudioPlugin::OptionSmartBypass, false);
    host.Rebuild();
    TestAudio in(1, 2, 2, N), out(1, 2, 2, N);
    in.Channel(0).assign(N, 1.0f);
    slot.GetInputMeter().GetValue().SetValue(0.0);
    RunBlock(host, in, out, N);
    EXPECT_EQ(out.Channel(0)[7], 1.0f);
    EXPECT_EQ(slot.GetInputMeter().GetValue().GetValue(), 0.0); // no meters while bypassed
}

TEST(YModuleGraph, ModulatorsOfModulesFollowTheFeedbackChannelsOfTheSlots)
{
    TestHost host;
    YModuleSlot& writer = host.Add("Gain", 0, 0);
    YModuleSlot& reader = host.Add("Gain", 1, 0);
    writer.FeedbackChannel = 2; // the modulators' channel 3
    host.Rebuild();
    TestModule& module = TestHost::Module(reader);
    EXPECT_EQ(module.GetFeedbackChannelCount(), YAudioPluginModular::FeedbackChannelCount);
    EXPECT_EQ(module.GetFeedbackRecord(3), host.GetFeedbackChannel(2));
    EXPECT_EQ(module.GetFeedbackRecord(17), nullptr);

    auto made = std::make_unique<YLFO>(&module, 0);
    YLFO& lfo = *made;
    module.AddModulator(std::move(made));
    lfo.FeedbackChannel = 3;
    lfo.Setup(module.GetSampleRate());
    lfo.SetMode(YLFO::Follower);
    TestAudio in(1, 2, 2, N), out(1, 2, 2, N);
    in.Channel(0).assign(N, 0.5f);
    in.Channel(1).assign(N, 0.5f);
    for (int32_t block = 0; block < 40; ++block)
    {
        RunBlock(host, in, out, N);
        ASSERT_EQ(host.GetFeedbackChannel(2)->SampleCount, N);
        lfo.ProcessSlice(nullptr, N, 2); // the module's slice: its own inputs are silent
        EXPECT_EQ(host.GetFeedbackChannel(2)->SampleCount, 0); // consumed
    }
    EXPECT_GT(lfo.FollowerOutput, 0.8); // the writer's output at -6 dB over -50..0 dB
}

TEST(YModuleGraph, SlotMetersShowEachSlotsOwnInputAndOutput)
{
    // A chain on bus 0, then a slot on bus 1 that reads the plug-in's input and not the
    // output the slot before it wrote; with and without a feedback send in the chain.
    struct Case
    {
        int32_t FeedbackSlot; // -1: none
    };
    for (const Case& c : {Case{-1}, Case{1}})
    {
        TestHost host;
        host.SetSlotMeters(true);
        host.SetEditorOpen(true);
        YModuleSlot* slots[4] = {&host.Add("Gain", 0, 0), &host.Add("Gain", 0, 1), &host.Add("Gain", 0, 2),
                                 &host.Add("Gain", 1, 3)};
        const float gains[4] = {0.5f, 2.0f, 0.25f, 1.5f};
        for (int32_t s = 0; s < 4; ++s)
            TestHost::Module(*slots[s]).Gain = gains[s];
        if (c.FeedbackSlot >= 0)
            slots[c.FeedbackSlot]->FeedbackChannel = 2;
        host.Rebuild();
        TestAudio in(1, 2, 2, N), out(1, 2, 2, N);
        in.Channel(0).assign(N, 0.5f);
        in.Channel(1).assign(N, -0.5f);
        // The meters start at their floors, so that the block's peaks show as they are.
        for (YModuleSlot* slot : slots)
            for (YNumericParameter* meter :
                 {static_cast<YNumericParameter*>(&slot->GetInputMeter()), static_cast<YNumericParameter*>(&slot->GetOutputMeter()),
                  static_cast<YNumericParameter*>(&slot->GetInputMeterDb())})
                meter->GetValue().SetValue(meter->GetValue().GetMin());
        RunBlock(host, in, out, N);
        const float peaksIn[4] = {0.5f, 0.25f, 0.5f, 0.5f};
        for (int32_t s = 0; s < 4; ++s)
        {
            const double in = peaksIn[s], out = peaksIn[s] * gains[s];
            EXPECT_NEAR(slots[s]->GetInputMeter().GetValue().GetValue(), std::sqrt(in), 1e-6) << s;
            EXPECT_NEAR(slots[s]->GetOutputMeter().GetValue().GetValue(), std::sqrt(out), 1e-6) << s;
            EXPECT_NEAR(slots[s]->GetInputMeterDb().GetValue().GetValue(), 20.0 * std::log10(in), 1e-4) << s;
        }
    }
}

// Nobody reads the slots' meters while the editor is closed: they hold still. Once it
// opens again, they start from their floors, so that the first block shows its own peaks
// and not the louder ones held from before.
TEST(YModuleGraph, SlotMetersPauseWhileTheEditorIsClosed)
{
    TestHost host;
    host.SetSlotMeters(true);
    host.SetEditorOpen(true);
    YModuleSlot& slot = host.Add("Gain", 0, 0);
    TestHost::Module(slot).Gain = 0.5f;
    host.Rebuild();
    TestAudio in(1, 2, 2, N), out(1, 2, 2, N);
    in.Channel(0).assign(N, 1.0f);
    for (YNumericParameter* meter : {static_cast<YNumericParameter*>(&slot.GetInputMeter()),
                                     static_cast<YNumericParameter*>(&slot.GetOutputMeter())})
        meter->GetValue().SetValue(meter->GetValue().GetMin());
    RunBlock(host, in, out, N);
    const double loudOut = slot.GetOutputMeter().GetValue().GetValue();
    EXPECT_NEAR(slot.GetInputMeter().GetValue().GetValue(), 1.0, 1e-6);
    EXPECT_NEAR(loudOut, std::sqrt(0.5), 1e-6);

    host.SetEditorOpen(false);
    in.Channel(0).assign(N, 0.0625f);
    for (int32_t block = 0; block < 3; ++block)
        RunBlock(host, in, out, N);
    EXPECT_EQ(slot.GetInputMeter().GetValue().GetValue(), 1.0);
    EXPECT_EQ(slot.GetOutputMeter().GetValue().GetValue(), loudOut);

    host.SetEditorOpen(true);
    RunBlock(host, in, out, N);
    EXPECT_NEAR(slot.GetInputMeter().GetValue().GetValue(), 0.25, 1e-6);
    EXPECT_NEAR(slot.GetOutputMeter().GetValue().GetValue(), std::sqrt(0.03125), 1e-6);
    EXPECT_NEAR(slot.GetInputMeterDb().GetValue().GetValue(), 20.0 * std::log10(0.0625), 1e-4);
    EXPECT_NEAR(slot.GetOutputMeterDb().GetValue().GetValue(), 20.0 * std::log10(0.03125), 1e-4);
    EXPECT_EQ(out.Channel(0)[N - 1], 0.03125f);
}

// A muted slot's outputs are silence after its module limited them: its output meter and
// the next slot's input meter show the silence, not the peak the limit measured.
TEST(YModuleGraph, AMutedSlotsMetersShowItsSilence)
{
    TestHost host;
    host.SetSlotMeters(true);
    host.SetEditorOpen(true);
    YModuleSlot* slots[3] = {&host.Add("Gain", 0, 0), &host.Add("Gain", 0, 1), &host.Add("Gain", 0, 2)};
    slots[1]->Mute = true;
    host.Rebuild();
    TestAudio in(1, 2, 2, N), out(1, 2, 2, N);
    in.Channel(0).assign(N, 0.5f);
    in.Channel(1).assign(N, 0.25f);
    for (YModuleSlot* slot : slots)
        for (YNumericParameter* meter : {static_cast<YNumericParameter*>(&slot->GetInputMeter()),
                                         static_cast<YNumericParameter*>(&slot->GetOutputMeter())})
            meter->GetValue().SetValue(meter->GetValue().GetMin());
    RunBlock(host, in, out, N);
    EXPECT_NEAR(slots[0]->GetOutputMeter().GetValue().GetValue(), std::sqrt(0.5), 1e-6);
    EXPECT_EQ(slots[1]->GetOutputMeter().GetValue().GetValue(), 0.0);
    EXPECT_EQ(slots[2]->GetInputMeter().GetValue().GetValue(), 0.0);
    EXPECT_EQ(out.Channel(0)[N - 1], 0.0f);
}

// A module inside the plug-in's block takes its own locks as the thread the block runs
// on, which may change from block to block: a lock this thread holds already (a set-up on
// the audio thread) lets the module process; one held by the thread that ran the block
// before passes that module's block dry while the others process.
TEST(YModuleGraph, EachModuleTakesItsOwnLocksAsTheBlocksThread)
{
    using namespace std::chrono_literals;
    for (const bool previousThread : {false, true})
    {
        SCOPED_TRACE(previousThread);
        TestHost host;
        TestModule& first = TestHost::Module(host.Add("Gain", 0, 0));
        TestModule& second = TestHost::Module(host.Add("Gain", 0, 1));
        first.Gain = 0.5f;
        second.Gain = 3.0f;
        // Each sample is read before its output is written: the chain's blocks run in place.
        for (TestModule* module : {&first, &second})
            module->DeclareProcessingInPlace();
        host.Rebuild();
        TestAudio in(1, 2, 2, N), out(1, 2, 2, N);
        in.Channel(0).assign(N, 0.25f);
        in.Channel(1).assign(N, -0.25f);
        // The first blocks start afresh and wake the plug-in: then the modules' blocks are
        // plain ones, which the plug-in's block runs on its own thread's behalf.
        const auto warmUp = [&] {
            TestAudio warmIn(1, 2, 2, N), warmOut(1, 2, 2, N);
            for (int32_t i = 0; i < 3; ++i)
                RunBlock(host, warmIn, warmOut, N);
        };
        YLock& lock = *first.GetAudioLock();
        std::mutex m;
        std::condition_variable cv;
        bool held = false, release = false;
        std::thread other;
        if (previousThread)
        {
            // That thread runs the first blocks, then holds the module's lock until told.
            other = std::thread([&] {
                warmUp();
                lock.Lock();
                std::unique_lock hold(m);
                held = true;
                cv.notify_all();
                cv.wait_for(hold, 30s, [&] { return release; });
                lock.Unlock();
            });
            std::unique_lock wait(m);
            if (!cv.wait_for(wait, 30s, [&] { return held; }))
            {
                release = true;
                wait.unlock();
                other.join();
                FAIL() << "the other thread holding the lock";
            }
        }
        else
        {
            warmUp();
            ASSERT_TRUE(lock.Lock());
        }
        const int32_t firstBlocks = first.Blocks, secondBlocks = second.Blocks;
        RunBlock(host, in, out, N);
        if (previousThread)
        {
            {
                std::lock_guard done(m);
                release = true;
            }
            cv.notify_all();
            other.join();
        }
        else
            lock.Unlock();
        EXPECT_EQ(first.Blocks - firstBlocks, previousThread ? 0 : 1);
        EXPECT_EQ(second.Blocks - secondBlocks, 1);
        const float gain = previousThread ? 3.0f : 1.5f;
        EXPECT_EQ(out.Channel(0)[N - 1], 0.25f * gain);
        EXPECT_EQ(out.Channel(1)[0], -0.25f * gain);
    }
}

// The root declares that its slices write every sample of each output of its buses (none
// left as it was, none added to), which lets the resampler leave its down buffers
// uncleared before them, for every graph but one with a slot that may be skipped while
// bypassed, which leaves its outputs as they were; and it writes them so. The outputs
// start as NaN, which a sample left or added to keeps.
TEST(YModuleGraph, TheRootWritesEveryOutputSampleUnlessASlotMayBeSkipped)
{
    const auto skippedLast = [](TestHost& h, int32_t before) {
        for (int32_t p = 0; p < before; ++p)
            h.Add("Gain", 0, p);
        YModuleSlot& last = h.Add("Gain", 0, before);
        last.SkipWhenBypassed = true;
        TestHost::Module(last).GetBypass().SetNormalized(1.0);
    };
    const struct
    {
        const char* name;
        int32_t inputs, outputs;
        std::function<void(TestHost&)> build;
        bool writesEvery;
    } cases[] = {
        {"no slots", 1, 1, [](TestHost&) {}, true},
        {"no slots, two output buses", 1, 2, [](TestHost&) {}, true},
        {"no input, inputs summed", 0, 1,
         [](TestHost& h) {
             h.SetSumInputs(true);
             h.SetBusOutputFlag(0, false);
         },
         true},
        {"one slot", 1, 1, [](TestHost& h) { h.Add("Gain", 0, 0); }, true},
        {"a disabled slot", 1, 1, [](TestHost& h) { h.Add("Gain", 0, 0).GetEnabled().SetNormalized(0.0); }, true},
        {"a chain of three", 1, 1,
         [](TestHost& h) {
             for (int32_t p = 0; p < 3; ++p)
                 h.Add("Gain", 0, p);
         },
         true},
        {"a slot with latency", 1, 1, [](TestHost& h) { TestHost::Module(h.Add("Gain", 0, 0)).Latency = 16; }, true},
        {"a source", 1, 1, [](TestHost& h) { h.Add("Source", 0, 0); }, true},
        {"a split to two output buses", 1, 2, [](TestHost& h) { h.Add("Split", 0, 0); }, true},
        {"a muted slot", 1, 1, [](TestHost& h) { h.Add("Gain", 0, 0).Mute = true; }, true},
        {"inputs summed with a slot", 1, 1,
         [](TestHost& h) {
             h.SetSumInputs(true);
             h.Add("Gain", 0, 0);
         },
         true},
        {"a bypassed slot skipped, alone", 1, 1, [&](TestHost& h) { skippedLast(h, 0); }, false},
        {"a bypassed slot skipped, last of two", 1, 1, [&](TestHost& h) { skippedLast(h, 1); }, false},
        {"a slot that may be skipped, not bypassed", 1, 1,
         [](TestHost& h) { h.Add("Gain", 0, 0).SkipWhenBypassed = true; }, false},
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto& c : cases)
    {
        TestHost host(c.inputs, c.outputs);
        c.build(host);
        host.Rebuild();
        const YAudioPlugin& plugin = host;
        EXPECT_EQ(plugin.WritesEveryOutputSample(), c.writesEvery) << c.name;
        TestAudio in(std::max(c.inputs, 1), 2, 2, N), out(c.outputs, 2, 2, N);
        FillRamp(in, 0, 1.0f);
        FillRamp(in, 1, -3.0f);
        for (int32_t block = 0; c.writesEvery && block < 3; ++block)
        {
            for (auto& channel : out.samples)
                channel.assign(N, nan);
            host.ProcessBasicPlugin(c.inputs ? in.Get() : nullptr, out.Get(), N);
            for (int32_t k = 0; k < 2 * c.outputs; ++k)
                EXPECT_TRUE(std::none_of(out.Channel(k).begin(), out.Channel(k).end(), [](float v) { return std::isnan(v); }))
                    << c.name << ", output channel " << k << ", block " << block;
        }
        // A pending rebuild may bring any slot: until it runs, nothing is declared.
        host.RequestRebuild();
        EXPECT_FALSE(plugin.WritesEveryOutputSample()) << c.name;
    }
}
