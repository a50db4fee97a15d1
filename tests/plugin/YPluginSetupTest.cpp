/*
 * Checks what a plug-in derives when its set-up runs: oversampling factor and processing rate,
 * latency, delay lines, channel layout, modulators and controllers. The usual path is to change
 * settings on a rig, which pairs a plug-in with a test host, run the set-up directly or through
 * the host, and then read getters or push blocks through and compare samples. Many settings take
 * effect at the next set-up, so the setters come before it. Two time units meet here: the plug-in
 * body counts samples at the oversampled rate and the host at its own, and the expected values
 * convert between them.
 */
#include "PluginTestDoubles.h"

#include "generators/YMIDIRetrigger.h"
#include "modulation/YLFO.h"
#include "params/YMultiParameter.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

namespace
{
// A rig at a given rate and oversampling item whose set-up ran again.
struct OversampledRig : PluginRig
{
    // The item is an index into the oversampling list, not a factor: 0 is 1x, 1 is 2x and 3 is 4x.
    // The latency is the body's own, in samples at the oversampled rate, so 7 at 2x becomes 3 host
    // samples.
    OversampledRig(double rate, int32_t item, bool hq = true, int32_t latency = 0) : PluginRig(2, latency)
    {
        Plugin->GetOversamplingNormal().GetValue().SetIndex(item);
        Plugin->GetHQOversampling().SetNormalized(hq ? 1.0 : 0.0);
        Host.SetSampleRate(rate);
        // Runs last because the set-up has to see the list item, the quality switch and the rate
        // together.
        Host.UpdateSetup(false);
    }
};

// A plug-in whose note handler queues one more event while events are dispatched.
struct RequeueingPlugin : TestPlugin
{
    // The base handler runs first and records the note. Only key 60 queues a follow-up; the
    // follow-up has key 72 and so queues nothing itself, which ends the chain after one extra
    // event.
    void ProcessNote(const YMIDINote& event) override
    {
        TestPlugin::ProcessNote(event);
        if (event.Key == 60)
        {
            // A note-on for key 72 with velocity 100. At offset 0 it is due at once, so it is the
            // position in the dispatch, not the offset, that keeps it waiting.
            const uint8_t note[4] = {0x90, 72, 100, 0};
            QueueMIDIEvent(0, note);
        }
    }
};
}

TEST(YPluginSetup, OversamplingItemsForFactors)
{
    struct Case
    {
        int32_t Factor;
        const char* Item;
    };
    PluginRig rig;
    // A factor without an item of its own takes the next larger one: 9 becomes 16x, 17 becomes 32x
    // and 513 becomes 1024x, while 7 has its own item. Factors outside 1 to 1024 fall back to 1x
    // instead of being clamped, as 0 and 2000 show.
    for (const Case& c : {Case{0, "1x"}, Case{1, "1x"}, Case{2, "2x"}, Case{7, "7x"}, Case{8, "8x"}, Case{9, "16x"},
                          Case{16, "16x"}, Case{17, "32x"}, Case{513, "1024x"}, Case{1024, "1024x"}, Case{2000, "1x"}})
    {
        rig.Plugin->SetOversamplingFactor(c.Factor);
        const YListValue& list = rig.Plugin->GetOversamplingNormal().GetValue();
        EXPECT_STREQ(list.GetItemText(list.GetIndex()), c.Item) << c.Factor;
    }
    // Items 0 to 7 are the factors 1 to 8 and the later ones double: item 8 is 16x, so item 14 is
    // 16 * 2^6 = 1024x.
    rig.Plugin->GetOversamplingNormal().GetValue().SetIndex(14);
    rig.Plugin->GetHQOversampling().SetNormalized(0.0); // keeps the test fast
    rig.Plugin->Setup();
    EXPECT_EQ(rig.Plugin->GetOversamplingFactor(), 1024);
}

TEST(YPluginSetup, OfflineTakesTheLargerOfTheTwoLists)
{
    PluginRig rig;
    rig.Plugin->GetOversamplingNormal().GetValue().SetIndex(3);  // "4x"
    rig.Plugin->GetOversamplingOffline().GetValue().SetIndex(1); // "2x"
    rig.Plugin->SetProcessingFlag(YAudioPlugin::ProcessingOffline, true);
    rig.Plugin->Setup();
    EXPECT_EQ(rig.Plugin->GetOversamplingFactor(), 4);
    EXPECT_DOUBLE_EQ(rig.Plugin->GetSampleRate(), 4 * 48000.0);
    // Item 7 is 8x, so the offline list now wins: max(4, 8) = 8. Before, the normal list won with
    // max(4, 2) = 4.
    rig.Plugin->GetOversamplingOffline().GetValue().SetIndex(7);
    rig.Plugin->Setup();
    EXPECT_EQ(rig.Plugin->GetOversamplingFactor(), 8);
}

TEST(YPluginSetup, LatencyAddsTheResamplerAndReportingCanBeOff)
{
    OversampledRig rig(44100, 1, true, 7);
    // The body's 7 samples at 2x are 7 / 2 = 3 host samples after truncation, and the high-quality
    // resampler adds 768.
    EXPECT_EQ(rig.Plugin->ComputeTotalLatency(), 3 + 768);
    EXPECT_EQ(rig.Host.Reports.back(), 3 + 768);
    // The dry line runs at the host rate and has to match the whole latency, 3 + 768 = 771, or dry
    // and processed signals would drift apart when mixed.
    EXPECT_EQ(rig.Plugin->GetDryLines()[0].GetLength(), 771);
    rig.Plugin->SetOption(YAudioPlugin::OptionEnableLatencyReporting, false);
    EXPECT_EQ(rig.Plugin->GetReportedLatency(), 0);
    // The option changes the plug-in's answer at once, but the host's record of reports gets the 0
    // after this further set-up.
    rig.Host.UpdateSetup(false);
    EXPECT_EQ(rig.Host.Reports.back(), 0);

    // Without high quality the resampler adds no latency: at 4x the 7 samples leave 7 / 4 = 1.
    // Event offsets are still multiplied by 4 to reach the oversampled time line.
    OversampledRig normal(44100, 3, false, 7);
    EXPECT_EQ(normal.Plugin->ComputeTotalLatency(), 1);
    EXPECT_EQ(normal.Plugin->GetEventOffsetScale(), 4);
    EXPECT_EQ(normal.Plugin->GetHostTailLength(), -1);
    // Reads the first rig again: the base offset for events is the resampler's 768 alone, without
    // the body's 3.
    EXPECT_EQ(rig.Plugin->GetEventBaseOffset(), 768);
}

TEST(YPluginSetup, InternalBlockLimitFollowsTheProcessingChannels)
{
    struct Case
    {
        int32_t Channels;
        int32_t HostMaximum;
        int32_t Internal;
    };
    // From 4 channels up the limit times the channel count stays at 4096 samples: 4 * 1024, 8 *
    // 512, 16 * 256 and 32 * 128. A host maximum of 0 gives a limit of 1, so a block length is
    // never zero.
    for (const Case& c : {Case{16, 1024, 256}, Case{4, 1024, 1024}, Case{8, 1024, 512}, Case{32, 1024, 128},
                          Case{2, 0, 1}})
    {
        PluginRig rig(c.Channels);
        rig.Plugin->SetChannelMode(12); // ambisonics: every channel processed
        // Mode 12 takes its channel count from this setting, not from the rig's size: the next
        // test gets 4 processed channels out of 8 without it.
        rig.Plugin->SetAmbisonicsChannelCount(c.Channels);
        rig.Plugin->SetHostMaxBlockSize(c.HostMaximum);
        rig.Plugin->Setup();
        EXPECT_EQ(rig.Plugin->GetInternalMaxBlockSize(), c.Internal) << c.Channels;
    }
}

TEST(YPluginSetup, ChannelModesShapeTheProcessing)
{
    struct Case
    {
        int32_t Mode;
        int32_t MaxChannels;
        int32_t Effective;
        int32_t Processing;
        int32_t PerBus;
    };
    // Modes 1 and 10 process a single channel yet keep two per bus, because the other channel is
    // still carried or rebuilt. Mode 11 needs more than two channels: with a maximum of 2 the
    // effective mode falls back to 0, while the chosen mode is left as the input of the case.
    for (const Case& c : {Case{0, 8, 0, 2, 2}, Case{1, 8, 1, 1, 2}, Case{5, 8, 5, 2, 2}, Case{6, 8, 6, 2, 2},
                          Case{10, 8, 10, 1, 2}, Case{11, 8, 11, 8, 8}, Case{11, 2, 0, 2, 2}, Case{12, 8, 12, 4, 4}})
    {
        PluginRig rig(c.MaxChannels);
        rig.Plugin->SetChannelMode(c.Mode);
        rig.Plugin->Setup();
        SCOPED_TRACE(c.Mode);
        EXPECT_EQ(rig.Plugin->GetEffectiveChannelMode(), c.Effective);
        EXPECT_EQ(rig.Plugin->GetProcessingChannelCount(), c.Processing);
        EXPECT_EQ(rig.Plugin->GetChannelsPerBus(), c.PerBus);
    }
    PluginRig surround(8);
    surround.Plugin->SetChannelMode(11);
    for (int32_t c = 0; c < 8; ++c)
        surround.Plugin->SetSurroundChannelEnabled(c, false);
    // With all eight channels switched off the processing count stops at 1, not 0.
    surround.Plugin->Setup();
    EXPECT_EQ(surround.Plugin->GetProcessingChannelCount(), 1);
}

TEST(YPluginSetup, DelayLinesAreSizedToTheirLatencies)
{
    // Four channels are available but mode 1 works on a two-channel bus, so the dry, pass-through
    // and difference lines number 2, not 4. The mode itself needs one line, for the channel it
    // leaves unprocessed.
    PluginRig rig(4, 7);
    rig.Plugin->SetOption(YAudioPlugin::OptionAuditionDifference, true);
    rig.Plugin->SetOption(YAudioPlugin::OptionAGC, true);
    rig.Plugin->SetChannelMode(1);
    rig.Plugin->Setup();
    EXPECT_EQ(rig.Plugin->GetDryLines().GetCount(), 2);
    EXPECT_EQ(rig.Plugin->GetPassThroughLines().GetCount(), 2);
    EXPECT_EQ(rig.Plugin->GetChannelModeLines().GetCount(), 1);
    EXPECT_EQ(rig.Plugin->GetDifferenceLines().GetCount(), 2);
    for (const auto* lines : {&rig.Plugin->GetDryLines(), &rig.Plugin->GetPassThroughLines(),
                              &rig.Plugin->GetChannelModeLines(), &rig.Plugin->GetDifferenceLines()})
        EXPECT_EQ((*lines)[0].GetLength(), 7);
    EXPECT_EQ(rig.Plugin->GetLoudnessMeter().GetLatency(), 7);

    // At factor 2 the dry side waits for the host-rate latency, the modes for their own.
    rig.Plugin->GetOversamplingNormal().GetValue().SetIndex(1);
    rig.Plugin->Setup();
    EXPECT_EQ(rig.Plugin->GetDryLines()[0].GetLength(), 3 + 768);
    EXPECT_EQ(rig.Plugin->GetChannelModeLines()[0].GetLength(), 7);

    PluginRig none(2, 0);
    EXPECT_TRUE(none.Plugin->GetDryLines().IsEmpty());
    EXPECT_TRUE(none.Plugin->GetChannelModeLines().IsEmpty());
}

TEST(YPluginSetup, AutomaticOversamplingTestsThisSetupsHostRateOnce)
{
    PluginRig rig;
    rig.Plugin->SetRunOption(YAudioPlugin::RunOversamplingByRate, true);
    rig.Host.SetSampleRate(96000);
    rig.Host.UpdateSetup(false);
    EXPECT_EQ(rig.Plugin->GetOversamplingNormal().GetValue().GetIndex(), 1);
    EXPECT_EQ(rig.Plugin->GetOversamplingOffline().GetValue().GetIndex(), 1);
    // The factor is already 2 in the same set-up that picked item 1, so the lists have to be
    // chosen before the factor is derived from them.
    EXPECT_EQ(rig.Plugin->GetOversamplingFactor(), 2);
    // Chosen once: a later choice of the user (or a load) stays.
    rig.Plugin->GetOversamplingNormal().GetValue().SetIndex(0);
    rig.Host.SetSampleRate(192000);
    rig.Host.UpdateSetup(false);
    EXPECT_EQ(rig.Plugin->GetOversamplingNormal().GetValue().GetIndex(), 0);

    PluginRig low;
    // Starts at 4x to show that the automatic choice also lowers: at the rig's 48000 Hz it writes
    // item 0 over item 3.
    low.Plugin->GetOversamplingNormal().GetValue().SetIndex(3);
    low.Plugin->SetRunOption(YAudioPlugin::RunOversamplingByRate, true);
    low.Plugin->Setup();
    EXPECT_EQ(low.Plugin->GetOversamplingNormal().GetValue().GetIndex(), 0);

    // A sub-plug-in tests the rate its parent gave it.
    TestPlugin child;
    child.SetRunOption(YAudioPlugin::RunOversamplingByRate, true);
    // Puts the parent at 1x so that the rate it hands down equals its host rate, 88200; the child
    // then picks item 1 from that rate.
    rig.Plugin->GetOversamplingNormal().GetValue().SetIndex(0);
    rig.Host.SetSampleRate(88200);
    rig.Host.UpdateSetup(false);
    rig.Plugin->InheritSetup(child, true);
    EXPECT_EQ(child.GetHostSampleRate(), 88200);
    EXPECT_EQ(child.GetOversamplingNormal().GetValue().GetIndex(), 1);
}

TEST(YPluginSetup, DueEventsAreDispatchedAndLaterOnesMoveUp)
{
    PluginRig rig;
    const uint8_t note[4] = {0x90, 60, 100, 0};
    const uint8_t other[4] = {0x90, 61, 100, 0};
    rig.Plugin->QueueMIDIEvent(0, other);
    rig.Plugin->QueueMIDIEvent(0, other);
    rig.Plugin->QueueMIDIEvent(37, note);
    // Dispatches what is due at offset 0 and returns how many samples may run before the next
    // event: 37 of the 64 asked for. The remaining event moves from offset 37 to 0, ready for the
    // next call, which returns the full 64 because nothing is left in the queue.
    EXPECT_EQ(rig.Plugin->DispatchDueMIDIEvents(64), 37);
    EXPECT_EQ(rig.Plugin->Notes.size(), 2u);
    ASSERT_EQ(rig.Plugin->GetQueuedMIDIEventCount(), 1);
    EXPECT_EQ(rig.Plugin->GetQueuedMIDIEvent(0).Offset, 0);
    EXPECT_EQ(rig.Plugin->GetQueuedMIDIEvent(0).Bytes[1], 60);
    EXPECT_EQ(rig.Plugin->DispatchDueMIDIEvents(64), 64);
    EXPECT_EQ(rig.Plugin->GetQueuedMIDIEventCount(), 0);
}

TEST(YPluginSetup, EventsQueuedDuringDispatchStayQueued)
{
    RequeueingPlugin plugin;
    const uint8_t note[4] = {0x90, 60, 100, 0};
    plugin.QueueMIDIEvent(0, note);
    // A call handles the events that were queued when it began. If it also took those added by the
    // handler, a handler that keeps queueing at offset 0 could hold the dispatch forever.
    plugin.DispatchDueMIDIEvents(64);
    ASSERT_EQ(plugin.Notes.size(), 1u);
    ASSERT_EQ(plugin.GetQueuedMIDIEventCount(), 1);
    EXPECT_EQ(plugin.GetQueuedMIDIEvent(0).Bytes[1], 72); // waits for the next slice
    plugin.DispatchDueMIDIEvents(64);
    ASSERT_EQ(plugin.Notes.size(), 2u);
    EXPECT_EQ(plugin.Notes[1].Key, 72);
    EXPECT_EQ(plugin.GetQueuedMIDIEventCount(), 0);
}

TEST(YPluginSetup, OversampledSlicesAddUpToTheProcessingBlock)
{
    OversampledRig rig(48000, 3); // "4x"
    rig.Plugin->SetMIDIInput(true);
    const uint8_t note[4] = {0x90, 60, 100, 0};
    // Offsets in the queue count oversampled samples. The 64 host samples become 64 * 4 = 256, and
    // the event at 100 cuts them into slices of 100 and 156.
    rig.Plugin->QueueMIDIEvent(100, note);
    auto in = Channels(2, 64, 0.5f);
    auto out = Channels(2, 64);
    rig.Run(in, out);
    int32_t sum = 0;
    for (int32_t n : rig.Plugin->Slices)
        sum += n;
    EXPECT_EQ(sum, 256);
    EXPECT_EQ(rig.Plugin->Slices.size(), 2u);
    EXPECT_EQ(rig.Plugin->Slices[0], 100);
}

TEST(YPluginSetup, OversampledBlocksArriveAfterTheReportedLatency)
{
    for (bool hq : {true, false})
    {
        OversampledRig rig(48000, 1, hq);
        rig.Plugin->Gain = 0.5f;
        const int32_t latency = rig.Plugin->ComputeTotalLatency();
        float peak = 0;
        double sum = 0;
        int32_t peakAt = -1;
        for (int32_t block = 0; block < 4; ++block)
        {
            auto in = Channels(2, 512);
            // A unit impulse on both channels in the first block only; the later blocks are silent
            // and let the delayed response come out.
            if (block == 0)
                in[0][0] = in[1][0] = 1.0f;
            auto out = Channels(2, 512);
            rig.Run(in, out);
            // The sum of an impulse response is its gain at DC, wherever the filters spread the
            // energy. That makes the check valid for both resamplers, even where the peak is not
            // checked.
            for (int32_t i = 0; i < 512; ++i)
                sum += out[0][i];
            for (int32_t i = 0; i < 512; ++i)
                if (std::fabs(out[0][i]) > peak)
                {
                    peak = std::fabs(out[0][i]);
                    // Counts across blocks: a latency of 768 shows up in block 1 at sample 256, as
                    // 1 * 512 + 256.
                    peakAt = block * 512 + i;
                }
        }
        SCOPED_TRACE(hq);
        EXPECT_EQ(latency, hq ? 768 : 0);
        EXPECT_NEAR(sum, 0.5, 1e-3); // the body's gain at DC
        if (hq)
        {
            EXPECT_EQ(peakAt, latency);
            EXPECT_NEAR(peak, 0.5f, 0.02f);
        }
    }
}

TEST(YPluginSetup, OversampledBlocksWithLoudnessAndModesAllocateNothing)
{
    OversampledRig rig(48000, 1, true, 5);
    rig.Plugin->SetOption(YAudioPlugin::OptionAGC, true);
    rig.Plugin->SetOption(YAudioPlugin::OptionLimiter, true);
    rig.Plugin->SetOption(YAudioPlugin::OptionAuditionDifference, true);
    rig.Plugin->SetChannelMode(3);
    rig.Plugin->SetHostMaxBlockSize(512);
    // The options, the mode and the block size are new since the rig's own set-up, so it runs
    // again here, before the counting starts.
    rig.Host.UpdateSetup(false);
    rig.Plugin->SetMIDIInput(true);
    // The recording vectors get their room in advance; otherwise their own growth would be counted
    // as allocations of the audio path.
    rig.Plugin->Slices.reserve(64);
    rig.Plugin->Notes.reserve(16);
    auto in = Channels(2, 512, 0.25f);
    auto out = Channels(2, 512);
    rig.Run(in, out); // warms the buffer pool
    const uint8_t note[4] = {0x90, 60, 100, 0};
    const int64_t before = CountedAllocations();
    for (int32_t block = 0; block < 6; ++block)
    {
        // Offset 300 falls inside the 512 * 2 = 1024 oversampled samples of the block, so the
        // slicing and the note handling are part of what is measured.
        rig.Plugin->QueueMIDIEvent(300, note);
        rig.Run(in, out);
    }
    EXPECT_EQ(CountedAllocations(), before);
}

TEST(YPluginSetup, ChannelModesEndToEndAtTheHostRateAndOversampled)
{
    // Left 1, right 0.25, the body halves what it processes.
    struct Case
    {
        int32_t Mode;
        int32_t Processing;
        float Left, Right;
    };
    // With left 1 and right 0.25, mid is 0.625 and side is 0.375. Mode 3 halves mid: 0.3125 +
    // 0.375 = 0.6875 and 0.3125 - 0.375 = -0.0625. Mode 4 halves side: 0.625 + 0.1875 = 0.8125 and
    // 0.625 - 0.1875 = 0.4375. Modes 1 and 2 halve one side and pass the other, while 7 and 8
    // silence the other. Modes 9 and 10 output only the halved mid or side. Mode 6 matches mode 0
    // with the right channel inverted.
    const Case cases[] = {{0, 2, 0.5f, 0.125f},      {1, 1, 0.5f, 0.25f},     {2, 1, 1.0f, 0.125f},
                          {3, 1, 0.6875f, -0.0625f}, {4, 1, 0.8125f, 0.4375f}, {5, 2, 0.5f, 0.125f},
                          {6, 2, 0.5f, -0.125f},     {7, 1, 0.5f, 0.0f},       {8, 1, 0.0f, 0.125f},
                          {9, 1, 0.3125f, 0.3125f},  {10, 1, 0.1875f, -0.1875f}};
    for (int32_t item : {0, 1})
        for (const Case& c : cases)
        {
            OversampledRig rig(48000, item, false);
            rig.Plugin->Gain = 0.5f;
            rig.Plugin->SetChannelMode(c.Mode);
            rig.Plugin->Setup();
            SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " factor " << rig.Plugin->GetOversamplingFactor());
            EXPECT_EQ(rig.Plugin->GetProcessingChannelCount(), c.Processing);
            auto out = Channels(2, 256);
            // The input is constant, so 8 * 256 = 2048 samples let the resampling filters settle,
            // and the last sample can be compared with the plain arithmetic of the table.
            for (int32_t block = 0; block < 8; ++block)
            {
                auto in = Channels(2, 256);
                std::fill(in[0].begin(), in[0].end(), 1.0f);
                std::fill(in[1].begin(), in[1].end(), 0.25f);
                rig.Run(in, out);
                EXPECT_EQ(in[1][255], 0.25f); // the caller's buffers stay untouched
            }
            EXPECT_NEAR(out[0][255], c.Left, 1e-4);
            EXPECT_NEAR(out[1][255], c.Right, 1e-4);
        }
}

TEST(YPluginSetup, TheDrySideOfAChannelModeWaitsForTheLatency)
{
    PluginRig rig(2, 5);
    rig.Plugin->SetChannelMode(1);
    rig.Plugin->Setup();
    auto in = Channels(2, 16, 1.0f);
    auto out = Channels(2, 16);
    rig.Run(in, out);
    // Mode 1 leaves the right channel unprocessed, so it passes through a delay line of 5 samples:
    // outputs 0 to 4 are the line's initial silence and output 5 is the first input sample.
    EXPECT_EQ(out[1][4], 0.0f);
    EXPECT_EQ(out[1][5], 1.0f);
    EXPECT_EQ(out[0][0], 1.0f); // the body itself has no delay here
}

TEST(YPluginSetup, OfflineBlocksKeepTheSmallerModulatorBlock)
{
    struct Case
    {
        bool Offline;
        int32_t Online, OfflineBlock, Step;
    };
    // Offline the smaller of the two blocks counts: min(32, 2048) = 32 and min(32, 16) = 16.
    // Online the offline value is ignored, and 4096 is cut to 1024.
    for (const Case& c : {Case{true, 32, 2048, 32}, Case{true, 32, 16, 16}, Case{false, 32, 16, 32},
                          Case{false, 4096, 16, 1024}})
    {
        PluginRig rig;
        rig.Plugin->SetProcessingFlag(YAudioPlugin::ProcessingOffline, c.Offline);
        rig.Plugin->GetSharedState().MaxLFOBlockSize = c.Online;
        rig.Plugin->GetSharedState().MaxLFOBlockSizeOffline = c.OfflineBlock;
        // The shared block sizes are read here, so changing them takes effect without another
        // set-up.
        rig.Plugin->PrepareBlock(512);
        EXPECT_EQ(rig.Plugin->GetModulationStep(), c.Step);
        EXPECT_EQ(rig.Plugin->GetSliceLimit(), 1024); // no modulator runs
    }
}

TEST(YPluginSetup, SurroundPassesTheEnabledChannelsPackedAndDelaysTheOthers)
{
    PluginRig rig(8, 3);
    rig.Plugin->Gain = 2.0f;
    rig.Plugin->SetChannelMode(11);
    rig.Plugin->SetSurroundChannelEnabled(1, false);
    rig.Plugin->SetSurroundChannelEnabled(5, false);
    rig.Plugin->SetSurroundGain(2, 0.5f);
    rig.Plugin->SetSurroundGain(7, 0.0f);
    rig.Plugin->Setup();
    ASSERT_EQ(rig.Plugin->GetProcessingChannelCount(), 6);
    ASSERT_EQ(rig.Plugin->GetChannelModeLines().GetCount(), 8);
    auto in = Channels(8, 16);
    for (int32_t c = 0; c < 8; ++c)
        std::fill(in[c].begin(), in[c].end(), float(c + 1));
    // Filled with -1 so that a channel the plug-in fails to write stands out from one that is
    // really silent.
    auto out = Channels(8, 16, -1.0f);
    rig.Run(in, out);
    // Input c carries c + 1. Enabled channels give input * 2 * surround gain: channel 2 is 3 * 2 *
    // 0.5 = 3, channel 3 is 4 * 2 = 8 and channel 7 is 8 * 2 * 0 = 0. The disabled channels 1 and
    // 5 come out unchanged as 2 and 6, in their own places although the body receives the other
    // six packed together.
    const float expected[8] = {2.0f, 2.0f, 3.0f, 8.0f, 10.0f, 6.0f, 14.0f, 0.0f};
    for (int32_t c = 0; c < 8; ++c)
    {
        EXPECT_EQ(out[c][15], expected[c]) << c;
        // Sample 2 lies before the latency of 3, so the delayed channels are still silent there,
        // while the body's channels already have their final value.
        EXPECT_EQ(out[c][2], c == 1 || c == 5 ? 0.0f : expected[c]) << c; // the dry side waits
    }
}

TEST(YPluginSetup, ChoosingAFactorSetsUpAgainAndReportsTheLatency)
{
    PluginRig rig(2, 10);
    rig.Plugin->SetOversamplingFactor(2);
    // The new set-up is left to a pending event, so the events have to run before the factor and
    // the report can be checked. The report is then 10 / 2 + 768 at 2x and plain 10 at 1x.
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(rig.Plugin->GetOversamplingFactor(), 2);
    EXPECT_EQ(rig.Host.Reports.back(), 5 + 768);
    rig.Plugin->SetOversamplingFactor(1);
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(rig.Host.Reports.back(), 10);

    // Cleared on purpose, so that finding the flag set at the end shows that the refresh set it
    // again.
    rig.Plugin->SetParameterFlag(YAudioPluginBase::ParametersWithoutInterpolation, false);
    rig.Plugin->Latency = 20;
    const int32_t setups = rig.Plugin->SetupCount;
    rig.Plugin->RefreshSetup();
    EXPECT_EQ(rig.Plugin->SetupCount, setups + 1);
    EXPECT_EQ(rig.Host.Reports.back(), 20);
    EXPECT_EQ(rig.Plugin->GetDryLines()[0].GetLength(), 20);
    EXPECT_TRUE(rig.Plugin->GetParameterFlags() & YAudioPluginBase::ParametersWithoutInterpolation);
}

TEST(YPluginSetup, HostTailAddsTheResamplersTail)
{
    struct TailPlugin : TestPlugin
    {
        int32_t GetTailLength(int32_t) override { return Tail; }
        int32_t Tail = 0;
    };
    struct Case
    {
        int32_t Item;
        bool HQ;
        int32_t Tail, HostTail;
    };
    // The body's tail is divided by the factor and the resampler's tail is added: 100 / 2 + 256 =
    // 306 at 2x, and 400 / 4 + 1024 = 1124 at 4x without high quality. At 1x there is no resampler
    // part. A tail of -1 is a marker, not a length, so it passes through without scaling or
    // adding.
    for (const Case& c : {Case{0, true, 100, 100}, Case{1, true, 0, 256}, Case{1, true, 100, 50 + 256},
                          Case{1, true, -1, -1}, Case{3, false, 400, 100 + 1024}})
    {
        TailPlugin plugin;
        plugin.Tail = c.Tail;
        plugin.SetHostSampleRate(44100);
        plugin.GetOversamplingNormal().GetValue().SetIndex(c.Item);
        plugin.GetHQOversampling().SetNormalized(c.HQ ? 1.0 : 0.0);
        plugin.Setup();
        EXPECT_EQ(plugin.GetHostTailLength(), c.HostTail) << c.Item << " " << c.Tail;
    }
}

TEST(YPluginSetup, ForbiddingSleepWakesForTwoSeconds)
{
    PluginRig rig;
    rig.Plugin->Setup();
    EXPECT_EQ(rig.Plugin->GetWakeCountdown(), YAudioPlugin::CanSleep);
    // Cleared first, so that the flag found set below must come from the sleep update. The
    // countdown of 96000 is two seconds at 48000 samples each.
    rig.Plugin->SetProcessingFlag(YAudioPlugin::ProcessingSleepChanged, false);
    rig.Plugin->UpdateSleepState();
    EXPECT_FALSE(rig.Plugin->IsAsleep());
    EXPECT_EQ(rig.Plugin->GetWakeCountdown(), 96000);
    EXPECT_TRUE(rig.Plugin->GetProcessingFlags() & YAudioPlugin::ProcessingSleepChanged);
    EXPECT_FALSE(rig.Plugin->GetRunOptions() & YAudioPlugin::RunSleepInEffect);
}

namespace
{
// A modulator that records its set-up and the passes it runs.
struct RecordingModulator : YLFO
{
    RecordingModulator(YAudioPlugin* plugin, int32_t number, int32_t targets) : YLFO(plugin, number)
    {
        for (int32_t i = 0; i < targets; ++i)
            AppendTarget(new YParameterTarget(plugin));
        SetEnabled(true); // a modulator's switch starts off
    }
    void Setup(double sampleRate) override { Rate = sampleRate; }
    void ProcessSlice(const float* const*, int32_t samples, int32_t channelCount) override
    {
        // Notes just the passes with zero samples, such as the one a set-up runs to bring the
        // modulator up to date; slices of real audio leave no entry.
        if (samples == 0)
            Passes.push_back(channelCount);
    }
    double Rate = 0;
    std::vector<int32_t> Passes;
};

struct EventRecorder : YEventSubscriber
{
    void Record(YPluginEventArgs&) { ++Calls; }
    int32_t Calls = 0;
};

// A view that records the rate it was prepared for.
struct RecordingView : YAnalyserView
{
    void Feed(const float* const*, int32_t, int32_t) override {}
    void Prepare(double sampleRate, YLock* audioLock) override
    {
        Rate = sampleRate;
        Lock = audioLock;
    }
    double Rate = 0;
    YLock* Lock = nullptr;
};

// A plug-in that makes recording modulators, the wide identifiers from the second on.
struct CountedPlugin : TestPlugin
{
    // Set in the constructor because the modulators are made later, in Initialize or when the
    // plug-in is attached. Modulator 0 keeps identifier base 0 and modulator 1 gets 90000.
    explicit CountedPlugin(int32_t channels = 2) : TestPlugin(channels) { modulatorIdentifierFrom = 1; }
    std::unique_ptr<YLFO> CreateModulator(int32_t number) override
    {
        return std::make_unique<RecordingModulator>(this, number, 0);
    }
};
}

TEST(YPluginSetup, SetUpDerivesTheEditRampMidSideAndModulatorValues)
{
    OversampledRig rig(48000, 1);
    EXPECT_EQ(rig.Plugin->GetEditRampLength(), 1920); // 20 ms at 96 kHz
    // The modes marked true are those whose arithmetic goes through mid and side: 3, 4, 5, 9 and
    // 10.
    const bool midSide[11] = {false, false, false, true, true, true, false, false, false, true, true};
    for (int32_t mode = 0; mode <= 10; ++mode)
    {
        rig.Plugin->SetChannelMode(mode);
        // Moves the modulator state away from its starting values; otherwise the 0 and -1 below
        // would not show that the set-up resets it.
        rig.Plugin->SetModulatorState(5, 3);
        rig.Plugin->Setup();
        EXPECT_EQ(rig.Plugin->GetSharedState().MidSide, midSide[mode]) << mode;
        EXPECT_EQ(rig.Plugin->GetModulatorPosition(), 0);
        EXPECT_EQ(rig.Plugin->GetModulatorCycle(), -1);
    }
    // A sub-plug-in leaves the tree's flag to its root.
    TestPlugin child;
    child.SetStateFlag(YPluginUnit::StateMayShareParentState, true);
    YAudioPlugin::AttachSubPlugin(*rig.Plugin, child, false);
    child.SetChannelMode(3);
    rig.Plugin->InheritSetup(child, true);
    EXPECT_TRUE(rig.Plugin->GetSharedState().MidSide); // mode 10 of the root
    // The telling half of the check: the child stays in mode 3, a mid/side mode, while the root
    // goes to mode 0. If the child wrote the shared flag it would end up true.
    rig.Plugin->SetChannelMode(0);
    rig.Plugin->Setup();
    rig.Plugin->InheritSetup(child, true);
    EXPECT_FALSE(rig.Plugin->GetSharedState().MidSide);
}

TEST(YPluginSetup, SetUpPostsItsEventsOnceWhilePending)
{
    PluginRig rig;
    EventRecorder recorder;
    rig.Plugin->SetupChanged.Subscribe(&recorder, &EventRecorder::Record);
    // Drops events already posted while the rig was made, so that the counts below come from the
    // two set-ups that follow, which share one pending event per kind.
    rig.Plugin->SetupChanged.CancelPending();
    rig.Plugin->SetupGUIRequested.CancelPending();
    rig.Plugin->Setup();
    rig.Plugin->Setup();
    EXPECT_EQ(rig.Plugin->SetupChanged.GetPendingCount(), 1);
    EXPECT_EQ(rig.Plugin->SetupGUIRequested.GetPendingCount(), 1);
    EXPECT_EQ(rig.Plugin->GetTransport().Tempo, -1.0);
}

TEST(YPluginSetup, ModulatorsAndAnalysersTakeTheNewRate)
{
    PluginRig rig;
    auto running = std::make_unique<RecordingModulator>(rig.Plugin, 0, 0);
    auto bypassed = std::make_unique<RecordingModulator>(rig.Plugin, 1, 2);
    bypassed->SetBypassed(true);
    // The plug-in takes ownership when the pointers are moved in, so plain pointers are kept
    // beforehand for the checks.
    RecordingModulator* first = running.get();
    RecordingModulator* second = bypassed.get();
    rig.Plugin->AddModulator(std::move(running));
    rig.Plugin->AddModulator(std::move(bypassed));
    auto feed = std::make_unique<YAnalyserFeed>();
    RecordingView view;
    feed->GetSlot(3).Sonogram = &view;
    rig.Plugin->SetAnalyserFeed(std::move(feed));
    rig.Plugin->GetOversamplingNormal().GetValue().SetIndex(3);
    rig.Plugin->Setup();

    EXPECT_EQ(first->Rate, 192000);
    EXPECT_EQ(second->Rate, 192000);
    // The modulator without targets still gets its pass, but the bypassed one gets none. Being
    // active needs both a target and no bypass, so neither modulator counts at first: one has no
    // targets and the other is bypassed.
    EXPECT_EQ(first->Passes, std::vector<int32_t>{2}); // one pass for the channels per bus
    EXPECT_TRUE(second->Passes.empty());
    EXPECT_FALSE(rig.Plugin->AreModulatorsActive()); // the one with targets is bypassed
    second->SetBypassed(false);
    rig.Plugin->Setup();
    EXPECT_TRUE(rig.Plugin->AreModulatorsActive());
    EXPECT_EQ(view.Rate, 192000);
    EXPECT_EQ(view.Lock, rig.Plugin->GetAudioLock());
}

TEST(YPluginSetup, ControllersAreCreatedFromTheCounts)
{
    CountedPlugin root(8);
    // The arguments are the counts of multi-parameters, modulators and MIDI controllers, in that
    // order. They and the feature bits have to be set before Initialize, which creates the objects
    // from them.
    root.SetControllerCounts(3, 2, 4);
    root.SetFeatureBit(YAudioPlugin::FeatureArpeggiator | YAudioPlugin::FeatureSideChain, true);
    root.Initialize();
    EXPECT_EQ(root.GetMultiParameterCount(), 3);
    ASSERT_EQ(root.GetModulatorCount(), 2);
    EXPECT_EQ(root.GetModulator(0).GetIdentifierBase(), 0);
    EXPECT_EQ(root.GetModulator(1).GetIdentifierBase(), 90000);
    // The modulators hear the plug-in's notes: an enabled MIDI reset restarts the phase.
    YLFO& first = root.GetModulator(0);
    static_cast<YMIDIRetrigger&>(first).Enabled = true;
    static_cast<YMIDIRetrigger&>(first).Phase = 0.25;
    // Starts at 0.8 with a reset phase of 0.25, so the result tells a reset to the chosen phase
    // from both no reset and a reset to zero.
    first.PhaseAccumulator = 0.8;
    YMIDINote note;
    note.Key = 60;
    note.Kind = YMIDINote::On;
    note.Velocity = 1.0;
    root.GetMIDIPart().ProcessNotePerform(note, true);
    EXPECT_DOUBLE_EQ(first.PhaseAccumulator, 0.25);
    EXPECT_EQ(root.GetControllerCount(), 4);
    EXPECT_EQ(root.GetNoteControllerCount(), 4);
    EXPECT_NE(root.GetArpeggiator(), nullptr);
    EXPECT_TRUE(root.GetParameterOptions() & YAudioPlugin::OptionControllersPresent);
    EXPECT_TRUE(root.GetParameterOptions() & YAudioPlugin::OptionArpeggiatorPresent);
    EXPECT_EQ(root.GetSurroundSettings().GetChannelCount(), 8);
    EXPECT_FALSE(root.IsSideChainForced()); // a root keeps its buses

    // A sub-plug-in with modulators and a side-chain feature takes a second bus; it has
    // no MIDI controllers.
    CountedPlugin child(8);
    child.SetControllerCounts(1, 1, 4);
    child.SetFeatureBit(YAudioPlugin::FeatureSideChain, true);
    child.SetContainerOption(YAudioPlugin::ContainerKeepsSideChains, true);
    root.SetContainerOption(YAudioPlugin::ContainerKeepsSideChains, true);
    // Attaching creates the child's controllers, so its counts, feature bit and container option
    // are set before this call. Of the 4 MIDI controllers asked for it gets none.
    YAudioPlugin::AttachSubPlugin(root, child, false);
    EXPECT_TRUE(child.IsSideChainForced());
    EXPECT_EQ(child.GetInputBusCount(), 2);
    EXPECT_EQ(child.GetControllerCount(), 0);
    EXPECT_TRUE(child.GetMultiParameterOptions() & YAudioPlugin::MultiParametersOfSubPlugin);

    // Two channels at most: no side chain. A passive child under a parent that takes no
    // rows of it gets nothing and keeps its empty table from being reindexed.
    CountedPlugin stereo(2);
    stereo.SetFeatureBit(YAudioPlugin::FeatureSideChain, true);
    stereo.Initialize();
    EXPECT_FALSE(stereo.GetFeatureBits() & YAudioPlugin::FeatureSideChain);
    CountedPlugin passive;
    passive.SetParameterOption(YAudioPluginBase::OptionPassive, true);
    passive.SetControllerCounts(2, 2, 2);
    YAudioPlugin::AttachSubPlugin(root, passive, false);
    EXPECT_EQ(passive.GetMultiParameterCount(), 0);
    EXPECT_EQ(passive.GetModulatorCount(), 0);
    EXPECT_FALSE(passive.GetParameterFlags() & YAudioPluginBase::ParametersReindexable);
}

TEST(YPluginSetup, SlicesFollowTheModulatorBlockOnlyWhileAModulatorDrivesATarget)
{
    struct Case
    {
        int32_t targets;
        bool bypassed, switchedOn;
        int32_t slice;
    };
    // Slices shrink to 64 in the second case alone, where a target exists, the bypass is off and
    // the plug-in's modulator switch is on. The modulation step is 64 in all four cases, since it
    // follows the block setting and not the activity.
    for (const Case& c : {Case{0, false, true, 1024}, Case{1, false, true, 64}, Case{1, true, true, 1024},
                          Case{1, false, false, 1024}})
    {
        PluginRig rig;
        auto modulator = std::make_unique<RecordingModulator>(rig.Plugin, 0, c.targets);
        modulator->SetBypassed(c.bypassed);
        rig.Plugin->AddModulator(std::move(modulator));
        rig.Plugin->SetModulatorsEnabled(c.switchedOn);
        rig.Plugin->GetSharedState().MaxLFOBlockSize = 64;
        rig.Plugin->Setup();
        rig.Plugin->PrepareBlock(512);
        EXPECT_EQ(rig.Plugin->GetSliceLimit(), c.slice) << c.targets << c.bypassed << c.switchedOn;
        EXPECT_EQ(rig.Plugin->GetModulationStep(), 64);
    }
}

TEST(YPluginSetup, AGlidingMultiParameterShortensSlicesUntilSetUpEndsTheGlide)
{
    PluginRig rig;
    YMultiParameter& multi = rig.Plugin->CreateMultiParameter();
    multi.AddTarget();
    // A speed above zero makes the applied value glide to a new setting instead of jumping, which
    // is what keeps the parameter pending.
    multi.GetSpeed().GetValue().SetValue(1.0);
    rig.Plugin->UpdateMultiParameterActivity();
    rig.Plugin->GetSharedState().MaxLFOBlockSize = 64;
    multi.GetValue().GetValue().SetValue(0.9);
    // The processing copy is set along with the stored value, so the target is 0.9 for the audio
    // side too, while the applied value still lags behind.
    multi.GetValue().GetProcessingRef().Set(0.9);
    rig.Plugin->PrepareBlock(512);
    EXPECT_TRUE(rig.Plugin->AreMultiParametersPending());
    EXPECT_EQ(rig.Plugin->GetSliceLimit(), 64);

    // The set-up jumps the applied value to its target of 0.9. The pending state is worked out
    // again by the next PrepareBlock, and the slice limit then returns to 1024.
    rig.Plugin->Setup();
    EXPECT_DOUBLE_EQ(multi.GetAppliedValue(), 0.9);
    rig.Plugin->PrepareBlock(512);
    EXPECT_FALSE(rig.Plugin->AreMultiParametersPending());
    EXPECT_FALSE(rig.Plugin->HasMeterMultiParameter());
    EXPECT_EQ(rig.Plugin->GetSliceLimit(), 1024);

    multi.Mode = YMultiParameter::Meter;
    // The mode is written directly to the member, so the activity has to be refreshed by hand
    // before PrepareBlock can report a meter.
    rig.Plugin->UpdateMultiParameterActivity();
    rig.Plugin->PrepareBlock(512);
    EXPECT_TRUE(rig.Plugin->HasMeterMultiParameter());
}
