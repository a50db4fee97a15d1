#include "PluginTestDoubles.h"

#include "generators/YArp.h"
#include "modulation/YLFO.h"
#include "params/YMultiParameter.h"
#include "params/YNumericParameter.h"
#include "params/YParameterSetup.h"
#include "platform/YThreadId.h"
#include "support/AllocationCounter.h"
#include "support/LockWaitCounter.h"
#include "support/YTestThreads.h"
#include "window/YWindowConfiguration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <numbers>
#include <thread>

namespace
{
// A stereo plug-in at 48 kHz set up for blocks of at most the length.
void SetUpStereo(TestPlugin& plugin, int32_t maxBlockLength)
{
    plugin.SetHostSampleRate(48000);
    plugin.SetHostMaxBlockSize(maxBlockLength);
    plugin.SetTotalChannelCount(2);
    plugin.Setup();
}

// A rig whose plug-in may sleep, fed with blocks of 480 samples (100 per second).
struct SleepRig : PluginRig
{
    SleepRig()
    {
        Plugin->SetRunOption(YAudioPlugin::RunMaySleep, true);
        Plugin->UpdateSleepState();
    }
    void RunBlocks(int32_t count, float level)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            auto in = Channels(2, 480, level);
            auto out = Channels(2, 480, 7.0f);
            Run(in, out);
            LastOutput = out[1][0];
        }
    }
    float LastOutput = 0;
};
}

TEST(YBlockPath, SleepsAfterTwoSecondsOfSilenceAndWakesWithinTheBlock)
{
    SleepRig rig;
    rig.RunBlocks(1, 0.5f); // wakes: a fresh plug-in starts asleep
    ASSERT_FALSE(rig.Plugin->IsAsleep());
    rig.RunBlocks(199, 0.0f);
    EXPECT_FALSE(rig.Plugin->IsAsleep());
    rig.RunBlocks(1, 0.0f);
    EXPECT_TRUE(rig.Plugin->IsAsleep()); // 200 silent blocks = 2 s
    const size_t slices = rig.Plugin->Slices.size();
    rig.RunBlocks(3, 0.0f);
    EXPECT_EQ(rig.Plugin->Slices.size(), slices);
    EXPECT_EQ(rig.LastOutput, 0.0f); // outputs are zeroed while asleep

    auto in = Channels(2, 480);
    auto out = Channels(2, 480);
    in[1][479] = 1e-8f;
    rig.Run(in, out);
    EXPECT_FALSE(rig.Plugin->IsAsleep());
    EXPECT_EQ(rig.Plugin->Slices.size(), slices + 1);
    EXPECT_EQ(out[1][479], 1e-8f);
}

// Without MIDI input events are dropped when they arrive (a host value of one of the
// "MIDI CC" parameters each block, here) and whatever was queued before the input went
// off goes at the next block: neither keeps the plug-in awake.
TEST(YBlockPath, EventsWithoutMIDIInputAreDroppedAndSleepStays)
{
    SleepRig rig;
    ASSERT_FALSE(rig.Plugin->IsMIDIInput());
    const uint8_t controller[4] = {0xB0, 7, 100, 1};
    rig.RunBlocks(1, 0.5f);
    int32_t asleep = 0;
    for (int32_t block = 0; block < 1000; ++block)
    {
        rig.Plugin->ScheduleMIDIEvent(block % 480, controller);
        ASSERT_EQ(rig.Plugin->GetQueuedMIDIEventCount(), 0);
        rig.RunBlocks(1, 0.0f);
        asleep += rig.Plugin->IsAsleep() ? 1 : 0;
    }
    EXPECT_GE(asleep, 800); // from 2 s (200 blocks) of silence on

    rig.Plugin->SetMIDIInput(true);
    rig.Plugin->QueueMIDIEvent(100000, controller);
    rig.Plugin->SetMIDIInput(false);
    rig.RunBlocks(1, 0.0f);
    EXPECT_EQ(rig.Plugin->GetQueuedMIDIEventCount(), 0);
    EXPECT_TRUE(rig.Plugin->IsAsleep());
}

TEST(YBlockPath, ATailDelaysSleepAndTheSwitchesCanForbidIt)
{
    SleepRig rig;
    rig.Plugin->SleepTail = 4800;
    rig.RunBlocks(1, 0.5f);
    rig.RunBlocks(209, 0.0f);
    EXPECT_FALSE(rig.Plugin->IsAsleep());
    rig.RunBlocks(1, 0.0f);
    EXPECT_TRUE(rig.Plugin->IsAsleep());

    SleepRig forbidden;
    YWindowConfiguration::SetPluginSleepOnSilence(false);
    forbidden.RunBlocks(1, 0.5f);
    forbidden.RunBlocks(300, 0.0f);
    YWindowConfiguration::SetPluginSleepOnSilence(true);
    EXPECT_FALSE(forbidden.Plugin->IsAsleep());
}

TEST(YBlockPath, SmartBypassCrossfadesToTheDelayedDrySignalIn50Milliseconds)
{
    PluginRig rig(2, 480);
    rig.Plugin->Gain = 0.0f; // processed output is silence, the dry signal is 1
    auto in = Channels(2, 480, 1.0f);
    auto out = Channels(2, 480);
    for (int32_t i = 0; i < 3; ++i)
        rig.Run(in, out); // fills the dry delay lines
    rig.Plugin->SetBypass(true);
    std::vector<float> seen;
    for (int32_t block = 0; block < 6; ++block)
    {
        rig.Run(in, out);
        seen.insert(seen.end(), out[0].begin(), out[0].end());
    }
    EXPECT_NEAR(seen[0], 0.0f, 1e-6);
    EXPECT_NEAR(seen[1200], 0.5f, 1e-3); // half-way after 25 ms
    EXPECT_NEAR(seen[2400], 1.0f, 1e-6);
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_GT(rig.Plugin->Slices.size(), 8u); // the bypassed plug-in keeps running

    PluginRig hard(2, 480);
    hard.Plugin->SetOption(YAudioPlugin::OptionSmartBypass, false);
    hard.Plugin->Gain = 0.0f;
    auto dry = Channels(2, 480, 1.0f);
    auto hardOut = Channels(2, 480);
    for (int32_t i = 0; i < 2; ++i)
        hard.Run(dry, hardOut);
    hard.Plugin->SetBypass(true);
    hard.Run(dry, hardOut);
    EXPECT_EQ(hardOut[0][0], 1.0f); // at once, delayed by the latency
}

// A plug-in that can rest does so once smart bypass has faded its output to the delayed
// dry signal: its slices rest instead of being processed, and the output is the dry
// signal exactly. Switched back, the output stays dry through the return hold (in whole
// blocks) and only then crossfades in 50 ms; bypassed again during the hold, it is dry
// at once and rests in that block.
TEST(YBlockPath, AFullyBypassedPlugInRestsAndItsReturnHoldsTheDrySignal)
{
    constexpr int32_t Latency = 480, Hold = 1000;
    PluginRig rig(2, Latency);
    rig.Plugin->Rests = true;
    rig.Plugin->ReturnHold = Hold;
    rig.Plugin->Gain = 0.0f; // the processed output is silence
    std::vector<float> seen;
    auto play = [&](int32_t blocks) {
        for (int32_t k = 0; k < blocks; ++k)
        {
            auto in = Channels(2, 480);
            auto out = Channels(2, 480, 7.0f);
            for (int32_t i = 0; i < 480; ++i)
                in[0][i] = in[1][i] = float(seen.size() + size_t(i) + 1); // sample t is t + 1
            rig.Run(in, out);
            seen.insert(seen.end(), out[0].begin(), out[0].end());
        }
    };
    // Outputs from sample from on, for count samples, that are not the delayed dry signal.
    auto notDry = [&](size_t from, size_t count) {
        int32_t differing = 0;
        for (size_t s = from; s < from + count; ++s)
            differing += seen[s] != float(s - Latency + 1) ? 1 : 0;
        return differing;
    };
    play(3);
    EXPECT_FALSE(rig.Plugin->IsResting());
    rig.Plugin->SetBypass(true);
    play(5); // the crossfade
    EXPECT_TRUE(rig.Plugin->RestedSlices.empty());
    const size_t slices = rig.Plugin->Slices.size();
    const size_t rest = seen.size();
    play(4);
    EXPECT_TRUE(rig.Plugin->IsResting());
    EXPECT_EQ(rig.Plugin->Slices.size(), slices);
    EXPECT_EQ(rig.Plugin->RestedSlices.size(), 4u);
    EXPECT_EQ(notDry(rest, 4 * 480), 0);

    rig.Plugin->SetBypass(false);
    const size_t back = seen.size();
    play(10);
    EXPECT_FALSE(rig.Plugin->IsResting());
    EXPECT_EQ(rig.Plugin->Returns, 1);
    EXPECT_GT(rig.Plugin->Slices.size(), slices);
    EXPECT_EQ(notDry(back, 3 * 480), 0); // 1000 samples, held to the third block's end
    const size_t fade = back + 3 * 480;
    EXPECT_EQ(seen[fade], float(fade - Latency + 1));
    EXPECT_NEAR(seen[fade + 1200], 0.5f * float(fade + 1200 - Latency + 1), 0.1f);
    EXPECT_EQ(seen.back(), 0.0f);

    rig.Plugin->SetBypass(true);
    play(6);
    rig.Plugin->SetBypass(false);
    play(1);
    EXPECT_FALSE(rig.Plugin->IsResting());
    rig.Plugin->SetBypass(true);
    const size_t again = seen.size();
    play(1);
    EXPECT_TRUE(rig.Plugin->IsResting());
    EXPECT_EQ(notDry(again - 480, 2 * 480), 0);
    EXPECT_EQ(rig.Plugin->Returns, 2);
}

// A start or a reset by the host (a set-up, or one that finds nothing changed) takes the
// bypass as it finds it: bypassed, the first sample is the delayed dry signal, with or
// without a latency; not bypassed, the processed one. Only a change while audio runs
// crossfades. A plug-in resting when the host resets it unbypassed keeps its return hold
// and the crossfade after it, since its processing is not whole yet.
TEST(YBlockPath, AStartTakesTheBypassAsItIsAndOnlyAChangeWhileRunningCrossfades)
{
    constexpr float Gain = 8.0f;
    for (const int32_t latency : {0, 480})
        for (const bool fullSetup : {true, false})
        {
            SCOPED_TRACE(testing::Message() << "latency " << latency << (fullSetup ? ", set-up" : ", unchanged set-up"));
            PluginRig rig(2, latency);
            rig.Plugin->Gain = Gain;
            std::vector<float> in, seen;
            auto play = [&](int32_t blocks) {
                for (int32_t k = 0; k < blocks; ++k)
                {
                    auto block = Channels(2, 480);
                    auto out = Channels(2, 480, 7.0f);
                    for (int32_t i = 0; i < 480; ++i)
                        block[0][i] = block[1][i] = float(in.size() + size_t(i) + 1); // sample t is t + 1
                    in.insert(in.end(), block[0].begin(), block[0].end());
                    rig.Run(block, out);
                    seen.insert(seen.end(), out[0].begin(), out[0].end());
                }
            };
            // Samples from sample from on, for count samples, that are not the dry signal
            // (silence before the lines were cleared at cleared) or not the processed one.
            auto notDry = [&](size_t from, size_t count, size_t cleared) {
                int32_t differing = 0;
                for (size_t s = from; s < from + count; ++s)
                {
                    const float dry = s >= cleared + size_t(latency) ? in.at(s - size_t(latency)) : 0.0f;
                    differing += seen.at(s) != dry ? 1 : 0;
                }
                return differing;
            };
            auto notProcessed = [&](size_t from, size_t count) {
                int32_t differing = 0;
                for (size_t s = from; s < from + count; ++s)
                    differing += seen.at(s) != in.at(s) * Gain ? 1 : 0;
                return differing;
            };

            rig.Plugin->SetBypass(true); // before the first block
            play(6);
            EXPECT_EQ(notDry(0, seen.size(), 0), 0) << "a bypassed first start";

            rig.Plugin->SetBypass(false);
            size_t at = seen.size();
            play(6);
            EXPECT_EQ(seen[at], in[at - size_t(latency)]) << "a change while running starts dry";
            EXPECT_GT(notDry(at, 480, 0), 400);
            EXPECT_GT(notProcessed(at, 2400), 2000);
            EXPECT_EQ(notProcessed(at + 2401, 479), 0) << "and ends processed"; // up to the last block's end

            rig.Host.UpdateSetup(!fullSetup);
            rig.Plugin->SetBypass(true);
            at = seen.size();
            play(6);
            EXPECT_EQ(notDry(at, 6 * 480, fullSetup ? at : 0), 0) << "a bypassed reset";

            rig.Host.UpdateSetup(!fullSetup);
            rig.Plugin->SetBypass(false);
            at = seen.size();
            play(1);
            EXPECT_EQ(notProcessed(at, 480), 0) << "an unbypassed reset";
        }

    PluginRig resting(2, 480);
    resting.Plugin->Rests = true;
    resting.Plugin->ReturnHold = 1000;
    resting.Plugin->Gain = Gain;
    resting.Plugin->SetBypass(true);
    auto in = Channels(2, 480, 1.0f);
    auto out = Channels(2, 480);
    for (int32_t k = 0; k < 3; ++k)
        resting.Run(in, out);
    ASSERT_TRUE(resting.Plugin->IsResting());
    resting.Host.UpdateSetup(true);
    resting.Plugin->SetBypass(false);
    std::vector<float> seen;
    for (int32_t k = 0; k < 10; ++k)
    {
        resting.Run(in, out);
        seen.insert(seen.end(), out[0].begin(), out[0].end());
    }
    EXPECT_EQ(resting.Plugin->Returns, 1);
    EXPECT_EQ(seen[3 * 480 - 1], 1.0f) << "dry through the hold";
    EXPECT_NEAR(seen[3 * 480 + 1200], 0.5f * (1.0f + Gain), 1e-3f) << "then the crossfade";
    EXPECT_EQ(seen.back(), Gain);
}

// A latency that changes while the plug-in runs (a module chain switched to a mode with
// look-ahead) reaches the host by either road: the interface's latency check, or the
// block path's re-check after a latency event. Either way the dry lines have the new
// length before the host is told, and bypass passes the input delayed by exactly the
// reported latency, aligned with the processed output the host compensates.
TEST(YBlockPath, BypassFollowsALatencyThatChangedWhileRunning)
{
    struct Road
    {
        const char* Name;
        void (*Tell)(PluginRig& rig);
    };
    const Road roads[] = {
        {"the interface's latency check", [](PluginRig& rig) { rig.Host.RequestLatencyCheck(1); }},
        {"the block path's re-check",
         [](PluginRig& rig) {
             YPluginEventArgs args;
             rig.Plugin->LatencyChanged.ExecuteImmediately(args);
         }},
    };
    constexpr int32_t Latency = 960;
    for (const Road& road : roads)
    {
        SCOPED_TRACE(road.Name);
        ManualClock clock;
        PluginRig rig;
        rig.Plugin->SetOption(YAudioPlugin::OptionSmartBypass, false);
        int32_t t = 0; // a counting signal: sample t is t
        auto out = Channels(2, 480);
        auto play = [&] {
            auto in = Channels(2, 480);
            for (int32_t i = 0; i < 480; ++i, ++t)
                in[0][i] = in[1][i] = float(t);
            rig.Run(in, out);
        };
        play();
        const size_t reported = rig.Host.Reports.size();
        rig.Plugin->Latency = Latency;
        road.Tell(rig);
        play(); // finds the re-check due
        clock.Advance(100);
        YTimer::Pump();
        ASSERT_GT(rig.Host.Reports.size(), reported);
        for (size_t k = reported; k < rig.Host.Reports.size(); ++k)
        {
            EXPECT_EQ(rig.Host.Reports[k], Latency);
            EXPECT_EQ(rig.Host.DryLineLengths[k], Latency) << "the lines when the host heard of it";
        }
        for (int32_t b = 0; b < 3; ++b)
            play(); // fills the dry lines
        rig.Plugin->SetBypass(true);
        const int32_t first = t;
        play();
        int32_t misaligned = 0;
        for (int32_t i = 0; i < 480; ++i)
            misaligned += out[0][i] != float(first + i - Latency) ? 1 : 0;
        EXPECT_EQ(misaligned, 0) << "first output " << out[0][0] << ", input " << first - Latency << " expected";
    }
}

TEST(YBlockPath, EventsSliceTheBlockAndKeepTheirOrder)
{
    PluginRig rig;
    rig.Plugin->SetMIDIInput(true);
    const uint8_t first[4] = {0x90, 60, 100, 0};
    const uint8_t second[4] = {0x90, 61, 100, 0};
    const uint8_t early[4] = {0x90, 40, 100, 0};
    rig.Plugin->QueueMIDIEvent(100, first);
    rig.Plugin->QueueMIDIEvent(100, second);
    rig.Plugin->QueueMIDIEvent(0, early);
    rig.Plugin->QueueMIDIEvent(300, first); // for the next block
    const uint8_t clock[4] = {0xF8, 0, 0, 0};
    rig.Plugin->Body = [&](float** in, float** out, int32_t n) {
        rig.Plugin->SendMIDIOutput(5, clock);
        for (int32_t c = 0; c < 2; ++c)
            std::copy(in[c], in[c] + n, out[c]);
    };
    auto in = Channels(2, 256, 0.5f);
    auto out = Channels(2, 256);
    rig.Run(in, out);
    EXPECT_EQ(rig.Plugin->Slices, (std::vector<int32_t>{100, 156}));
    ASSERT_EQ(rig.Host.Calls.size(), 2u); // the MIDI output, at block offsets
    EXPECT_EQ(rig.Host.Calls[0].Index, 5);
    EXPECT_EQ(rig.Host.Calls[1].Index, 105);
    ASSERT_EQ(rig.Plugin->Notes.size(), 3u);
    EXPECT_EQ(rig.Plugin->Notes[0].Key, 40);
    EXPECT_EQ(rig.Plugin->Notes[0].SliceIndex, 0u);
    EXPECT_EQ(rig.Plugin->Notes[1].Key, 60);
    EXPECT_EQ(rig.Plugin->Notes[2].Key, 61);
    EXPECT_EQ(rig.Plugin->Notes[2].SliceIndex, 1u);
    EXPECT_EQ(out[0][255], 0.5f);
    ASSERT_EQ(rig.Plugin->GetQueuedMIDIEventCount(), 1);
    EXPECT_EQ(rig.Plugin->GetQueuedMIDIEvent(0).Offset, 44); // now relative to the next block
}

TEST(YBlockPath, OutputsAreClampedAndLimited)
{
    PluginRig rig;
    rig.Plugin->Gain = 400000.0f;
    auto in = Channels(2, 64, 0.5f);
    auto out = Channels(2, 64);
    rig.Run(in, out);
    EXPECT_EQ(out[0][10], 100000.0f);

    PluginRig limited;
    limited.Plugin->SetOption(YAudioPlugin::OptionLimiter, true);
    auto sine = Channels(2, 4800);
    for (int32_t i = 0; i < 4800; ++i)
        sine[0][size_t(i)] = sine[1][size_t(i)] = float(std::sin(2 * std::numbers::pi * 100 * i / 48000.0));
    auto limitedOut = Channels(2, 4800);
    limited.Run(sine, limitedOut);
    float peak = 0;
    for (float x : limitedOut[0])
        peak = std::max(peak, std::fabs(x));
    EXPECT_NEAR(peak, 0.99426f, 2e-5f);
}

// A NaN or infinite sample, in the input or made by the processing, is garbage: it enters
// as silence (the loudness measurement and the resampler's filters never see it) and
// leaves as silence, in the block that carries it and every block after.
TEST(YBlockPath, NonFiniteSamplesEnterAndLeaveAsSilence)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* Name;
        float Garbage;
        bool MadeByTheBody;
        bool AGC;
        int32_t OversamplingItem;
    } cases[] = {{"NaN in", nan, false, false, 0},        {"infinity in", inf, false, false, 0},
                 {"-infinity in", -inf, false, false, 0}, {"NaN in, AGC", nan, false, true, 0},
                 {"NaN in, 2x", nan, false, false, 1},    {"infinity in, 2x and AGC", inf, false, true, 1},
                 {"NaN out", nan, true, false, 0},        {"infinity out", inf, true, false, 0},
                 {"NaN out, 2x", nan, true, false, 1}};
    constexpr int32_t Blocks = 6, N = 256, Dirty = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        PluginRig rig;
        rig.Plugin->SetOption(YAudioPlugin::OptionAGC, c.AGC);
        rig.Plugin->GetOversamplingNormal().GetValue().SetIndex(c.OversamplingItem);
        rig.Host.UpdateSetup(false);
        rig.Plugin->Slices.reserve(64);
        int32_t block = 0;
        rig.Plugin->Body = [&](float** in, float** out, int32_t n) {
            for (int32_t ch = 0; ch < 2; ++ch)
                std::copy(in[ch], in[ch] + n, out[ch]);
            if (c.MadeByTheBody && block == Dirty)
                out[0][n / 2] = c.Garbage;
        };
        std::vector<std::vector<std::vector<float>>> inputs;
        for (int32_t b = 0; b < Blocks; ++b)
        {
            auto& in = inputs.emplace_back(Channels(2, N));
            for (int32_t i = 0; i < N; ++i)
            {
                const double t = (b * N + i) / 48000.0;
                in[0][size_t(i)] = in[1][size_t(i)] = float(0.25 * std::sin(2 * std::numbers::pi * 440 * t));
            }
        }
        if (!c.MadeByTheBody)
            inputs[Dirty][0][100] = c.Garbage;
        auto out = Channels(2, N);
        for (block = 0; block < Blocks; ++block)
        {
            const int64_t before = CountedAllocations();
            rig.Run(inputs[size_t(block)], out);
            if (block >= Dirty)
            {
                EXPECT_EQ(CountedAllocations(), before) << block;
            }
            for (const auto& channel : out)
                for (float x : channel)
                    ASSERT_TRUE(std::fabs(x) <= 0.5f) << x << " in block " << block;
        }
        if (!c.MadeByTheBody)
        {
            EXPECT_FALSE(std::isfinite(inputs[Dirty][0][100])); // the host's buffer is left alone
        }
    }
}

// Asked for one block, the output limit records the main bus's buffers and, when asked,
// the peak of each as limited; a block that does not end with the limit (muted here)
// leaves no record.
TEST(YBlockPath, TheOutputLimitRecordsTheMainBusAndItsPeaks)
{
    constexpr int32_t n = 67;
    TestPlugin plugin;
    SetUpStereo(plugin, n);
    plugin.Gain = 2.0f;
    std::vector<float> left(n, 0.125f), right(n, -0.25f), outLeft(n), outRight(n);
    left[40] = 3e5f;
    right[66] = std::numeric_limits<float>::quiet_NaN();
    float* inputs[2] = {left.data(), right.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};
    plugin.ProcessBlock(inputs, outputs, n, YTransportInfo());
    const YLimitedOutput& record = plugin.GetLimitedOutput();
    EXPECT_FALSE(record.HoldsFinite(outRight.data(), n)); // not asked for
    plugin.RecordOutputLimit(false);
    plugin.ProcessBlock(inputs, outputs, n, YTransportInfo());
    EXPECT_FALSE(record.Covers(outputs, 1, n)); // no peaks asked for
    EXPECT_TRUE(record.HoldsFinite(outRight.data(), n));
    plugin.RecordOutputLimit(true);
    plugin.ProcessBlock(inputs, outputs, n, YTransportInfo());
    ASSERT_TRUE(record.Covers(outputs, 2, n));
    EXPECT_FALSE(record.Covers(outputs, 2, n - 1));
    EXPECT_EQ(outLeft[40], YAudioPlugin::OutputClamp);
    EXPECT_EQ(record.PeakOf(1), YAudioPlugin::OutputClamp);
    float rightPeak = 0.0f;
    for (float x : outRight)
        rightPeak = std::max(rightPeak, std::fabs(x));
    EXPECT_EQ(rightPeak, 0.5f);
    left[40] = 0.125f;
    plugin.RecordOutputLimit(true);
    plugin.ProcessBlock(inputs, outputs, n, YTransportInfo());
    EXPECT_EQ(record.PeakOf(1), 0.25f);
    EXPECT_EQ(record.PeakOf(2), rightPeak);
    plugin.ProcessBlock(inputs, outputs, n, YTransportInfo());
    EXPECT_FALSE(record.HoldsFinite(outLeft.data(), n)); // asked for one block

    plugin.RecordOutputLimit(false);
    plugin.SetProcessingFlag(YAudioPlugin::ProcessingOutputsMuted, true);
    plugin.ProcessBlock(inputs, outputs, n, YTransportInfo());
    EXPECT_FALSE(record.HoldsFinite(outLeft.data(), n));
}

// Outputs the slices declared limited skip the limit but not the record: the next
// plug-in's input check passes over them by it, on every channel of the bus.
TEST(YBlockPath, OutputsDeclaredLimitedStillGoIntoTheRecord)
{
    constexpr int32_t n = 48;
    for (const int32_t declared : {2, 1})
    {
        SCOPED_TRACE(declared);
        TestPlugin plugin;
        SetUpStereo(plugin, n);
        plugin.LimitedChannels = declared;
        std::vector<float> left(n, 0.125f), right(n, -0.25f), outLeft(n), outRight(n);
        float* inputs[2] = {left.data(), right.data()};
        float* outputs[2] = {outLeft.data(), outRight.data()};
        plugin.RecordOutputLimit(false);
        plugin.ProcessBlock(inputs, outputs, n, YTransportInfo());
        const YLimitedOutput& record = plugin.GetLimitedOutput();
        EXPECT_TRUE(record.HoldsAll(outputs, 2, n));
        EXPECT_FALSE(record.HoldsFinite(outRight.data(), n - 1));
        EXPECT_FALSE(record.Covers(outputs, 1, n)); // no peaks asked for
        plugin.ProcessBlock(inputs, outputs, n, YTransportInfo());
        EXPECT_FALSE(record.HoldsFinite(outLeft.data(), n)); // asked for one block
    }
}

// The input check passes over buffers a caller vouches for with a record (its plug-in
// limited them and nothing wrote them since), for one block, and only those buffers at
// their length: a NaN slipped into one shows that its check did not run.
TEST(YBlockPath, InputsKnownFiniteAreNotLookedAtForOneBlock)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr int32_t n = 64;
    const struct
    {
        const char* Name;
        int32_t Vouched; // 0: the dirty left channel, 1: the clean right one, -1: none
        int32_t Length;
        bool NaNSeen;
    } cases[] = {{"the dirty buffer", 0, n, true},
                 {"another buffer", 1, n, false},
                 {"another length", 0, n - 1, false},
                 {"no record", -1, n, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TestPlugin plugin;
        SetUpStereo(plugin, n);
        bool seen = false;
        plugin.Body = [&](float** in, float** out, int32_t length) {
            for (int32_t ch = 0; ch < 2; ++ch)
                for (int32_t i = 0; i < length; ++i)
                {
                    seen = seen || std::isnan(in[ch][i]);
                    out[ch][i] = in[ch][i];
                }
        };
        std::vector<float> left(n, 0.5f), right(n, 0.5f), outLeft(n), outRight(n);
        left[10] = nan;
        float* inputs[2] = {left.data(), right.data()};
        float* outputs[2] = {outLeft.data(), outRight.data()};
        YLimitedOutput known;
        if (c.Vouched >= 0)
            known.Record(0, inputs[c.Vouched], c.Length, 0.5f);
        plugin.SetFiniteInputs(&known);
        plugin.ProcessBlock(inputs, outputs, n, YTransportInfo());
        EXPECT_EQ(seen, c.NaNSeen);
        EXPECT_EQ(outLeft[10], 0.0f); // silence either way
        EXPECT_EQ(outLeft[11], 0.5f);

        seen = false;
        plugin.ProcessBlock(inputs, outputs, n, YTransportInfo());
        EXPECT_FALSE(seen); // the record was for one block
    }
}

// The record of the inputs a block checked is built when the plug-in asks inside the
// block, whichever entry ran it: the caller's buffers when finite, the finite copies
// otherwise; after the block it is empty.
TEST(YBlockPath, TheCheckedInputsAreTheBlocksOwnWhenAskedAndGoneAfterIt)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr int32_t n = 64;
    const struct
    {
        const char* Name;
        bool Hosted;
        float First; // the left input's first sample
        bool CallersBuffers;
    } cases[] = {{"whole path", false, 0.5f, true},
                 {"hosted block", true, 0.5f, true},
                 {"not finite", false, nan, false},
                 {"not finite, hosted", true, nan, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TestPlugin plugin;
        SetUpStereo(plugin, n);
        std::vector<float> left(n, 0.5f), right(n, 0.5f), outLeft(n), outRight(n);
        left[0] = c.First;
        float* inputs[2] = {left.data(), right.data()};
        float* outputs[2] = {outLeft.data(), outRight.data()};
        int32_t asked = 0;
        plugin.Body = [&](float** in, float** out, int32_t length) {
            const YLimitedOutput& checked = plugin.GetCheckedInputs();
            EXPECT_TRUE(checked.HoldsAll(in, 2, length));
            EXPECT_EQ(checked.HoldsFinite(left.data(), length), c.CallersBuffers);
            EXPECT_FALSE(checked.HoldsFinite(in[0], length - 1));
            ++asked;
            for (int32_t ch = 0; ch < 2; ++ch)
                std::copy(in[ch], in[ch] + length, out[ch]);
        };
        for (int32_t block = 0; block < 2; ++block)
        {
            if (c.Hosted)
                plugin.ProcessHostedBlock(inputs, outputs, n, YTransportInfo(), YThreadId::GetCurrent());
            else
                plugin.ProcessBlock(inputs, outputs, n, YTransportInfo());
            EXPECT_FALSE(plugin.GetCheckedInputs().HoldsFinite(left.data(), n));
            EXPECT_FALSE(plugin.GetCheckedInputs().HoldsFinite(right.data(), n));
        }
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(outLeft[0], std::isnan(c.First) ? 0.0f : 0.5f); // silence for the NaN
    }
}

// A plug-in whose slices declare their outputs limited is trusted (this body is not, so
// that it shows): the output limit is left out only when the declaration covers every
// output channel and nothing wrote the outputs after the slices; asked for peaks, the
// limit runs and measures.
TEST(YBlockPath, OutputsDeclaredLimitedSkipTheLimitOnlyAsTheSlicesLeftThem)
{
    const struct
    {
        const char* Name;
        int32_t LimitedChannels;
        bool AGC, Limiter, Peaks;
        int32_t OversamplingItem;
        bool Skipped;
    } cases[] = {{"declared", 2, false, false, false, 0, true},       {"not declared", 0, false, false, false, 0, false},
                 {"one channel of two", 1, false, false, false, 0, false}, {"AGC", 2, true, false, false, 0, false},
                 {"limiter", 2, false, true, false, 0, false},        {"peaks asked", 2, false, false, true, 0, false},
                 {"2x", 2, false, false, false, 1, false}};
    constexpr int32_t N = 64;
    constexpr float Loud = 3e5f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        PluginRig rig;
        rig.Plugin->SetOption(YAudioPlugin::OptionAGC, c.AGC);
        rig.Plugin->SetOption(YAudioPlugin::OptionLimiter, c.Limiter);
        rig.Plugin->GetOversamplingNormal().GetValue().SetIndex(c.OversamplingItem);
        rig.Host.UpdateSetup(false);
        rig.Plugin->LimitedChannels = c.LimitedChannels;
        rig.Plugin->Body = [&](float**, float** out, int32_t n) {
            for (int32_t ch = 0; ch < 2; ++ch)
                std::fill(out[ch], out[ch] + n, Loud);
        };
        auto in = Channels(2, N, 0.5f);
        auto out = Channels(2, N);
        if (c.Peaks)
            rig.Plugin->RecordOutputLimit(true);
        rig.Run(in, out);
        for (const auto& channel : out)
            for (float x : channel)
            {
                if (c.Skipped)
                    ASSERT_EQ(x, Loud);
                else
                    ASSERT_LE(std::fabs(x), YAudioPlugin::OutputClamp);
            }
    }
}

TEST(YBlockPath, MutedOutputsAreZeroedWhereTheyExist)
{
    TestPlugin plugin;
    plugin.SetHostSampleRate(48000);
    plugin.Setup();
    plugin.SetProcessingFlag(YAudioPlugin::ProcessingOutputsMuted, true);
    std::vector<float> left(32, 3.0f);
    float* outputs[2] = {left.data(), nullptr};
    plugin.ProcessBlock(nullptr, outputs, 32, YTransportInfo());
    EXPECT_EQ(left[31], 0.0f);
    EXPECT_TRUE(plugin.Slices.empty());
}

TEST(YBlockPath, ChannelModesTable)
{
    // Left 1 and right 0.5 in; the body doubles what it gets.
    const struct
    {
        int32_t Mode;
        float Left, Right;
    } cases[] = {{0, 2, 1},     {1, 2, 0.5f},  {2, 1, 1},  {3, 1.75f, 1.25f}, {4, 1.25f, 0.25f}, {5, 2, 1},
                 {6, 2, -1},    {7, 2, 0},     {8, 0, 1},  {9, 1.5f, 1.5f},   {10, 0.5f, -0.5f}};
    for (const auto& c : cases)
    {
        PluginRig rig;
        rig.Plugin->Gain = 2.0f;
        rig.Plugin->SetChannelMode(c.Mode);
        auto in = Channels(2, 32);
        std::fill(in[0].begin(), in[0].end(), 1.0f);
        std::fill(in[1].begin(), in[1].end(), 0.5f);
        auto out = Channels(2, 32);
        rig.Run(in, out);
        SCOPED_TRACE(c.Mode);
        EXPECT_FLOAT_EQ(out[0][31], c.Left);
        EXPECT_FLOAT_EQ(out[1][31], c.Right);
        EXPECT_EQ(in[0][31], 1.0f); // the caller's buffers stay untouched
        EXPECT_EQ(in[1][31], 0.5f);
    }
}

TEST(YBlockPath, TransportIsCompletedWhereTheHostGaveNothing)
{
    // Sliced blocks advance the transport once per block, as unsliced ones do.
    for (const bool sliced : {false, true})
    {
        PluginRig rig;
        if (!sliced)
        {
            rig.Plugin->SetHostMaxBlockSize(24000);
            rig.Plugin->UpdateMaxBlockSize();
        }
        auto in = Channels(2, 24000, 0.5f);
        auto out = Channels(2, 24000);
        rig.Host.GetTransport().Numerator = 6;
        rig.Host.GetTransport().Denominator = 8;
        rig.Run(in, out);
        rig.Run(in, out);
        rig.Run(in, out);
        const YTransportInfo& t = rig.Plugin->GetTransport();
        EXPECT_EQ(t.Tempo, 120.0) << sliced;
        EXPECT_EQ(t.SamplePosition, 48000) << sliced;
        EXPECT_DOUBLE_EQ(t.SongPosition, 2.0) << sliced; // 120 bpm: one quarter note per half second
        EXPECT_DOUBLE_EQ(t.BarStart, 0.0) << sliced;
        rig.Run(in, out);
        EXPECT_DOUBLE_EQ(t.BarStart, 3.0) << sliced;
    }
}

TEST(YBlockPath, ABlockMeetingAPluginLockHeldElsewherePassesDryAtOnce)
{
    for (const bool audioLock : {false, true})
    {
        PluginRig rig;
        rig.Plugin->Gain = 0.0f;
        YLock* held = audioLock ? rig.Plugin->GetAudioLock() : rig.Plugin->GetProcessingLock();
        std::mutex m;
        std::condition_variable cv;
        bool taken = false, done = false;
        std::thread setup([&] {
            held->Lock(true, true);
            {
                std::lock_guard lock(m);
                taken = true;
            }
            cv.notify_all();
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return done; });
            held->Unlock(true);
        });
        {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return taken; });
        }
        auto in = Channels(2, 64, 0.25f);
        in[1][10] = std::numeric_limits<float>::quiet_NaN();
        auto out = Channels(2, 64);
        rig.Run(in, out);
        {
            std::lock_guard lock(m);
            done = true;
        }
        cv.notify_all();
        setup.join();
        SCOPED_TRACE(audioLock);
        EXPECT_TRUE(rig.Plugin->Slices.empty());
        EXPECT_EQ(out[0][63], 0.25f);
        EXPECT_EQ(out[1][0], 0.25f);
        EXPECT_EQ(out[1][10], 0.0f); // garbage leaves as silence on this path too
        rig.Run(in, out);
        EXPECT_EQ(rig.Plugin->Slices.size(), 1u);
        EXPECT_EQ(out[0][63], 0.0f);
    }
}

TEST(YBlockPath, SteadyBlocksAllocateNothing)
{
    PluginRig rig(2, 256);
    rig.Plugin->SetMIDIInput(true);
    rig.Plugin->SetChannelMode(3);
    rig.Plugin->SetOption(YAudioPlugin::OptionLimiter, true);
    auto in = Channels(2, 512, 0.25f);
    auto out = Channels(2, 512);
    float* inputs[2] = {in[0].data(), in[1].data()};
    float* outputs[2] = {out[0].data(), out[1].data()};
    rig.Plugin->Slices.reserve(64);
    rig.Plugin->Notes.reserve(8);
    rig.Host.ProcessAudio(inputs, outputs, 512); // warms the buffer pool
    const uint8_t note[4] = {0x90, 60, 100, 0};
    const int64_t before = CountedAllocations();
    for (int32_t block = 0; block < 8; ++block)
    {
        rig.Plugin->QueueMIDIEvent(200, note);
        rig.Host.ProcessAudio(inputs, outputs, 512);
        rig.Plugin->Notes.clear();
    }
    EXPECT_EQ(CountedAllocations(), before);
    rig.Plugin->SetBypass(true); // a control-side call: its first event delivery may set up tables
    const int64_t beforeBypassed = CountedAllocations();
    rig.Host.ProcessAudio(inputs, outputs, 512);
    EXPECT_EQ(CountedAllocations(), beforeBypassed);
    EXPECT_EQ(rig.Plugin->Slices.size(), 18u);
}

namespace
{
struct ListeningModulator : YLFO
{
    using YLFO::YLFO;
    void ProcessSlice(const float* const*, int32_t n, int32_t channels) override
    {
        Samples += n;
        Channels = channels;
    }
    int32_t Samples = 0;
    int32_t Channels = 0;
};

struct CountingView : YAnalyserView
{
    void Feed(const float* const*, int32_t, int32_t n) override { Samples += n; }
    int32_t Samples = 0;
};
}

TEST(YBlockPath, SlicesFeedModulatorsAnalysersAndTheArpeggiator)
{
    SleepRig rig;
    auto modulator = std::make_unique<ListeningModulator>(rig.Plugin, 1);
    ListeningModulator* listening = modulator.get();
    listening->SetEnabled(true); // a new modulator starts switched off
    rig.Plugin->AddModulator(std::move(modulator));
    rig.Plugin->SetArpeggiator(std::make_unique<YArp>(rig.Plugin));
    rig.Plugin->GetArpeggiator()->SetEnabled(true);
    auto feed = std::make_unique<YAnalyserFeed>();
    CountingView view;
    float gathered[16] = {};
    feed->GetSlot(0).Sonogram = &view;
    feed->GetSlot(0).Channels[0] = gathered;
    feed->GetSlot(0).ChannelCount = 1;
    feed->GetSlot(0).SampleCount = 16;
    feed->SetFeeding(true);
    rig.Plugin->SetAnalyserFeed(std::move(feed));
    rig.RunBlocks(2, 0.5f);
    EXPECT_EQ(listening->Samples, 960);
    EXPECT_EQ(listening->Channels, 2);
    EXPECT_EQ(view.Samples, 16);
    rig.RunBlocks(200, 0.0f);
    ASSERT_TRUE(rig.Plugin->IsAsleep());
    const double position = rig.Plugin->GetArpeggiator()->GetPosition();
    rig.RunBlocks(1, 0.0f);
    // The arpeggiator runs on: 480 samples at 120 bpm and 48 kHz are 0.02 quarter notes.
    EXPECT_NEAR(rig.Plugin->GetArpeggiator()->GetPosition(), position + 0.02, 1e-9);
    EXPECT_EQ(listening->Samples, 960 + 200 * 480); // modulators rest while asleep
}

// Each step of a slice's preparation alone: an object without any of them enters no
// guard, so each must still be seen on its own.
TEST(YBlockPath, EachPreparingStepAloneStillRunsInTheSlice)
{
    {
        SleepRig rig;
        auto on = std::make_unique<ListeningModulator>(rig.Plugin, 1);
        auto off = std::make_unique<ListeningModulator>(rig.Plugin, 2);
        ListeningModulator* enabled = on.get();
        ListeningModulator* disabled = off.get();
        enabled->SetEnabled(true);
        rig.Plugin->AddModulator(std::move(off));
        rig.Plugin->AddModulator(std::move(on));
        rig.RunBlocks(2, 0.5f);
        EXPECT_EQ(enabled->Samples, 960);
        EXPECT_EQ(disabled->Samples, 0);
        enabled->SetBypassed(true);
        rig.RunBlocks(1, 0.5f);
        EXPECT_EQ(enabled->Samples, 960);
    }
    {
        SleepRig rig;
        rig.Plugin->SetArpeggiator(std::make_unique<YArp>(rig.Plugin));
        rig.Plugin->GetArpeggiator()->SetEnabled(true);
        rig.RunBlocks(1, 0.5f);
        const double position = rig.Plugin->GetArpeggiator()->GetPosition();
        rig.RunBlocks(1, 0.5f);
        EXPECT_NEAR(rig.Plugin->GetArpeggiator()->GetPosition(), position + 0.02, 1e-9);
    }
    {
        SleepRig rig;
        rig.RunBlocks(1, 0.5f);
        rig.Plugin->DeferMultiParameterUpdate();
        ASSERT_TRUE(rig.Plugin->IsMultiParameterActive());
        rig.RunBlocks(1, 0.5f);
        EXPECT_FALSE(rig.Plugin->IsMultiParameterActive()); // the slice took the waiting update
    }
}

TEST(YBlockPath, LockedSubBlocksRunTheGraphNodeOrGiveSilence)
{
    TestPlugin plugin;
    plugin.SetHostSampleRate(48000);
    plugin.Setup();
    std::vector<float> left(8, 1.0f), right(8, 1.0f);
    float* outputs[2] = {left.data(), right.data()};
    EXPECT_EQ(plugin.ProcessLockedSubBlock(nullptr, nullptr, outputs, 8, false), 3);
    EXPECT_EQ(left[0], 1.0f);
    plugin.GetProcessingLock()->Lock();
    EXPECT_EQ(OnOtherThread([&] { return plugin.ProcessLockedSubBlock(nullptr, nullptr, outputs, 8, false); }), 0);
    plugin.GetProcessingLock()->Unlock();
    EXPECT_EQ(left[7], 0.0f);
    EXPECT_EQ(right[7], 0.0f);
}

TEST(YBlockPath, AScheduledLatencyRecheckRunsOnTheTimerAfterItsCountdown)
{
    ManualClock clock;
    PluginRig rig(2, 64);
    clock.Advance(100);
    YTimer::Pump(); // settles the set-up's own check
    const size_t reports = rig.Host.Reports.size();
    rig.Plugin->Latency = 256;
    YPluginEventArgs delayed;
    delayed.Flag = 1;
    rig.Plugin->LatencyChanged.ExecuteImmediately(delayed); // a quarter second: 12000 samples
    auto in = Channels(2, 6000, 0.5f);
    auto out = Channels(2, 6000);
    rig.Run(in, out);
    rig.Run(in, out);
    clock.Advance(100);
    YTimer::Pump();
    EXPECT_EQ(rig.Host.Reports.size(), reports); // not yet below zero
    rig.Run(in, out);
    EXPECT_EQ(rig.Host.Reports.size(), reports); // the block only marks it due
    clock.Advance(100);
    YTimer::Pump();
    ASSERT_GT(rig.Host.Reports.size(), reports);
    EXPECT_EQ(rig.Host.Reports.back(), 256);
    EXPECT_EQ(rig.Plugin->GetTotalLatency(), 256);
    EXPECT_EQ(rig.Plugin->GetLatencyRecheckCountdown(), -1);
}

// The hosted entry takes its shortcut only where nothing but the slices is due: in every
// state, and through a bypass switched on while running, its outputs, slices, output
// record, bypass position and transport are the whole path's, sample for sample.
TEST(YBlockPath, AHostedBlockLeavesWhatTheWholePathLeaves)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* name;
        int32_t latency;
        std::function<void(TestPlugin&)> before; // once, before the first block
        bool inPlace;
        float garbage; // the first input sample of block 1 (0: none)
        bool bypassAtBlock3;
    } cases[] = {
        {"plain", 0, [](TestPlugin&) {}, false, 0.0f, false},
        {"in place", 0, [](TestPlugin&) {}, true, 0.0f, false},
        {"in place, processed in place", 0, [](TestPlugin& p) { p.DeclareProcessingInPlace(); }, true, 0.0f, false},
        {"limiter", 0, [](TestPlugin& p) { p.SetOption(YAudioPlugin::OptionLimiter, true); }, false, 0.0f, false},
        {"channel mode", 0, [](TestPlugin& p) { p.SetChannelMode(3); }, false, 0.0f, false},
        {"not finite", 0, [](TestPlugin&) {}, false, nan, false},
        {"smart bypass with latency", 48, [](TestPlugin&) {}, false, 0.0f, true},
        {"hard bypass", 0, [](TestPlugin& p) { p.SetOption(YAudioPlugin::OptionSmartBypass, false); }, false, 0.0f,
         true},
        {"MIDI input", 0,
         [](TestPlugin& p) {
             p.SetMIDIInput(true);
             const uint8_t note[4] = {0x90, 60, 100, 0};
             p.QueueMIDIEvent(20, note);
         },
         false, 0.0f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PluginRig whole(2, c.latency), hosted(2, c.latency);
        for (PluginRig* rig : {&whole, &hosted})
        {
            rig->Plugin->Gain = 0.5f;
            c.before(*rig->Plugin);
        }
        const YTransportInfo transport;
        for (int32_t block = 0; block < 6; ++block)
        {
            std::vector<std::vector<float>> outputs[2];
            for (int32_t r = 0; r < 2; ++r)
            {
                PluginRig& rig = r == 0 ? whole : hosted;
                if (c.bypassAtBlock3 && block == 3)
                    rig.Plugin->SetBypass(true);
                auto in = Channels(2, 64);
                for (int32_t i = 0; i < 64; ++i)
                    in[0][size_t(i)] = in[1][size_t(63 - i)] = float(block * 64 + i) * 0.001f;
                if (block == 1 && c.garbage != 0.0f)
                    in[0][0] = c.garbage;
                auto out = c.inPlace ? in : Channels(2, 64, 3.0f);
                float* ins[2] = {in[0].data(), in[1].data()};
                float* outs[2] = {out[0].data(), out[1].data()};
                float** source = c.inPlace ? outs : ins;
                rig.Plugin->RecordOutputLimit(true);
                if (r == 0)
                    rig.Plugin->ProcessBlock(source, outs, 64, transport);
                else
                    rig.Plugin->ProcessHostedBlock(source, outs, 64, transport, YThreadId::GetCurrent());
                outputs[r] = out;
            }
            SCOPED_TRACE(block);
            EXPECT_EQ(std::bit_cast<uint32_t>(whole.Plugin->GetLimitedOutput().PeakOf(2)),
                      std::bit_cast<uint32_t>(hosted.Plugin->GetLimitedOutput().PeakOf(2)));
            for (size_t ch = 0; ch < 2; ++ch)
                for (size_t i = 0; i < 64; ++i)
                    ASSERT_EQ(std::bit_cast<uint32_t>(outputs[0][ch][i]), std::bit_cast<uint32_t>(outputs[1][ch][i]))
                        << ch << " " << i;
            EXPECT_EQ(whole.Plugin->Slices, hosted.Plugin->Slices);
            EXPECT_EQ(whole.Plugin->GetBypassPosition(), hosted.Plugin->GetBypassPosition());
            EXPECT_EQ(whole.Plugin->GetTransport().SamplePosition, hosted.Plugin->GetTransport().SamplePosition);
            EXPECT_EQ(whole.Plugin->Notes.size(), hosted.Plugin->Notes.size());
        }
    }
}

// Oversampled, the slices write the resampler's down buffers: a plug-in that does not
// declare it writes every output sample gets them cleared before each block, at every
// factor and quality; one that declares it gets them as its last block left them.
TEST(YBlockPath, OversampledSlicesGetClearedOutputsUnlessThePluginWritesEverySample)
{
    for (int32_t factor : {2, 8})
        for (bool hq : {false, true})
            for (bool writesEvery : {false, true})
            {
                PluginRig rig;
                rig.Plugin->WritesEveryOutput = writesEvery;
                rig.Plugin->SetOversamplingFactor(factor);
                rig.Plugin->GetHQOversampling().SetNormalized(hq ? 1.0 : 0.0);
                rig.Host.UpdateSetup(false);
                int32_t slices = 0, unclearedSlices = 0;
                rig.Plugin->Body = [&](float**, float** outputs, int32_t n) {
                    ++slices;
                    bool uncleared = false;
                    for (int32_t c = 0; c < 2; ++c)
                    {
                        uncleared |= std::any_of(outputs[c], outputs[c] + n, [](float v) { return v != 0.0f; });
                        std::fill(outputs[c], outputs[c] + n, 0.5f);
                    }
                    unclearedSlices += uncleared ? 1 : 0;
                };
                for (int32_t block = 0; block < 4; ++block)
                {
                    auto in = Channels(2, 480, 0.25f);
                    auto out = Channels(2, 480);
                    rig.Run(in, out);
                }
                const std::string where = std::to_string(factor) + "x" + (hq ? " HQ" : "") +
                                          (writesEvery ? ", writes every sample" : "");
                EXPECT_GE(slices, 4) << where;
                if (writesEvery)
                    EXPECT_GT(unclearedSlices, 0) << where; // the clear was skipped
                else
                    EXPECT_EQ(unclearedSlices, 0) << where;
            }
}

// Every state that asks for the whole path sends a hosted block there, and the plain path
// comes back once the state is gone: a setter or a block that leaves the plug-in's summary
// of those fields stale fails here (a set-up also starts afresh, which refreshes it). A
// hosted block that stays plain keeps the host's thread as the block's; the whole path
// takes its own.
TEST(YBlockPath, EachStateForTheWholePathSendsAHostedBlockThereUntilItEnds)
{
    const struct
    {
        const char* name;
        std::function<void(PluginRig&)> enter;
        std::function<void(PluginRig&)> leave;
        int32_t wholeBlocks; // at least this many blocks after leaving still take the whole path
    } cases[] = {
        {"MIDI input", [](PluginRig& r) { r.Plugin->SetMIDIInput(true); },
         [](PluginRig& r) { r.Plugin->SetMIDIInput(false); }, 0},
        {"channels beyond the bus", [](PluginRig& r) { r.Plugin->SetTotalChannelCount(4); },
         [](PluginRig& r) { r.Plugin->SetTotalChannelCount(2); }, 0},
        {"oversampling",
         [](PluginRig& r) {
             r.Plugin->SetOversamplingFactor(2);
             r.Host.UpdateSetup(false);
         },
         [](PluginRig& r) {
             r.Plugin->SetOversamplingFactor(1);
             r.Host.UpdateSetup(false);
         },
         0},
        {"dry lines",
         [](PluginRig& r) {
             r.Plugin->Latency = 48;
             r.Host.UpdateSetup(false);
         },
         [](PluginRig& r) {
             r.Plugin->Latency = 0;
             r.Host.UpdateSetup(false);
         },
         0},
        // Switched off, the bypass still holds its state for a block, then fades back in
        // over 2,400 samples.
        {"bypass and its crossfade", [](PluginRig& r) { r.Plugin->SetBypass(true); },
         [](PluginRig& r) { r.Plugin->SetBypass(false); }, 30},
        // (A rest and the hold after it need the dry lines, which ask for the whole path
        // on their own.)
        {"limiter", [](PluginRig& r) { r.Plugin->SetOption(YAudioPlugin::OptionLimiter, true); },
         [](PluginRig& r) { r.Plugin->SetOption(YAudioPlugin::OptionLimiter, false); }, 0},
        // This plug-in writes its outputs apart from its inputs: a channel mode that reads
        // the dry input after the processing needs the whole path's dry copy.
        {"a channel mode over a plug-in that does not process in place",
         [](PluginRig& r) {
             r.Plugin->SetChannelMode(1);
             r.Host.UpdateSetup(false);
         },
         [](PluginRig& r) {
             r.Plugin->SetChannelMode(0);
             r.Host.UpdateSetup(false);
         },
         0},
    };
    const uint64_t hostThread = YThreadId::GetCurrent() + 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PluginRig rig(2);
        auto in = Channels(4, 64, 0.25f);
        auto out = Channels(4, 64);
        float* ins[4] = {in[0].data(), in[1].data(), in[2].data(), in[3].data()};
        float* outs[4] = {out[0].data(), out[1].data(), out[2].data(), out[3].data()};
        const YTransportInfo transport;
        // Whether the block stayed plain.
        const auto plain = [&] {
            rig.Plugin->ProcessHostedBlock(ins, outs, 64, transport, hostThread);
            return rig.Plugin->GetBlockThread() == hostThread;
        };
        rig.Plugin->ProcessBlock(ins, outs, 64, transport); // the start afresh
        ASSERT_TRUE(plain());
        c.enter(rig);
        for (int32_t block = 0; block < 60; ++block)
            ASSERT_FALSE(plain()) << "entered, block " << block;
        c.leave(rig);
        int32_t whole = 0;
        while (whole < 200 && !plain())
            ++whole;
        EXPECT_GE(whole, c.wholeBlocks);
        EXPECT_LT(whole, 200) << "the whole path stays due";
        EXPECT_TRUE(plain());
    }
}

// A meter multiparameter shows where its target's parameter stands between the target's
// Value and MaxValue: read in every slice of an awake block and while the plug-in sleeps,
// without allocating or waiting on the audio thread.
TEST(YBlockPath, AMeterMultiParameterFollowsItsTargetAwakeAndAsleep)
{
    SleepRig rig;
    YDoubleParameter<> mix{0.5, 0.0, 1.0};
    SetupNumericParameter(mix, nullptr, "Mix", "", "");
    rig.Plugin->AddParameter(mix, YString());
    rig.Plugin->ReindexParameters();
    YMultiParameter& meter = rig.Plugin->CreateMultiParameter();
    meter.Mode = YMultiParameter::Meter;
    YMultiParameterTarget& target = meter.AddTarget();
    target.SetParameterName(YString("Mix"));
    ASSERT_TRUE(target.ResolveParameter());
    target.GetValueParameter().GetValue().SetValue(0.2);
    target.GetMaxValueParameter().GetValue().SetValue(0.6);
    rig.Plugin->UpdateMultiParameterActivity();
    const auto reading = [&] { return meter.GetValue().GetValue().GetValue(); };

    rig.RunBlocks(1, 0.5f);
    ASSERT_FALSE(rig.Plugin->IsAsleep());
    EXPECT_NEAR(reading(), 0.75, 1e-9);
    auto in = Channels(2, 480, 0.5f);
    auto out = Channels(2, 480);
    // The test doubles' own records take no allocation on the way.
    rig.Host.Calls.reserve(1000);
    rig.Plugin->Slices.reserve(rig.Plugin->Slices.size() + 1000);
    for (double value : {0.3, 0.6, 0.1})
    {
        mix.GetValue().SetValue(value);
        LockWaitCounter waits;
        const int64_t allocations = CountedAllocatorCallsOfThisThread();
        rig.Run(in, out);
        EXPECT_EQ(CountedAllocatorCallsOfThisThread(), allocations) << value;
        EXPECT_EQ(waits.GetWaits(), 0) << value;
        EXPECT_NEAR(reading(), std::clamp((value - 0.2) / 0.4, 0.0, 1.0), 1e-9) << value;
    }

    rig.RunBlocks(200, 0.0f);
    ASSERT_TRUE(rig.Plugin->IsAsleep());
    mix.GetValue().SetValue(0.5);
    rig.RunBlocks(1, 0.0f);
    ASSERT_TRUE(rig.Plugin->IsAsleep());
    EXPECT_NEAR(reading(), 0.75, 1e-9);
}
