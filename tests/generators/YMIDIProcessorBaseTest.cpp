/*
 * Drives the base processor with scripted notes, pedals and controllers, then checks the counts it
 * keeps for each channel and key, the records it passes to ProcessNote, and what reaches attached
 * processors. Play turns short text steps into ProcessNotePerform and ProcessMIDIController calls,
 * while NoteRecorder logs the virtual calls and still runs the base code. Steps act on one
 * processor in sequence, so a pedal step changes how later note-offs in the same script are
 * handled.
 */
#include "generators/YMIDIProcessorBase.h"

#include "core/YCriticalSection.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Records every note that reaches ProcessNote, and the pedal and reset calls it sees.
struct NoteRecorder : YMIDIProcessorBase
{
    // Runs the base handling first, then logs the counts carried by the record. These are the
    // values after the event: with two instances sounding, one note-off logs n1.
    void ProcessNote(const YMIDINote& n) override
    {
        YMIDIProcessorBase::ProcessNote(n);
        // A line such as "off 0:60 n1 c1 held" is a note-off on channel 0, key 60, with one
        // instance still counted for the key and one for the channel. On a note-off, "held" means
        // it stopped nothing, whether deferred by a pedal or stray; on a note-on it means sustain
        // was down.
        Seen.push_back(std::string(n.Kind == YMIDINote::On ? "on " : "off ") + std::to_string(n.Channel) + ":" +
                       std::to_string(n.Key) + " n" + std::to_string(n.NoteCount) + " c" +
                       std::to_string(n.ChannelCount) + (n.Held ? " held" : ""));
    }
    void ProcessSostenutoPedal(int32_t offset, double position, int32_t channel, bool down, double value) override
    {
        // The tag goes in before the base call, which is what passes the pedal on, so a parent's
        // tag precedes those of its children. Order stays null outside the fan-out test, and
        // nothing is logged then.
        if (Order)
            Order->push_back(Tag);
        YMIDIProcessorBase::ProcessSostenutoPedal(offset, position, channel, down, value);
    }
    void ProcessAllNotesOff(int32_t offset, double position) override
    {
        ++AllNotesOff;
        YMIDIProcessorBase::ProcessAllNotesOff(offset, position);
    }
    void Reset() override
    {
        ++Resets;
        YMIDIProcessorBase::Reset();
    }
    std::vector<std::string> Seen;
    std::string Tag;
    std::vector<std::string>* Order = nullptr;
    int32_t AllNotesOff = 0;
    int32_t Resets = 0;
};

YMIDINote Note(int32_t channel, int32_t key, bool on, double velocity = 0.5)
{
    YMIDINote n;
    n.Channel = int8_t(channel);
    n.Key = uint8_t(key);
    n.Kind = on ? YMIDINote::On : YMIDINote::Off;
    n.Velocity = velocity;
    return n;
}

// Applies a script of steps: "+ch:key" note-on, "-ch:key" note-off, "S1"/"S0" sustain on
// channel 0, "T1"/"T0" sostenuto on channel 0, "Uch" sostenuto down on channel ch, "A"
// all notes off (controller 123).
void Play(YMIDIProcessorBase& p, const std::vector<std::string>& script)
{
    for (const std::string& step : script)
    {
        const char kind = step[0];
        if (kind == '+' || kind == '-')
        {
            const size_t colon = step.find(':');
            p.ProcessNotePerform(Note(std::stoi(step.substr(1, colon - 1)), std::stoi(step.substr(colon + 1)),
                                      kind == '+'),
                                 true);
        }
        else if (kind == 'S' || kind == 'T')
            p.ProcessMIDIController(0, 0, 0, kind == 'S' ? 64 : 66, step[1] == '1' ? 1.0 : 0.0);
        else if (kind == 'U')
            p.ProcessMIDIController(0, 0, std::stoi(step.substr(1)), 66, 1.0);
        else if (kind == 'A')
            p.ProcessMIDIController(0, 0, 0, 123, 1.0);
    }
}
}

TEST(YMIDIProcessorBase, NoteAndPedalBookkeeping)
{
    const struct
    {
        const char* Name;
        std::vector<std::string> Script;
        // One line per ProcessNote call. In the sustain case the note-off logs as held with counts
        // unchanged at n1 c1, and S0 then brings the real release with n0 c0. Under both pedals,
        // T0 logs nothing because sustain still holds the key, so only S0 releases it.
        std::vector<std::string> Expected;
    } cases[] = {
        {"two note-ons and one note-off leave the key sounding",
         {"+0:60", "+0:60", "-0:60"},
         {"on 0:60 n1 c1", "on 0:60 n2 c2", "off 0:60 n1 c1"}},
        {"stray note-off is held with counts 0", {"-0:60"}, {"off 0:60 n0 c0 held"}},
        {"sustain defers the note-off until pedal up",
         {"+0:60", "S1", "-0:60", "S0"},
         {"on 0:60 n1 c1", "off 0:60 n1 c1 held", "off 0:60 n0 c0"}},
        {"note-on under sustain is marked held", {"S1", "+0:60", "S0"}, {"on 0:60 n1 c1 held"}},
        {"sostenuto keeps the captured key only",
         {"+0:60", "T1", "-0:60", "+0:62", "-0:62", "T0"},
         {"on 0:60 n1 c1", "off 0:60 n1 c1 held", "on 0:62 n1 c2", "off 0:62 n0 c1", "off 0:60 n0 c0"}},
        {"sostenuto captures one channel and releases all",
         {"+0:60", "+1:60", "U1", "-0:60", "-1:60", "T0"},
         {"on 0:60 n1 c1", "on 1:60 n1 c1", "off 0:60 n0 c0", "off 1:60 n1 c1 held", "off 1:60 n0 c0"}},
        {"a key under both pedals is released once",
         {"+0:60", "T1", "S1", "-0:60", "T0", "S0"},
         {"on 0:60 n1 c1", "off 0:60 n1 c1 held", "off 0:60 n0 c0"}},
        {"all notes off releases every instance",
         {"+0:60", "+0:60", "+3:40", "A"},
         {"on 0:60 n1 c1", "on 0:60 n2 c2", "on 3:40 n1 c1", "off 0:60 n1 c1", "off 0:60 n0 c0", "off 3:40 n0 c0"}},
    };
    for (const auto& c : cases)
    {
        NoteRecorder p;
        Play(p, c.Script);
        EXPECT_EQ(p.Seen, c.Expected) << c.Name;
        // Each script ends with its pedals up, so neither flag may remain set. In the U1 case, the
        // T0 sent on channel 0 has to clear a sostenuto pressed on channel 1.
        EXPECT_FALSE(p.IsSustainDown() || p.IsSostenutoDown()) << c.Name;
    }
}

TEST(YMIDIProcessorBase, TotalsFollowTheTables)
{
    YMIDIProcessorBase p;
    // Key 60 sounds on channels 0 and 2, and key 61 on channel 2. The note-off on channel 2 comes
    // under sustain, so it adds one to the held total and leaves the sounding counts alone: 2 for
    // the key, 2 for channel 2, 3 overall.
    Play(p, {"+0:60", "+2:60", "+2:61", "S1", "-2:60"});
    EXPECT_EQ(p.GetSoundingTotal(60), 2);
    EXPECT_EQ(p.GetHeldTotal(60), 1);
    EXPECT_EQ(p.GetChannelCount(2), 2);
    EXPECT_EQ(p.GetAllChannelCount(), 3);
    Play(p, {"A"});
    EXPECT_EQ(p.GetSoundingTotal(60), 0);
    EXPECT_EQ(p.GetHeldTotal(60), 0);
    EXPECT_EQ(p.GetAllChannelCount(), 0);
    EXPECT_FALSE(p.IsSustainDown());
}

TEST(YMIDIProcessorBase, CountsStopAtTheCapAndComeDownInOrder)
{
    // Counts the note-offs that stop an instance, in the order they arrive.
    struct ReleaseRecorder : YMIDIProcessorBase
    {
        // The base version is not called, so the counts checked below must be kept outside
        // ProcessNote. Held note-offs are skipped because they stop no instance.
        void ProcessNote(const YMIDINote& n) override
        {
            if (n.Kind == YMIDINote::On)
                HighestOnCount = std::max(HighestOnCount, n.NoteCount);
            else if (!n.Held)
                Releases.push_back(n.NoteCount);
        }
        int32_t HighestOnCount = 0;
        std::vector<int32_t> Releases;
    };
    constexpr int32_t Cap = YMIDIProcessorBase::MaxNoteCount;
    const struct
    {
        const char* Name;
        std::vector<std::pair<std::string, int32_t>> Steps; // script step, repetitions
        // Releases counts note-offs that are not held. With Cap + 2 note-ons and Cap + 1
        // note-offs, the count stops at Cap, the first Cap note-offs take it to 0, and the last
        // finds nothing sounding and is marked held, which leaves Releases at Cap.
        int32_t Sounding, Pending, Captured, Releases;
    } cases[] = {
        {"one below the cap counts as before", {{"+0:60", Cap - 1}, {"-0:60", 1}}, Cap - 2, 0, 0, 1},
        {"note-ons stop at the cap", {{"+0:60", Cap + 2}}, Cap, 0, 0, 0},
        {"note-offs come down from the cap", {{"+0:60", Cap + 2}, {"-0:60", Cap + 1}}, 0, 0, 0, Cap},
        {"deferred note-offs stop at the cap", {{"+0:60", Cap}, {"S1", 1}, {"-0:60", Cap + 2}}, Cap, Cap, 0, 0},
        {"sustain up releases a capped key", {{"+0:60", Cap}, {"S1", 1}, {"-0:60", Cap + 2}, {"S0", 1}}, 0, 0, 0, Cap},
        {"sostenuto captures the capped count", {{"+0:60", Cap + 1}, {"T1", 1}, {"-0:60", 1}}, Cap, 0, Cap, 0},
        {"sostenuto up releases a capped key", {{"+0:60", Cap + 1}, {"T1", 1}, {"T0", 1}}, 0, 0, 0, Cap},
        {"all notes off releases a capped key", {{"+0:60", Cap + 3}, {"A", 1}}, 0, 0, 0, Cap},
    };
    for (const auto& c : cases)
    {
        ReleaseRecorder p;
        for (const auto& [step, times] : c.Steps)
            Play(p, std::vector<std::string>(size_t(times), step));
        EXPECT_EQ(p.GetSoundingCount(0, 60), c.Sounding) << c.Name;
        EXPECT_EQ(p.GetPendingReleases(0, 60), c.Pending) << c.Name;
        EXPECT_EQ(p.GetSostenutoCapture(0, 60), c.Captured) << c.Name;
        EXPECT_EQ(p.GetChannelCount(0), c.Sounding) << c.Name;
        EXPECT_EQ(p.GetSoundingTotal(60), c.Sounding) << c.Name;
        EXPECT_EQ(p.GetHeldTotal(60), c.Pending) << c.Name;
        EXPECT_LE(p.HighestOnCount, Cap) << c.Name;
        ASSERT_EQ(int32_t(p.Releases.size()), c.Releases) << c.Name;
        // Each release has to report one less than the one before. From a full key the list runs
        // from Cap - 1 down to 0, so a skipped or repeated count shows up.
        for (size_t i = 0; i < p.Releases.size(); ++i)
            ASSERT_EQ(p.Releases[i], p.Releases[0] - int32_t(i)) << c.Name << " at release " << i;
        if (!p.Releases.empty())
            EXPECT_EQ(p.Releases.back(), c.Sounding) << c.Name;
    }
}

TEST(YMIDIProcessorBase, SustainUpClearsTheHeldTotalWhileTheSostenutoKeepsTheNote)
{
    YMIDIProcessorBase p;
    // Sostenuto captures the key before sustain goes down, so both pedals hold it when the
    // note-off arrives. Raising sustain uses up the pending release, yet the key sounds on under
    // the capture.
    Play(p, {"+0:60", "T1", "S1", "-0:60"});
    EXPECT_EQ(p.GetHeldTotal(60), 1);
    Play(p, {"S0"});
    EXPECT_EQ(p.GetPendingReleases(0, 60), 0);
    EXPECT_EQ(p.GetHeldTotal(60), 0);
    EXPECT_EQ(p.GetSoundingTotal(60), 1);
}

TEST(YMIDIProcessorBase, DropsNoteRecordsOutsideTheTables)
{
    NoteRecorder p;
    // These values sit just past the limits of 16 channels and 128 keys, plus the largest uint8_t
    // key. Each record must be dropped before it reaches ProcessNote or alters a count.
    p.ProcessNotePerform(Note(16, 60, true), true);
    p.ProcessNotePerform(Note(-1, 60, true), true);
    p.ProcessNotePerform(Note(0, 128, true), true);
    p.ProcessNotePerform(Note(0, 255, false), true);
    EXPECT_TRUE(p.Seen.empty());
    EXPECT_EQ(p.GetAllChannelCount(), 0);
}

TEST(YMIDIProcessorBase, ControllersWithAFixedMeaning)
{
    YMIDIProcessorBase p;
    const struct
    {
        double Value;
        double Panorama;
    } pans[] = {{0.0, -1.0}, {0.5, 0.0}, {1.0, 1.0}};
    for (const auto& c : pans)
    {
        EXPECT_TRUE(p.ProcessMIDIController(0, 0, 0, 10, c.Value));
        EXPECT_DOUBLE_EQ(p.GetPanorama(), c.Panorama);
    }
    EXPECT_TRUE(p.ProcessMIDIController(0, 0, 0, 7, 0.25));
    EXPECT_DOUBLE_EQ(p.GetVolume(), 0.25);
    EXPECT_TRUE(p.ProcessMIDIController(0, 0, 0, 64, 0.5));
    EXPECT_TRUE(p.IsSustainDown());
    // The pedal is still down from the previous message, so NaN has to count as up and raise it.
    EXPECT_TRUE(p.ProcessMIDIController(0, 0, 0, 64, std::nan("")));
    EXPECT_FALSE(p.IsSustainDown());
    for (uint8_t number : {120, 121, 127, 1})
        EXPECT_FALSE(p.ProcessMIDIController(0, 0, 0, number, 1.0)) << int(number);
    Play(p, {"+0:60"});
    EXPECT_TRUE(p.ProcessMIDIController(0, 0, 0, 126, 1.0)); // mono on: all notes off
    EXPECT_EQ(p.GetAllChannelCount(), 0);
}

TEST(YMIDIProcessorBase, ForwardsToAttachedProcessorsThatTakeTheEvent)
{
    NoteRecorder parent, keys, fourth, off;
    // Each child drops events in a different way: by key, by channel, or by being disabled. Of the
    // three notes, 0:59 fits no child, 0:60 fits only keys, and 3:40 fits only fourth because 40
    // lies outside 60 to 72.
    keys.SetKeyRange(60, 72);
    fourth.SetChannelMask(1u << 3);
    off.SetEnabled(false);
    for (NoteRecorder* p : {&keys, &fourth, &off})
        parent.Attach(p);
    Play(parent, {"+0:59", "+0:60", "+3:40", "A"});
    EXPECT_EQ(keys.Seen, (std::vector<std::string>{"on 0:60 n1 c1", "off 0:60 n0 c0"}));
    EXPECT_EQ(fourth.Seen, (std::vector<std::string>{"on 3:40 n1 c1", "off 3:40 n0 c0"}));
    EXPECT_TRUE(off.Seen.empty());
    EXPECT_EQ(off.AllNotesOff, 1); // all-notes-off reaches a disabled processor
    const int32_t resets = off.Resets;
    parent.Reset();
    EXPECT_EQ(off.Resets, resets); // a parent's reset skips it
    parent.Detach(&keys);
    EXPECT_EQ(parent.GetAttachedCount(), 2);
}

namespace
{
struct RefusingFilter : YMIDIEventFilter
{
    bool AcceptSostenuto(int32_t, double, int32_t, bool, double) override { return false; }
};
}

TEST(YMIDIProcessorBase, SostenutoFanOut)
{
    std::vector<std::string> order;
    NoteRecorder parent, first, refused, third, grandChild, disabled;
    RefusingFilter filter;
    refused.SetEventFilter(&filter);
    disabled.SetEnabled(false);
    // Only bit 5 is set, so third hears the first round of the loop, on channel 5, and not the
    // second.
    third.SetChannelMask(1u << 5);
    for (NoteRecorder* p : {&parent, &first, &refused, &third, &grandChild, &disabled})
        p->Order = &order;
    parent.Tag = "parent", first.Tag = "first", refused.Tag = "refused", third.Tag = "third";
    grandChild.Tag = "grandchild", disabled.Tag = "disabled";
    disabled.Attach(&grandChild);
    for (NoteRecorder* p : {&first, &refused, &third, &disabled})
        parent.Attach(p);
    YCriticalSection lock;
    parent.SetLock(&lock);
    for (int32_t channel : {5, 2})
    {
        order.clear();
        // Down and up both go through the fan-out, which is why each expected list runs through
        // its names twice. Refused, disabled and the grandchild under disabled are absent for both
        // channels.
        parent.ProcessSostenutoPedal(0, 0, channel, true, 1.0);
        parent.ProcessSostenutoPedal(0, 0, channel, false, 0.0);
        const std::vector<std::string> expected =
            channel == 5 ? std::vector<std::string>{"parent", "first", "third", "parent", "first", "third"}
                         : std::vector<std::string>{"parent", "first", "parent", "first"};
        EXPECT_EQ(order, expected) << channel;
    }
    EXPECT_FALSE(first.IsSostenutoDown());
}

TEST(YMIDIProcessorBase, SostenutoCaptureRunsAfterTheChildren)
{
    // A child that releases notes of its parent would see them already captured if the
    // parent handled the pedal first.
    struct Probe : YMIDIProcessorBase
    {
        void ProcessSostenutoPedal(int32_t, double, int32_t, bool, double) override
        {
            // Reads the parent's capture in the middle of its pedal handling: it must be 0 here
            // and 1 once the parent's call has returned. The starting value of -1 shows up if this
            // call never comes.
            ParentCapture = Parent->GetSostenutoCapture(0, 60);
        }
        YMIDIProcessorBase* Parent = nullptr;
        int32_t ParentCapture = -1;
    };
    YMIDIProcessorBase parent;
    Probe child;
    child.Parent = &parent;
    parent.Attach(&child);
    Play(parent, {"+0:60", "T1"});
    EXPECT_EQ(child.ParentCapture, 0);
    EXPECT_EQ(parent.GetSostenutoCapture(0, 60), 1);
}

TEST(YMIDIProcessorBase, NotePathAllocatesNothing)
{
    struct Counter : YMIDIProcessorBase
    {
        void ProcessNote(const YMIDINote&) override { ++Notes; }
        int32_t Notes = 0;
    } child;
    YMIDIProcessorBase parent;
    parent.Attach(&child);
    // Taken after Attach, so the check covers the note, pedal and reset calls and not the setup.
    const int64_t before = CountedAllocations();
    for (int32_t round = 0; round < 2; ++round)
    {
        for (int32_t ch = 0; ch < 16; ++ch)
            parent.ProcessNotePerform(Note(ch, 60 + ch, true), true);
        parent.ProcessMIDIController(0, 0, 0, 64, 1.0);
        parent.ProcessMIDIController(0, 0, 1, 66, 1.0);
        // Sustain holds this release although the pedal came on channel 0. It goes out when
        // sustain rises, the captured key on channel 1 when sostenuto rises, and the other 14 on
        // controller 123: 16 releases a round.
        parent.ProcessNotePerform(Note(3, 63, false), true);
        parent.ProcessMIDIController(0, 0, 0, 64, 0.0);
        parent.ProcessMIDIController(0, 0, 1, 66, 0.0);
        parent.ProcessMIDIController(0, 0, 0, 123, 1.0);
        parent.ResetAll();
    }
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_EQ(child.Notes, 66); // 16 on, 1 held off and 16 releases, twice
}
