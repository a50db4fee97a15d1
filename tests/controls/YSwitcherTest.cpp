#include "controls/YSwitcher.h"

#include "controls/YContextMenu.h"
#include "controls/YMenuItem.h"
#include "controls/YRepeatButton.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "gui/YLayout.h"
#include "gui/YLinearLayout.h"
#include "platform/YWindowMessages.h"
#include "window/YTimer.h"

#include "ButtonTestSupport.h"
#include "ValueControlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A switcher of 120 x 24 over a list of ten items at item 5, in the dialog window beside
// a default button "Ok".
struct SwitcherTest : ButtonFixture
{
    SwitcherTest()
    {
        list.value.SetIndex(5);
        list.value.SetDefault(2);
        ok = &Add(YRect{200, 160, 279, 189}, "Ok", Caption("Ok"));
        ok->SetDefault();
        log.Watch(*ok);
    }
    YSwitcher& Make(bool buttons, YValueObject* value)
    {
        switcher = new YSwitcher(&window, YString("Mode"), value, false, buttons);
        // The switcher does not stretch vertically: the cell keeps its height.
        switcher->SetSize(120, 24);
        cells.Add(*switcher, YRect{10, 10, 129, 33});
        // The test style draws no icons: the buttons get a size of their own.
        for (YRepeatButton* button : {switcher->GetRightButton(), switcher->GetLeftButton()})
            if (button)
                button->SetFixedSize(16, 24);
        changes.Watch(*switcher);
        Open(window);
        switcher->SetFocus();
        return *switcher;
    }
    YSwitcher& Make(bool buttons = false) { return Make(buttons, &list.value); }
    int32_t Wheel(int32_t delta, uint8_t modifiers = 0)
    {
        return SendAtControl(*switcher, YControlEventType::MouseWheel, 20, 12, modifiers, delta);
    }
    int32_t Key(int32_t type, uint32_t key) { return Send(type, 0, 0, 0, key); }
    int32_t Index() const { return list.value.GetIndex(); }

    TestListValue<> list{{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}};
    YButton* ok = nullptr;
    YSwitcher* switcher = nullptr;
    ValueChangeLog changes;
};
} // namespace

TEST(SwitcherWheel, WholeNotchesCountAndAPartOfOneCountsAsOne)
{
    const struct
    {
        int32_t delta, steps;
    } cases[] = {{120, 1}, {360, 3}, {-240, -2}, {239, 1}, {30, 1}, {-119, -1}, {0, 0}, {INT32_MIN, -17895697}};
    for (const auto& c : cases)
        EXPECT_EQ(YSwitcher::WheelSteps(c.delta), c.steps) << c.delta;
}

// The switcher's settings: the switcher look, a tab stop that takes the focus, the caption
// metrics, no vertical stretch, plastic horizontally, the hand over a bound value.
TEST_F(SwitcherTest, TheConstructorMakesAFocusableSwitcher)
{
    Make();
    EXPECT_EQ(switcher->GetControlType(), 18);
    EXPECT_TRUE(switcher->HasFlag(YControl::Flag::TabStop));
    EXPECT_TRUE(switcher->AcceptsFocus());
    EXPECT_EQ(switcher->GetAlphaMetric(), 44);
    EXPECT_EQ(switcher->GetTintMetric(), 3);
    EXPECT_EQ(switcher->GetLayoutRatioY(), 0);
    EXPECT_EQ(switcher->GetPlasticAxes(), 1);
    EXPECT_EQ(switcher->GetRightButton(), nullptr);
    const void* cursor = nullptr;
    EXPECT_EQ(switcher->GetCursorShape(5, 5, cursor), YCursorKind::Hand);
    switcher->SetValueObject(nullptr, false);
    EXPECT_NE(switcher->GetCursorShape(5, 5, cursor), YCursorKind::Hand);
}

// The wheel steps by whole notches (a part of one is one) while no Ctrl, Alt or Shift is
// held; at the ends the value stays and OnChange does not run.
TEST_F(SwitcherTest, TheWheelStepsByNotches)
{
    Make();
    const struct
    {
        int32_t delta;
        int32_t index, changes;
    } cases[] = {{120, 6, 1}, {360, 9, 2}, {120, 9, 2}, {-240, 7, 3}, {-30, 6, 4}, {0, 6, 4}, {-1200, 0, 5}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Wheel(c.delta), 1) << c.delta;
        EXPECT_EQ(Index(), c.index) << c.delta;
        EXPECT_EQ(changes.changes, c.changes) << c.delta;
    }
    for (uint8_t modifier : {YControl::ModifierCtrl, YControl::ModifierAlt, YControl::ModifierShift})
    {
        Wheel(120, modifier);
        EXPECT_EQ(Index(), 0) << int(modifier);
    }
}

// Up and Down step by one value; their releases are swallowed; at the ends nothing changes.
TEST_F(SwitcherTest, UpAndDownStepByOneValue)
{
    Make();
    const struct
    {
        uint32_t key;
        int32_t index, changes;
    } cases[] = {{VK_UP, 6, 1}, {VK_DOWN, 5, 2}, {VK_DOWN, 4, 3}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Key(YControlEventType::KeyDown, c.key), 1);
        EXPECT_EQ(Key(YControlEventType::KeyUp, c.key), 1);
        EXPECT_EQ(Index(), c.index);
        EXPECT_EQ(changes.changes, c.changes);
    }
    list.value.SetIndex(9);
    Key(YControlEventType::KeyDown, VK_UP);
    EXPECT_EQ(Index(), 9);
    EXPECT_EQ(changes.changes, 3);
    EXPECT_EQ(Key(YControlEventType::KeyDown, 'A'), 0) << "other keys are not the switcher's";
}

// Enter opens the plain value menu with the current item; its release is swallowed, so
// the window's default button stays quiet. Choosing the fourth item sets index 3.
TEST_F(SwitcherTest, EnterOpensTheValueMenuAndItsReleaseIsSwallowed)
{
    Make();
    EXPECT_EQ(Key(YControlEventType::KeyDown, VK_RETURN), 1);
    YContextMenu* menu = switcher->GetValueMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetItemCount(), 10);
    EXPECT_EQ(menu->GetMenuItem(5)->GetCaption().Get()->fontNumber, 1) << "the current item in bold";
    EXPECT_EQ(Key(YControlEventType::KeyUp, VK_RETURN), 1);
    RunPosted();
    EXPECT_EQ(log.Count("click Ok"), 0);
    menu->SetSelection(3, false);
    menu->ExecuteSelected();
    RunPosted();
    EXPECT_EQ(Index(), 3);
    EXPECT_EQ(changes.changes, 1);
}

// Without a value Enter is not the switcher's: the default button takes its release.
TEST_F(SwitcherTest, WithoutValueEnterGoesToTheDefaultButton)
{
    Make(false, nullptr);
    YControlEvent enter;
    enter.Control = &window;
    enter.Type = YControlEventType::KeyDown;
    enter.Key = VK_RETURN;
    EXPECT_EQ(switcher->ProcessEvent(enter), 0);
    Key(YControlEventType::KeyDown, VK_RETURN);
    Key(YControlEventType::KeyUp, VK_RETURN);
    RunPosted();
    EXPECT_EQ(log.Count("click Ok"), 1);
    EXPECT_EQ(switcher->GetValueMenu(), nullptr);
}

// A left click inside opens the value menu; outside the switcher the press is not its.
TEST_F(SwitcherTest, ALeftClickOpensTheValueMenu)
{
    Make();
    EXPECT_EQ(SendAtControl(*switcher, YControlEventType::LeftButtonDown, 30, 12), 1);
    EXPECT_EQ(switcher->GetValueMenu(), nullptr) << "the press alone opens nothing";
    EXPECT_EQ(SendAtControl(*switcher, YControlEventType::LeftButtonUp, 30, 12), 1);
    ASSERT_NE(switcher->GetValueMenu(), nullptr);
    EXPECT_EQ(switcher->GetValueMenu()->GetItemCount(), 10);
    YControlEvent outside;
    outside.Control = &window;
    outside.Type = YControlEventType::LeftButtonDown;
    outside.X = 250;
    outside.Y = 100;
    EXPECT_EQ(switcher->ProcessEvent(outside), 0);
}

// A right release with Ctrl alone resets the value to its default.
TEST_F(SwitcherTest, ARightReleaseWithCtrlResets)
{
    Make();
    SendAtControl(*switcher, YControlEventType::RightButtonDown, 30, 12, YControl::ModifierCtrl);
    EXPECT_EQ(SendAtControl(*switcher, YControlEventType::RightButtonUp, 30, 12, YControl::ModifierCtrl), 1);
    EXPECT_EQ(Index(), 2);
    EXPECT_EQ(changes.changes, 1);
}

// With buttons: "Right" (icon 8) and "Left" (icon 9) sit at the switcher's right edge in
// side layouts of their own, take the switcher's help, and step one value up and down;
// held, "Right" repeats.
TEST_F(SwitcherTest, TheRightAndLeftButtonsStepAndRepeat)
{
    Make(true);
    YRepeatButton* right = switcher->GetRightButton();
    YRepeatButton* left = switcher->GetLeftButton();
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(right->GetIdentifier().ToUtf8(), "Right");
    EXPECT_EQ(left->GetIdentifier().ToUtf8(), "Left");
    EXPECT_EQ(right->GetPaintContent(nullptr, 0, 0).Get()->imageNumber, 8);
    EXPECT_EQ(left->GetPaintContent(nullptr, 0, 0).Get()->imageNumber, 9);
    EXPECT_EQ(right->GetControlType(), 1);
    EXPECT_TRUE(right->HasFlag(YControl::Flag::UseParentHelp));
    ASSERT_EQ(switcher->GetLayouts().GetCount(), 2);
    EXPECT_NE(dynamic_cast<YSideLayout*>(switcher->GetLayouts()[1]), nullptr);
    EXPECT_EQ(right->GetX() + right->GetWidth(), switcher->GetWidth()) << "at the right edge";
    EXPECT_LE(left->GetX() + left->GetWidth(), right->GetX()) << "left of Right";

    ClickOn(*right);
    RunPosted();
    EXPECT_EQ(Index(), 6);
    ClickOn(*left);
    ClickOn(*left);
    RunPosted();
    EXPECT_EQ(Index(), 4);
    EXPECT_EQ(changes.changes, 3);

    Press(*right);
    for (int32_t ms = 0; ms < 1000; ++ms)
    {
        clock.Advance(1);
        YTimer::Pump();
        RunPosted();
    }
    const YPoint centre = Centre(*right);
    Release(centre.x, centre.y);
    RunPosted();
    EXPECT_EQ(Index(), 7) << "clicks at 0, 500 and 950 ms";
}

// With buttons shown and no value, presses and releases are left to the others.
TEST_F(SwitcherTest, WithButtonsAndNoValuePressesAreNotTheSwitchers)
{
    Make(true, nullptr);
    YControlEvent event;
    event.Control = &window;
    event.X = switcher->GetWindowX() + 5;
    event.Y = switcher->GetWindowY() + 5;
    for (int32_t type : {YControlEventType::LeftButtonDown, YControlEventType::LeftDoubleClick,
                         YControlEventType::LeftButtonUp})
    {
        event.Type = type;
        EXPECT_EQ(switcher->ProcessEvent(event), 0) << type;
    }
    ClickOn(*switcher->GetRightButton());
    RunPosted();
    EXPECT_EQ(changes.changes, 0);
}

// The help record: the control's name and description, then its three usage lines.
TEST_F(SwitcherTest, TheHelpRecordNamesTheSwitcherAndItsUse)
{
    Make();
    switcher->SetHelp(YString("Chooses the mode."));
    YDataNode node(YString("help"));
    switcher->StoreHelpInfo(node);
    EXPECT_EQ(node.GetAttributeText(YHashedString::Constant("info"), YString()).ToUtf8(), "Chooses the mode.");
    EXPECT_EQ(node.GetAttributeText(YHashedString::Constant("controlname"), YString()).ToUtf8(), "Switcher");
    EXPECT_EQ(node.GetAttributeText(YHashedString::Constant("control"), YString()).ToUtf8(),
              "Switcher is an alternative to a tracker or knob control, but it has a limited set of values.");
    std::vector<std::string> lines;
    for (YDataNode* item = node.GetFirstSubItem(); item; item = item->GetNext())
        if (item->GetName() == YString("controlitem"))
            lines.push_back(item->GetValue().ToText().ToUtf8());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("<control>Left mouse button</control> shows a menu with list of all possible values.", 0),
              0u);
    EXPECT_EQ(lines[1].rfind("<control>Right mouse button</control> shows a menu with additional options.", 0), 0u);
    EXPECT_EQ(lines[2], "<control>Up</control> and <control>Down</control> arrow keys, <control>buttons</control> in "
                        "the control and <control>mouse-wheel</control> increase or decrease the value.");
}
