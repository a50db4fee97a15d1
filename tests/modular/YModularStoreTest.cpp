/*
 * Checks how a modular host writes its graph into a data tree and builds it again from one. Both
 * directions run through the same Store call, with the context's mode choosing between them. Some
 * tests save one host and load the tree into another; others build a tree by hand with
 * out-of-range, broken, foreign or repeated entries and check what is limited, reset, dropped or
 * reported. A MessageRecorder is created before the loads whose messages it collects. The last two
 * tests need no tree: they check the user message and what a renamed slot asks of its owner.
 */
#include "ModularTestSupport.h"
#include "data/YStoreContext.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
void Save(YAudioPluginModular& host, YDataNode& tree)
{
    YStoreContext context{YStoreContext::Saving, &tree};
    host.Store(context);
}

// Without the Saving flag, Store reads the tree and changes the host.
void Load(YAudioPluginModular& host, YDataNode& tree)
{
    YStoreContext context{0, &tree};
    host.Store(context);
}

// Appends one slot element, with x as the bus and y as the position. Repeated calls share a single
// "Plugins" node. The returned element belongs to the tree, so it must not be used after the tree
// is gone.
YDataNode* AddPlugin(YDataNode& tree, const char* name, int32_t x, int32_t y)
{
    YDataNode* element = tree.GetOrAddSubItem(YString::Literal("Plugins"))->AddSubItem(YString::Literal("Plugin"));
    element->SetAttribute(YHashedString("X"), YVariant(x));
    element->SetAttribute(YHashedString("Y"), YVariant(y));
    element->SetAttribute(YHashedString("Name"), YVariant(YString::Literal(name)));
    return element;
}

void Set(YDataNode* node, const char* key, int32_t value)
{
    node->SetAttribute(YHashedString(key), YVariant(value));
}
}

TEST(YModularStore, SavesCellsAndDisabledOutputsOnly)
{
    TestHost host;
    host.Add("Gain", 2, 7);
    host.SetBusOutputFlag(1, false);
    YDataNode tree(YString::Literal("Settings"));
    Save(host, tree);
    // Enabled is the state a load assumes when the node is absent, so only the output switched off
    // leaves one. The second host below confirms both halves: output 1 is off and output 0 is on.
    EXPECT_EQ(tree.FindSubItem(YString::Literal("Output0")), nullptr);
    YDataNode* output1 = tree.FindSubItem(YString::Literal("Output1"));
    ASSERT_NE(output1, nullptr);
    EXPECT_FALSE(output1->GetRequiredAttribute(YHashedString("Enabled")).ToBool());
    YDataNode* plugins = tree.FindSubItem(YString::Literal("Plugins"));
    ASSERT_NE(plugins, nullptr);
    ASSERT_EQ(plugins->GetSubItemCount(), 1);
    YDataNode* element = plugins->GetFirstSubItem();
    EXPECT_EQ(element->GetRequiredAttribute(YHashedString("X")).ToInt(), 2);
    EXPECT_EQ(element->GetRequiredAttribute(YHashedString("Y")).ToInt(), 7);
    EXPECT_EQ(element->GetRequiredAttribute(YHashedString("Name")).ToText(), YString::Literal("Gain"));

    TestHost loaded;
    Load(loaded, tree);
    EXPECT_FALSE(loaded.GetBusOutputFlag(1));
    EXPECT_TRUE(loaded.GetBusOutputFlag(0));
    ASSERT_NE(loaded.GetCell(2, 7), nullptr);
}

TEST(YModularStore, ALoadedGraphSavesEqual)
{
    TestHost host;
    // The fields set from here on move away from what a new slot holds, so that a setting lost on
    // the way shows up as a difference.
    YModuleSlot& side = host.Add("Side", 0, 0);
    side.InputIndex[1] = 3;
    side.InputSteal[1] = 1;
    side.FeedbackChannel = 4;
    side.FeedbackGain = 0.75;
    side.MIDIInput = true;
    side.MIDIChannel = 5;
    side.TriggerNoteOff = true;
    side.VelocityFrom = YModuleSlot::VelocityByLength;
    side.Notes = YString::Literal("Note");
    side.SetBankCount(3);
    side.ResizeBanks(true);
    side.GetBankNode(1)->SetAttribute(YHashedString("Gain"), YVariant(0.5));
    YModuleSlot& mixer = host.Add("Mixer", 1, 2);
    // 6 is binary 110: the mixer reads buses 1 and 2.
    mixer.InputMask = 6;
    host.Add("Gain", 0, 3).GetEnabled().SetNormalized(0.0);
    // The rebuild derives the routing, such as the mixer's input count from its mask, before the
    // first tree is written.
    host.Rebuild();
    YDataNode first(YString::Literal("Settings"));
    Save(host, first);

    TestHost loaded;
    Load(loaded, first);
    ASSERT_EQ(loaded.GetModuleCount(), 3);
    EXPECT_EQ(loaded.GetCell(0, 0)->FeedbackChannel, 4);
    EXPECT_EQ(loaded.GetCell(0, 0)->GetBankCount(), 3);
    EXPECT_FALSE(loaded.GetCell(0, 3)->IsEnabled());
    YDataNode second(YString::Literal("Settings"));
    Save(loaded, second);
    // Comparing whole trees also covers settings not read back above. A setting that is never
    // written would compare equal, though, so a new one needs a direct check like those on the
    // loaded cells.
    EXPECT_EQ(first.Compare(second), 0);
}

// A module's "Bypass" that its slot lists for it is kept with the module's settings, in
// "PluginSettings", where a module that lists it keeps it itself: it survives a save and
// a load, and a chain written in that form, or in the older one on the slot element,
// loads bypassed.
TEST(YModularStore, AModulesBypassIsKeptWithItsSettings)
{
    TestHost bypassed;
    bypassed.Add("Gain", 0, 0).GetModule()->GetBypass().GetValueRef().Set(true);
    YDataNode saved(YString::Literal("Settings"));
    Save(bypassed, saved);
    const YDataNode* settings = saved.FindSubItem(YString::Literal("Plugins"))
                                    ->GetFirstSubItem()
                                    ->FindSubItem(YString::Literal("PluginSettings"));
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->GetRequiredAttribute(YHashedString("Bypass")).ToBool());

    // Null leaves the attribute out, which is not the same as a stored "0". The values are texts,
    // so these cases also cover the conversion from text to a switch.
    const struct
    {
        const char* Name;
        const char* SettingsBypass; // in "PluginSettings"; null: absent
        const char* SlotBypass;     // on the slot element; null: absent
        bool Bypassed;
    } cases[] = {
        {"in the module's settings", "1", nullptr, true},
        {"on the slot element (older trees)", nullptr, "1", true},
        {"off in the module's settings", "0", nullptr, false},
        {"nowhere", nullptr, nullptr, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        YDataNode tree(YString::Literal("Settings"));
        YDataNode* element = AddPlugin(tree, "Gain", 0, 0);
        if (c.SettingsBypass)
            element->AddSubItem(YString::Literal("PluginSettings"))
                ->SetAttribute(YHashedString("Bypass"), YVariant(YString::Literal(c.SettingsBypass)));
        if (c.SlotBypass)
            element->SetAttribute(YHashedString("Bypass"), YVariant(YString::Literal(c.SlotBypass)));
        TestHost host;
        Load(host, tree);
        ASSERT_NE(host.GetCell(0, 0), nullptr);
        EXPECT_EQ(host.GetCell(0, 0)->GetModule()->GetBypass().IsOn(), c.Bypassed);
    }
    // Closes the round trip with the tree that the bypassed host saved at the top.
    TestHost loaded;
    Load(loaded, saved);
    EXPECT_TRUE(loaded.GetCell(0, 0)->GetModule()->GetBypass().IsOn());
}

TEST(YModularStore, LoadedValuesStayInsideTheirRanges)
{
    MessageRecorder messages;
    YDataNode tree(YString::Literal("Settings"));
    YDataNode* side = AddPlugin(tree, "Side", 0, 0);
    // Values out of range are treated in two ways. Counts and limits go to the nearest bound: 100
    // banks become 64, bank 99 becomes 63, the last of those 64, and note 1000 becomes 127.
    // Channel and bus numbers are not moved to a neighbour but reset: feedback channel 99 and
    // input bus 9 become -1, and MIDI channel 100 becomes 0.
    Set(side, "BankCount", 100);
    Set(side, "CurrentBank", 99);
    Set(side, "FeedbackChannel", 99);
    Set(side, "MIDIChannel", 100);
    Set(side, "NoteMax", 1000);
    Set(side, "InputIndex1", 9);
    Set(side, "TCC", -5);
    side->SetAttribute(YHashedString("TVOBy"), YVariant(YString::Literal("length")));
    YDataNode* mixer = AddPlugin(tree, "Mixer", 1, 1);
    Set(mixer, "InputCount", 500);
    // -1 sets all 64 bits; after the load only one bit for each routing bus may remain, so 3 buses
    // would leave 7.
    mixer->SetAttribute(YHashedString("MaskIn"), YVariant(int64_t(-1)));
    // None of these four elements makes a slot: bus 6, position 16 and bus -1 lie outside the
    // grid, and the last names no known type. The load carries on past them, and the two slots
    // above stay.
    AddPlugin(tree, "Gain", 6, 0);
    AddPlugin(tree, "Gain", 0, 16);
    AddPlugin(tree, "Gain", -1, 3);
    AddPlugin(tree, "Nothing", 0, 5);
    TestHost host;
    Load(host, tree);
    ASSERT_EQ(host.GetModuleCount(), 2);
    YModuleSlot& slot = *host.GetCell(0, 0);
    EXPECT_EQ(slot.GetBankCount(), 64);
    EXPECT_EQ(slot.GetCurrentBank(), 63);
    EXPECT_EQ(slot.FeedbackChannel, -1);
    EXPECT_EQ(slot.MIDIChannel, 0);
    EXPECT_EQ(slot.NoteMax, 127);
    EXPECT_EQ(slot.InputIndex[1], -1);
    EXPECT_EQ(slot.TriggerController, 0);
    EXPECT_EQ(slot.VelocityFrom, YModuleSlot::VelocityByLength);
    YModuleSlot& loadedMixer = *host.GetCell(1, 1);
    EXPECT_LE(loadedMixer.InputCount, host.GetRoutingBusCount());
    EXPECT_EQ(loadedMixer.InputMask, (1u << host.GetRoutingBusCount()) - 1);
    const std::vector<std::string> texts = messages.GetTexts();
    // Must stop the test on a mismatch, since the next line indexes the fourth text.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[3], "Module not found: Nothing");
    // One block runs on what was loaded.
    TestAudio in(1, 2, 2, 64), out(1, 2, 2, 64);
    RunBlock(host, in, out, 64);
}

TEST(YModularStore, BrokenElementsClearTheGraphAndLeaveAMessage)
{
    MessageRecorder messages;
    YDataNode tree(YString::Literal("Settings"));
    AddPlugin(tree, "Gain", 0, 0);
    // This element lacks the cell and the name altogether. Unlike a cell outside the grid, that
    // gives up the whole load: the valid "Gain" before it goes too, and no processor is left in
    // the graph.
    tree.FindSubItem(YString::Literal("Plugins"))->AddSubItem(YString::Literal("Plugin"));
    TestHost host;
    Load(host, tree);
    EXPECT_EQ(host.GetModuleCount(), 0);
    ASSERT_EQ(messages.GetTexts().size(), 1u);
    EXPECT_FALSE(host.GetUserMessage().IsEmpty());
    EXPECT_EQ(host.GetProcessorCount(), 0);
}

TEST(YModularStore, ForeignTreesAndTheFirstBand)
{
    MessageRecorder messages;
    {
        YDataNode tree(YString::Literal("Settings"));
        // The slots sit one level down, under "band0" instead of the root, and are still found.
        YDataNode* band = tree.AddSubItem(YString::Literal("band0"));
        AddPlugin(*band, "Gain", 0, 2);
        TestHost host;
        Load(host, tree);
        EXPECT_NE(host.GetCell(0, 2), nullptr);
    }
    struct Case
    {
        const char* Root;
        const char* Type; // null: no module
    };
    // The root's name alone decides the module. "YGainMBsettings" and "YMultiBandSideSettings"
    // show that a multiband mark is ignored on either side of the type name, and that the case of
    // the ending does not matter. The host's own name and an unknown one yield no module.
    const Case cases[] = {{"YGainsettings", "Gain"},
                          {"YGainMBsettings", "Gain"},
                          {"YMultiBandSideSettings", "Side"},
                          {"YHostsettings", nullptr},
                          {"Rosquivanesettings", nullptr}};
    for (const Case& c : cases)
    {
        YDataNode tree{YString::Literal(c.Root)};
        TestHost host;
        Load(host, tree);
        // A module made from a foreign root goes to bus 0, position 1.
        YModuleSlot* slot = host.GetCell(0, 1);
        if (!c.Type)
        {
            EXPECT_EQ(host.GetModuleCount(), 0) << c.Root;
            continue;
        }
        ASSERT_NE(slot, nullptr) << c.Root;
        EXPECT_EQ(slot->GetName(), YString::Literal(c.Type));
    }
    EXPECT_EQ(messages.GetTexts().front(), "Modular with incorrect settings.");
}

// Full names name the slots to their modulators: a loaded slot whose full name repeats an
// earlier one's, in any case, gets the next free name of its type; the others keep theirs.
TEST(YModularStore, ARepeatedFullNameIsMadeUnique)
{
    YDataNode tree(YString::Literal("Settings"));
    const char* names[] = {"Gain 1", "GAIN 1", "Mine", "mine"};
    for (int32_t y = 0; y < 4; ++y)
        AddPlugin(tree, "Gain", 0, y)->SetAttribute(YHashedString("FullName"), YVariant(YString::Literal(names[y])));
    TestHost host;
    Load(host, tree);
    ASSERT_EQ(host.GetModuleCount(), 4);
    // "GAIN 1" repeats "Gain 1", so it gets the next free number, 2. "mine" repeats "Mine" but is
    // renamed after its type, not its old name; with 1 and 2 taken it becomes "Gain 3".
    const char* expected[] = {"Gain 1", "Gain 2", "Mine", "Gain 3"};
    for (int32_t y = 0; y < 4; ++y)
        EXPECT_EQ(host.GetCell(0, y)->GetFullName().ToUtf8(), expected[y]) << y;
}

TEST(YModularStore, AppendUserMessageJoinsTexts)
{
    TestHost host;
    host.AppendUserMessage(YString::Literal("A"), YString::Literal("First"));
    host.AppendUserMessage(YString::Literal("B"), YString::Literal("Second"));
    // Texts are joined by a blank line, while the caption stays that of the first message.
    EXPECT_EQ(host.GetUserMessage(), YString::Literal("A\n\nB"));
    EXPECT_EQ(host.GetUserMessageCaption(), YString::Literal("First"));
}

// A module that reports a new name marks its slot renamed (stored as "Renamed") and has
// the owner repaint its editor; a module slot also sets the owner's controls up again.
TEST(YModularStore, ARenamedModuleMarksItsSlotAndRepaintsTheEditor)
{
    // The overrides count and then forward, so the host still behaves like a TestHost. Calls made
    // while the TestHost constructor runs do not reach them and are not counted.
    struct CountingHost : TestHost
    {
        void InvalidateEditor() override
        {
            ++Repaints;
            TestHost::InvalidateEditor();
        }
        void SetupGUI() override
        {
            ++Setups;
            TestHost::SetupGUI();
        }
        int Repaints = 0;
        int Setups = 0;
    } host;
    YEffectSlot& slot = host.Add("Gain", 0, 0);
    ASSERT_FALSE(slot.IsRenamed());
    // Adding the slot may already have set up the controls, so setups are compared with this
    // count. Repaints are compared with 1 outright, which also requires that adding a slot causes
    // none.
    const int setups = host.Setups;
    slot.OnModuleRenamed();
    EXPECT_TRUE(slot.IsRenamed());
    EXPECT_EQ(host.Repaints, 1);
    EXPECT_EQ(host.Setups, setups + 1);
}
