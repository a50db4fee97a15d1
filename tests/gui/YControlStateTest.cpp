/*
 * These tests check how a control's window state gets into and out of a YDataNode, a state file
 * and a preset. Most of them put a value on a control, store it, change or replace the control,
 * load it back and compare, using start values that no successful load would leave behind.
 * Remembering supplies the child state, and the ControlState fixture supplies the style, the fake
 * window system and a known monitor. Failures that the code under test swallows are counted
 * through a SystemExceptionRecorder, which has to exist before the call it watches.
 */
#include "gui/YControl.h"

#include "data/YDataNode.h"
#include "data/YFile.h"
#include "data/YModule.h"
#include "data/YVariant.h"
#include "support/SystemExceptionRecorder.h"

#include "ControlPaintSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;

YHashedString Key(const char* text)
{
    return YHashedString(YString(text));
}

std::string Text(const YDataNode& node, const char* key)
{
    // Find gives a null pointer for an absent key, and "(none)" keeps that case apart from an
    // attribute that holds an empty text.
    const YDataNode::Attribute* attribute = node.GetAttributes().Find(Key(key));
    return attribute ? attribute->Value.ToText().ToUtf8() : "(none)";
}

// Remembers one value under "v"; its default is 0.
struct Remembering : YControl
{
    Remembering(YControl* parent, const char* identifier, int32_t value_)
        : YControl(parent, YString(identifier)), value(value_)
    {
    }
    bool StoreState(YDataNode& node) override
    {
        YControl::StoreState(node);
        node.SetAttribute(Key("v"), YVariant(value));
        // The answer is true whatever the base class said, so a Remembering child always counts as
        // having stored something, unlike a plain YControl.
        return true;
    }
    void LoadState(YDataNode& node) override
    {
        YControl::LoadState(node);
        const YDataNode::Attribute* attribute = node.GetAttributes().Find(Key("v"));
        // A node without "v" gives -1 and not the default 0, so a test can tell a LoadState call
        // on an empty node from a LoadDefaultState call.
        value = attribute ? attribute->Value.ToInt() : -1;
    }
    void LoadDefaultState() override { value = 0; }
    int32_t value;
};

// One monitor: 1000 x 800 with a work area of 1000 x 760.
struct ControlState : ControlPaintFixture
{
    ControlState() { layer.SetMonitors({{{0, 0, 1000, 800}, {0, 0, 1000, 760}, 96}}); }

    // A collapsable window at (120, 80) of the given size, with the test's style.
    void Place(YControl& window, int32_t width, int32_t height)
    {
        window.SetStyle(&style);
        window.SetFlag(Flag::Collapsable, true);
        window.SetPosition(120, 80);
        window.SetSize(width, height);
    }
};
} // namespace

TEST_F(ControlState, TheWindowStoresItsPlaceInStyleUnits)
{
    struct Case
    {
        double zoom;
        int32_t width, height;
        const char* size;
    };
    // The stored size is the window's size divided by the zoom and rounded to the nearest unit:
    // 800 / 2.0 gives 400, 301 / 1.5 = 200.67 gives 201, and 200 / 1.5 = 133.33 gives 133.
    for (const Case& c : {Case{1.0, 400, 300, "400,300"}, Case{2.0, 800, 600, "400,300"}, Case{1.5, 301, 200, "201,133"}})
    {
        YControl window(nullptr, YString("W"));
        Place(window, c.width, c.height);
        style.zoom = c.zoom;
        YDataNode node(YString("ControlState"));
        EXPECT_TRUE(window.StoreState(node));
        EXPECT_EQ(Text(node, "collapsed"), "0");
        // The position is not divided by the zoom: 120,80 is expected in all three cases.
        EXPECT_EQ(Text(node, "WindowPos"), "120,80");
        EXPECT_EQ(Text(node, "WindowSize"), c.size) << c.zoom;
        EXPECT_EQ(Text(node, "maximized"), "(none)");
    }
}

TEST_F(ControlState, TheMaximizedAttributeComesAndGoesWithTheWindow)
{
    YControl window(nullptr, YString("W"));
    Place(window, 400, 300);
    Create(window);
    // Both stores write into this one node, so the second has to remove the attribute that the
    // first one left there.
    YDataNode node(YString("ControlState"));
    system.Maximize(&window);
    window.StoreState(node);
    EXPECT_EQ(Text(node, "maximized"), "1");
    system.Restore(&window);
    window.StoreState(node);
    EXPECT_EQ(Text(node, "maximized"), "(none)");
    system.DestroyNativeWindow(&window);
}

TEST_F(ControlState, LoadingFitsThePlaceIntoTheWorkArea)
{
    struct Case
    {
        const char* name;
        const char* position; // nullptr: none
        const char* size;
        int32_t maximized;
        // The right and bottom edges are inclusive: x 30 with width 200 ends at 30 + 200 - 1 =
        // 229.
        YRect expected; // x, y, right, bottom
        bool loaded;
    };
    // The size is cut to the work area before the window is moved inside it. A width of 200 at x
    // 950 would end beyond 1000, so x becomes 1000 - 200 = 800; 5000 x 5000 shrinks to 1000 x 760,
    // which leaves only 0,0 as its place. Rows that expect 120, 80, 519, 379 keep the place set
    // before loading, 400 x 300 at 120,80.
    const Case cases[] = {
        {"comma", "30,40", "200,100", 0, YRect{30, 40, 229, 139}, true},
        {"semicolon", "30;40", "200;100", 0, YRect{30, 40, 229, 139}, true},
        {"right of the work area", "950,40", "200,100", 0, YRect{800, 40, 999, 139}, true},
        {"larger than the work area", "-50,-50", "5000,5000", 0, YRect{0, 0, 999, 759}, true},
        {"size without position", nullptr, "200,100", 0, YRect{120, 80, 519, 379}, false},
        {"maximized ignores position and size", "30,40", "200,100", 1, YRect{120, 80, 519, 379}, true},
        {"unreadable texts", "x", "y;", 0, YRect{120, 80, 519, 379}, true},
        {"no size", "30,40", nullptr, 0, YRect{30, 40, 429, 339}, true},
        {"huge numbers", "2147483647,2147483647", "2147483647,-2147483648", 0, YRect{0, 0, 0, 0}, true},
    };
    for (const Case& c : cases)
    {
        YControl window(nullptr, YString("W"));
        Place(window, 400, 300);
        window.SetFlag(Flag::LayoutValid, true);
        YDataNode node(YString("ControlState"));
        if (c.position)
            node.SetAttribute(Key("WindowPos"), YVariant(YString(c.position)));
        if (c.size)
            node.SetAttribute(Key("WindowSize"), YVariant(YString(c.size)));
        // A 0 in the table means that the attribute is left out, not that it is stored as 0.
        if (c.maximized)
            node.SetAttribute(Key("maximized"), YVariant(c.maximized));
        window.LoadState(node);
        EXPECT_EQ(window.HasFlag(Flag::StateLoaded), c.loaded) << c.name;
        // The all-zero rectangle marks a row without an exact expectation; only the horizontal
        // limits are checked for it.
        if (c.expected == YRect{0, 0, 0, 0})
        {
            // Outside input: whatever it says, the window stays on the work area.
            EXPECT_GE(window.GetX(), 0) << c.name;
            EXPECT_LE(window.GetX() + window.GetWidth(), 1000) << c.name;
            continue;
        }
        EXPECT_EQ((YRect{window.GetX(), window.GetY(), window.GetX() + window.GetWidth() - 1,
                         window.GetY() + window.GetHeight() - 1}),
                  c.expected)
            << c.name;
    }
}

TEST_F(ControlState, OnlyThePositionSwitchStillReadsTheSize)
{
    YControl window(nullptr, YString("W"));
    Place(window, 400, 300);
    // The position switch is left as it was. The size in the node differs from 400 x 300, so 100 x
    // 50 can only come from the node.
    window.SetFlag(Flag::SaveWindowSize, false);
    YDataNode node(YString("ControlState"));
    node.SetAttribute(Key("WindowPos"), YVariant(YString("10,10")));
    node.SetAttribute(Key("WindowSize"), YVariant(YString("100,50")));
    window.LoadState(node);
    EXPECT_EQ(window.GetWidth(), 100);
    EXPECT_EQ(window.GetHeight(), 50);
}

TEST_F(ControlState, ChildrenAreStoredByIdentifierOnceEach)
{
    const SystemExceptionRecorder recorder;
    YControl window(nullptr, YString("W"));
    // With both place switches off, the node's contents depend on the children and not on where
    // the window is.
    window.SetFlag(Flag::SaveWindowPos, false);
    window.SetFlag(Flag::SaveWindowSize, false);
    new Remembering(&window, "knob", 7);
    auto* twin = new Remembering(&window, "knob", 8);
    new Remembering(&window, "", 5);
    auto* unsaved = new Remembering(&window, "unsaved", 6);
    unsaved->SetFlag(Flag::EnableSaveState, false);
    new YControl(&window, YString("plain")); // stores nothing: leaves no subitem

    YDataNode node(YString("ControlState"));
    node.AddSubItem(YString("plain"))->SetAttribute(Key("kept"), YVariant(int32_t(1)));
    EXPECT_TRUE(window.StoreState(node));
    // The two are "plain", which was there before the call, and one "knob". The second namesake,
    // the child with the empty identifier and the one with EnableSaveState off add nothing.
    ASSERT_EQ(node.GetSubItemCount(), 2);
    EXPECT_EQ(Text(*node.FindSubItem(YString("knob")), "v"), "7") << "the first of two namesakes";
    EXPECT_NE(node.FindSubItem(YString("plain")), nullptr) << "a subitem the call did not make stays";
    EXPECT_EQ(recorder.GetTexts().size(), 1u) << "the second namesake is logged";

    // Any value but 0 and -1 will do here: 0 afterwards shows that LoadDefaultState ran, while -1
    // would mean LoadState had been given a node.
    twin->value = 3;
    YDataNode empty(YString("ControlState"));
    window.LoadState(empty);
    EXPECT_EQ(twin->value, 0) << "without a subitem: the defaults";
}

// An identifier that is no plain file name names no state file: nothing is written
// anywhere, and the failure is logged.
TEST_F(ControlState, AnIdentifierWithAPathNamesNoStateFile)
{
    const YString folder = YModule::GetDataPath_User(YString(), false);
    for (const char* identifier : {"../escape", "a/b", "a\\b", "..", "x..y"})
    {
        // A new recorder for each identifier keeps the expected count at one per failed save.
        const SystemExceptionRecorder recorder;
        YControl window(nullptr, YString(identifier));
        window.SetFlag(Flag::Collapsable, true);
        // SaveControlState answers true on failure, the opposite sense of StoreState; the valid
        // name further down gets false.
        EXPECT_TRUE(window.SaveControlState()) << identifier;
        EXPECT_EQ(recorder.GetTexts().size(), 1u) << identifier;
        window.LoadStateFile(); // reads nothing either
    }
    EXPECT_FALSE(YFile::Exists(YFile::JoinPath(folder, YString("../escape.winstate"))));
    EXPECT_FALSE(YFile::Exists(YFile::JoinPath(folder, YString("../Window_../escape.winstate"))));
    // A single dot is allowed in an identifier, while two in a row, as in "x..y", are refused. The
    // file name is the identifier between "Window_" and ".winstate".
    YControl plain(nullptr, YString("Plain.Name"));
    plain.SetFlag(Flag::Collapsable, true);
    EXPECT_FALSE(plain.SaveControlState());
    EXPECT_TRUE(YFile::IsFile(YFile::JoinPath(folder, YString("Window_Plain.Name.winstate"))));
}

TEST_F(ControlState, TheStateFileRoundTripsAndABrokenOneChangesNothing)
{
    {
        // The inner scope ends this control before the next one with the same identifier reads the
        // file, so the state can only travel through the file.
        YControl saved(nullptr, YString("Editor"));
        Place(saved, 300, 200);
        saved.SetCollapsed(true);
        ASSERT_FALSE(saved.SaveControlState());
    }
    YControl window(nullptr, YString("Editor"));
    window.SetStyle(&style);
    window.SetFlag(Flag::Collapsable, true);
    window.SetFlag(Flag::LayoutValid, true);
    // This window never gets the position 120,80 or the collapsed state directly, so finding them
    // after the load proves that they were read.
    window.SetSize(50, 50);
    window.LoadStateFile();
    EXPECT_TRUE(window.IsCollapsed());
    EXPECT_EQ(window.GetX(), 120);
    EXPECT_EQ(window.GetY(), 80);

    const SystemExceptionRecorder recorder;
    {
        // The identifier "Editor" leads to the same file name again, so this overwrites the good
        // file that the next control will try to load.
        std::ofstream broken(window.GetStateFileName().ToUtf8(), std::ios::binary | std::ios::trunc);
        broken << "\x1f\x8b not a tree at all";
    }
    YControl other(nullptr, YString("Editor"));
    // A place other than the saved 120,80 shows that the failed load left the control alone.
    other.SetPosition(5, 6);
    other.LoadStateFile();
    EXPECT_EQ(other.GetX(), 5);
    EXPECT_FALSE(other.IsCollapsed());
    EXPECT_FALSE(recorder.GetTexts().empty()) << "the failure is logged";
}

// A preset carries the subtree's state without the window's place, and never collapses
// or expands the control it is loaded into.
TEST_F(ControlState, PresetsKeepTheCollapsedStateAndThePlace)
{
    YControl window(nullptr, YString("W"));
    Place(window, 400, 300);
    auto* knob = new Remembering(&window, "knob", 7);
    YDataNode preset(YString("preset"));
    ASSERT_TRUE(window.SaveAsPreset(preset, 0, nullptr, true, YString()));
    const YDataNode* state = preset.FindSubItem(YString("state"));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(Text(*state, "WindowPos"), "(none)");
    // The collapsed state is written into the preset although loading a preset does not apply it.
    EXPECT_EQ(Text(*state, "collapsed"), "0");

    // Everything is changed after saving, so the load shows what a preset brings back: the knob
    // returns from 1 to 7, while the collapsed state and the position stay as set here.
    window.SetCollapsed(true);
    window.SetPosition(1, 2);
    knob->value = 1;
    EXPECT_TRUE(window.LoadPreset(preset, nullptr));
    EXPECT_TRUE(window.IsCollapsed()) << "collapsed stays collapsed";
    EXPECT_EQ(window.GetX(), 1);
    EXPECT_EQ(knob->value, 7);
    EXPECT_TRUE(window.HasFlag(Flag::SaveWindowPos)) << "the switches come back";
}

// A saved maximised state maximises a resizable native window; the first relayout of a
// window that may not be maximised restores it.
TEST_F(ControlState, AMaximizedStateMaximizesTheNativeWindow)
{
    YControl window(nullptr, YString("W"));
    Place(window, 400, 300);
    // The maximized state is asked of the window system, so the native window has to exist before
    // the state is loaded.
    Create(window);
    YDataNode node(YString("ControlState"));
    node.SetAttribute(Key("maximized"), YVariant(int32_t(1)));
    window.LoadState(node);
    EXPECT_TRUE(system.IsMaximized(&window));
    EXPECT_TRUE(window.HasFlag(Flag::StateLoaded));

    window.SetFlag(Flag::AutoSaveState, false);
    window.RelayoutWindow(); // not plastic: not resizable, so not maximisable
    EXPECT_FALSE(window.HasFlag(Flag::ResizableX));
    EXPECT_FALSE(system.IsMaximized(&window));
    system.DestroyNativeWindow(&window);
}
