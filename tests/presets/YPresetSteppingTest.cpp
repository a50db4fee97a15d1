/*
 * Checks how presets are stepped through, looked up by key, created, replaced, packed and passed
 * over the clipboard. Most tests share a fixture that writes an XML database into a temporary
 * folder and has the manager read it; a load then goes from the manager into a text target, whose
 * value shows which preset arrived. The fixture also subscribes to the manager's load event, so a
 * test can count loads. Tests set the key of the current preset directly to choose a starting
 * point. The packing test works on trees in memory, without a manager.
 */
#include "PresetTestSupport.h"
#include "core/YClipboard.h"
#include "core/YException.h"
#include "core/YSharedRandom.h"
#include "data/YClipboardTrees.h"
#include "gui/YControl.h"
#include "presets/YPresetDatabase.h"
#include "presets/YPresetManager.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

namespace
{
YString Text(const std::string& text) { return YString::FromUtf8(text.c_str()); }

// The YEventSubscriber base lets the fixture itself receive the load event. Members are destroyed
// in reverse order, so the manager goes before the target and the folder it was given.
struct Stepping : ::testing::Test, YEventSubscriber
{
    TemporaryFolder folder;
    TextTarget target;
    YPresetManager manager;
    int presetLoaded = 0;
    YControl* loadedControl = nullptr; // the control of the last OnPresetLoaded

    void SetUp() override
    {
        manager.SetTarget(&target, Text("ytest"), nullptr, folder.Path("ytest.presets"));
        manager.OnPresetLoaded.Subscribe(this, &Stepping::CountLoaded);
    }
    void CountLoaded(YControlEventArgs& argument)
    {
        ++presetLoaded;
        loadedControl = argument.Control;
    }
    // Replaces the whole database file, then has the manager read it again. The body goes in
    // unescaped, so it must be valid XML content for the root element; an empty body gives an
    // empty database.
    void Use(const std::string& body)
    {
        folder.WriteFile("ytest.presets", "<ytestpresets>" + body + "</ytestpresets>");
        manager.ReloadXML();
    }
    std::string Step(int32_t delta)
    {
        // A failed load is reported but does not end the test, so the value returned may then come
        // from an earlier load.
        EXPECT_TRUE(manager.LoadRelativePreset(nullptr, delta));
        return target.Value;
    }
};

// Each value is the lower-case form of its name, so target.Value tells which preset was loaded.
const char* const ThreePresets = "<preset name=\"A\" value=\"a\"/><preset name=\"B\" value=\"b\"/>"
                                 "<preset name=\"C\" value=\"c\"/>";
}

TEST_F(Stepping, WrapsAtBothEnds)
{
    Use(ThreePresets);
    // The step is added to the index of the current key, modulo the three presets: C is 2, and 2 +
    // 1 wraps to 0, "a". An empty or unknown key counts as index -1, so +1 gives 0, "a", while -1
    // gives -2, which wraps to 1, "b".
    const struct
    {
        const char* current; // key before the step
        int32_t delta;
        const char* loaded;
    } steps[] = {{"B", 1, "c"}, {"C", 1, "a"}, {"A", -1, "c"}, {"", 1, "a"}, {"", -1, "b"}, {"gone~A", 1, "a"}};
    for (const auto& row : steps)
    {
        // Setting the key by hand makes each row independent of the preset that the row before has
        // loaded.
        manager.GetCurrentPreset().Identifier = Text(row.current);
        EXPECT_EQ(Step(row.delta), row.loaded) << row.current << " " << row.delta;
    }
    EXPECT_EQ(manager.GetCurrentPreset().Name.ToUtf8(), "A");
    EXPECT_EQ(manager.GetNameButtonCaption().ToUtf8(), "A");
    // Presets reach the target under the preset mark, which is gone again afterwards.
    EXPECT_TRUE(target.LoadedMarks.back() & PresetMark);
    EXPECT_EQ(presetLoaded, 6);
}

TEST_F(Stepping, OrderSkipsTopRandomizerFoldersAndSortsFoldersByName)
{
    // A folder's own presets come before those of its subfolders, and folders go by name, not by
    // file order: Top, then A1 and N from A, then B1. The Randomizer folder directly under the
    // root is passed over, but the one inside A is not.
    Use("<Directory Name=\"b\"><preset name=\"B1\" value=\"b1\"/></Directory>"
        "<Directory Name=\"Randomizer\"><preset name=\"R\" value=\"r\"/></Directory>"
        "<Directory Name=\"A\"><Directory Name=\"Randomizer\"><preset name=\"N\" value=\"n\"/></Directory>"
        "<preset name=\"A1\" value=\"a1\"/></Directory>"
        "<preset name=\"Top\" value=\"top\"/>");
    std::vector<std::string> order;
    // Four presets are reachable, so the fifth step shows the wrap back to the first.
    for (int i = 0; i < 5; ++i)
        order.push_back(Step(1));
    EXPECT_EQ(order, (std::vector<std::string>{"top", "a1", "n", "b1", "top"}));
    EXPECT_EQ(manager.GetCurrentPreset().Identifier.ToUtf8(), "Top");
    // From Top, two steps pass A1 and reach N. Its key joins the folder names and the preset name
    // with ~, while a preset in the root has its bare name as key.
    Step(1);
    Step(1);
    EXPECT_EQ(manager.GetCurrentPreset().Identifier.ToUtf8(), "A~Randomizer~N");
}

TEST_F(Stepping, KeysResolveByPathOrPosition)
{
    Use("<Directory Name=\"Synth\"><Directory Name=\"Pads\"><preset name=\"Soft\"/><preset x=\"1\"/></Directory></Directory>"
        "<preset name=\"Twin\"/><preset name=\"Twin\"/>");
    std::vector<YDataNode*> list;
    YDataNode& root = manager.GetPresets();
    CollectPresets(root, true, list);
    // The root's presets come first, so the list is Twin, Twin, Soft and the unnamed preset, at 0
    // to 3. A shorter list must end the test here, as the next lines index into it.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(GetPresetKey(*list[2], list).ToUtf8(), "Synth~Pads~Soft");
    EXPECT_EQ(GetPresetKey(*list[3], list).ToUtf8(), "~3");
    // Paths ignore case, must start at the root and may leave out no folder. Of two equal names
    // the first wins. After a leading ~ comes a position: out of range or too large for a number
    // gives -1, but text that is no number reads as 0.
    const struct
    {
        const char* key;
        int32_t index;
    } keys[] = {{"Synth~Pads~Soft", 2}, {"synth~pads~SOFT", 2}, {"Twin", 0}, {"~3", 3}, {"~4", -1}, {"~-1", -1},
                {"~x", 0}, {"~99999999999999999999", -1}, {"", -1}, {"Synth~Soft", -1}, {"Pads~Soft", -1}};
    for (const auto& row : keys)
        EXPECT_EQ(FindPresetIndex(root, list, Text(row.key)), row.index) << row.key;
}

TEST_F(Stepping, RandomPresetAvoidsTheCurrentOne)
{
    Use(ThreePresets);
    manager.GetCurrentPreset().Identifier = Text("B");
    // Seed so that the first draw names B: the next one is taken.
    uint64_t seed = 1;
    // The presets have indexes 0 to 2 and B is 1, so the search ends at a seed whose first output
    // is 1 modulo 3.
    while (YSharedRandom::Output(YSharedRandom::Step(seed)) % 3 != 1)
        ++seed;
    YSharedRandom::Seed(seed);
    ASSERT_TRUE(manager.LoadRandomPreset(nullptr));
    // Two steps from the seed give the second draw, the one that should decide. If it names B as
    // well, the exact value is not checked, just that B was not loaded again.
    const uint32_t second = YSharedRandom::Output(YSharedRandom::Step(YSharedRandom::Step(seed))) % 3;
    if (second != 1)
    {
        EXPECT_EQ(target.Value, std::string(1, char('a' + second)));
    }
    EXPECT_NE(manager.GetCurrentPreset().Identifier.ToUtf8(), "B");

    // With a single preset there is nothing else to draw, so the current one has to be loaded
    // again instead of being avoided.
    Use("<preset name=\"Only\" value=\"o\"/>");
    manager.GetCurrentPreset().Identifier = Text("Only");
    EXPECT_TRUE(manager.LoadRandomPreset(nullptr));
    EXPECT_EQ(target.Value, "o");
}

TEST_F(Stepping, CreateAndReplace)
{
    Use("");
    target.Value = "deep";
    // The slashes split the name into folders: Bass and Deep are created, and the preset Sub goes
    // into Deep.
    manager.CreatePreset(nullptr, Text("Bass/Deep/Sub"), true, true);
    YDataNode* bass = manager.GetPresets().FindSubItem(Text("Directory"));
    ASSERT_NE(bass, nullptr);
    YDataNode* deep = bass->FindSubItem(Text("Directory"));
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->GetAttributeText(YHashedString::Constant("Name"), YString()).ToUtf8(), "Deep");
    YDataNode* sub = deep->FindSubItem(Text("preset"));
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->HasAttribute(YHashedString::Constant("compressed"))); // packed by the save
    EXPECT_THROW(manager.CreatePreset(nullptr, YString(), true, true), YException);

    // Replacing without a current preset leaves the file alone.
    const std::string before = folder.ReadFile("ytest.presets");
    // A plain try block is used because the message is checked as well as the type; ADD_FAILURE
    // reports the case where nothing is thrown.
    try
    {
        manager.ReplaceCurrentPreset(nullptr);
        ADD_FAILURE();
    }
    catch (const YException& error)
    {
        EXPECT_EQ(error.GetMessage().ToUtf8(), "No preset is selected.");
    }
    EXPECT_EQ(folder.ReadFile("ytest.presets"), before);

    // These two attributes are set on the stored preset and not on the target, so finding them
    // after the replacement shows that they were carried over.
    sub->SetAttribute(YHashedString::Constant("info"), YVariant(Text("low")));
    sub->SetAttribute(YHashedString::Constant("Favourite"), YVariant(true));
    manager.GetCurrentPreset().Identifier = Text("Bass~Deep~Sub");
    target.Value = "deeper";
    ASSERT_TRUE(manager.ReplaceCurrentPreset(nullptr));
    // A step of 0 loads the current preset itself, which reads back what the replacement stored.
    ASSERT_TRUE(manager.LoadRelativePreset(nullptr, 0));
    EXPECT_EQ(target.Value, "deeper");
    EXPECT_EQ(target.LastTree.GetAttributeText(YHashedString::Constant("info"), YString()).ToUtf8(), "low");
    EXPECT_TRUE(target.LastTree.HasAttribute(YHashedString::Constant("Favourite")));

    // A refused naming dialog adds nothing to the file.
    manager.CreatePresetWithDialog(nullptr, YString());
    // A second manager reads the file afresh, so the count reflects what was saved and not the
    // first manager's tree. The one item is the Bass folder.
    YPresetManager reader;
    reader.SetTarget(&target, Text("ytest"), nullptr, folder.Path("ytest.presets"));
    reader.LoadXML();
    EXPECT_EQ(reader.GetPresets().GetSubItemCount(), 1);
}

TEST(PresetDatabase, PackingAndSharedAttributes)
{
    YDataNode root(Text("ytestpresets"));
    YDataNode* folder = root.AddSubItem(Text("Directory"));
    folder->SetAttribute(YHashedString::Constant("SharedAttribute0"), YVariant(Text("folder0")));
    folder->SetAttribute(YHashedString::Constant("SharedAttribute1"), YVariant(Text("folder1")));
    YDataNode* preset = folder->AddSubItem(Text("preset"));
    preset->SetAttribute(YHashedString::Constant("name"), YVariant(Text("P")));
    preset->SetAttribute(YHashedString::Constant("info"), YVariant(YString()));
    preset->SetAttribute(YHashedString::Constant("Favourite"), YVariant(false));
    preset->SetAttribute(YHashedString::Constant("SharedAttribute0"), YVariant(Text("own0")));
    preset->AddSubItem(Text("state"))->SetAttribute(YHashedString::Constant("x"), YVariant(int32_t(7)));
    root.AddSubItem(Text("preset")); // empty and unnamed: removed

    // The copy is taken before packing, since packing moves the preset's contents out of reach of
    // a direct comparison.
    YDataNode plain;
    plain.Assign(*preset);
    EXPECT_EQ(NormalisePresetDatabase(root), 1);
    EXPECT_EQ(root.GetSubItemCount(), 1);
    EXPECT_FALSE(preset->HasAttribute(YHashedString::Constant("info")));
    EXPECT_FALSE(preset->HasAttribute(YHashedString::Constant("Favourite"))); // false marks no favourite
    EXPECT_EQ(preset->GetSubItemCount(), 0);
    // A preset that is already packed is not counted or packed a second time.
    EXPECT_EQ(NormalisePresetDatabase(root), 0);

    YDataNode unpacked;
    UnpackPreset(*preset, unpacked);
    // Unpacking gives everything back, including the empty info and the false Favourite that are
    // no longer on the packed node.
    EXPECT_EQ(unpacked.Compare(plain), 0);
    // Packed, the preset's own shared attribute lives only inside: the folder's wins.
    CopySharedAttributes(*preset, unpacked);
    EXPECT_EQ(unpacked.GetAttributeText(YHashedString::Constant("SharedAttribute0"), YString()).ToUtf8(), "folder0");
    EXPECT_EQ(unpacked.GetAttributeText(YHashedString::Constant("SharedAttribute1"), YString()).ToUtf8(), "folder1");

    // Numbers 0 and 2 without 1: only 0 is copied.
    YDataNode gaps(Text("preset"));
    gaps.SetAttribute(YHashedString::Constant("SharedAttribute0"), YVariant(Text("a")));
    gaps.SetAttribute(YHashedString::Constant("SharedAttribute2"), YVariant(Text("c")));
    YDataNode settings(Text("preset"));
    // Numbering has to run on from 0 without a gap: the missing 1 ends the copying before 2 is
    // reached.
    CopySharedAttributes(gaps, settings);
    EXPECT_TRUE(settings.HasAttribute(YHashedString::Constant("SharedAttribute0")));
    EXPECT_FALSE(settings.HasAttribute(YHashedString::Constant("SharedAttribute2")));

    // An unnamed preset with content stops the pass.
    YDataNode unnamed(Text("ytestpresets"));
    unnamed.AddSubItem(Text("preset"))->SetAttribute(YHashedString::Constant("x"), YVariant(int32_t(1)));
    // This preset has to follow the unnamed one: left unpacked, it shows that the pass ended
    // before it.
    unnamed.AddSubItem(Text("preset"))->SetAttribute(YHashedString::Constant("name"), YVariant(Text("later")));
    EXPECT_EQ(NormalisePresetDatabase(unnamed), 0);
    EXPECT_FALSE(unnamed.GetLastSubItem()->HasAttribute(YHashedString::Constant("compressed")));
}

TEST_F(Stepping, TheContextIsLaidOutAgainAndAnnouncedAfterALoad)
{
    struct Context : YControl
    {
        int layouts = 0, updates = 0;
        void Layout() override { ++layouts; }
        void UpdateLayout() override { ++updates; }
    } context;
    Use(ThreePresets);
    Step(1);
    EXPECT_EQ(loadedControl, nullptr);
    // Setting the target again with a context keeps the event subscription, so the count goes on
    // to 2.
    manager.SetTarget(&target, Text("ytest"), &context, folder.Path("ytest.presets"));
    Step(1);
    EXPECT_EQ(presetLoaded, 2);
    EXPECT_EQ(loadedControl, &context);
    EXPECT_EQ(context.layouts, 1);
    EXPECT_EQ(context.updates, 1);
}

TEST_F(Stepping, ClipboardCopyAndPaste)
{
    YControl parent;
    target.Value = "copied";
    // The modifier keys are static state that the copy reads: without Alt the text starts with
    // "$", with Alt it is readable XML. They go back to 0 afterwards so that Alt does not affect
    // later calls.
    YControl::SetModifierKeys(0);
    ASSERT_TRUE(manager.ClipboardCopy(&parent));
    EXPECT_EQ(YClipboard::GetText().ToUtf8().substr(0, 1), "$");
    YControl::SetModifierKeys(YControl::ModifierAlt);
    ASSERT_TRUE(manager.ClipboardCopy(&parent));
    YControl::SetModifierKeys(0);
    const std::string xml = YClipboard::GetText().ToUtf8();
    EXPECT_NE(xml.find("<ytest"), std::string::npos) << xml;

    TextTarget receiver;
    YPresetManager other;
    // The receiver has another name than the source, yet accepts the tree. The mark checked below
    // is absent because a paste is not a preset load.
    other.SetTarget(&receiver, Text("yother"), nullptr, folder.Path("yother.presets"));
    ASSERT_TRUE(other.ClipboardPaste(&parent));
    EXPECT_EQ(receiver.Value, "copied");
    EXPECT_FALSE(receiver.LoadedMarks.back() & PresetMark);

    receiver.Accept = false;
    // The fixture is subscribed to manager but not to other, so this count covers just the failing
    // paste into manager.
    presetLoaded = 0;
    EXPECT_FALSE(other.ClipboardPaste(&parent));
    YClipboard::SetText(Text("no tree at all"));
    const size_t offered = target.Loaded.size();
    EXPECT_FALSE(manager.ClipboardPaste(&parent));
    EXPECT_EQ(target.Loaded.size(), offered); // the paste fails before any tree is offered
    EXPECT_EQ(target.Value, "copied");
    EXPECT_EQ(presetLoaded, 0);
}

TEST_F(Stepping, FindAndLoadByIndex)
{
    // Indexes count the root's own presets alone. In comes first in the file but lies in a folder,
    // so index 0 is R0 and index 1 already throws; the collected names leave In out too.
    Use("<Directory Name=\"F\"><preset name=\"In\"/></Directory><preset name=\"R0\" value=\"v\"/>");
    EXPECT_EQ(manager.FindPresetByIndex(0).GetAttributeText(YHashedString::Constant("name"), YString()).ToUtf8(), "R0");
    EXPECT_THROW(manager.FindPresetByIndex(1), YException);
    YDataNode out;
    manager.LoadPresetByIndex(0, out);
    EXPECT_EQ(out.GetAttributeText(YHashedString::Constant("value"), YString()).ToUtf8(), "v");
    std::vector<YItemContentRef> names;
    manager.CollectPresetNames(nullptr, names, 100);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].GetText().ToUtf8(), "R0");
}
