/*
 * Sends raw MIDI bytes to a test plug-in and checks what its controllers and note controllers make
 * of them. ControllerRig holds one target that starts at 0.5 and two controllers of each kind; Aim
 * and AimNote point the first of a kind at the target, Send hands an event straight to the MIDI
 * part, and Level reads the result. Two trigger tests use PluginRig instead, because their release
 * has to travel through the event queue while audio blocks run. The rest covers storing and
 * loading, arpeggiator routing, the processing lock and the rows registered for the host.
 */
#include "PluginTestDoubles.h"

#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "generators/YArp.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
// A plug-in with one target row (index 0) and two controllers of each kind.
struct ControllerRig
{
    ControllerRig()
    {
        Plugin.AddParameter(Target, YString());
        Plugin.MakeControllers(2);
        // Room for the recorded notes is made up front, so that recording them does not show up in
        // the allocation count of RoutingAllocatesNothing.
        Plugin.Notes.reserve(256);
    }
    YMIDIController& Controller(int32_t i = 0) { return Plugin.GetController(i); }
    YMIDINoteController& NoteController(int32_t i = 0) { return Plugin.GetNoteController(i); }
    // Three bytes are passed for each event, so messages with one data byte, such as aftertouch
    // (0xD0), carry a zero in the third.
    void Send(uint8_t status, uint8_t data1, uint8_t data2 = 0)
    {
        const uint8_t bytes[3] = {status, data1, data2};
        Plugin.GetMIDIPart().ProcessMIDIEvent(0, bytes, 3);
    }
    // An enabled controller on the target with its source and window.
    YMIDIController& Aim(int32_t source, int32_t mode = 4, double value = 0, double maxValue = 1,
                         double range = 1)
    {
        YMIDIController& c = Controller();
        c.Enabled.SetNormalized(1);
        c.TargetIndex = 0;
        c.TargetName = YString("Level");
        // Indices such as 1, 7 and 11 are control change numbers. Of the higher ones used here,
        // 128 is aftertouch, 129 pitch bend, 130 to 133 are taken from notes, and 135 to 150 stand
        // for Main 1 to Main 16.
        c.SourceList.GetValue().SetIndex(source);
        c.RangeMode = mode;
        c.Value.SetNormalized(value);
        c.MaxValue.SetNormalized(maxValue);
        c.Range.SetNormalized(range);
        return c;
    }
    YMIDINoteController& AimNote(int32_t mode, double value = 0, double maxValue = 1)
    {
        YMIDINoteController& nc = NoteController();
        nc.Enabled.SetNormalized(1);
        nc.TargetIndex = 0;
        nc.TargetName = YString("Level");
        nc.NoteMode = mode;
        nc.Value.SetNormalized(value);
        nc.MaxValue.SetNormalized(maxValue);
        // Note controllers also have a switch for the whole plug-in besides their own Enabled, and
        // both are turned on here.
        Plugin.SetNoteControllersEnabled(true);
        return nc;
    }
    double Level() const { return Target.GetNormalized(); }

    TestPlugin Plugin;
    // Since the target starts at 0.5, an expected level of 0.5 in the tests below mostly means
    // that the event was ignored.
    YPercentParameter<> Target{0.5, 0.0, 1.0};
};
}

TEST(YMIDIController, RangeModesMapTheIncomingValue)
{
    // Mode 4 maps to the span from Value to MaxValue, which may run downwards. Mode 0 swings
    // evenly around Value and narrows near the ends: Value 0.5 with Range 0.5 gives 0.25 to 0.75,
    // while Value 0 or 1 does not move at all. Mode 1 keeps the full width and shifts it inside 0
    // to 1: Value 0.9 with Range 0.4 would span 0.7 to 1.1 and becomes 0.6 to 1. Mode 2 goes up
    // from Value by Range and mode 3 down, stopping at 0.
    const struct
    {
        int32_t Mode;
        double Value, MaxValue, Range;
        bool Invert;
        // Data 64 counts as exactly half, not as 64 / 127: with 0.2 to 0.8 it gives 0.5, where
        // plain division would give about 0.502 and miss the tolerance.
        uint8_t Data;
        double Expected;
    } cases[] = {
        {4, 0.2, 0.8, 1, false, 0, 0.2},    {4, 0.2, 0.8, 1, false, 127, 0.8}, {4, 0.2, 0.8, 1, false, 64, 0.5},
        {4, 0.2, 0.8, 1, true, 0, 0.8},     {4, 0.8, 0.2, 1, false, 127, 0.2}, {0, 0.0, 1, 1, false, 127, 0.0},
        {0, 1.0, 1, 1, false, 0, 1.0},      {0, 0.5, 1, 0.5, false, 127, 0.75}, {0, 0.5, 1, 0.5, false, 0, 0.25},
        {1, 0.3, 1, 1, false, 0, 0.0},      {1, 0.3, 1, 1, false, 127, 1.0},   {1, 0.9, 1, 0.4, false, 0, 0.6},
        {2, 0.5, 1, 0.3, false, 127, 0.8},  {2, 0.5, 1, 0.3, false, 0, 0.5},   {3, 0.5, 1, 0.3, false, 127, 0.2},
        {3, 0.5, 1, 0.3, false, 0, 0.5},    {3, 0.1, 1, 0.3, false, 127, 0.0},
    };
    for (const auto& c : cases)
    {
        ControllerRig rig;
        rig.Aim(7, c.Mode, c.Value, c.MaxValue, c.Range).Invert.SetNormalized(c.Invert ? 1 : 0);
        rig.Send(0xB0, 7, c.Data);
        EXPECT_NEAR(rig.Level(), c.Expected, 1e-9) << c.Mode << " " << c.Value << " " << int(c.Data);
    }
}

TEST(YMIDIController, ChannelRules)
{
    struct Event
    {
        uint8_t Status, Data1, Data2;
    };
    const struct
    {
        const char* Name;
        // Channel 0 means no fixed channel. Others count from 1, while the status byte counts from
        // 0, so channel 3 is reached by 0xB2.
        int32_t Source, Channel;
        // With SingleChannel on and no fixed channel, events count only on the channel of the last
        // note-on. A fixed channel takes precedence: in "set to channel 3" the note-on was on
        // channel 1, yet 0xB2 still gets through.
        bool SingleChannel;
        std::vector<Event> Events;
        double Expected;
    } cases[] = {
        {"every channel before any note-on", 1, 0, true, {{0xB5, 1, 127}}, 1.0},
        {"only the last note-on's channel", 1, 0, true, {{0x92, 60, 100}, {0xB5, 1, 127}}, 0.5},
        {"the last note-on's channel reaches it", 1, 0, true, {{0x92, 60, 100}, {0xB2, 1, 127}}, 1.0},
        {"single channel off: every channel", 1, 0, false, {{0x92, 60, 100}, {0xB5, 1, 127}}, 1.0},
        {"set to channel 3 only", 1, 3, false, {{0xB1, 1, 127}}, 0.5},
        {"set to channel 3", 1, 3, true, {{0x90, 60, 100}, {0xB2, 1, 127}}, 1.0},
        {"aftertouch by rule A", 128, 0, true, {{0x92, 60, 100}, {0xD5, 127, 0}}, 0.5},
        {"pitch bend", 129, 0, true, {{0xE0, 0, 0}}, 0.0},
        {"note-derived sources ignore single channel", 132, 0, true, {{0x92, 60, 100}, {0x95, 61, 100}}, 1.0},
        {"gate note-off", 132, 0, true, {{0x92, 60, 100}, {0x85, 60, 0}}, 0.0},
        {"velocity on only skips note-offs", 131, 0, true, {{0x90, 60, 127}, {0x80, 60, 0}}, 1.0},
        {"velocity on and off", 130, 0, true, {{0x90, 60, 127}, {0x80, 60, 0}}, 0.0},
        {"key index", 133, 0, true, {{0x90, 127, 1}}, 1.0},
        {"main 1 is controller 1", 135, 0, true, {{0xB0, 1, 127}}, 1.0},
        {"main 4 matches nothing", 138, 0, true, {{0xB0, 135 & 0x7F, 127}, {0xB0, 7, 127}}, 0.5},
    };
    for (const auto& c : cases)
    {
        ControllerRig rig;
        rig.Aim(c.Source).Channel = c.Channel;
        rig.Plugin.SetSingleChannel(c.SingleChannel);
        // In the "main 4" case 135 & 0x7F is 7, so both events are control change 7; neither may
        // match a source that resolves to no controller.
        for (const Event& e : c.Events)
            rig.Send(e.Status, e.Data1, e.Data2);
        EXPECT_NEAR(rig.Level(), c.Expected, 1e-9) << c.Name;
    }
}

TEST(YMIDIController, ToggleActsOnRisingEdges)
{
    ControllerRig rig;
    rig.Aim(1).Toggle = true;
    std::vector<double> levels;
    // From 0.5 the first 127 switches to Value (0). The second is no new edge and the 0 is a
    // falling one, so the level changes again only at the last 127, to MaxValue (1).
    for (uint8_t v : {127, 127, 0, 127})
    {
        rig.Send(0xB0, 1, v);
        levels.push_back(rig.Level());
    }
    EXPECT_EQ(levels, (std::vector<double>{0.0, 0.0, 0.0, 1.0}));
    rig.Controller().Trigger = true; // now every value toggles
    rig.Send(0xB0, 1, 0);
    EXPECT_EQ(rig.Level(), 0.0);
}

TEST(YMIDIController, TriggerReleaseComesBackThroughTheQueue)
{
    PluginRig rig;
    YPercentParameter<> target{0.5, 0.0, 1.0};
    rig.Plugin->AddParameter(target, YString());
    rig.Plugin->MakeControllers(1);
    // Source and range mode keep their defaults here; the test relies on them to answer control
    // change 1 and to map 127 to MaxValue.
    YMIDIController& c = rig.Plugin->GetController(0);
    c.Enabled.SetNormalized(1);
    c.TargetIndex = 0;
    c.Trigger = true;
    c.Value.SetNormalized(0.25);
    c.MaxValue.SetNormalized(0.75);
    rig.Plugin->SetMIDIInput(true);
    std::vector<double> levels; // target value in each slice
    // Body runs once for each slice between queued events, so the number of entries shows where
    // the block was cut.
    rig.Plugin->Body = [&](float**, float**, int32_t) { levels.push_back(target.GetNormalized()); };
    const uint8_t press[4] = {0xB0, 1, 127, 1}, first[4] = {0x90, 60, 100, 1}, late[4] = {0x90, 62, 100, 1};
    rig.Plugin->QueueMIDIEvent(0, press);
    rig.Plugin->QueueMIDIEvent(0, first);
    // This note is queued before the press has been processed, so the release must later be placed
    // ahead of an event that is already waiting.
    rig.Plugin->QueueMIDIEvent(1500, late);
    auto in = Channels(2, 512), out = Channels(2, 512);
    // Blocks of 512 put the first two runs at samples 0 to 1023, all before the release is due, so
    // the target holds MaxValue through both.
    rig.Run(in, out);
    EXPECT_EQ(target.GetNormalized(), 0.75);
    rig.Run(in, out);
    EXPECT_EQ(target.GetNormalized(), 0.75);
    levels.clear();
    // The third run starts at 1024: the release falls on its first sample and the late note on
    // sample 1500 - 1024 = 476. That leaves two slices, the first already at Value, and no empty
    // slice before the release.
    rig.Run(in, out);
    // The release (1024 samples after the press) comes before the later note.
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0], 0.25);
    ASSERT_EQ(rig.Plugin->Notes.size(), 2u);
    EXPECT_EQ(rig.Plugin->Notes[1].Key, 62);
    EXPECT_EQ(rig.Plugin->GetQueuedMIDIEventCount(), 0);
}

// The release comes 1024 host samples after the press, also when the queue counts
// oversampled processing samples.
TEST(YMIDIController, TriggerReleaseInsideTheBlockComesBeforeLaterEvents)
{
    for (const int32_t factor : {1, 2})
    {
        SCOPED_TRACE(factor);
        PluginRig rig;
        // The block size is raised to 2048 so that press, release and late note all fall into one
        // run.
        rig.Plugin->SetHostMaxBlockSize(2048);
        rig.Plugin->GetOversamplingNormal().GetValue().SetIndex(factor == 2 ? 1 : 0);
        // The new oversampling choice is applied by UpdateSetup; the assertion below makes sure
        // the factor is in force before offsets are scaled by it.
        rig.Host.UpdateSetup(false);
        ASSERT_EQ(rig.Plugin->GetOversamplingFactor(), factor);
        YPercentParameter<> target{0.5, 0.0, 1.0};
        rig.Plugin->AddParameter(target, YString());
        rig.Plugin->MakeControllers(1);
        YMIDIController& c = rig.Plugin->GetController(0);
        c.Enabled.SetNormalized(1);
        c.TargetIndex = 0;
        c.Trigger = true;
        rig.Plugin->SetMIDIInput(true);
        std::vector<int32_t> lengths;
        std::vector<double> levels;
        rig.Plugin->Body = [&](float**, float**, int32_t n) {
            lengths.push_back(n);
            levels.push_back(target.GetNormalized());
        };
        const uint8_t press[4] = {0xB0, 1, 127, 1}, late[4] = {0x90, 62, 100, 1};
        rig.Plugin->QueueMIDIEvent(0, press);
        // Queue offsets count processing samples. With factor 2 the late note sits at 3000 and the
        // release is expected at 2048, in a block of 4096.
        rig.Plugin->QueueMIDIEvent(1500 * factor, late);
        auto in = Channels(2, 2048), out = Channels(2, 2048);
        rig.Run(in, out);
        int32_t start = 0;
        for (size_t i = 0; i < lengths.size(); ++i)
        {
            // The press holds until host sample 1024, where the release sets Value.
            EXPECT_EQ(levels[i], start < 1024 * factor ? 1.0 : 0.0) << start;
            // Adding up the slice lengths gives the start of each slice, and the final sum shows
            // that no sample was skipped or processed twice.
            start += lengths[i];
        }
        EXPECT_EQ(start, 2048 * factor);
        // Only the late event is a note; press and release are control changes and leave no entry
        // in Notes.
        ASSERT_EQ(rig.Plugin->Notes.size(), 1u);
    }
}

TEST(YMIDIController, OnlyControlChangeTriggersScheduleARelease)
{
    ControllerRig rig;
    rig.Plugin.SetMIDIInput(true);
    rig.Aim(128).Trigger = true;
    // Aftertouch moves the target as usual even with Trigger set, but leaves nothing in the queue.
    rig.Send(0xD0, 127);
    EXPECT_EQ(rig.Level(), 1.0);
    EXPECT_EQ(rig.Plugin.GetQueuedMIDIEventCount(), 0);
    rig.Controller().SourceList.GetValue().SetIndex(135); // main 1: control change 1
    rig.Send(0xB3, 1, 127);
    ASSERT_EQ(rig.Plugin.GetQueuedMIDIEventCount(), 1);
    const YMIDIQueueEntry& e = rig.Plugin.GetQueuedMIDIEvent(0);
    EXPECT_EQ(e.Offset, 1024);
    // The release repeats the status byte, channel included, and the controller number that came
    // in, with the value set to 0. It must match what was pressed, not the source index 135.
    EXPECT_EQ(std::vector<int32_t>(e.Bytes, e.Bytes + 4), (std::vector<int32_t>{0xB3, 1, 0, 1}));
}

TEST(YMIDIController, RoutingAllocatesNothing)
{
    ControllerRig rig;
    rig.Aim(1);
    rig.AimNote(YMIDINoteController::ModeLogarithmic);
    rig.Send(0x90, 60, 100); // first use of the note tables and vectors happens here
    rig.Send(0x80, 60, 0);
    const int64_t before = CountedAllocations();
    // Each round covers note-on, control change, pitch bend, aftertouch and note-off. The bend
    // comes while the note is held, so the note controller has to work out its value again as
    // well.
    for (int32_t i = 0; i < 20; ++i)
    {
        rig.Send(0x90, uint8_t(40 + i), 100);
        rig.Send(0xB0, 1, uint8_t(i));
        rig.Send(0xE0, 0, uint8_t(i));
        rig.Send(0xD0, uint8_t(i));
        rig.Send(0x80, uint8_t(40 + i), 0);
    }
    EXPECT_EQ(CountedAllocations(), before);
}

TEST(YMIDIController, StoreKeepsLoadedValuesInRange)
{
    ControllerRig rig;
    YDataNode root{YString("root")};
    YDataNode* controllers = root.AddSubItem(YString("Controllers"));
    YDataNode* node = controllers->AddSubItem(YString("Controller0"));
    node->SetAttribute(YHashedString("Enabled"), YVariant(true));
    node->SetAttribute(YHashedString("ParameterName"), YVariant(YString("Level")));
    // All three numbers lie outside their ranges and are pulled to the nearest limit: 5000 to 150,
    // -3 to 0 and 99 to 4.
    node->SetAttribute(YHashedString("Controller"), YVariant(int32_t(5000)));
    node->SetAttribute(YHashedString("Channel"), YVariant(int32_t(-3)));
    node->SetAttribute(YHashedString("FullRange"), YVariant(int32_t(99)));
    YDataNode* second = controllers->AddSubItem(YString("Controller1"));
    second->SetAttribute(YHashedString("Enabled"), YVariant(true)); // no "ParameterName"
    // Enabled beforehand, so that the check at the end can tell a reset from a controller that was
    // never on.
    rig.Controller(1).Enabled.SetNormalized(1);
    YStoreContext load{0, &root};
    rig.Plugin.StoreControllers(load);
    YMIDIController& c = rig.Controller();
    EXPECT_TRUE(c.Enabled.IsOn());
    EXPECT_EQ(c.SourceList.GetValue().GetIndex(), 150);
    EXPECT_EQ(c.Channel, 0);
    EXPECT_EQ(c.RangeMode, 4);
    // Index 150 is Main 16, the last of the 16 entries. An entry of 135 names no controller, so
    // resolving it gives -1, not 135.
    const int32_t table[16] = {1, 2, 11, 135, 135, 135, 135, 135, 135, 135, 135, 135, 135, 135, 135, 135};
    EXPECT_EQ(c.ResolveSource(table), -1); // "Main 16"
    EXPECT_FALSE(rig.Controller(1).Enabled.IsOn()); // reset: no target name
}

TEST(YMIDIController, SavingWithoutTargetsLeavesNoNodes)
{
    ControllerRig rig;
    YDataNode root{YString("root")};
    YStoreContext save{YStoreContext::Saving, &root};
    rig.Plugin.StoreControllers(save);
    // Neither an empty "Controllers" node nor an attribute may be written while no controller has
    // a target.
    EXPECT_EQ(root.GetSubItemCount(), 0);
    EXPECT_EQ(root.GetAttributeCount(), 0);

    // Only the first controller gets a target, so only "Controller0" is written, although the
    // plug-in has two controllers.
    rig.Aim(11).Channel = 2;
    rig.Plugin.StoreControllers(save);
    ASSERT_TRUE(root.HasSubItem(YString("Controllers")));
    YDataNode* controllers = root.GetSubItem();
    ASSERT_TRUE(controllers->HasSubItem(YString("Controller0")));
    EXPECT_FALSE(controllers->HasSubItem(YString("Controller1")));
}

TEST(YMIDIController, PresetsKeepControllersWhenAsked)
{
    ControllerRig rig;
    rig.Aim(11);
    rig.Plugin.SetDoNotLoadFromPresets(true);
    rig.Plugin.SetControllersEnabled(false);
    YDataNode preset{YString("preset")};
    preset.SetFlags(0x01);
    // The node holds no "Controllers" child, so nothing in it could restore the aimed controller:
    // that it survives shows it was left alone. The switch for the note controllers is still read,
    // while the one for the controllers is absent and stays off.
    preset.SetAttribute(YHashedString("NoteControllersEnabled"), YVariant(true));
    YStoreContext load{0, &preset};
    rig.Plugin.StoreControllers(load);
    EXPECT_TRUE(rig.Controller().Enabled.IsOn());
    EXPECT_EQ(rig.Controller().SourceList.GetValue().GetIndex(), 11);
    EXPECT_FALSE(rig.Plugin.AreControllersEnabled());
    EXPECT_TRUE(rig.Plugin.AreNoteControllersEnabled());
    EXPECT_EQ(rig.Controller().TargetIndex, -1); // re-resolved by name: no such row here
}

TEST(YMIDINoteController, NoteToValueFigures)
{
    // Modes 3 and 2 place the key's frequency between 20 Hz and 20 kHz, by logarithm or linearly:
    // key 69 is 440 Hz, so log10(440 / 20) / 3 or (440 - 20) / 19980. Key 0 lies below 20 Hz and
    // gives 0. Mode 1 takes the position in the octave, key % 12 / 11. Mode 0 takes the position
    // between Min and Max, (60 - 36) / 48 = 0.5, and gives 1 when both are equal.
    const struct
    {
        int32_t Mode, Min, Max;
        // A key outside Min to Max is refused, unless IgnoreRange is set: then key 30 is held at
        // the lower end and gives 0.
        bool IgnoreRange;
        int32_t Key;
        // The bend shifts the key before the frequency is taken; 0.5 raises it by half a semitone.
        double Bend;
        bool Result;
        double Expected;
    } cases[] = {
        {3, 0, 127, false, 69, 0, true, std::log10(22.0) / 3},
        {3, 0, 127, false, 51, 0, true, 0.2970},
        {3, 0, 127, false, 0, 0, true, 0.0},
        {2, 0, 127, false, 69, 0, true, 420.0 / 19980},
        {2, 0, 127, false, 127, 0, true, 0.6268},
        {1, 0, 127, false, 0, 0, true, 0.0},
        {1, 0, 127, false, 24, 0, true, 0.0},
        {1, 0, 127, false, 11, 0, true, 1.0},
        {1, 0, 127, false, 6, 0, true, 6.0 / 11},
        {0, 36, 84, false, 60, 0, true, 0.5},
        {0, 36, 84, false, 30, 0, false, 0.0},
        {0, 36, 84, true, 30, 0, true, 0.0},
        {0, 60, 60, false, 60, 0, true, 1.0},
        {3, 0, 127, false, 69, 0.5, true, std::log10(440.0 * std::exp2(0.5 / 12) / 20) / 3},
    };
    for (const auto& c : cases)
    {
        YMIDINoteController nc(nullptr, 0);
        nc.NoteMode = c.Mode;
        nc.NoteMin = c.Min;
        nc.NoteMax = c.Max;
        nc.IgnoreRange = c.IgnoreRange;
        // The value is compared only when NoteToValue accepts the key, so nothing is assumed about
        // it after a refusal.
        double out = -1;
        EXPECT_EQ(nc.NoteToValue(c.Key, c.Bend, out), c.Result) << c.Mode << " " << c.Key;
        if (c.Result)
        {
            // Some expected figures are rounded to four decimals, hence the wider tolerance.
            EXPECT_NEAR(out, c.Expected, 1e-4) << c.Mode << " " << c.Key;
        }
    }
}

TEST(YMIDINoteController, ModesReactToNotes)
{
    struct Event
    {
        uint8_t Status, Key, Velocity;
    };
    const struct
    {
        const char* Name;
        int32_t Mode;
        std::vector<Event> Events;
        // The target starts at 0.5, between the low value 0.1 and the high value 0.9. Mode 4
        // leaves key 60 alone, while mode 5 takes key 120 because 120 % 12 is 0, and skips 61.
        // Mode 6 changes sides at note-ons only. Mode 10 ignores the note-on, so the level is
        // still 0.5 until the release velocity 0 sets 0.1.
        std::vector<double> Levels; // after each event
    } cases[] = {
        {"on/off of key 48", 4, {{0x90, 48, 100}, {0x80, 48, 0}, {0x90, 60, 100}}, {0.9, 0.1, 0.1}},
        {"on/off in every octave", 5, {{0x90, 120, 100}, {0x80, 120, 0}, {0x90, 61, 1}}, {0.9, 0.1, 0.1}},
        {"switch from a high target", 6, {{0x90, 48, 100}, {0x80, 48, 0}, {0x90, 48, 100}}, {0.1, 0.1, 0.9}},
        {"velocity on only", 9, {{0x90, 10, 127}, {0x80, 10, 0}}, {0.9, 0.9}},
        {"velocity off takes release velocity", 10, {{0x90, 10, 127}, {0x80, 10, 0}}, {0.5, 0.1}},
    };
    for (const auto& c : cases)
    {
        ControllerRig rig;
        rig.AimNote(c.Mode, 0.1, 0.9);
        std::vector<double> levels;
        for (const Event& e : c.Events)
        {
            rig.Send(e.Status, e.Key, e.Velocity);
            levels.push_back(rig.Level());
        }
        ASSERT_EQ(levels.size(), c.Levels.size());
        for (size_t i = 0; i < levels.size(); ++i)
            EXPECT_NEAR(levels[i], c.Levels[i], 1e-9) << c.Name << " " << i;
    }
}

TEST(YMIDINoteController, PitchBendFollowsHeldNotesOnly)
{
    ControllerRig rig;
    rig.AimNote(YMIDINoteController::ModeLogarithmic);
    // The second data byte is the high part: (0x60 * 128 - 8192) / 8192 = 0.5.
    rig.Send(0xE0, 0, 0x60); // bend +0.5, no note held
    EXPECT_EQ(rig.Level(), 0.5);
    // The bend goes back to its centre, 0x40, so that the note-on gives the plain figure for key
    // 69.
    rig.Send(0xE0, 0, 0x40);
    rig.Send(0x90, 69, 100);
    EXPECT_NEAR(rig.Level(), std::log10(22.0) / 3, 1e-9);
    rig.Send(0xE0, 0, 0x60); // +0.5 of the bend range: half a semitone
    EXPECT_NEAR(rig.Level(), std::log10(440.0 * std::exp2(0.5 / 12) / 20) / 3, 1e-9);
}

TEST(YMIDINoteController, HeldNoteCountStaysAtZeroOrAbove)
{
    ControllerRig rig;
    rig.Send(0x90, 60, 100); // before the note controllers are on
    rig.AimNote(YMIDINoteController::ModeLogarithmic);
    rig.Send(0x80, 60, 0);
    // Key 61 was never started, so this note-off has nothing to end and must not take the count
    // below zero; otherwise the next note-on would not bring it to 1.
    rig.Send(0x80, 61, 0);
    EXPECT_EQ(rig.Plugin.GetHeldNoteCount(), 0);
    rig.Send(0x90, 69, 100);
    EXPECT_EQ(rig.Plugin.GetHeldNoteCount(), 1);
    rig.Plugin.GetMIDIPart().Reset();
    EXPECT_EQ(rig.Plugin.GetHeldNoteCount(), 0);
    // Read after the reset, so that only the effect of the bend is compared.
    const double level = rig.Level();
    rig.Send(0xE0, 0, 0x7F); // no held note after the reset: bend changes nothing
    EXPECT_EQ(rig.Level(), level);
}

TEST(YMIDINoteController, StoreModeNames)
{
    // Names match whole and without regard to case: "LINEAR" is mode 2, but "Linearly" is unknown
    // and gives 0. "Logarithmic" alone chooses mode 2 when false, and when true it gives mode 3
    // even beside "Key".
    const struct
    {
        const char* Mode;
        int32_t Logarithmic; // -1 absent
        int32_t Expected;
    } cases[] = {{"linear", -1, 2},         {"LINEAR", -1, 2}, {"Linearly", -1, 0}, {nullptr, 0, 2},
                 {"Key", 1, 3},             {nullptr, -1, 0},  {"Velocity (off)", -1, 10}};
    for (const auto& c : cases)
    {
        YMIDINoteController nc(nullptr, 0);
        YDataNode node{YString("NoteController0")};
        node.SetAttribute(YHashedString("ParameterName"), YVariant(YString("Level")));
        if (c.Mode)
            node.SetAttribute(YHashedString("Mode"), YVariant(YString(c.Mode)));
        if (c.Logarithmic >= 0)
            node.SetAttribute(YHashedString("Logarithmic"), YVariant(c.Logarithmic == 1));
        // Beyond the highest MIDI key, so loading has to bring it down to 127.
        node.SetAttribute(YHashedString("NoteMax"), YVariant(int32_t(300)));
        YStoreContext load{0, &node};
        nc.Store(load);
        EXPECT_EQ(nc.NoteMode, c.Expected) << (c.Mode ? c.Mode : "(none)");
        EXPECT_EQ(nc.NoteMax, 127);
    }
}

TEST(YAudioPluginMIDI, ArpeggiatorRouting)
{
    // The arpeggiator gets the note in both cases. Set to channel 0 it keeps the note from the
    // plug-in; set to channel 2 it lets the note through as well.
    for (int32_t channel : {0, 2})
    {
        ControllerRig rig;
        auto arp = std::make_unique<YArp>();
        arp->SetEnabled(true);
        arp->SetChannel(channel);
        // The plug-in takes over ownership below; the reference stays usable because the object
        // itself does not move.
        YArp& a = *arp;
        rig.Plugin.SetArpeggiator(std::move(arp));
        rig.Send(0x90, 60, 100);
        EXPECT_EQ(a.GetMIDIPart().GetSoundingCount(0, 60), 1) << channel;
        EXPECT_EQ(rig.Plugin.Notes.size(), channel == 0 ? 0u : 1u) << channel;
        EXPECT_EQ(rig.Plugin.GetMIDIPart().GetSoundingCount(0, 60), channel == 0 ? 0 : 1) << channel;
    }
}

TEST(YAudioPluginMIDI, SustainWithArpeggiatorOnChannelZero)
{
    ControllerRig rig;
    YMIDIProcessorBase child;
    rig.Plugin.GetMIDIPart().Attach(&child);
    auto arp = std::make_unique<YArp>();
    arp->SetEnabled(true);
    YArp& a = *arp;
    rig.Plugin.SetArpeggiator(std::move(arp));
    rig.Send(0xB0, 64, 127);
    EXPECT_TRUE(a.GetMIDIPart().IsSustainDown());
    EXPECT_TRUE(rig.Plugin.GetMIDIPart().IsSustainDown());
    // The child also takes the controller itself, but the pedal forwarded last is up.
    EXPECT_FALSE(child.IsSustainDown());
    // The child is declared after the rig and is destroyed first, so it has to be detached while
    // both still exist.
    rig.Plugin.GetMIDIPart().Detach(&child);
}

TEST(YAudioPluginMIDI, MIDIProcessorRunsUnderTheProcessingLock)
{
    PluginRig rig;
    // Compares identity: both getters must return one and the same lock, not two that could be
    // held at the same time.
    EXPECT_EQ(rig.Plugin->GetMIDIPart().GetLock(), rig.Plugin->GetProcessingLock());
}

TEST(YAudioPluginMIDI, RegistersTheSettingsOfTheFirst32Controllers)
{
    TestPlugin plugin;
    // One more than the limit of 32, so that the row count shows the last controller of each kind
    // being left out.
    plugin.MakeControllers(33);
    plugin.RegisterControllerParameters();
    ASSERT_EQ(plugin.GetHostRowCount(), 32 * 6 + 32 * 4);
    EXPECT_STREQ(plugin.GetHostRow(0)->GetName(), "MIDI controllers - 1 Enabled");
    EXPECT_STREQ(plugin.GetHostRow(5)->GetName(), "MIDI controllers - 1 Controller");
    // The note controllers' rows follow all 32 * 6 = 192 controller rows, so row 195 is the fourth
    // setting of the first note controller.
    EXPECT_STREQ(plugin.GetHostRow(32 * 6 + 3)->GetName(), "MIDI note controllers - 1 Shift");
    // The row refers to the controller's own parameter, not to a copy, so a change on either side
    // is seen by the other.
    EXPECT_EQ(plugin.GetHostRow(0)->GetParameter(), &plugin.GetController(0).Enabled);
}
