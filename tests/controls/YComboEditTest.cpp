#include "controls/YButton.h"
#include "controls/YComboEdit.h"
#include "controls/YComboEditItem.h"
#include "controls/YComboEditMenu.h"
#include "core/YEventDispatcher.h"
#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "gui/WindowLifeFixture.h"
#include "platform/YWindowMessages.h"

#include "ComboTestSupport.h"
#include "EditTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;

// A combo edit showing "Start" at (10, 10) in a shown owner window of the in-memory layer
// under the process-wide window manager, in the menu test style, with the rows "Alpha",
// "Beta" and "Gamma".
struct ComboEdits : WindowLifeTest
{
    void SetUp() override
    {
        owner = MakeWindow(nullptr, YString("Owner"));
        owner->SetStyle(&style);
        combo = new YComboEdit(owner.get(), YString("Combo"), YString("Start"));
        combo->SetPosition(10, 10);
        combo->Layout();
        combo->SetSize(200, 24);
        combo->UpdateGeometry();
        owner->ShowWindow();
        log.Watch(*combo);
        YArray<YString> texts;
        for (const char* text : {"Alpha", "Beta", "Gamma"})
            texts.Add(YString(text));
        combo->SetItems(texts);
    }
    void TearDown() override
    {
        GlobalEventDispatcher().ExecutePendingEvents();
        owner.reset();
    }

    int32_t Send(YControl& target, int32_t type, uint32_t key, char16_t character = 0)
    {
        YControlEvent event;
        event.Control = target.GetWindowControl();
        event.Type = type;
        event.Key = key;
        event.Character = character;
        return target.ProcessEvent(event);
    }
    void Press(YControl& target, uint32_t key)
    {
        Send(target, YControlEventType::KeyDown, key);
        Send(target, YControlEventType::KeyUp, key);
    }
    // A click of the hand at the middle of the control, through the layer.
    void Click(YControl& control)
    {
        const int32_t x = control.GetWindowX() + control.GetWidth() / 2;
        const int32_t y = control.GetWindowY() + control.GetHeight() / 2;
        layer.InjectMouseMove(HandleOf(*owner), x, y);
        layer.InjectButtonDown(HandleOf(*owner), VK_LBUTTON, x, y);
        layer.InjectButtonUp(HandleOf(*owner), VK_LBUTTON, x, y);
        DrainAndRun();
    }
    void DrainAndRun()
    {
        system->ProcessPendingMessages();
        GlobalEventDispatcher().ExecutePendingEvents();
    }
    YComboEditMenu& List() { return *combo->GetList(); }
    std::string Text() const { return combo->GetText().ToUtf8(); }

    ComboTestStyle style;
    std::unique_ptr<YControl> owner;
    YComboEdit* combo = nullptr;
    EditLog log;
};

YDataNode& AddItem(YDataNode& items, const char* text)
{
    YDataNode& item = *items.AddSubItem(YString("item"));
    if (text)
        item.SetAttribute(YHashedString(YString("text")), YVariant(YString(text)));
    return item;
}
} // namespace

// The "Menu" button sits at the right edge inside the keyboard button, shows the style's
// icon 11 and takes its help from the edit.
TEST_F(ComboEdits, TheMenuButtonSitsBesideTheKeyboardButton)
{
    YButton* menu = combo->GetMenuButton();
    YButton* key = combo->GetKeyboardButton();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(key, nullptr) << "a combo edit always has the keyboard button";
    EXPECT_EQ(menu->GetIdentifier().ToUtf8(), "Menu");
    EXPECT_EQ(menu->GetParent(), combo);
    EXPECT_TRUE(menu->HasFlag(Flag::UseParentHelp));
    const YItemContent* icon = menu->GetContentRef()->Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->imageKind, YItemContent::ImageStdBitmap);
    EXPECT_EQ(icon->imageNumber, YComboEdit::MenuIcon);
    EXPECT_GT(menu->GetWidth(), 0);
    EXPECT_EQ(menu->GetX() + menu->GetWidth() + style.metrics[YStyleInterface::MetricDefLayoutSpace], key->GetX())
        << "inside the keyboard button, one layout space apart";
    EXPECT_EQ(key->GetX() + key->GetWidth(), combo->GetWidth());
    EXPECT_LE(combo->GetControlRect().right, menu->GetX()) << "the text ends before the buttons";
    EXPECT_EQ(List().GetOwnerWindow(), owner.get());
}

// A click on the button opens the list in the edit's style; choosing a row puts its text in without OnChange
// or OnEnter; typing afterwards posts OnChange as ever.
TEST_F(ComboEdits, ChoosingARowSetsTheTextAndPostsNothing)
{
    Click(*combo->GetMenuButton());
    ASSERT_TRUE(List().IsWindowShown());
    EXPECT_EQ(List().GetStyle(), &style) << "in the style of the edit's window";
    List().SetSelection(1, false);
    Press(List(), VK_RETURN);
    DrainAndRun();
    EXPECT_FALSE(List().IsWindowShown());
    EXPECT_EQ(Text(), "Beta");
    EXPECT_EQ(log.changes, 0);
    EXPECT_EQ(log.enters, 0);

    Send(*combo, YControlEventType::Char, 0, u'!');
    DrainAndRun();
    EXPECT_EQ(log.changes, 1);
}

// Escape, or the activation going elsewhere, closes the list with -1: the text stays.
TEST_F(ComboEdits, EscapeOrAnotherWindowLeavesTheTextUnchanged)
{
    auto other = MakeWindow(nullptr, YString("Other"));
    other->ShowWindow();
    for (bool escape : {true, false})
    {
        SCOPED_TRACE(escape ? "Escape" : "another window");
        combo->ShowList();
        DrainAndRun();
        ASSERT_TRUE(List().IsWindowShown());
        List().SetSelection(2, false);
        if (escape)
        {
            Press(List(), VK_ESCAPE);
        }
        else
        {
            clock.Advance(500);
            layer.SetFocus(HandleOf(List()));
            layer.SetFocus(HandleOf(*other));
        }
        DrainAndRun();
        EXPECT_FALSE(List().IsWindowShown());
        EXPECT_EQ(List().GetChosenValue(), -1);
        EXPECT_EQ(Text(), "Start");
        EXPECT_EQ(log.changes, 0);
    }
}

// Up and Down open the list instead of moving the caret; their releases are taken too;
// Space types a space as in any edit.
TEST_F(ComboEdits, UpAndDownOpenTheListSpaceTypesASpace)
{
    for (uint32_t key : {VK_UP, VK_DOWN})
    {
        SCOPED_TRACE(key);
        combo->SetCaretPos(2);
        EXPECT_EQ(Send(*combo, YControlEventType::KeyDown, key), 1);
        EXPECT_EQ(Send(*combo, YControlEventType::KeyUp, key), 1);
        EXPECT_TRUE(List().IsWindowShown());
        EXPECT_EQ(combo->GetCaretPos(), 2);
        Press(List(), VK_ESCAPE);
        DrainAndRun();
    }
    combo->SetCaretPos(5);
    Send(*combo, YControlEventType::KeyDown, VK_SPACE);
    Send(*combo, YControlEventType::Char, 0, u' ');
    Send(*combo, YControlEventType::KeyUp, VK_SPACE);
    DrainAndRun();
    EXPECT_FALSE(List().IsWindowShown());
    EXPECT_EQ(Text(), "Start ");
    EXPECT_EQ(log.changes, 1);

}

// An edit made in a window before the window opened gets its list owned by the window
// when the list is shown.
TEST_F(ComboEdits, AListMadeBeforeItsWindowJoinsItWhenShown)
{
    auto late = std::make_unique<YControl>(nullptr, YString("Late"));
    auto* early = new YComboEdit(late.get(), YString("Early"), YString());
    EXPECT_EQ(early->GetList()->GetOwnerWindow(), nullptr);
    late->SetStyle(&style);
    late->CreateWindow(nullptr, YString("Late"), true, YPoint{}, 0, 0, false);
    late->ShowWindow();
    early->ShowList();
    EXPECT_EQ(early->GetList()->GetOwnerWindow(), late.get());
    EXPECT_EQ(early->GetList()->GetStyle(), &style);
    EXPECT_TRUE(early->GetList()->IsWindowShown());
}

// Choosing the edit's own text changes nothing (the selection stays); a text that differs
// only in an accent is another text and is taken.
TEST_F(ComboEdits, OnlyAnotherTextIsTaken)
{
    YArray<YString> texts;
    texts.Add(YString("Start"));
    texts.Add(YString::FromUtf8("St\xC3\xA1rt"));
    combo->SetItems(texts);
    for (int32_t row : {0, 1})
    {
        SCOPED_TRACE(row);
        combo->SetSelection(1, 3);
        combo->ShowList();
        List().SetSelection(row, false);
        Press(List(), VK_RETURN);
        DrainAndRun();
        EXPECT_EQ(combo->GetText(), texts[row]);
        EXPECT_EQ(combo->HasSelection(), row == 0) << "a taken text clears the selection";
    }
    EXPECT_EQ(log.changes, 0);
}

// The description: the edit's attributes, then the "text" of each "item" of "items" in
// order; without "items" the list is empty; other elements are passed over; an item
// without "text" fails the load and leaves the rows as they were.
TEST_F(ComboEdits, TheDescriptionGivesTheRows)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> items; // nullptr: an item without text
        bool withItems;
        std::vector<std::string> rows;
        bool fails;
    };
    const Case cases[] = {
        {"three items", {"Low", "Mid", "High"}, true, {"Low", "Mid", "High"}, false},
        {"no items element", {}, false, {}, false},
        {"an empty items element", {}, true, {}, false},
        {"an item without text", {"Low", nullptr, "High"}, true, {"Alpha", "Beta", "Gamma"}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YArray<YString> before;
        for (const char* text : {"Alpha", "Beta", "Gamma"})
            before.Add(YString(text));
        combo->SetItems(before);
        YDataNode element(YString("comboedit"));
        element.SetAttribute(YHashedString(YString("text")), YVariant(YString("Mid")));
        if (c.withItems)
        {
            YDataNode& items = *element.AddSubItem(YString("items"));
            items.AddSubItem(YString("separator"));
            for (const char* text : c.items)
                AddItem(items, text);
        }
        if (c.fails)
        {
            try
            {
                combo->LoadProperties(element);
                ADD_FAILURE() << "an item without text loads";
            }
            catch (const YException& error)
            {
                EXPECT_EQ(error.GetMessage().ToUtf8(), "Could not find required attribute (text).");
            }
        }
        else
        {
            combo->LoadProperties(element);
        }
        EXPECT_EQ(Text(), "Mid") << "the edit's attributes come first";
        std::vector<std::string> rows;
        for (int32_t i = 0; i < List().GetItemCount(); ++i)
            rows.push_back(dynamic_cast<YComboEditItem*>(List().GetMenuItem(i))->GetItemText().ToUtf8());
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(ComboEdits, TheHelpAddsTheListLine)
{
    YDataNode node(YString("help"));
    combo->StoreHelpInfo(node);
    EXPECT_EQ(node.GetAttributeText(YHashedString(YString("controlname")), YString()).ToUtf8(), "Combo-edit");
    EXPECT_EQ(node.GetAttributeText(YHashedString(YString("control")), YString()).ToUtf8(),
              "Combo-edit control is editable like a normal editor, however you can use button located on the "
              "right-hand side to show a menu containing the predefined values.");
    std::vector<std::string> lines;
    for (const YDataNode* item = node.GetFirstSubItem(); item; item = item->GetNext())
        if (item->GetName() == YString("controlitem"))
            lines.push_back(item->GetValue().ToText().ToUtf8());
    ASSERT_EQ(lines.size(), 6u) << "the edit's five, then the list's";
    EXPECT_EQ(lines[5], "<control>Up, Down or Space key</control> or a click on the button shows the menu.");
}

// The list is a window of its own, which the module's shutdown deletes among its windows:
// the edit lives on without it and opens nothing.
TEST_F(ComboEdits, TheEditOutlivesItsDeletedList)
{
    delete combo->GetList();
    EXPECT_EQ(combo->GetList(), nullptr);
    EXPECT_EQ(Send(*combo, YControlEventType::KeyDown, VK_DOWN), 1);
    Click(*combo->GetMenuButton());
    combo->SetItems(YArray<YString>());
    EXPECT_EQ(Text(), "Start");
}
