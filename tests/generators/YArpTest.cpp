/*
 * Plays keys into a YArp and checks the sample, status, key and velocity of the MIDI messages that
 * come out, then what Store saves and loads. In ArpRig keys go straight to the arpeggiator's MIDI
 * part, Run feeds the plug-in host blocks, and NoteRecorder turns block offsets into samples of
 * the whole run. Most expected times rest on one number: at 48 kHz, 120 bpm and rate index 4 a
 * step lasts 6000 samples. Steps that follow a playing host's song position sound 4 samples after
 * the grid, those on the arpeggiator's own count start at 0.
 */
#include "generators/YArp.h"

#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "core/YEventDispatcher.h"
#include "dsp/YTransportInfo.h"
#include "generators/YArpHost.h"
#include "generators/YMIDIProcessor.h"
#include "modulation/YLFO.h"
#include "plugin/PluginTestDoubles.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
struct NoteEvent
{
    int64_t Sample;
    uint8_t Status;
    uint8_t Key;
    uint8_t Velocity;
    // Lets whole runs be compared as vectors, so one shifted sample or changed velocity is enough
    // to fail.
    bool operator==(const NoteEvent&) const = default;
};

// The host side that keeps every MIDI message with its sample from the start of the run.
class NoteRecorder : public RecordingInterface
{
public:
    void GenerateMIDIEvent(int32_t offset, const uint8_t* bytes) override
    {
        // Offsets count from the start of the current block. Adding BlockStart makes runs with
        // different block sizes comparable, provided Run sets it before every block.
        Events.push_back({BlockStart + offset, bytes[0], bytes[1], bytes[2]});
    }
    int64_t BlockStart = 0;
    std::vector<NoteEvent> Events;
};

// A test plug-in with an enabled arpeggiator at "1/16x", run by a host whose transport
// the test scripts block by block.
struct ArpRig
{
    explicit ArpRig(double rate = 48000.0) : Rate(rate)
    {
        Plugin = new TestPlugin(2);
        Host.AttachPlugin(Plugin, "VST3");
        Host.SetSampleRate(rate);
        Host.SetChannelCounts(2, 2);
        Host.UpdateSetup(false);
        auto arp = std::make_unique<YArp>(Plugin);
        // The raw pointer is taken before ownership moves to the plug-in, since the unique_ptr is
        // empty afterwards.
        Arp = arp.get();
        Plugin->SetArpeggiator(std::move(arp));
        Arp->SetEnabled(true);
        // Index 4 is "1/16x", a quarter of a quarter note: 0.125 s at 120 bpm.
        Arp->Rate.GetValue().SetIndex(4);
    }

    void Note(int32_t key, bool on, double velocity = 1.0)
    {
        // The key goes to the MIDI part directly and not through the host's input, so it is
        // already held when the next block starts. A velocity of 1.0 comes out as 127.
        YMIDINote note;
        note.Key = uint8_t(key);
        note.Kind = on ? YMIDINote::On : YMIDINote::Off;
        note.Velocity = velocity;
        Arp->GetMIDIPart().ProcessNotePerformCore(note, true);
    }

    // Runs the samples in host blocks of the given size; a playing host reports the song
    // position its tempo has reached.
    void Run(int64_t samples, int32_t block, bool playing)
    {
        for (int64_t done = 0; done < samples;)
        {
            // The last block is cut to what remains, so a run covers exactly the samples asked
            // for.
            const int32_t n = int32_t(std::min<int64_t>(block, samples - done));
            YTransportInfo& t = Host.GetTransport();
            // The transport is written anew for every block, so a test can change Tempo or
            // SongPosition between two runs and the next block sees it.
            t.Tempo = Tempo;
            t.SongPosition = SongPosition;
            t.Flags = playing ? YTransportInfo::Playing : 0;
            Host.BlockStart = Clock;
            auto in = Channels(2, n, 0.5f);
            auto out = Channels(2, n);
            float* inputs[2] = {in[0].data(), in[1].data()};
            float* outputs[2] = {out[0].data(), out[1].data()};
            Host.ProcessAudio(inputs, outputs, n);
            Clock += n;
            done += n;
            // The position counts quarter notes: 6000 samples at 120 bpm and 48 kHz add 0.25, one
            // step at rate index 4. It moves on while the host is stopped too, but then the
            // Playing flag is missing.
            SongPosition += n * Tempo / 60.0 / Rate;
        }
    }

    std::vector<int64_t> NoteOnSamples() const
    {
        std::vector<int64_t> samples;
        for (const NoteEvent& e : Host.Events)
            if ((e.Status & 0xF0) == 0x90)
                samples.push_back(e.Sample);
        return samples;
    }
    std::vector<int32_t> NoteOnKeys() const
    {
        std::vector<int32_t> keys;
        for (const NoteEvent& e : Host.Events)
            if ((e.Status & 0xF0) == 0x90)
                keys.push_back(e.Key);
        return keys;
    }
    int32_t Count(uint8_t status) const
    {
        return int32_t(std::count_if(Host.Events.begin(), Host.Events.end(),
                                     [&](const NoteEvent& e) { return (e.Status & 0xF0) == status; }));
    }
    // Every column of the note matrix of bank 1 plays only this row.
    void PlayRow(int32_t row)
    {
        // The matrices are stored row by row with 32 columns, one for each step, so cell (row,
        // step) is at row * 32 + step. The whole matrix is cleared first, else the default row
        // would sound as well.
        YArpBank& bank = Arp->GetBank(1);
        std::fill(std::begin(bank.Notes), std::end(bank.Notes), uint8_t(0));
        std::fill(bank.Notes + row * 32, bank.Notes + row * 32 + 32, uint8_t(1));
    }

    double Rate;
    double Tempo = 120.0;
    double SongPosition = 0.0;
    int64_t Clock = 0;
    NoteRecorder Host;
    TestPlugin* Plugin;
    YArp* Arp;
};

std::vector<int64_t> Head(std::vector<int64_t> v, size_t n)
{
    // Only ever shortens. Resizing straight to n would pad a short result with zeros and blur the
    // failure message.
    v.resize(std::min(v.size(), n));
    return v;
}
}

TEST(YArp, StepsFollowThePlayingHostWithShuffle)
{
    struct Case
    {
        double Shuffle;
        std::vector<int64_t> NoteOns;
    };
    const Case cases[] = {
        {0.0, {4, 6004, 12004, 18004}},
        {1.0, {4, 8004, 12004, 20004}}, // odd steps a third of a step late
        {2.0, {4, 9004, 12004, 21004}}, // dotted: half a step late
    };
    for (const Case& c : cases)
        for (const bool autoReset : {true, false})
        {
            ArpRig rig;
            rig.Arp->Shuffle.GetValue().SetValue(c.Shuffle);
            rig.Arp->AutoReset = autoReset;
            rig.Note(60, true);
            // 24000 samples hold steps 0 to 3 and no more, because step 4 would come at 24004.
            rig.Run(24000, 512, true);
            EXPECT_EQ(Head(rig.NoteOnSamples(), 4), c.NoteOns) << c.Shuffle << " " << autoReset;
        }
}

TEST(YArp, HostBlockSizesGiveTheSameSamples)
{
    std::vector<NoteEvent> reference;
    for (const int32_t block : {4096, 512, 64, 1})
    {
        // The largest block runs first and becomes the reference for the others. A step must not
        // depend on where a block happens to end, down to blocks of a single sample.
        ArpRig rig;
        rig.Arp->AutoReset = block % 2 == 0; // 1: the pattern locked to the song in every slice
        rig.Arp->Shuffle.GetValue().SetValue(1.0);
        rig.Arp->NoteLength.GetValue().SetValue(0.37);
        rig.Note(60, true);
        rig.Note(67, true);
        rig.Run(15000, block, true);
        if (reference.empty())
        {
            reference = rig.Host.Events;
            // Without this floor an arpeggiator that stays silent would agree with itself at every
            // block size.
            ASSERT_GE(reference.size(), 6u);
        }
        else
            EXPECT_EQ(rig.Host.Events, reference) << block;
    }
}

TEST(YArp, BlockSizesAgreeAtFractionalStepLengths)
{
    // 44.1 kHz at 97 bpm with "1/16x T": steps of 4546.39... samples.
    std::vector<NoteEvent> reference;
    for (const int32_t block : {4096, 1})
    {
        // A quarter note lasts 27278.35 samples here, a sixteenth 6819.59 and its triplet two
        // thirds of that. The steps fall between samples, so rounding per block instead of per
        // step would show up as a difference.
        ArpRig rig(44100.0);
        rig.Tempo = 97.0;
        rig.Arp->Rate.GetValue().SetIndex(5);
        rig.Arp->Shuffle.GetValue().SetValue(0.7);
        rig.Note(62, true);
        rig.Run(14000, block, true);
        if (reference.empty())
            reference = rig.Host.Events;
        else
            EXPECT_EQ(rig.Host.Events, reference);
    }
    EXPECT_GE(reference.size(), 5u); // three steps, the last note-off still ahead
}

TEST(YArp, NoteOffComesTwoSamplesBeforeTheNextStep)
{
    ArpRig rig;
    rig.Note(60, true);
    rig.Run(13000, 4096, true);
    ASSERT_GE(rig.Host.Events.size(), 4u);
    EXPECT_EQ(rig.Host.Events[0], (NoteEvent{4, 0x90, 60, 127}));
    // The next note-on is due at 6004. With the same key repeating, a note-off at or after it
    // would cut the new note short.
    EXPECT_EQ(rig.Host.Events[1], (NoteEvent{6002, 0x80, 60, 127}));
    EXPECT_EQ(rig.Host.Events[2], (NoteEvent{6004, 0x90, 60, 127}));
}

TEST(YArp, TimeBasesAndSampleRates)
{
    struct Case
    {
        const char* Name;
        double Rate;
        double OwnTempo;
        bool Playing;
        std::vector<int64_t> NoteOns;
    };
    // An own tempo of 10 is the bottom of the range and means off, so the host's tempo counts. At
    // 44.1 kHz a step is 5512.5 samples: 4 + 5512.5 is cut to 5516, while step 2 is exact again at
    // 11029, so the halves do not add up. An own tempo of 60 doubles the step to 12000 and leaves
    // the host's grid even though it plays.
    const Case cases[] = {
        {"44.1 kHz", 44100, 10, true, {4, 5516, 11029, 16541}},
        {"96 kHz", 96000, 10, true, {4, 12004, 24004, 36004}},
        {"stopped", 48000, 10, false, {0, 6000, 12000, 18000}},
        {"own tempo 60", 48000, 60, true, {0, 12000, 24000, 36000}},
    };
    for (const Case& c : cases)
    {
        ArpRig rig(c.Rate);
        rig.Arp->Tempo.GetValue().SetValue(c.OwnTempo);
        rig.Note(60, true);
        rig.Run(int64_t(c.Rate), 700, c.Playing);
        EXPECT_EQ(Head(rig.NoteOnSamples(), 4), c.NoteOns) << c.Name;
    }
}

TEST(YArp, LoopJumpAndTempoChangeFollowTheHost)
{
    ArpRig rig;
    rig.Arp->AutoReset = false;
    rig.Note(60, true);
    rig.Run(48000, 1000, true); // two quarter notes: steps 0..7
    rig.SongPosition = 0.0;     // the host loops back
    rig.Run(7000, 1000, true);
    std::vector<int64_t> ons = rig.NoteOnSamples();
    ASSERT_GE(ons.size(), 10u);
    EXPECT_EQ(ons[7], 42004);
    EXPECT_EQ(ons[8], 48004); // the loop start is a step at offset 4
    EXPECT_EQ(ons[9], 54004);
    // The index names the step that comes next: after the jump steps 0 and 1 have played.
    EXPECT_EQ(rig.Arp->GetStepIndex(), 2);

    ArpRig slower;
    slower.Note(60, true);
    slower.Run(12000, 1000, true);
    // The tempo drops at song position 0.5, which is step 2, so that step still sounds at 12004.
    // Step 3 is 0.25 quarter notes further, now 0.25 s or 12000 samples, and lands on 24004.
    slower.Tempo = 60.0; // steps now 12000 samples apart, on the host's grid
    slower.Run(30000, 1000, true);
    ons = slower.NoteOnSamples();
    ASSERT_GE(ons.size(), 4u);
    EXPECT_EQ(Head(ons, 4), (std::vector<int64_t>{4, 6004, 12004, 24004}));
}

TEST(YArp, AutoResetRestartsOnTheGridPointOrTheNext)
{
    struct Case
    {
        double StepsAfterGrid;
        int64_t FirstNote;
    };
    // A note 0.05 steps after a grid point starts at once; 0.2 steps after, at the next.
    const Case cases[] = {{0.05, 12304}, {0.2, 18004}};
    for (const Case& c : cases)
    {
        ArpRig rig;
        // Puts the key's arrival in samples: 2.05 steps give 12300 + 4 = 12304, where the note
        // sounds at once, and 2.2 steps give 13204, too late for step 2, so it waits for step 3 at
        // 18004.
        const int64_t arrival = int64_t(std::llround((2 + c.StepsAfterGrid) * 6000)) + 4;
        rig.Run(arrival, 1000, true);
        rig.Note(60, true);
        rig.Run(12000, 1000, true);
        ASSERT_FALSE(rig.NoteOnSamples().empty());
        EXPECT_EQ(rig.NoteOnSamples()[0], c.FirstNote) << c.StepsAfterGrid;
        EXPECT_EQ(rig.Arp->GetStepIndex() > 0, true);
    }
}

TEST(YArp, GeneratorsPlayTheirOrder)
{
    struct Case
    {
        int32_t Row;
        int32_t Octaves;
        int32_t SequenceLength;
        std::vector<int32_t> Keys;
    };
    // Over two octaves the three keys make the list 60 64 67 72 76 79. Rows 18 and 20 run through
    // it up and down. Row 19 takes every second entry and then the ones left out, row 21 does so
    // from the top. Rows 22 and 23 go up and back, 23 playing both ends twice. A sequence length
    // of 2 starts over after two steps, and row 24 sounds all keys in one step.
    const Case cases[] = {
        {18, 2, 32, {60, 64, 67, 72, 76, 79, 60}},
        {19, 2, 32, {60, 67, 76, 64, 72, 79, 60}},
        {20, 2, 32, {79, 76, 72, 67, 64, 60, 79}},
        {21, 2, 32, {79, 72, 64, 76, 67, 60, 79}},
        {22, 2, 32, {60, 64, 67, 72, 76, 79, 76, 72, 67, 64, 60}},
        {23, 2, 32, {60, 64, 67, 72, 76, 79, 79, 76, 72, 67, 64, 60, 60}},
        {18, 1, 2, {60, 64, 60, 64}},
        {0, 1, 32, {72, 72}},
        {12, 1, 32, {60, 60}},
        {13, 1, 32, {64, 64}},
        {16, 1, 32, {64, 64}}, // (16 - 12) mod 3 = 1
        {24, 1, 32, {60, 64, 67, 60}},
    };
    for (const Case& c : cases)
    {
        ArpRig rig;
        rig.Arp->Octaves.GetValue().SetValue(c.Octaves);
        rig.Arp->SequenceLength.GetValue().SetValue(c.SequenceLength);
        rig.Arp->Steps.GetValue().SetValue(32);
        rig.PlayRow(c.Row);
        // The keys arrive out of order on purpose: the expected lists need them sorted by pitch.
        for (int32_t key : {64, 60, 67})
            rig.Note(key, true);
        // The host is stopped, so steps fall at 0, 6000 and so on, and there is one step for each
        // expected key. The chord of row 24 yields more notes than that, which is why the result
        // is trimmed.
        rig.Run(6000 * int64_t(c.Keys.size()), 6000, false);
        std::vector<int32_t> keys = rig.NoteOnKeys();
        keys.resize(std::min(keys.size(), c.Keys.size()));
        EXPECT_EQ(keys, c.Keys) << c.Row;
    }
}

TEST(YArp, OctaveRowsVelocityAndChannel)
{
    ArpRig rig;
    YArpBank& bank = rig.Arp->GetBank(1);
    std::fill(std::begin(bank.Octaves), std::end(bank.Octaves), uint8_t(0));
    for (int32_t s = 0; s < 32; ++s)
        bank.Octaves[0 * 32 + s] = bank.Octaves[2 * 32 + s] = bank.Octaves[4 * 32 + s] = 1; // +2, 0, -2
    std::fill(std::begin(bank.Velocities), std::end(bank.Velocities), uint8_t(0));
    // Row 2 stands for half the velocity: 127 * 0.5 = 63.5, sent as 64.
    for (int32_t s = 0; s < 32; ++s)
        bank.Velocities[2 * 32 + s] = 1; // 0.5
    // Channels count from 1 here and from 0 in the status byte, so channel 16 gives 0x9F.
    rig.Arp->SetChannel(16);
    rig.Note(120, true);
    rig.Run(100, 100, false);
    ASSERT_EQ(rig.Count(0x90), 2); // 144 lies above 127
    // The octave rows sound from the highest down. 120 + 24 = 144 is no MIDI key and is dropped,
    // not folded back, which leaves 120 and 120 - 24 = 96.
    EXPECT_EQ(rig.Host.Events[0], (NoteEvent{0, 0x9F, 120, 64}));
    EXPECT_EQ(rig.Host.Events[1], (NoteEvent{0, 0x9F, 96, 64}));
}

TEST(YArp, SeededProbabilityRepeatsAfterReset)
{
    std::vector<int64_t> first;
    for (int32_t run = 0; run < 2; ++run)
    {
        ArpRig rig;
        YArpBank& bank = rig.Arp->GetBank(1);
        std::fill(std::begin(bank.Probabilities), std::end(bank.Probabilities), uint8_t(0)); // level 0
        rig.Arp->Rate.GetValue().SetIndex(9);
        rig.Note(60, true);
        // Rate index 9 makes steps of 1000 samples, so 240000 samples are 240 steps.
        rig.Run(48000 * 5, 4096, false); // 240 steps
        const int32_t sounded = rig.Count(0x90);
        // Even at the lowest level some steps sound. The wide bounds only show that the draw
        // neither passes nor blocks everything; the exact pattern is checked by the second run,
        // whose new arpeggiator must draw the same numbers.
        EXPECT_GT(sounded, 25);
        EXPECT_LT(sounded, 75);
        if (run == 0)
            first = rig.NoteOnSamples();
        else
            EXPECT_EQ(rig.NoteOnSamples(), first);
    }
}

namespace
{
struct StepListener : YEventSubscriber
{
    void OnStep(YEventArgs&) { ++Steps; }
    int32_t Steps = 0;
};
}

TEST(YArp, StepEventReachesTheGuiOncePerDispatch)
{
    GlobalEventDispatcher().ExecutePendingEvents();
    ArpRig rig;
    StepListener listener;
    // No key is held in this test: the event belongs to the step itself and not to the notes it
    // plays.
    rig.Arp->StepEvent.Subscribe(&listener, &StepListener::OnStep);
    rig.Run(100, 100, false); // the first step passes
    rig.Run(100, 100, false); // no step
    GlobalEventDispatcher().ExecutePendingEvents();
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(listener.Steps, 1);
    // The run covers samples 200 to 12200 and so the steps at 6000 and 12000. Both pass before the
    // dispatch, and the listener hears of them once.
    rig.Run(12000, 4000, false); // two more steps, several slices
    GlobalEventDispatcher().ExecutePendingEvents();
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(listener.Steps, 2);
}

TEST(YArp, HoldTogglesNotesOnNoteOns)
{
    ArpRig rig;
    // With Hold on, a note-on for a held key lets it go and note-offs do nothing, so the second
    // note-on below ends the pattern before the step at 6000.
    rig.Arp->Hold.SetNormalized(1.0);
    rig.Note(60, true);
    rig.Note(60, false); // ignored
    rig.Run(6000, 6000, false);
    EXPECT_EQ(rig.Count(0x90), 1);
    rig.Note(60, true); // released
    rig.Run(12000, 6000, false);
    EXPECT_EQ(rig.Count(0x90), 1);
}

TEST(YArp, SwitchingOffOrResettingSendsThePendingNoteOffs)
{
    for (const bool reset : {false, true})
    {
        ArpRig rig;
        rig.Note(60, true);
        rig.Run(1000, 1000, false); // a note-on at 0, its note-off pending
        ASSERT_EQ(rig.Count(0x90), 1);
        // The note-off would not be due until just before the step at 6000, so finding it at 1000
        // shows that switching off or resetting sent it early.
        ASSERT_EQ(rig.Arp->GetPendingCount(), 1);
        if (reset)
            rig.Arp->Reset();
        else
            rig.Arp->SetEnabled(false);
        // The calls above only request the note-off. It is sent by the next processed block, which
        // is why one more run is needed even after SetEnabled(false).
        rig.Run(64, 64, false);
        EXPECT_EQ(rig.Count(0x80), 1) << reset;
        EXPECT_EQ(rig.Host.Events.back().Sample, 1000) << reset; // at the start of that slice
        EXPECT_EQ(rig.Arp->GetPendingCount(), 0) << reset;
    }
}

TEST(YArp, NotesWhoseNoteOffCannotQueueAreNotPlayed)
{
    ArpRig rig;
    rig.Arp->NoteLength8 = true;
    rig.Arp->Rate.GetValue().SetIndex(9);
    rig.PlayRow(24);
    // 100 keys in each of 24 steps ask for up to 2400 notes, far more than stay pending at once. A
    // note whose note-off finds no room has to be left out, as it would sound forever.
    for (int32_t key = 20; key < 120; ++key)
        rig.Note(key, true);
    rig.Run(24000, 4096, false);
    EXPECT_LE(rig.Arp->GetPendingCount(), YArp::PendingCapacity);
    rig.Arp->SetEnabled(false);
    rig.Run(64, 64, false);
    // Guards against meeting the limit by playing almost nothing.
    EXPECT_GT(rig.Count(0x90), 300);
    // The flush after switching off empties the queue, so every note-on must have found its
    // partner by now.
    EXPECT_EQ(rig.Count(0x90), rig.Count(0x80)); // nothing left hanging
}

namespace
{
// A plug-in that keeps nothing of what it is sent.
class QuietPlugin : public YAudioPlugin
{
public:
    QuietPlugin() : YAudioPlugin(YPluginIdentity{nullptr, "Quiet", "FX"}) {}
    void ProcessBasicPlugin(float**, float**, int32_t) override {}
};
}

TEST(YArp, ProcessAllocatesNothing)
{
    // Declared before the arpeggiator, which is given its address, and so destroyed after it.
    QuietPlugin plugin;
    YArp arp(&plugin);
    arp.SetEnabled(true);
    arp.NoteLength8 = true;
    arp.Rate.GetValue().SetIndex(9);
    arp.Bank.GetValue().SetValue(7); // a bank selected for the first time
    YArpBank& bank = arp.GetBank(7);
    std::fill(bank.Notes + 24 * 32, bank.Notes + 25 * 32, uint8_t(1));
    for (int32_t key = 40; key < 80; ++key)
    {
        YMIDINote note;
        note.Key = uint8_t(key);
        note.Kind = YMIDINote::On;
        note.Velocity = 1.0;
        arp.GetMIDIPart().ProcessNotePerformCore(note, true);
    }
    // The keys are held and the matrix is filled by now, so the count covers only Process,
    // including its first steps with bank 7.
    const int64_t before = CountedAllocations();
    for (int32_t i = 0; i < 100; ++i)
        arp.Process(512);
    const int64_t after = CountedAllocations();
    EXPECT_EQ(after, before);
    EXPECT_TRUE(arp.BankExists(7));
    // A pending note-off proves that notes were played inside the counted stretch.
    EXPECT_GT(arp.GetPendingCount(), 0);
}

namespace
{
YStoreContext SaveTo(YDataNode& node) { return YStoreContext{YStoreContext::Saving, &node}; }
YStoreContext LoadFrom(YDataNode& node) { return YStoreContext{0, &node}; }
}

TEST(YArpStore, DefaultsWriteOnlyTheRateAndEmptyLoadsRestoreDefaults)
{
    YArp arp;
    YDataNode fresh("Arp");
    YStoreContext save = SaveTo(fresh);
    arp.Store(save, true);
    ASSERT_EQ(fresh.GetAttributeCount(), 1);
    ASSERT_TRUE(fresh.HasAttribute(YHashedString("Rate")));
    // A new arpeggiator starts at rate index 2, but a node without "Rate" loads as index 4. Index
    // 2 therefore has to be written, and index 4 is the one value that can be left out, as the
    // next save shows.
    EXPECT_EQ(fresh.GetAttribute().ToInt(), 2);
    EXPECT_EQ(fresh.GetSubItemCount(), 0);

    arp.Rate.GetValue().SetIndex(4);
    YDataNode empty("Arp");
    YStoreContext saveEmpty = SaveTo(empty);
    arp.Store(saveEmpty, true);
    EXPECT_EQ(empty.GetAttributeCount() + empty.GetSubItemCount(), 0);

    // From here on every setting is moved off its default, so that the empty node below has
    // something to undo.
    arp.Rate.GetValue().SetIndex(1);
    arp.IgnoreVelocity = false;
    arp.Bank.GetValue().SetValue(3);
    arp.Process(16); // selecting bank 3 makes it exist even while switched off
    arp.SetEnabled(true);
    arp.Process(16);
    arp.GetBank(1).Notes[0] = 1;
    YDataNode loaded("Arp");
    YStoreContext load = LoadFrom(loaded);
    // Loading an empty node is a full reset: settings return to what a missing attribute means,
    // bank 3 disappears and the edited cell of bank 1 is cleared.
    arp.Store(load, true);
    EXPECT_EQ(arp.Rate.GetValue().GetIndex(), 4);
    EXPECT_TRUE(arp.IgnoreVelocity);
    EXPECT_TRUE(arp.AutoReset);
    EXPECT_FALSE(arp.IsEnabled());
    EXPECT_EQ(arp.Bank.GetValue().GetValue(), 1);
    EXPECT_FALSE(arp.BankExists(3));
    EXPECT_TRUE(arp.GetBank(1).IsDefaultNoteMatrix());
}

TEST(YArpStore, BanksAndMatricesRoundTrip)
{
    YArp arp;
    arp.Bank.GetValue().SetValue(2);
    arp.SetEnabled(true);
    arp.Process(16); // bank 2 exists from its first selection
    // Row 2 is the one without transposition and the default. Saving puts it back into a column
    // that has no row at all, which makes the matrix equal to the default again, and default
    // matrices are not stored.
    arp.GetBank(1).Octaves[2 * 32 + 5] = 0; // column 5 without any octave row
    arp.GetBank(1).Notes[3 * 32 + 1] = 1;
    YDataNode node("Arp");
    YStoreContext save = SaveTo(node);
    arp.Store(save, true);
    // The empty sub item carries the bank's existence; without it a bank that was only selected
    // would be lost on loading.
    ASSERT_NE(node.FindSubItem(YString("Bank2")), nullptr); // stored although at its defaults
    EXPECT_EQ(node.FindSubItem(YString("Bank2"))->GetSubItemCount(), 0);
    ASSERT_NE(node.FindSubItem(YString("Matrix")), nullptr);
    EXPECT_EQ(node.FindSubItem(YString("OctaveMatrix")), nullptr); // column 5 got row 2 back

    YArp copy;
    YStoreContext load = LoadFrom(node);
    copy.Store(load, true);
    EXPECT_TRUE(copy.BankExists(2));
    EXPECT_EQ(copy.GetBank(1).Notes[3 * 32 + 1], 1);
    EXPECT_EQ(copy.GetBank(1).Octaves[2 * 32 + 5], 1);
    EXPECT_TRUE(copy.IsEnabled());

    // A short note matrix fills its rows; Bank65 is not a bank.
    YDataNode shortNode("Arp");
    // 24 rows of 32 cells, one row fewer than the matrix has at least, since row 24 is the chord
    // row.
    uint8_t rows[24 * 32];
    std::fill(std::begin(rows), std::end(rows), uint8_t(1));
    shortNode.GetOrAddSubItem(YString("Matrix"))->SetValueBuffer(rows, sizeof(rows), true);
    // Unlike the note matrix, an octave matrix of another size is not taken in part: the default
    // stays.
    shortNode.GetOrAddSubItem(YString("OctaveMatrix"))->SetValueBuffer(rows, 100, true); // wrong size
    shortNode.GetOrAddSubItem(YString("Bank65"));
    YArp third;
    YStoreContext loadShort = LoadFrom(shortNode);
    third.Store(loadShort, true);
    EXPECT_EQ(third.GetBank(1).Notes[23 * 32 + 31], 1);
    EXPECT_EQ(third.GetBank(1).Notes[24 * 32 + 0], 0);
    EXPECT_TRUE(third.GetBank(1).IsDefaultOctaveMatrix());
    for (int32_t bank = 2; bank <= 64; ++bank)
        EXPECT_FALSE(third.BankExists(bank)) << bank;
}

TEST(YArpStore, LoadedValuesStayInTheirRanges)
{
    struct Case
    {
        const char* Key;
        YVariant Stored;
        double Expected;
    };
    // Finite values and infinities go to the nearest end of the range. NaN compares false with
    // everything and has no nearest end, so it needs a value of its own, 1.0 for the note length.
    const Case cases[] = {
        {"Steps", YVariant(int32_t(0)), 1},           {"Steps", YVariant(int32_t(99)), 32},
        {"Octaves", YVariant(int32_t(0)), 1},         {"Octaves", YVariant(int32_t(9)), 5},
        {"SequenceLength", YVariant(int32_t(0)), 1},  {"Channel", YVariant(int32_t(99)), 16},
        {"Channel", YVariant(int32_t(-3)), 0},        {"Bank", YVariant(int32_t(0)), 1},
        {"Bank", YVariant(int32_t(1000)), 64},        {"NoteLength", YVariant(std::nan("")), 1.0},
        {"NoteLength", YVariant(INFINITY), 1.0},      {"Shuffle", YVariant(5.0), 2.0},
        {"Shuffle", YVariant(-INFINITY), 0.0},        {"Tempo", YVariant(5000.0), 3200},
        {"Tempo", YVariant(2.0), 10},                 {"Rate", YVariant(int32_t(99)), 9},
        {"Rate", YVariant(int32_t(-5)), 0},
    };
    for (const Case& c : cases)
    {
        YArp arp;
        YDataNode node("Arp");
        node.SetAttribute(YHashedString(c.Key), c.Stored);
        YStoreContext load = LoadFrom(node);
        arp.Store(load, true);
        // The key is made a string because comparing two const char pointers with == would compare
        // addresses.
        const std::string key = c.Key;
        // The last branch takes every key not named before it, so a new key in the table needs its
        // own branch here or it would be checked against the rate.
        const double value = key == "Steps"            ? arp.Steps.GetValue().GetValue()
                             : key == "Octaves"        ? arp.Octaves.GetValue().GetValue()
                             : key == "SequenceLength" ? arp.SequenceLength.GetValue().GetValue()
                             : key == "Channel"        ? arp.GetChannel()
                             : key == "Bank"           ? arp.Bank.GetValue().GetValue()
                             : key == "NoteLength"     ? arp.NoteLength.GetValue().GetValue()
                             : key == "Shuffle"        ? arp.Shuffle.GetValue().GetValue()
                             : key == "Tempo"          ? arp.Tempo.GetValue().GetValue()
                                                       : arp.Rate.GetValue().GetIndex();
        EXPECT_EQ(value, c.Expected) << c.Key;
    }
}

TEST(YTempoParameter, TextsRangeAndPeriod)
{
    YTempoParameter tempo;
    YQuarticTempoOffValue& value = tempo.GetValue();
    EXPECT_EQ(value.FormatValue().ToUtf8(), "Off");
    // Still counts as off: the text allows a tiny distance from 10, so that rounding does not turn
    // the bottom of the range into a tempo.
    value.SetValue(10 + 5e-11);
    EXPECT_EQ(value.FormatValue().ToUtf8(), "Off");
    value.SetValue(10.5);
    EXPECT_NE(value.FormatValue().ToUtf8().find("bpm"), std::string::npos);
    EXPECT_EQ(tempo.NormalizedToText(0).ToUtf8(), "Off");
    // The curve is of the fourth power over 10 to 3200: 10 + 3190 * 0.5^4 = 10 + 199.375. The
    // increment below is the span of 3190 divided by 4000.
    EXPECT_NEAR(value.NormalizedToValue(0.5), 209.375, 1e-9);
    EXPECT_NEAR(value.GetInc(), 0.7975, 1e-12);
    // A tapped period is one quarter note: every tempo of the range can be tapped, the
    // ends limit it.
    const double periods[][2] = {{0.5, 120}, {2, 30}, {0.01875, 3200}, {6, 10}, {0.001, 3200}, {100, 10}};
    for (const auto& p : periods)
    {
        EXPECT_TRUE(value.SetFromPeriod(p[0]));
        EXPECT_DOUBLE_EQ(value.GetValue(), p[1]) << p[0];
    }
    value.SetValue(200);
    for (const double refused : {0.0, -0.5, std::nan("")})
    {
        // A period that is not above zero has no tempo. The call reports failure and leaves the
        // 200 from before in place.
        EXPECT_FALSE(value.SetFromPeriod(refused));
        EXPECT_DOUBLE_EQ(value.GetValue(), 200) << refused;
    }
    YDataNode node("Arp");
    value.SetValue(10);
    YStoreContext save = SaveTo(node);
    tempo.StoreValue(save);
    // 10 is the default, so switching the own tempo off leaves no trace in the node.
    EXPECT_EQ(node.GetAttributeCount(), 0);
}

TEST(YArp, RegistersItsParametersInMenuOrder)
{
    QuietPlugin plugin;
    YArp arp(&plugin);
    // The plug-in may bring parameters of its own, so the positions below are counted from here.
    const int32_t before = plugin.GetHostParameterCount();
    arp.RegisterParameters(plugin, 91100);
    plugin.ReindexParameters();
    // The order is what a host sees as parameter positions; a new parameter changes this list, the
    // count and the loop bound together.
    const YParameterBase* order[] = {&arp.Enabled,  &arp.Steps,   &arp.Rate, &arp.Octaves, &arp.NoteLength, &arp.Shuffle,
                                     &arp.SequenceLength, &arp.Channel, &arp.Bank, &arp.Tempo,   &arp.Hold};
    ASSERT_EQ(plugin.GetHostParameterCount(), before + 11);
    for (int32_t i = 0; i < 11; ++i)
        EXPECT_EQ(plugin.GetHostParameter(before + i), order[i]) << i;
    // The base number goes to the first parameter. Parameters that already carry a larger number
    // keep it, so their identifiers do not follow the base.
    EXPECT_EQ(arp.Steps.GetHostIdentifier(), 91100);
    EXPECT_EQ(arp.Channel.GetHostIdentifier(), 140000); // a larger number is kept
    EXPECT_EQ(arp.Bank.GetHostIdentifier(), 140300);
}

TEST(YArp, ModulatorsFollowingTheArpeggiatorRestartAtStepZero)
{
    ArpRig rig;
    rig.Arp->Steps.GetValue().SetValue(4);
    auto following = std::make_unique<YLFO>(rig.Plugin, 0);
    auto free = std::make_unique<YLFO>(rig.Plugin, 1);
    // The references are taken before the unique_ptrs are moved away; the objects stay where they
    // are and now belong to the plug-in.
    YLFO& a = *following;
    YLFO& b = *free;
    a.ArpReset = true;
    // The cast names the Phase of the base class, which is the value the accumulator returns to on
    // a reset.
    static_cast<YMIDIRetrigger&>(a).Phase = 0.3;
    static_cast<YMIDIRetrigger&>(b).Phase = 0.3;
    rig.Plugin->AddModulator(std::move(following));
    rig.Plugin->AddModulator(std::move(free));
    rig.Note(60, true);
    // 0.9 differs from the start phase of 0.3, so a reset can be told from a phase that was left
    // alone.
    a.PhaseAccumulator = b.PhaseAccumulator = 0.9;
    rig.Run(64, 64, true); // step 0 plays at the start
    EXPECT_DOUBLE_EQ(a.PhaseAccumulator, 0.3);
    EXPECT_DOUBLE_EQ(b.PhaseAccumulator, 0.9);
    a.PhaseAccumulator = 0.9;
    rig.Run(6000, 64, true); // into step 1: no reset
    EXPECT_DOUBLE_EQ(a.PhaseAccumulator, 0.9);
    // With 4 steps the pattern is 24000 samples long. This run ends at sample 24064, just past the
    // return to step 0 at 24004.
    rig.Run(3 * 6000, 64, true); // steps 2, 3, then step 0 again
    EXPECT_DOUBLE_EQ(a.PhaseAccumulator, 0.3);
}

namespace
{
// A host that is no plug-in: its own transport and rate, the note-ons its MIDI processor
// sends (samples from the start of the run) and a count of the modulator resets.
class BareArpHost : public YArpHost
{
public:
    struct Output : YMIDIProcessor
    {
        void SendMIDIEvent(int32_t offset, const uint8_t* bytes) override
        {
            // Keeps note-ons only; the test using this host compares when steps begin and not how
            // long notes last.
            if ((bytes[0] & 0xF0) == 0x90)
                NoteOns.push_back(Clock + offset);
        }
        int64_t Clock = 0;
        std::vector<int64_t> NoteOns;
    };

    YMIDIProcessor& GetArpMIDIProcessor() override { return Processor; }
    const YTransportInfo& GetCurrentTransport() const override { return Transport; }
    double GetArpSampleRate() const override { return Rate; }
    void ResetArpModulatorPhases() override { ++ModulatorResets; }

    Output Processor;
    YTransportInfo Transport;
    double Rate = 48000.0;
    int32_t ModulatorResets = 0;
};
}

TEST(YArp, PlaysIntoItsHostAtTheHostsRate)
{
    for (const double rate : {48000.0, 24000.0})
    {
        BareArpHost host;
        host.Rate = rate;
        host.Transport.Tempo = 120.0;
        YArp arp(&host);
        arp.SetEnabled(true);
        arp.Rate.GetValue().SetIndex(4); // "1/16x": a step every 1/8 s at 120 bpm
        YMIDINote note;
        note.Key = 60;
        note.Kind = YMIDINote::On;
        note.Velocity = 1.0;
        arp.GetMIDIPart().ProcessNotePerformCore(note, true);
        // Clock moves on after each block, as the output adds it to the offsets sent during that
        // block. The loop passes 0.3 s by less than a block, which takes in the steps at 0, 1/8
        // and 1/4 s but not the one at 3/8 s.
        for (; host.Processor.Clock < int64_t(rate * 0.3); host.Processor.Clock += 256)
            arp.Process(256);
        // The step has to follow the rate the host reports: 6000 samples at 48 kHz and 3000 at 24
        // kHz.
        const int64_t step = int64_t(rate / 8);
        const std::vector<int64_t> expected = {0, step, 2 * step};
        EXPECT_EQ(host.Processor.NoteOns, expected) << rate;
        EXPECT_GT(host.ModulatorResets, 0) << rate; // while step 0 was due
    }
}
