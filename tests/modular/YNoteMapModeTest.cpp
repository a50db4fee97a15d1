/*
 * Tests hosts in note-map mode, where the host asks for each note whether a module's processor
 * accepts it, and compares them with plain hosts. The mode has to be set before a module is added,
 * and the processors are there to ask once Rebuild has run. One test walks a table of notes
 * through the acceptance rules; the others check which parameters and stored keys a slot offers in
 * each mode and how often its module is set up. Several of them run the same steps on a plain host
 * to show the difference.
 */
#include "ModularTestSupport.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A host whose modules are played per note (set before the modules are made, which
// take the mode from it).
std::unique_ptr<TestHost> NoteMapHost()
{
    auto host = std::make_unique<TestHost>();
    host->SetNoteMapMode(true);
    return host;
}

// The channel counts from 0 here, while a slot's MIDIChannel counts from 1.
YMIDINote Note(int32_t key, double velocity, int32_t channel)
{
    YMIDINote note;
    note.Key = uint8_t(key);
    note.Velocity = velocity;
    note.Channel = int8_t(channel);
    note.Kind = YMIDINote::On;
    return note;
}

void SetPedal(YAudioPlugin& host, bool down)
{
    // Controller 64 is the sustain pedal in MIDI. It goes in through the host's MIDI part and not
    // to a slot, as acceptance depends on the pedal state the host knows.
    host.GetMIDIPart().ProcessMIDIController(0, 0, 0, 64, down ? 1.0 : 0.0);
}

bool HasKey(YDataNode& node, const char* key)
{
    return node.HasAttribute(YHashedString(key));
}
}

TEST(YNoteMapMode, NotesAreAcceptedByChannelRangePedalAndVelocity)
{
    struct Case
    {
        const char* Name;
        int32_t MIDIChannel, NoteMin, NoteMax, VelocityMin, VelocityMax;
        bool SustainOn, SustainOff, PedalDown, Bypassed;
        int32_t Channel, Key;
        double Velocity;
        bool Accepted;
    };
    // MIDIChannel 0 takes notes from any channel, and 3 takes those whose channel is 2. Both ends
    // of the note and velocity ranges belong to them. Velocity is compared in MIDI steps after
    // rounding: 0.49 * 127 = 62.23 becomes 62 and misses a minimum of 64.
    const Case cases[] = {
        {"defaults", 0, 0, 127, 0, 127, true, true, false, false, 15, 0, 0.0, true},
        {"its channel", 3, 0, 127, 0, 127, true, true, false, false, 2, 60, 0.5, true},
        {"another channel", 3, 0, 127, 0, 127, true, true, false, false, 0, 60, 0.5, false},
        {"below the range", 0, 60, 72, 0, 127, true, true, false, false, 0, 59, 0.5, false},
        {"top of the range", 0, 60, 72, 0, 127, true, true, false, false, 0, 72, 0.5, true},
        {"above the range", 0, 60, 72, 0, 127, true, true, false, false, 0, 73, 0.5, false},
        {"velocity 63.5 rounds to 64", 0, 0, 127, 64, 100, true, true, false, false, 0, 60, 0.5, true},
        {"velocity 62.2", 0, 0, 127, 64, 100, true, true, false, false, 0, 60, 0.49, false},
        {"velocity 100.5 rounds to 101", 0, 0, 127, 64, 100, true, true, false, false, 0, 60, 100.5 / 127, false},
        {"pedal held, not wanted", 0, 0, 127, 0, 127, false, true, true, false, 0, 60, 0.5, false},
        {"pedal held, wanted", 0, 0, 127, 0, 127, true, false, true, false, 0, 60, 0.5, true},
        {"pedal released, not wanted", 0, 0, 127, 0, 127, true, false, false, false, 0, 60, 0.5, false},
        {"bypassed", 0, 0, 127, 0, 127, true, true, false, true, 0, 60, 0.5, false},
    };
    std::unique_ptr<TestHost> host = NoteMapHost();
    YModuleSlot& slot = host->Add("Gain", 0, 0);
    host->Rebuild();
    // The loop asks processor 0, so it must exist; otherwise refused notes would prove nothing.
    ASSERT_EQ(host->GetProcessorCount(), 1);
    for (const Case& c : cases)
    {
        // One slot serves all cases, so each case sets every field again, with the pedal and the
        // bypass. A field left out would keep its value from the case before.
        slot.MIDIChannel = c.MIDIChannel;
        slot.NoteMin = c.NoteMin;
        slot.NoteMax = c.NoteMax;
        slot.NoteMapVelocityMin = c.VelocityMin;
        slot.NoteMapVelocityMax = c.VelocityMax;
        slot.NoteMapSustainOn = c.SustainOn;
        slot.NoteMapSustainOff = c.SustainOff;
        SetPedal(*host, c.PedalDown);
        slot.GetModule()->GetBypass().SetNormalized(c.Bypassed ? 1.0 : 0.0);
        EXPECT_EQ(host->AcceptsNote(0, Note(c.Key, c.Velocity, c.Channel)), c.Accepted) << c.Name;
    }
    EXPECT_FALSE(host->AcceptsNote(1, Note(60, 0.5, 0))); // no such processor
}

TEST(YNoteMapMode, NoSlotIsActiveAndNoMeterIsShown)
{
    for (const bool noteMap : {false, true})
    {
        TestHost host;
        host.SetNoteMapMode(noteMap);
        host.SetSlotMeters(true);
        YModuleSlot& slot = host.Add("Gain", 0, 0);
        EXPECT_EQ(slot.GetModule()->GetRegistrationOptions() & YAudioPlugin::RegisterNoteMapMode,
                  noteMap ? YAudioPlugin::RegisterNoteMapMode : 0u);
        EXPECT_EQ(slot.IsActive(), !noteMap);
        // The qualified name calls the base class's own version, which has to give the same answer
        // as the slot's.
        EXPECT_EQ(slot.YEffectSlot::IsActive(), !noteMap);
        // Switching the slot off makes it inactive in both modes, so in a plain host IsActive
        // follows this parameter.
        slot.GetEnabled().SetNormalized(0.0);
        EXPECT_FALSE(slot.IsActive());

        // A separate plug-in takes the rows, so the count comes from this one slot and not from
        // the host's own parameters.
        TestModule table(YPluginIdentity{nullptr, YString::Literal("Table"), YString()}, 1, 1);
        slot.AddHostParameters(table, YString::Literal("Gain 1"));
        EXPECT_EQ(table.GetHostRowCount(), noteMap ? 2 : 6) << noteMap; // "Enabled" and "Bank" only
        // The meters were asked for in both rounds, yet in note-map mode the decibel meter has no
        // name.
        EXPECT_EQ(slot.GetInputMeterDb().GetName().IsEmpty(), noteMap);
    }
}

TEST(YNoteMapMode, SlotsStoreTheNoteMapKeysInsteadOfTheTriggers)
{
    std::unique_ptr<TestHost> host = NoteMapHost();
    YModuleSlot& slot = host->Add("Gain", 0, 0);
    slot.NoteMapVelocityMin = 10;
    slot.NoteMapVelocityMax = 90;
    slot.NoteMapSustainOff = false;
    slot.TriggerNoteOff = true; // a trigger: not part of a note-map element
    YDataNode element(YString::Literal("Plugin"));
    YStoreContext save{YStoreContext::Saving, &element};
    slot.Store(save);
    // The lower velocity limit is stored as "TVelocityOn", the upper one as "TVelocityMax".
    EXPECT_EQ(element.GetRequiredAttribute(YHashedString("TVelocityOn")).ToInt(), 10);
    EXPECT_EQ(element.GetRequiredAttribute(YHashedString("TVelocityMax")).ToInt(), 90);
    EXPECT_FALSE(element.GetRequiredAttribute(YHashedString("TSustainOff")).ToBool());
    // NoteMapSustainOn still has its default, true, and is left out of the element. Loading relies
    // on this: a missing key leaves the field as it was.
    EXPECT_FALSE(HasKey(element, "TSustainOn"));
    EXPECT_FALSE(HasKey(element, "TNoteOff"));

    YModuleSlot& reloaded = host->Add("Gain", 1, 0);
    // Without the Saving flag, the same Store call reads from the element.
    YStoreContext load{0, &element};
    reloaded.Store(load);
    EXPECT_EQ(reloaded.NoteMapVelocityMin, 10);
    EXPECT_EQ(reloaded.NoteMapVelocityMax, 90);
    EXPECT_FALSE(reloaded.NoteMapSustainOff);
    EXPECT_TRUE(reloaded.NoteMapSustainOn);

    // Outside note-map mode the velocity keys are ignored and the pedal keys are triggers.
    element.SetAttribute(YHashedString("TSustainOn"), YVariant(true));
    TestHost plain;
    YModuleSlot& outside = plain.Add("Gain", 0, 0);
    YStoreContext loadOutside{0, &element};
    outside.Store(loadOutside);
    EXPECT_EQ(outside.NoteMapVelocityMin, 0);
    EXPECT_TRUE(outside.NoteMapSustainOff);
    EXPECT_TRUE(outside.TriggerSustainOn);
    EXPECT_FALSE(outside.TriggerSustainOff);
    // Saved into a fresh element, since the old one already holds the velocity keys and could not
    // show that they are left out.
    YDataNode saved(YString::Literal("Plugin"));
    YStoreContext saveOutside{YStoreContext::Saving, &saved};
    outside.Store(saveOutside);
    EXPECT_FALSE(HasKey(saved, "TVelocityOn"));
    // The same key now carries the trigger, so what it means depends on the mode of the host that
    // reads it.
    EXPECT_TRUE(saved.GetRequiredAttribute(YHashedString("TSustainOn")).ToBool());
}

TEST(YNoteMapMode, InsertingAModuleInteractivelySetsTheRootUpAgain)
{
    std::unique_ptr<TestHost> host = NoteMapHost();
    YModuleSlot& first = host->Add("Gain", 0, 0);
    host->Rebuild();
    // Read after the first rebuild, so that only the set-ups caused by the insertion are counted.
    const int32_t setups = TestHost::Module(first).SetupCount;
    // The last argument makes the insertion interactive, and the host then rebuilds by itself,
    // with no call to Rebuild here.
    host->InsertModule({0, 1}, *host->FindModuleType(YString::Literal("Gain").View()), true);
    // The rebuild sets the modules up once and the root's own set-up once more.
    EXPECT_EQ(TestHost::Module(first).SetupCount, setups + 2);

    TestHost plain;
    YModuleSlot& other = plain.Add("Gain", 0, 0);
    plain.Rebuild();
    const int32_t plainSetups = TestHost::Module(other).SetupCount;
    plain.InsertModule({0, 1}, *plain.FindModuleType(YString::Literal("Gain").View()), true);
    // A plain host sets the module up only in the rebuild, so the count rises by one and not by
    // two.
    EXPECT_EQ(TestHost::Module(other).SetupCount, plainSetups + 1);
}
