/*
 * Runs the menus, choice panels and text entries of a value control without a real display and
 * checks what a choice does to the bound value. In the menu tests a list or range value is made
 * first, then bound to a control in an owner window whose changes a log counts. Panels that block
 * inside the show call are answered from the idle hook, which therefore has to be set before the
 * call; the plain menu is shown modelessly and is driven directly after it. The text entry tests
 * install a maker that hands out a recording entry, so the request can be read and the
 * confirmation sent by hand.
 */
#include "controls/YButton.h"
#include "controls/YContextMenu.h"
#include "controls/YMenu.h"
#include "controls/YStatic.h"
#include "controls/YValueControl.h"
#include "controls/YValueTextEntry.h"
#include "core/YEventDispatcher.h"
#include "gui/WindowLifeFixture.h"
#include "gui/YLayout.h"
#include "platform/YWindowMessages.h"

#include "ValueControlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A list value offered as a grid of four buttons per row.
class GridValue : public YListValue
{
public:
    // With 12 items this gives three full rows; a list that returns columns here opens the button
    // grid even when the grouping flag is set.
    int32_t GetMenuColumns() const override { return 4; }
};

// The number at the end of each name is its list index: Names("G", 3) gives G0, G1, G2.
std::vector<std::string> Names(const char* prefix, int32_t count)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

// Value controls in an owner window on the in-memory layer: their menus and panels run
// there, the test answers them from the idle hook.
struct ValueMenus : WindowLifeTest
{
    ValueMenus()
    {
        owner = MakeWindow(nullptr, YString("Owner"));
        owner->SetStyle(&style);
        owner->ShowWindow();
    }
    ~ValueMenus() override
    {
        // Events still queued are run while the owner and its controls exist. The owner is then
        // reset by hand because log is declared after it and would otherwise be destroyed first,
        // although it watches the owner's controls.
        GlobalEventDispatcher().ExecutePendingEvents();
        owner.reset();
    }

    // A list value of kind V that lives as long as the window.
    template <typename V = YListValue> V& MakeList(std::vector<std::string> names)
    {
        // The shared pointer to void keeps the real deleter, so lists of different kinds can share
        // one vector. The returned reference stays good when that vector grows, since the lists
        // themselves do not move.
        auto made = std::make_shared<TestListValue<V>>(std::move(names));
        kept.push_back(made);
        return made->value;
    }
    // Each call makes a further control and points control at it; an earlier one is not deleted
    // here. The same log watches them, and the value is passed without ownership, so it has to
    // outlive the control.
    YValueControl& Bind(YValueObject& value)
    {
        control = new YValueControl(owner.get(), YString("Gain"), &value, false);
        log.Watch(*control);
        return *control;
    }
    // The popup panel the control's menu shows (the last window its owner owns).
    YControl* ShownPanel() const
    {
        const YArray<YControl*>& owned = owner->GetOwnedWindows();
        return owned.IsEmpty() ? nullptr : owned[owned.GetCount() - 1];
    }
    static YControl* FindChild(YControl& parent, const char* identifier)
    {
        // Searches direct children and takes the first match. Item buttons carry their list index
        // as identifier, so "9" finds the button of item 9.
        for (YControl* child : parent.GetChildren())
            if (child->GetIdentifier().ToUtf8() == identifier)
                return child;
        return nullptr;
    }
    static std::string TextOf(YControl* control)
    {
        // The cast gives null for a null pointer as well as for a control without text, so both
        // end as "?".
        auto* text = dynamic_cast<YTextControl*>(control);
        return text ? text->GetPaintContent(nullptr, 0, 0).GetText().ToUtf8() : "?";
    }
    // The texts of a layout's children: headers and buttons; spacers give "".
    static std::vector<std::string> Column(const YLayout& layout)
    {
        std::vector<std::string> texts;
        for (YControl* child : layout.GetChildren())
            texts.push_back(dynamic_cast<YTextControl*>(child) ? TextOf(child) : "");
        return texts;
    }
    // Clicks the control of the panel with the left button.
    void Click(YControl& panel, YControl& target)
    {
        // The middle of the target in window coordinates, because the events go to the panel's
        // handle and not to the target: a button 40 wide at x 10 is hit at 30. The pointer is
        // moved there before the press.
        const int32_t x = target.GetWindowX() + target.GetWidth() / 2;
        const int32_t y = target.GetWindowY() + target.GetHeight() / 2;
        layer.InjectMouseMove(HandleOf(panel), x, y);
        layer.InjectButtonDown(HandleOf(panel), VK_LBUTTON, x, y);
        layer.InjectButtonUp(HandleOf(panel), VK_LBUTTON, x, y);
    }
    // Sends nothing itself but arms the idle hook, replacing what was set. The keys are captured
    // by copy because the argument is gone when the hook runs. Called from within a hook, it arms
    // the next idle turn.
    void Type(std::vector<uint32_t> keys)
    {
        whenIdle = [this, keys] {
            for (uint32_t key : keys)
            {
                layer.InjectKeyDown(key);
                layer.InjectKeyUp(key);
            }
        };
    }

    ValueTestStyle style;
    // Keeps the lists of MakeList alive until after the owner is gone, as members are destroyed in
    // reverse order.
    std::vector<std::shared_ptr<void>> kept;
    YValueParameter low{YValueRef<double>(0.0), 0.0, 1.0};
    YValueParameter high{YValueRef<double>(1.0), 0.0, 1.0};
    std::unique_ptr<YControl> owner;
    YValueControl* control = nullptr;
    ValueChangeLog log;
};
} // namespace

TEST_F(ValueMenus, APlainMenuMarksTheCurrentItemBoldAndAChoiceSetsTheValue)
{
    auto& list = MakeList<YListValue>(Names("Item ", 10));
    list.SetIndex(3);
    Bind(list).ShowValueMenu();
    YContextMenu* menu = control->GetValueMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetItemCount(), 10);
    for (int32_t i = 0; i < 10; ++i)
    {
        const YItemContent* content = menu->GetMenuItem(i)->GetCaption().Get();
        // The current item differs in both font and colour; the other nine keep font -1 and colour
        // 0.
        EXPECT_EQ(content->fontNumber, i == 3 ? 1 : -1) << i;
        EXPECT_EQ(content->colourIndex, i == 3 ? 2 : 0) << i;
        EXPECT_EQ(menu->GetMenuItem(i)->GetValue(), i);
    }
    EXPECT_TRUE(menu->IsWindowShown()) << "shown modelessly";
    menu->SetSelection(7, false);
    menu->ExecuteSelected();
    // The index is read after the queue is drained, so a choice delivered by a queued event counts
    // too.
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(list.GetIndex(), 7);
    EXPECT_EQ(log.changes, 1);
}

TEST_F(ValueMenus, LongPlainMenusTakeOneColumnPerThirtyTwoItems)
{
    // A screen tall enough for every list, so that the menu needs no columns for it.
    YNativeMonitor monitor = layer.GetMonitors().front();
    monitor.workArea = YNativeRect{0, 0, 1920, 20000};
    layer.SetMonitors({monitor});
    // The quotient is rounded down: 45 / 32 gives 1, 70 / 32 gives 2 with 6 items over, and 100 /
    // 32 gives 3 with 4 over. A list just above 32 items thus still has one column.
    const struct
    {
        int32_t items, columns;
    } cases[] = {{45, 1}, {70, 2}, {100, 3}};
    for (const auto& c : cases)
    {
        auto& list = MakeList<YListValue>(Names("Item ", c.items));
        YValueControl& shown = Bind(list);
        // All captions begin with the same word, which is what grouping looks for; with the flag
        // off the plain menu is certain to open.
        shown.SetValueFlag(YValueControl::GroupedValueMenu, false);
        shown.ShowValueMenu();
        ASSERT_NE(shown.GetValueMenu(), nullptr);
        EXPECT_EQ(shown.GetValueMenu()->GetColumnCount(), c.columns) << c.items;
        // The reference shown names this same object, so neither may be used again until the next
        // round binds a new control.
        delete control;
    }
}

TEST_F(ValueMenus, NoListWithoutTheListFlagOrWithoutValue)
{
    auto& list = MakeList<YListValue>(Names("Item ", 5));
    Bind(list).SetValueFlag(YValueControl::ValueListEntry, false);
    control->ShowValueMenu();
    EXPECT_EQ(control->GetValueMenu(), nullptr);
    // The flag is set again first, so that the missing value alone has to keep the menu from
    // opening.
    control->SetValueFlag(YValueControl::ValueListEntry, true);
    control->SetValueObject(nullptr, false);
    control->ShowValueMenu();
    EXPECT_EQ(control->GetValueMenu(), nullptr);
}

TEST_F(ValueMenus, AGridOfFourColumnsShowsTwelveItemsAsThreeRowsOfFour)
{
    auto& list = MakeList<GridValue>(Names("G", 12));
    Bind(list);
    std::vector<size_t> rows;
    std::string identifier;
    // ShowValueMenu does not return until the panel closes, so the hook inspects the panel and
    // makes the choice, and what it collects is compared afterwards.
    whenIdle = [&] {
        YControl* panel = ShownPanel();
        ASSERT_NE(panel, nullptr);
        identifier = panel->GetIdentifier().ToUtf8();
        for (YLayout* row : panel->GetLayouts())
            rows.push_back(row->GetChildren().GetCount());
        YControl* button = FindChild(*panel, "9");
        ASSERT_NE(button, nullptr);
        // The modal value is the item's index plus 100, here 9 + 100, so it must not be taken for
        // the index itself.
        EXPECT_EQ(static_cast<YButton*>(button)->GetModalValue(), 109);
        Click(*panel, *button);
    };
    control->ShowValueMenu();
    // The hook is cleared when it runs; null here proves that the panel did open and was answered.
    EXPECT_EQ(whenIdle, nullptr);
    EXPECT_EQ(identifier, "GainMenu");
    EXPECT_EQ(rows, (std::vector<size_t>{4, 4, 4}));
    EXPECT_EQ(list.GetIndex(), 9);
    EXPECT_EQ(log.changes, 1);
}

TEST_F(ValueMenus, ExplicitGroupsOpenTheGroupedPanelWithAColumnPerGroup)
{
    // The part before the # names the group and the part after it becomes the button's text.
    auto& list = MakeList<YListValue>({"Drums # Kick", "Drums # Snare", "Bass # Sub"});
    Bind(list).SetValueFlag(YValueControl::GroupedValueMenu, true);
    std::vector<std::vector<std::string>> columns;
    whenIdle = [&] {
        YControl* panel = ShownPanel();
        ASSERT_NE(panel, nullptr);
        for (YLayout* layout : panel->GetLayouts())
            columns.push_back(Column(*layout));
        // Identifiers count through the whole list and not within a group: Sub is the first button
        // of its column, yet its identifier is 2.
        YControl* sub = FindChild(*panel, "2");
        ASSERT_NE(sub, nullptr);
        Click(*panel, *sub);
    };
    control->ShowValueMenu();
    EXPECT_EQ(whenIdle, nullptr);
    // Each column: its header, a spacer, its buttons; a spacer column between.
    EXPECT_EQ(columns, (std::vector<std::vector<std::string>>{{"Drums", "", "Kick", "Snare"}, {""}, {"Bass", "", "Sub"}}));
    EXPECT_EQ(list.GetIndex(), 2);
    EXPECT_EQ(control->GetValueMenu(), nullptr) << "no plain menu";
}

// The grouped panel and the grid are popup lists: they take the menu's look, and the
// spacers beside the headers and between the columns are only space (the look that the
// window painter never paints), not squares of the plain control's look.
TEST_F(ValueMenus, ValuePanelsTakeTheMenuLookAndTheirSpacersArePlainSpace)
{
    for (const bool grid : {false, true})
    {
        YListValue& list = grid ? MakeList<GridValue>(Names("G", 6))
                                : MakeList<YListValue>({"Drums # Kick", "Drums # Snare", "Bass # Sub"});
        Bind(list).SetValueFlag(YValueControl::GroupedValueMenu, true);
        int32_t panelLook = -1;
        std::vector<int32_t> spacerLooks;
        whenIdle = [&] {
            YControl* panel = ShownPanel();
            ASSERT_NE(panel, nullptr);
            panelLook = panel->GetControlType();
            for (YLayout* layout : panel->GetLayouts())
                for (YControl* child : layout->GetChildren())
                    if (!dynamic_cast<YTextControl*>(child))
                        spacerLooks.push_back(child->GetControlType());
            Type({VK_ESCAPE});
        };
        control->ShowValueMenu();
        EXPECT_EQ(panelLook, YMenu::ControlTypeMenu) << "grid " << grid;
        // Two groups give one spacer under each header and one between the columns, so three, each
        // with look 0. The grid has no headers and no spacers.
        EXPECT_EQ(spacerLooks, std::vector<int32_t>(grid ? 0 : 3, 0)) << "grid " << grid;
    }
}

TEST_F(ValueMenus, TwentyItemsWithARunOfFiveGroupByTheirFirstWord)
{
    std::vector<std::string> names{"Hall Large", "Hall Medium", "Hall Small", "Hall Tiny", "Hall Huge"};
    // Fifteen different first words bring the list to twenty items, with the five Hall entries as
    // its one run.
    for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel", "India",
                             "Juliet", "Kilo", "Lima", "Mike", "November", "Oscar"})
        names.push_back(name);
    auto& list = MakeList<YListValue>(names);
    Bind(list);
    std::vector<std::string> hall;
    whenIdle = [&] {
        YControl* panel = ShownPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(panel->GetLayouts().IsEmpty());
        hall = Column(*panel->GetLayouts()[0]);
        Type({VK_ESCAPE});
    };
    control->ShowValueMenu();
    EXPECT_EQ(hall, (std::vector<std::string>{"Hall", "", "Large", "Medium", "Small", "Tiny", "Huge"}));
    EXPECT_EQ(list.GetIndex(), 0) << "closed without a choice";
    EXPECT_EQ(log.changes, 0);

    // Without the grouping flag, and without a run of five, the plain menu opens.
    control->SetValueFlag(YValueControl::GroupedValueMenu, false);
    control->ShowValueMenu();
    EXPECT_NE(control->GetValueMenu(), nullptr);
    // MakeList took its own copy, so this changes the new list alone. Four Hall entries remain in
    // a row, one too few for a group, while the count is still twenty.
    names[4] = "Room Huge";
    auto& noRun = MakeList<YListValue>(names);
    Bind(noRun).ShowValueMenu();
    EXPECT_NE(control->GetValueMenu(), nullptr);
}

TEST_F(ValueMenus, ALowercaseWordAfterTheGroupKeepsTheWholeCaption)
{
    std::vector<std::string> names{"Hall large", "Hall Medium", "Hall Small", "Hall Tiny", "Hall Huge"};
    for (int32_t i = 0; i < 15; ++i)
        names.push_back("Single" + std::to_string(i));
    auto& list = MakeList<YListValue>(names);
    Bind(list);
    std::vector<std::string> hall;
    whenIdle = [&] {
        hall = Column(*ShownPanel()->GetLayouts()[0]);
        Type({VK_ESCAPE});
    };
    control->ShowValueMenu();
    ASSERT_GE(hall.size(), 3u);
    // Places 0 and 1 hold the header and its spacer, so the buttons start at 2. "Hall large" is
    // not shortened because its second word starts in lower case; "Hall Medium" loses the group's
    // word.
    EXPECT_EQ(hall[2], "Hall large");
    EXPECT_EQ(hall[3], "Medium");
}

TEST_F(ValueMenus, DefaultValueOfTheContextMenuResetsBothEndsOfAnInterval)
{
    low.SetValue(0.4);
    high.SetValue(0.6);
    Bind(low).SetMaxValueObject(&high, false);
    YControlEvent event;
    event.Modifiers = YControl::ModifierCtrl | YControl::ModifierShift;
    // One step down and Return pick the entry that restores the default. The defaults are the
    // values given at construction, 0.0 and 1.0, not the 0.4 and 0.6 set since.
    Type({VK_DOWN, VK_RETURN});
    EXPECT_TRUE(control->ResetValue(&event)) << "Ctrl with Shift opens the menu";
    EXPECT_EQ(whenIdle, nullptr);
    EXPECT_DOUBLE_EQ(low.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(high.GetValue(), 1.0);
    // Both ends are reset, but the control reports a single change.
    EXPECT_EQ(log.changes, 1);

    low.SetValue(0.4);
    Type({VK_ESCAPE});
    EXPECT_FALSE(control->ShowValueContextMenu());
    EXPECT_DOUBLE_EQ(low.GetValue(), 0.4);
}

// ---------------------------------------------------------------------------------------
// Text entry

namespace
{
// The text entry the tests install: it writes down every request and is confirmed by hand.
class RecordedEntry : public YValueTextEntry
{
public:
    // Keeps a copy of the request, so the tests can read it after the call that built it has
    // returned.
    explicit RecordedEntry(const YValueTextRequest& request) : request(request) {}
    void ShowModeless() override { ++shown; }
    void Confirm(const char* text)
    {
        YValueTextArgs args;
        args.Text = YString(text);
        // The handlers run before Confirm returns, so the value can be checked at once. The entry
        // can be confirmed again afterwards.
        OnOk.ExecuteImmediately(args);
    }

    YValueTextRequest request;
    int32_t shown = 0;
};

// Does not own the entry. It is set to null wherever a test must show that no new entry was made.
RecordedEntry* g_lastEntry = nullptr;
std::unique_ptr<YValueTextEntry> MakeRecordedEntry(const YValueTextRequest& request)
{
    auto entry = std::make_unique<RecordedEntry>(request);
    g_lastEntry = entry.get();
    return entry;
}

// The maker is shared by the whole process, so the destructor removes it; otherwise later tests
// would get recording entries as well.
struct TextEntry : ::testing::Test, ValueControlFixture
{
    TextEntry()
    {
        YValueTextEntry::SetMaker(&MakeRecordedEntry);
        g_lastEntry = nullptr;
    }
    ~TextEntry() override { YValueTextEntry::SetMaker(nullptr); }
};
} // namespace

TEST_F(TextEntry, TheTitleNamesTheValueByItsLabel)
{
    YLabel label(&window, YString("GainLabel"), YItemContentRef::MakeText(YString("Gain")));
    gain.SetValue(0.25);
    control->EditValueAsText(false);
    ASSERT_NE(g_lastEntry, nullptr);
    EXPECT_EQ(g_lastEntry->request.Title.ToUtf8(), "Enter new value");
    EXPECT_EQ(g_lastEntry->request.WindowIdentifier.ToUtf8(), "ValueByText");
    EXPECT_EQ(g_lastEntry->request.Anchor, control);
    EXPECT_EQ(g_lastEntry->request.Text.ToUtf8(), gain.GetDisplayText().ToUtf8());
    // Compares addresses: the request has to point at this very filter object.
    EXPECT_EQ(g_lastEntry->request.Filter, &YCharFilter::NumberCharacters);
    EXPECT_EQ(g_lastEntry->shown, 1);

    control->SetLinkedControl(&label);
    control->EditValueAsText(false);
    EXPECT_EQ(g_lastEntry->request.Title.ToUtf8(), "Enter new value : Gain");
    EXPECT_EQ(control->GetTextEntry(), g_lastEntry) << "the new entry replaces the old one";
    // The label is local and is destroyed before the fixture's control, so the link is cut first.
    control->SetLinkedControl(nullptr);
}

TEST_F(TextEntry, ConfirmedTextSetsTheValueAndAnUnreadableOneStillNotifies)
{
    control->EditValueAsText(false);
    ASSERT_NE(g_lastEntry, nullptr);
    g_lastEntry->Confirm("0.5");
    EXPECT_DOUBLE_EQ(gain.GetValue(), 0.5);
    EXPECT_EQ(log.changes, 1);
    g_lastEntry->Confirm("loud");
    // Text that is no number leaves 0.5 in place, yet the change count still rises from 1 to 2.
    EXPECT_DOUBLE_EQ(gain.GetValue(), 0.5);
    EXPECT_EQ(log.changes, 2);
    g_lastEntry->Confirm("7");
    EXPECT_DOUBLE_EQ(gain.GetValue(), 1.0) << "clamped to the range";
}

TEST_F(TextEntry, TheMaxValueOpensTheEditDialogAndNothingOpensWithoutTarget)
{
    control->EditValueAsText(true);
    // Asking for the maximum does not fall back to the main value when there is no maximum.
    EXPECT_EQ(g_lastEntry, nullptr) << "no max value";
    YValueParameter top{YValueRef<double>(0.75), 0.0, 1.0};
    control->SetMaxValueObject(&top, false);
    control->EditValueAsText(true);
    ASSERT_NE(g_lastEntry, nullptr);
    EXPECT_EQ(g_lastEntry->request.Title.ToUtf8(), "Enter new maximum value");
    EXPECT_EQ(g_lastEntry->request.WindowIdentifier.ToUtf8(), "EditDialog");
    EXPECT_EQ(g_lastEntry->request.Anchor, nullptr);
    g_lastEntry->Confirm("0.9");
    EXPECT_DOUBLE_EQ(top.GetValue(), 0.9);
    EXPECT_DOUBLE_EQ(gain.GetValue(), 0.0);

    // Cleared because it still points at the entry made above, which would hide that none is made
    // now.
    g_lastEntry = nullptr;
    control->SetValueObject(nullptr, false);
    control->EditValueAsText(false);
    EXPECT_EQ(g_lastEntry, nullptr);
}
