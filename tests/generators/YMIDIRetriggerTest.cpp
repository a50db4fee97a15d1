/*
 * Plays note and controller events into a retrigger subclass that counts its Trigger calls, so the
 * filter settings can be judged by a single number. A table of cases sets fields, sends note steps
 * in order and compares the count. Separate tests cover a note-off held back by the pedal, the
 * single-shot end value and the attributes that Store writes and reads. Step order matters,
 * because the first-note and last-note-off filters depend on the notes already held.
 */
#include "generators/YMIDIRetrigger.h"

#include "data/YDataNode.h"
#include "data/YStoreContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
struct CountingRetrigger : YMIDIRetrigger
{
    void Trigger() override { ++Triggers; }
    int32_t Triggers = 0;
};

// The kind comes from the flag alone, so an On with velocity 0 stays a note-on. The "enabled" case
// relies on this: key 0 at velocity 0 must still trigger.
YMIDINote Note(int32_t channel, int32_t key, bool on, double velocity)
{
    YMIDINote n;
    n.Channel = int8_t(channel);
    n.Key = uint8_t(key);
    n.Kind = on ? YMIDINote::On : YMIDINote::Off;
    n.Velocity = velocity;
    return n;
}
}

TEST(YMIDIRetrigger, FiltersNotes)
{
    struct Step
    {
        int32_t Channel, Key;
        bool On;
        double Velocity;
    };
    // Notes carry channels from 0 while the Channel setting counts from 1, so a setting of 1 lets
    // note channel 0 through and blocks 1. Held notes count per channel: in the legato case key 62
    // is silent on channel 0, where 60 is down, but triggers on channel 1, which gives 2.
    const struct
    {
        const char* Name;
        std::function<void(YMIDIRetrigger&)> Set;
        std::vector<Step> Steps;
        int32_t Triggers;
    } cases[] = {
        {"defaults trigger nothing", [](YMIDIRetrigger&) {}, {{0, 60, true, 1}}, 0},
        {"enabled: every note-on, no note-off",
         [](YMIDIRetrigger& r) { r.Enabled = true; },
         {{0, 60, true, 1}, {9, 0, true, 0}, {0, 60, false, 0}, {9, 0, false, 0}},
         2},
        {"first note only in a legato phrase",
         [](YMIDIRetrigger& r) { r.Enabled = r.NoteOnOnlyFirst = true; },
         {{0, 60, true, 1}, {0, 62, true, 1}, {1, 62, true, 1}},
         2},
        {"last note-off only",
         [](YMIDIRetrigger& r) { r.Enabled = r.NoteOff = r.NoteOffOnlyLast = true, r.NoteOn = false; },
         {{0, 60, true, 1}, {0, 62, true, 1}, {0, 60, false, 0}, {0, 62, false, 0}},
         1},
        {"channel 1 is the first MIDI channel",
         [](YMIDIRetrigger& r) { r.Enabled = true, r.Channel = 1; },
         {{0, 60, true, 1}, {1, 60, true, 1}},
         1},
        {"key range ends included",
         [](YMIDIRetrigger& r) { r.Enabled = true, r.MinNote = 60, r.MaxNote = 62; },
         {{0, 59, true, 1}, {0, 60, true, 1}, {0, 62, true, 1}, {0, 63, true, 1}},
         2},
        {"velocity range ends included",
         [](YMIDIRetrigger& r) { r.Enabled = true, r.MinVelocity = 0.25, r.MaxVelocity = 0.75; },
         {{0, 60, true, 0.25}, {0, 61, true, 0.75}, {0, 62, true, 0.2}, {0, 63, true, 0.8}},
         2},
    };
    for (const auto& c : cases)
    {
        // A new instance per case, as both the trigger count and the held notes would otherwise
        // carry over.
        CountingRetrigger r;
        c.Set(r);
        for (const Step& s : c.Steps)
            r.ProcessNotePerform(Note(s.Channel, s.Key, s.On, s.Velocity), true);
        EXPECT_EQ(r.Triggers, c.Triggers) << c.Name;
    }
}

TEST(YMIDIRetrigger, PedalHeldNoteOffStillReachesTheFilter)
{
    CountingRetrigger r;
    r.Enabled = r.NoteOff = r.NoteOffOnlyLast = true;
    r.NoteOn = false;
    r.ProcessNotePerform(Note(0, 60, true, 1), true);
    // Controller 64 is the MIDI sustain pedal; 1.0 presses it, and the 0.0 below lets the waiting
    // note-off through.
    r.ProcessMIDIController(0, 0, 0, 64, 1.0);
    r.ProcessNotePerform(Note(0, 60, false, 0), true); // held: the channel still counts 1
    EXPECT_EQ(r.Triggers, 0);
    r.ProcessMIDIController(0, 0, 0, 64, 0.0); // the released note-off counts 0
    EXPECT_EQ(r.Triggers, 1);
}

TEST(YMIDIRetrigger, SingleShotEndAndName)
{
    CountingRetrigger r;
    EXPECT_EQ(r.GetSingleShotEnd(), 1.0);
    r.SingleShotReset = false;
    // This is 1 - 1/8192, which a double holds exactly, so an exact comparison works.
    EXPECT_EQ(r.GetSingleShotEnd(), 0.9998779296875);
    EXPECT_EQ(r.GetName(), YString("MIDI reset - (Re)Trigger"));
}

TEST(YMIDIRetrigger, StoresOnlyWhatDiffersFromTheDefaults)
{
    YDataNode root{YString("root")};
    CountingRetrigger saved;
    YStoreContext save{YStoreContext::Saving, &root};
    saved.Store(save);
    EXPECT_EQ(root.GetAttributeCount(), 0);

    saved.Enabled = true;
    saved.NoteOn = false;
    saved.MaxVelocity = 0.5;
    saved.Channel = 3;
    saved.MaxNote = 100;
    saved.Phase = 0.25;
    saved.SingleShotReset = false;
    // Seven fields now differ from their defaults and MinNote does not, hence seven attributes.
    saved.Store(save);
    EXPECT_EQ(root.GetAttributeCount(), 7);

    CountingRetrigger loaded;
    loaded.MinNote = 5; // absent keys load their defaults
    // Without the Saving flag the same Store call reads from the node instead of writing to it.
    YStoreContext load{0, &root};
    loaded.Store(load);
    EXPECT_TRUE(loaded.Enabled);
    EXPECT_FALSE(loaded.NoteOn);
    EXPECT_EQ(loaded.MaxVelocity, 0.5);
    EXPECT_EQ(loaded.Channel, 3);
    EXPECT_EQ(loaded.MinNote, 0);
    EXPECT_EQ(loaded.MaxNote, 100);
    EXPECT_EQ(loaded.Phase, 0.25);
    EXPECT_FALSE(loaded.SingleShotReset);
}
