/*
 * Drives the AAX adapter from a simulated host and checks both ends: what the host gets back and
 * what the recording plug-in saw. An AAXRig joins a host, its adapter and a plug-in; passing false
 * as its second argument leaves the call to Initialize to the test. The audio tests share one
 * path: SetBuffers prepares a block, RunBatch hands the instances' contexts to
 * YAAXProcessCallback, and the test then reads the buffers and records. The first input channels
 * carry 0.25, 1.25 and 2.25, and outputs hold -7 until written, so a remaining -7 marks a channel
 * that was not processed.
 */
#include "AAXTestPlugin.h"
#include "support/AllocationCounter.h"
#include "support/SystemExceptionRecorder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace
{
using Layout = AAXRecordingPlugin::Layout;

// The length is stored as given and not derived from the bytes, so a test can build packets whose
// length contradicts their content. The fourth data byte is always 0.
AAX_CMidiPacket Packet(uint32_t time, uint32_t length, uint8_t status, uint8_t data1 = 60, uint8_t data2 = 100)
{
    return AAX_CMidiPacket{time, length, {status, data1, data2, 0}, false};
}
} // namespace

// --- Construction, set-up and chunks ---

TEST(YAudioPluginAAXAdapter, InitialisationTakesRateStemsAndReportsLatencyOnce)
{
    Layout layout;
    layout.Latency = 32;
    layout.MaxChannels = 8;
    AAXRig rig(layout, false);
    // A latency found while constructing is kept, not sent.
    EXPECT_TRUE(rig.Host.HostController.Latencies.empty());
    EXPECT_EQ(rig.Adapter().GetReportedLatency(), 32);
    EXPECT_EQ(rig.Adapter().HostName.ToUtf8(), "ProTools");
    // The plug-in reports 44100 until Initialize reads the controller's Rate, which is why the
    // rate and the stems are changed only after this check.
    EXPECT_EQ(rig.Plugin->GetHostSampleRate(), 44100.0);

    rig.Host.HostController.Rate = 48000.0f;
    rig.Host.HostController.Input = AAX_eStemFormat_Ambi_3_ACN; // 16 channels
    rig.Host.HostController.Output = AAX_eStemFormat_Ambi_3_ACN;
    ASSERT_EQ(rig.Host.Initialize(), AAX_SUCCESS);
    EXPECT_EQ(rig.Plugin->GetHostSampleRate(), 48000.0);
    EXPECT_EQ(rig.Adapter().GetInputChannelCount(), 8); // clamped to the plug-in's maximum
    EXPECT_EQ(rig.Plugin->GetTotalChannelCount(), 8);
    ASSERT_FALSE(rig.Host.HostController.Latencies.empty());
    EXPECT_EQ(rig.Host.HostController.Latencies.back(), 32);

    // A 16-channel block runs through the first 8 channels.
    rig.Host.SetBuffers(16, 16, 32);
    aaxhost::RunBatch(YAAXProcessCallback, {&rig.Host});
    // Channel 7 is the last of the 8 the plug-in takes and sample 31 the last of the block, so
    // this checks the far corner of the processed area. Channel 8 is the first one beyond it.
    EXPECT_NE(rig.Host.OutputBuffers[7][31], -7.0f);
    EXPECT_EQ(rig.Host.OutputBuffers[8][0], -7.0f);
}

TEST(YAudioPluginAAXAdapter, ChunkIdsAndStateRoundTrip)
{
    AAXRig rig;
    int32_t count = 0;
    rig.Adapter().GetNumberOfChunks(&count);
    EXPECT_EQ(count, 2);
    AAX_CTypeID id = 1;
    EXPECT_EQ(rig.Adapter().GetChunkIDFromIndex(0, &id), AAX_SUCCESS);
    EXPECT_EQ(id, 0x656C636Bu);
    EXPECT_EQ(rig.Adapter().GetChunkIDFromIndex(1, &id), AAX_SUCCESS);
    EXPECT_EQ(id, AAX_FourCC("Brsd"));
    EXPECT_EQ(rig.Adapter().GetChunkIDFromIndex(2, &id), AAX_ERROR_INVALID_CHUNK_INDEX);
    // The failed call also writes the id: it held the \"Brsd\" id from the call before, so the 0
    // can only come from the refusal.
    EXPECT_EQ(id, 0u);

    rig.Plugin->active.SetNormalized(1.0);
    rig.Plugin->steps.SetNormalized(1.0);
    std::vector<uint8_t> state;
    ASSERT_EQ(rig.Host.ReadChunk(AAX_FourCC("Brsd"), state), AAX_SUCCESS);
    ASSERT_FALSE(state.empty());
    // A fresh instance has both parameters at 0, so the values of 1.0 read below must have come
    // through the chunk.
    AAXRig other;
    ASSERT_EQ(other.Host.WriteChunk(AAX_FourCC("Brsd"), state), AAX_SUCCESS);
    EXPECT_EQ(other.Plugin->active.GetNormalized(), 1.0);
    EXPECT_EQ(other.Plugin->steps.GetNormalized(), 1.0);

    // The base's own chunk carries the AAX objects' values.
    rig.Adapter().UpdateParameterNormalizedValue("1", 0.75, AAX_eUpdateSource_Parameter);
    std::vector<uint8_t> values;
    ASSERT_EQ(rig.Host.ReadChunk(0x656C636B, values), AAX_SUCCESS);
    other.Host.HostAutomation.Echo = true;
    ASSERT_EQ(other.Host.WriteChunk(0x656C636B, values), AAX_SUCCESS);
    double value = 0;
    // The qualified call goes past the adapter's override and reads the value held by the AAX
    // object, which is what this chunk restores.
    other.Adapter().AAX_CEffectParameters::GetParameterNormalizedValue("1", &value);
    EXPECT_DOUBLE_EQ(value, 0.75);
}

TEST(YAudioPluginAAXAdapter, ChunksFromTheHostAreCheckedAndNeverOverflow)
{
    AAXRig rig;
    // A fixed pattern (11, 48, 85, ...) keeps the run repeatable. Its size is plausible and only
    // the content is no state, yet the answer is the same size error as for a null or negative
    // chunk.
    std::vector<uint8_t> noise(300);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = uint8_t(i * 37 + 11);
    EXPECT_EQ(rig.Host.WriteChunk(AAX_FourCC("Brsd"), noise), AAX_ERROR_INCORRECT_CHUNK_SIZE);
    EXPECT_EQ(rig.Adapter().SetChunk(AAX_FourCC("Brsd"), nullptr), AAX_ERROR_INCORRECT_CHUNK_SIZE);
    // Room for the header and four data bytes, all zero, so that only the negative size written
    // below sets this chunk apart.
    std::vector<uint8_t> header(offsetof(AAX_SPlugInChunk, fData) + 4);
    auto* negative = reinterpret_cast<AAX_SPlugInChunk*>(header.data());
    negative->fSize = -5;
    EXPECT_EQ(rig.Adapter().SetChunk(AAX_FourCC("Brsd"), negative), AAX_ERROR_INCORRECT_CHUNK_SIZE);

    // The measured bytes are delivered even if the state changes in between.
    uint32_t size = 0;
    // The order matters: the size is asked for first, then the state is changed so that a newly
    // written one would be longer. GetChunk must still deliver exactly the size announced here.
    ASSERT_EQ(rig.Adapter().GetChunkSize(AAX_FourCC("Brsd"), &size), AAX_SUCCESS);
    rig.Plugin->active.SetNormalized(1.0);
    rig.Plugin->gain.SetNormalized(0.9);
    constexpr uint8_t Guard = 0xA5;
    // The 64 bytes beyond the announced size stand in for the host's neighbouring memory; an
    // overrun would land there and change the guard value.
    std::vector<uint8_t> block(offsetof(AAX_SPlugInChunk, fData) + size + 64, Guard);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(block.data());
    ASSERT_EQ(rig.Adapter().GetChunk(AAX_FourCC("Brsd"), chunk), AAX_SUCCESS);
    EXPECT_EQ(chunk->fSize, int32_t(size));

    // A second GetChunk writes the state afresh; it has grown beyond the size the host
    // was told, so it is refused and the block past that size stays untouched.
    std::fill(block.begin(), block.end(), Guard);
    EXPECT_EQ(rig.Adapter().GetChunk(AAX_FourCC("Brsd"), chunk), AAX_ERROR_INCORRECT_CHUNK_SIZE);
    // The check starts at the data, not at the header, so it allows header fields to be written by
    // a refused call but no byte of the state.
    for (size_t i = offsetof(AAX_SPlugInChunk, fData); i < block.size(); ++i)
        ASSERT_EQ(block[i], Guard) << i;
}

// A host that starts an instance bypassed (a state with the bypass on, before or after
// the initialisation, or its master bypass) hears the dry signal from the first sample:
// the input delayed by the latency, not the processed sound (here 8 times the input)
// crossfading to it.
TEST(YAudioPluginAAXAdapter, AStartWithTheBypassOnIsDryFromItsFirstSample)
{
    // This instance only supplies the bypassed state. Each case below gets a new rig, so no delay
    // or crossfade carries over from one case to the next.
    AAXRig source;
    source.Plugin->SetBypass(true);
    std::vector<uint8_t> bypassed;
    ASSERT_EQ(source.Host.ReadChunk(AAX_FourCC("Brsd"), bypassed), AAX_SUCCESS);
    struct Case
    {
        const char* Name;
        // The lambdas capture nothing, which lets them convert to a plain function pointer, so the
        // state comes in as an argument. A failed ASSERT inside one leaves only the lambda, not
        // the test.
        void (*Start)(AAXRig& rig, const std::vector<uint8_t>& bypassed);
    } cases[] = {
        {"a bypassed state before the initialisation",
         [](AAXRig& rig, const std::vector<uint8_t>& state) {
             ASSERT_EQ(rig.Host.WriteChunk(AAX_FourCC("Brsd"), state), AAX_SUCCESS);
             ASSERT_EQ(rig.Host.Initialize(), AAX_SUCCESS);
         }},
        {"a bypassed state after the initialisation",
         [](AAXRig& rig, const std::vector<uint8_t>& state) {
             ASSERT_EQ(rig.Host.Initialize(), AAX_SUCCESS);
             ASSERT_EQ(rig.Host.WriteChunk(AAX_FourCC("Brsd"), state), AAX_SUCCESS);
         }},
        {"the master bypass after the initialisation",
         [](AAXRig& rig, const std::vector<uint8_t>&) {
             ASSERT_EQ(rig.Host.Initialize(), AAX_SUCCESS);
             ASSERT_EQ(rig.Adapter().SetParameterNormalizedValue("MasterBypassID", 1.0), AAX_SUCCESS);
         }},
    };
    // 12 batches of 256 are 3072 samples, about 70 ms at 44100 Hz and 64 ms at 48000 Hz, so a
    // crossfade would run its full course within the compared range.
    constexpr int32_t Batch = 256, Batches = 12; // past the 50 ms of a crossfade
    for (const int32_t latency : {0, 32})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.Name << ", latency " << latency);
            Layout layout;
            layout.Latency = latency;
            AAXRig rig(layout, false);
            rig.Plugin->Gain = 8.0f;
            c.Start(rig, bypassed);
            ASSERT_TRUE(rig.Plugin->IsBypassed());
            // Differing samples are counted over all batches and checked once, so a failure gives
            // one message per case and not one per sample.
            int32_t differing = 0;
            for (int32_t b = 0; b < Batches; ++b)
            {
                rig.Host.SetBuffers(2, 2, Batch);
                aaxhost::RunBatch(YAAXProcessCallback, {&rig.Host});
                for (size_t ch = 0; ch < 2; ++ch)
                    for (int32_t i = 0; i < Batch; ++i)
                    {
                        // The input is constant within a channel, so its first sample serves for
                        // every position. With latency 32, samples 0 to 31 of the first batch must
                        // be silent and sample 32 is the first to carry the input; later batches
                        // have no silence, as the delay runs on across them.
                        const float dry = b * Batch + i >= latency ? rig.Host.InputBuffers[ch][0] : 0.0f;
                        // The comparison is exact on purpose: even a tiny share of the processed
                        // sound mixed into the dry signal counts as a difference.
                        differing += rig.Host.OutputBuffers[ch][size_t(i)] != dry ? 1 : 0;
                    }
            }
            EXPECT_EQ(differing, 0);
        }
}

TEST(YAudioPluginAAXAdapter, Notifications)
{
    AAXRig rig;
    EXPECT_EQ(rig.Host.Notify(AAX_eNotificationEvent_TrackNameChanged, "Bass DI"), AAX_SUCCESS);
    EXPECT_EQ(rig.Adapter().TrackName.ToUtf8(), "Bass DI");
    EXPECT_EQ(rig.Plugin->TrackNameChanges, 1);
    rig.Host.Notify(AAX_eNotificationEvent_TrackNameChanged, "BASS di");
    rig.Host.Notify(AAX_eNotificationEvent_TrackNameChanged, "Bass DI");
    // Names that differ only in case count as the same: the plug-in is not told again, and the
    // first spelling stays in place.
    EXPECT_EQ(rig.Plugin->TrackNameChanges, 1);
    EXPECT_EQ(rig.Adapter().TrackName.ToUtf8(), "Bass DI");
    rig.Host.Notify(AAX_eNotificationEvent_SessionPathChanged, "/songs/take1");
    EXPECT_EQ(rig.Adapter().ProjectPath.ToUtf8(), "/songs/take1");
    EXPECT_EQ(rig.Plugin->TrackNameChanges, 1);
    EXPECT_EQ(rig.Adapter().NotificationReceived(AAX_eNotificationEvent_TrackNameChanged, nullptr, 0), AAX_SUCCESS);

    rig.Host.Notify(AAX_eNotificationEvent_EnteringOfflineMode, nullptr);
    EXPECT_TRUE(rig.Plugin->IsOffline());
    rig.Host.Notify(AAX_eNotificationEvent_ExitingOfflineMode, nullptr);
    EXPECT_FALSE(rig.Plugin->IsOffline());
}

// --- Process callback ---

TEST(YAudioPluginAAXAdapter, BlocksLeaveTheHostArraysAlone)
{
    AAXRig rig;
    rig.Host.SetBuffers(2, 2, 64);
    // Copies of the pointer arrays, taken before the block, so that any entry the callback
    // redirected would show up in the comparison afterwards.
    const std::vector<float*> outputs = rig.Host.OutputPointers;
    const std::vector<float*> inputs = rig.Host.InputPointers;
    aaxhost::RunBatch(YAAXProcessCallback, {&rig.Host});
    EXPECT_EQ(rig.Host.OutputBuffers[0][63], 0.25f);
    EXPECT_EQ(rig.Host.OutputBuffers[1][0], 1.25f);
    EXPECT_EQ(rig.Host.OutputPointers, outputs);
    EXPECT_EQ(rig.Host.InputPointers, inputs);
}

TEST(YAudioPluginAAXAdapter, SideChainTakesOnlyItsOwnChannel)
{
    Layout layout;
    layout.InputBuses = 2;
    AAXRig rig(layout);
    // Main stereo input, then the one side-chain channel: exactly three host pointers.
    rig.Host.SetBuffers(3, 2, 16);
    rig.Host.SideChainIndex = 2;
    aaxhost::RunBatch(YAAXProcessCallback, {&rig.Host});
    // The list holds the first sample of each input channel the plug-in was given. The single
    // side-chain channel (2.25) feeds both channels of the second bus.
    EXPECT_EQ(rig.Plugin->FirstSamples, (std::vector<float>{0.25f, 1.25f, 2.25f, 2.25f}));

    // An index outside the host's reach leaves the bus to the scratch buffers.
    rig.Host.SideChainIndex = -3;
    aaxhost::RunBatch(YAAXProcessCallback, {&rig.Host});
    EXPECT_EQ(rig.Plugin->FirstSamples, (std::vector<float>{0.25f, 1.25f, 0.0f, 0.0f}));

    // One input bus ignores the field.
    AAXRig single;
    single.Host.SetBuffers(3, 2, 16);
    single.Host.SideChainIndex = 2;
    aaxhost::RunBatch(YAAXProcessCallback, {&single.Host});
    EXPECT_EQ(single.Plugin->FirstSamples, (std::vector<float>{0.25f, 1.25f}));
}

TEST(YAudioPluginAAXAdapter, BatchesSkipMissingInstancesAndSurviveAThrowingOne)
{
    AAXRig first, second, third, unset;
    for (AAXRig* rig : {&first, &second, &third, &unset})
        rig->Host.SetBuffers(2, 2, 32);
    second.Plugin->Throw = true;
    unset.Host.PrivateBlock = 0; // ResetFieldData never reached this block
    // The unset and the throwing instance sit between two working ones, so the third is processed
    // only if the loop carries on after each of them.
    std::vector<aaxhost::Instance*> batch = {&first.Host, &unset.Host, &second.Host, &third.Host};
    SystemExceptionRecorder recorder;
    aaxhost::RunBatch(YAAXProcessCallback, batch);
    EXPECT_EQ(first.Host.OutputBuffers[0][31], 0.25f);
    EXPECT_EQ(third.Host.OutputBuffers[1][31], 1.25f);
    EXPECT_EQ(unset.Host.OutputBuffers[0][0], -7.0f);
    // The exception does not reach the caller of the callback, but it leaves a text with the
    // recorder, which therefore has to exist before the batch runs.
    EXPECT_FALSE(recorder.GetTexts().empty());

    // A context without private data, and a null context, are skipped too.
    third.Host.Context().Private = nullptr;
    // The third instance was processed above, so its buffers are set up again; otherwise the old
    // output would hide whether it was skipped.
    third.Host.SetBuffers(2, 2, 32);
    void* contexts[] = {nullptr, &third.Host.Context()};
    // The callback takes a range of context pointers, the second argument pointing one past the
    // last.
    YAAXProcessCallback(contexts, contexts + 2);
    EXPECT_EQ(third.Host.OutputBuffers[0][0], -7.0f);
}

TEST(YAudioPluginAAXAdapter, PlaybackInfo)
{
    AAXRig rig;
    aaxhost::Transport& transport = rig.Host.HostTransport;
    // A reference to the adapter's own record, which each GetPlaybackInfo call refreshes; the
    // checks below therefore read it only after that call.
    const YTransportInfo& info = rig.Adapter().GetTransport();
    struct Case
    {
        // One quarter note is 960000 ticks, so 3840000 ticks are position 4.0. A 3/4 bar lasts 3
        // quarters, one whole bar has passed, and the current bar starts at 3.0. In 6/8 the bar is
        // 6 * 4 / 8 = 3 quarters, which puts position 9.0 exactly on a bar start.
        int64_t Ticks;
        int32_t Numerator, Denominator;
        double Position, BarStart;
        int32_t ExpectedNumerator;
    } cases[] = {
        {1920000, 3, 4, 2.0, 0.0, 3},
        {3840000, 3, 4, 4.0, 3.0, 3},
        {3840000, 6, 8, 4.0, 3.0, 6}, // a 6/8 bar is three quarter notes
        {8640000, 6, 8, 9.0, 9.0, 6},
        {4800000, 0, 4, 5.0, 4.0, 4}, // no meter: 4/4
    };
    for (const Case& c : cases)
    {
        transport.Ticks = c.Ticks;
        transport.Numerator = c.Numerator;
        transport.Denominator = c.Denominator;
        rig.Adapter().GetPlaybackInfo();
        EXPECT_DOUBLE_EQ(info.SongPosition, c.Position) << c.Ticks;
        EXPECT_DOUBLE_EQ(info.BarStart, c.BarStart) << c.Ticks << " " << c.Numerator << "/" << c.Denominator;
        EXPECT_EQ(info.Numerator, c.ExpectedNumerator);
    }
    transport.Location = 4410;
    transport.Looping = true;
    transport.LoopStart = 960000;
    transport.LoopEnd = 4 * 960000;
    transport.Playing = true;
    transport.Tempo = 98.0;
    rig.Adapter().GetPlaybackInfo();
    EXPECT_EQ(info.SamplePosition, 4410);
    EXPECT_EQ(info.CycleStart, 1.0);
    EXPECT_EQ(info.CycleEnd, 4.0);
    EXPECT_EQ(info.Tempo, 98.0);
    EXPECT_EQ(info.Flags & YTransportInfo::Playing, YTransportInfo::Playing);
    // Location still holds 4410, but the failing query must yield -1 and not a stale position. The
    // loop points likewise stay set while looping is off, and the cycle start still has to read
    // -1.
    transport.LocationResult = -1;
    transport.Looping = false;
    transport.Playing = false;
    rig.Adapter().GetPlaybackInfo();
    EXPECT_EQ(info.SamplePosition, -1);
    EXPECT_EQ(info.CycleStart, -1.0);
    EXPECT_EQ(info.Flags & YTransportInfo::Playing, 0);
}

TEST(YAudioPluginAAXAdapter, MIDIInputIsCheckedAndNotesComeBackOut)
{
    AAXRig rig;
    rig.Host.SetBuffers(2, 2, 64);
    rig.Host.MIDIIn.Incoming = {
        Packet(5, 3, 0x90, 60),  // note on
        Packet(6, 0, 0x90, 61),  // no bytes
        Packet(7, 5, 0x90, 62),  // more than a packet holds
        Packet(8, 2, 0x90, 63),  // shorter than a note needs
        Packet(9, 3, 0x3C, 64),  // a data byte first
        Packet(10, 2, 0xC1, 5),  // program change: two bytes suffice
        Packet(20, 3, 0x80, 60), // note off
    };
    aaxhost::RunBatch(YAAXProcessCallback, {&rig.Host});
    // Of the seven packets those at 5, 10 and 20 pass. A refused one is dropped alone and does not
    // stop the packets after it.
    ASSERT_EQ(rig.Plugin->Queued.size(), 3u);
    EXPECT_EQ(rig.Plugin->Queued[0].Offset, 5);
    EXPECT_EQ(rig.Plugin->Queued[1].Bytes[0], 0xC1);
    EXPECT_EQ(rig.Plugin->Queued[2].Offset, 20);
    // Note on and note off are both recorded, hence 60 twice. The program change reaches the
    // plug-in's queue but is no note, and it is not among the posted packets either.
    EXPECT_EQ(rig.Plugin->Notes, (std::vector<int32_t>{60, 60}));
    ASSERT_EQ(rig.Host.MIDIOut.Posted.size(), 2u);
    EXPECT_EQ(rig.Host.MIDIOut.Posted[0].mTimestamp, 5u);
    EXPECT_EQ(rig.Host.MIDIOut.Posted[0].mData[0], 0x90);
    EXPECT_EQ(rig.Host.MIDIOut.Posted[1].mData[0], 0x80);
    // Posted packets have a length of 4, although the note came in with 3 bytes.
    EXPECT_EQ(rig.Host.MIDIOut.Posted[1].mLength, 4u);
    EXPECT_EQ(rig.Adapter().GetQueuedMIDIOutputCount(), 0);

    // A null stream is no input.
    rig.Host.MIDIIn.NullStream = true;
    rig.Plugin->Queued.clear();
    aaxhost::RunBatch(YAAXProcessCallback, {&rig.Host});
    EXPECT_TRUE(rig.Plugin->Queued.empty());
}

TEST(YAudioPluginAAXAdapter, MIDIOutputQueue)
{
    AAXRig rig;
    rig.Host.SetBuffers(2, 2, 64);
    for (uint8_t i = 0; i < 5; ++i)
    {
        const uint8_t bytes[4] = {0xB0, i, uint8_t(10 * i), 0};
        // Events may be queued outside a block; they wait in the adapter until the next callback
        // posts them in order, here at offsets 0, 3, 6, 9 and 12.
        rig.Adapter().GenerateMIDIEvent(3 * i, bytes);
    }
    EXPECT_EQ(rig.Adapter().GetQueuedMIDIOutputCount(), 5);
    aaxhost::RunBatch(YAAXProcessCallback, {&rig.Host});
    ASSERT_EQ(rig.Host.MIDIOut.Posted.size(), 5u);
    for (uint32_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(rig.Host.MIDIOut.Posted[i].mTimestamp, 3 * i);
        EXPECT_EQ(rig.Host.MIDIOut.Posted[i].mData[1], i);
    }
    EXPECT_EQ(rig.Adapter().GetQueuedMIDIOutputCount(), 0);
    rig.Host.MIDIOut.Posted.reserve(64); // the host's own record, made before counting
    // A block that posts again allocates nothing of the adapter's.
    const uint8_t bytes[4] = {0xB0, 1, 2, 0};
    rig.Adapter().GenerateMIDIEvent(0, bytes);
    // The context array is built by hand, before counting starts, so that the measured span holds
    // the callback alone and none of RunBatch's own work.
    void* contexts[] = {&rig.Host.Context()};
    const int64_t start = CountedAllocations();
    YAAXProcessCallback(contexts, contexts + 1);
    EXPECT_EQ(CountedAllocations(), start);
    EXPECT_EQ(rig.Host.MIDIOut.Posted.size(), 6u);

    // A full queue drops the newest packet.
    for (int32_t i = 0; i < YAudioPluginAAXAdapter::MIDIOutputCapacity + 3; ++i)
        rig.Adapter().GenerateMIDIEvent(i, bytes);
    // The block above emptied the queue, so it fills from zero and the three calls beyond the
    // capacity leave the count unchanged.
    EXPECT_EQ(rig.Adapter().GetQueuedMIDIOutputCount(), YAudioPluginAAXAdapter::MIDIOutputCapacity);

    // Without MIDI output nothing is queued at all.
    Layout quiet;
    quiet.MIDI = false;
    AAXRig silent(quiet);
    silent.Adapter().GenerateMIDIEvent(0, bytes);
    EXPECT_EQ(silent.Adapter().GetQueuedMIDIOutputCount(), 0);
}

TEST(YAudioPluginAAXAdapter, MIDIOutputSwitchedOffSendsNothing)
{
    AAXRig rig;
    rig.Host.SetBuffers(2, 2, 64);
    const uint8_t bytes[4] = {0xB0, 1, 2, 0};
    rig.Adapter().GenerateMIDIEvent(3, bytes); // queued while the output was on
    rig.Plugin->SetParameterOption(YAudioPluginBase::OptionMIDIOutput, false);
    rig.Host.MIDIIn.Incoming = {Packet(5, 3, 0x90, 60), Packet(20, 3, 0x80, 60)};
    aaxhost::RunBatch(YAAXProcessCallback, {&rig.Host});
    EXPECT_EQ(rig.Plugin->Notes, (std::vector<int32_t>{60, 60})); // the notes were played
    EXPECT_TRUE(rig.Host.MIDIOut.Posted.empty());
    // The queue is emptied although nothing was posted. Were the packets kept, they would come out
    // at wrong times once the output is switched on again.
    EXPECT_EQ(rig.Adapter().GetQueuedMIDIOutputCount(), 0);

    // Switched on again, nothing from the silent blocks comes out late.
    rig.Plugin->SetParameterOption(YAudioPluginBase::OptionMIDIOutput, true);
    // Without new input the plug-in has no notes to send back, so anything posted now could only
    // be left over from before.
    rig.Host.MIDIIn.Incoming.clear();
    aaxhost::RunBatch(YAAXProcessCallback, {&rig.Host});
    EXPECT_TRUE(rig.Host.MIDIOut.Posted.empty());
}
