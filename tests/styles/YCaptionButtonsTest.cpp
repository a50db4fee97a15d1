#include "gui/YCaptionButton.h"
#include "gui/YControl.h"
#include "gui/YLayout.h"
#include "styles/YCaptionButtons.h"
#include "styles/YCaptionItems.h"
#include "styles/YCaptionPanel.h"
#include "styles/YCaptionPanelButton.h"
#include "styles/YCaptionTextArea.h"
#include "styles/YStyleCaption.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A captioned window control of 200 pixels width with a normal caption.
struct CaptionButtonsTest : testing::Test
{
    CaptionButtonsTest()
    {
        window.SetSize(200, 120);
        window.SetCaptionType(2);
        caption.CaptionHeight = 22;
        caption.CaptionImageHeight = 22;
        caption.ContentLeftBorder = 4;
        caption.ContentRightBorder = 6;
        caption.ContentTopBorder = 2;
        caption.ContentBottomBorder = 3;
    }

    YCaptionButton& AddItem(const char* identifier, int8_t order, uint8_t moreFlags = 0)
    {
        auto item = std::make_unique<YCaptionButton>(YString(identifier), YItemContentRef::MakeText(YString(identifier)),
                                                     false, YValueBinding<uint8_t>());
        item->Order = order;
        item->Flags2 |= moreFlags;
        return YCaptionItems::Add(window, std::move(item));
    }

    // The identifiers along the panel's row ("-" for a spacer), the text area first.
    std::vector<std::string> Row()
    {
        std::vector<std::string> names;
        const YCaptionButtons* buttons = YCaptionButtons::Find(window);
        for (YControl* child : buttons->GetPanel()->GetLayouts()[0]->GetChildren())
            names.push_back(child->GetIdentifier().IsEmpty() ? "-" : child->GetIdentifier().ToUtf8());
        return names;
    }

    YControl window{nullptr, YString("Window")};
    YStyleCaption caption;
};
} // namespace

TEST(StyleCaption, HeightAddsTheTopBorderOnlyOutsideTheWindowFrame)
{
    YStyleCaption caption;
    caption.CaptionHeight = 20;
    caption.TopBorder = 4;
    EXPECT_EQ(YStyleCaption::GetCaptionHeight(&caption, false), 24);
    EXPECT_EQ(YStyleCaption::GetCaptionHeight(&caption, true), 20);
    EXPECT_EQ(YStyleCaption::GetCaptionHeight(nullptr, false), 0);
}

TEST_F(CaptionButtonsTest, PanelTakesTheCaptionContentArea)
{
    ASSERT_TRUE(YCaptionButtons::Attach(window, &caption));
    const YCaptionButtons* buttons = YCaptionButtons::Find(window);
    ASSERT_NE(buttons, nullptr);
    const YCaptionPanel* panel = buttons->GetPanel();
    EXPECT_EQ(panel->GetParent(), &window);
    EXPECT_EQ(panel->GetIdentifier().ToUtf8(), "CaptionPanel");
    EXPECT_EQ(panel->GetTextArea().GetIdentifier().ToUtf8(), "Dummy");
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(panel->HasNoBackground());
    EXPECT_EQ(panel->GetX(), 4);
    EXPECT_EQ(panel->GetY(), 2);
    EXPECT_EQ(panel->GetWidth(), 200 - 4 - 6);
    EXPECT_EQ(panel->GetHeight(), 22 - 2 - 3);
}

TEST_F(CaptionButtonsTest, ItemsAreOrderedStablyBeforeTheWindowButtons)
{
    AddItem("A", 3);
    AddItem("B", -1);
    AddItem("C", 3);
    AddItem("D", 0);
    YCaptionButtons::Attach(window, &caption);
    EXPECT_EQ(Row(), (std::vector<std::string>{"Dummy", "B", "D", "A", "C", "Minimize", "Maximize", "Close"}));
    EXPECT_EQ(YCaptionButtons::Find(window)->GetCount(), 7);
}

TEST_F(CaptionButtonsTest, SpacerFollowsAGapItemUnlessItIsFirst)
{
    AddItem("First", 0, YCaptionButton::GapAfter);
    AddItem("Second", 1, YCaptionButton::GapAfter);
    YCaptionItems::Get(window).ButtonSwitches = 0;
    YCaptionButtons::Attach(window, &caption);
    ASSERT_EQ(Row(), (std::vector<std::string>{"Dummy", "First", "Second", "-"}));
    const YControl* spacer = YCaptionButtons::Find(window)->GetPanel()->GetLayouts()[0]->GetChildren()[3];
    EXPECT_EQ(spacer->GetMinWidth(), YCaptionPanelButton::SpacerWidth);
    EXPECT_EQ(spacer->GetMinHeight(), 1);
}

TEST_F(CaptionButtonsTest, ItemButtonsCarryTheirItemAndAlpha)
{
    YCaptionButton& plain = AddItem("Plain", 0);
    YCaptionButton& opaque = AddItem("Opaque", 1, YCaptionButton::OpaqueText);
    opaque.Flags1 |= YCaptionButton::NoBackground;
    YCaptionButtons::Attach(window, &caption);
    YCaptionPanelButton* plainButton = YCaptionButtons::GetItemButton(window, plain);
    YCaptionPanelButton* opaqueButton = YCaptionButtons::GetItemButton(window, opaque);
    ASSERT_NE(plainButton, nullptr);
    ASSERT_NE(opaqueButton, nullptr);
    EXPECT_EQ(plainButton->GetItem(), &plain);
    EXPECT_EQ(plain.CreatedButton, plainButton);
    EXPECT_EQ(plainButton->GetTextAlpha(), YCaptionButtons::ItemAlpha);
    EXPECT_EQ(opaqueButton->GetTextAlpha(), YCaptionButtons::OpaqueItemAlpha);
    EXPECT_EQ(plainButton->GetControlType(), YCaptionPanelButton::CaptionButtonLook);
    EXPECT_EQ(opaqueButton->GetControlType(), YCaptionPanelButton::NoBackgroundLook);

    // A second layout reuses the buttons.
    YCaptionButtons::Attach(window, &caption);
    EXPECT_EQ(YCaptionButtons::GetItemButton(window, plain), plainButton);
}

TEST_F(CaptionButtonsTest, StandardButtonsFollowTheControl)
{
    window.SetFlag(YControl::Flag::Collapsable, true);
    YCaptionItems::Get(window).ButtonSwitches = YCaptionItems::CollapseButton | YCaptionItems::CloseButton;
    YCaptionButtons::Attach(window, &caption);
    EXPECT_EQ(Row(), (std::vector<std::string>{"Dummy", "Collapse", "Close"}));
    const YCaptionButtons* buttons = YCaptionButtons::Find(window);
    EXPECT_EQ(buttons->GetMinimize(), nullptr);
    EXPECT_EQ(buttons->GetMaximize(), nullptr);
    EXPECT_EQ(buttons->GetHelp(), nullptr);
    ASSERT_NE(buttons->GetClose(), nullptr);

    // Switched off, the close button is hidden and leaves the row.
    YCaptionItems::Get(window).ButtonSwitches = YCaptionItems::CollapseButton;
    YCaptionButtons::Attach(window, &caption);
    EXPECT_EQ(Row(), (std::vector<std::string>{"Dummy", "Collapse"}));
    EXPECT_FALSE(buttons->GetClose()->IsVisible());
}

TEST_F(CaptionButtonsTest, NoCaptionHidesThePanel)
{
    YCaptionButtons::Attach(window, &caption);
    window.SetCaptionType(0);
    EXPECT_FALSE(YCaptionButtons::Attach(window, &caption));
    EXPECT_FALSE(YCaptionButtons::Find(window)->GetPanel()->IsVisible());
    window.SetCaptionType(2);
    EXPECT_FALSE(YCaptionButtons::Attach(window, nullptr));
    EXPECT_FALSE(YCaptionButtons::Find(window)->GetPanel()->IsVisible());
}

TEST_F(CaptionButtonsTest, WithoutDefinitionOrPanelNothingIsMade)
{
    EXPECT_TRUE(YCaptionButtons::Attach(window, nullptr));
    EXPECT_EQ(YCaptionButtons::Find(window), nullptr);
    EXPECT_EQ(window.GetChildCount(), 0);
}

TEST_F(CaptionButtonsTest, DetachRemovesPanelAndButtonLinks)
{
    YCaptionButton& item = AddItem("Item", 0);
    YCaptionButtons::Attach(window, &caption);
    ASSERT_NE(item.CreatedButton, nullptr);
    YCaptionButtons::Detach(window);
    EXPECT_EQ(YCaptionButtons::Find(window), nullptr);
    EXPECT_EQ(window.GetChildCount(), 0);
    EXPECT_EQ(item.CreatedButton, nullptr);
    EXPECT_EQ(YCaptionButtons::GetItemButton(window, item), nullptr);
    // Attached again, a new panel is made.
    YCaptionButtons::Attach(window, &caption);
    EXPECT_NE(YCaptionButtons::GetItemButton(window, item), nullptr);
}

TEST_F(CaptionButtonsTest, APanelDeletedWithTheChildrenIsMadeAgain)
{
    YCaptionButton& item = AddItem("Item", 0);
    YCaptionButtons::Attach(window, &caption);
    window.RemoveChildren(0);
    EXPECT_EQ(YCaptionButtons::Find(window)->GetPanel(), nullptr);
    EXPECT_EQ(item.CreatedButton, nullptr);
    EXPECT_FALSE(YCaptionButtons::Attach(window, nullptr));
    EXPECT_TRUE(YCaptionButtons::Attach(window, &caption));
    EXPECT_EQ(Row(), (std::vector<std::string>{"Dummy", "Item", "Minimize", "Maximize", "Close"}));
    EXPECT_NE(item.CreatedButton, nullptr);
}

TEST_F(CaptionButtonsTest, AFullAttachmentTableRefuses)
{
    for (int32_t key = 1; key <= YControl::AttachmentCount; ++key)
        window.GetAttachments().Set(key, YAttachedValue::FromNumber(key));
    EXPECT_THROW(YCaptionButtons::Attach(window, &caption), YException);
    EXPECT_EQ(window.GetChildCount(), 0);
}

TEST_F(CaptionButtonsTest, DoubleClickCollapsesACollapsibleControl)
{
    window.SetFlag(YControl::Flag::Collapsable, true);
    YCaptionButtons::Attach(window, &caption);
    YCaptionPanel* panel = YCaptionButtons::Find(window)->GetPanel();
    YControlEvent event;
    event.Type = YControlEventType::LeftDoubleClick;
    EXPECT_EQ(panel->ProcessEvent(event), 1);
    EXPECT_TRUE(window.IsCollapsed());
    panel->ProcessEvent(event);
    EXPECT_FALSE(window.IsCollapsed());
}

namespace
{
struct ClickCounter : YEventSubscriber
{
    void OnClick(YControlEventArgs& args)
    {
        ++clicks;
        clicked = args.Control;
    }
    int32_t clicks = 0;
    YControl* clicked = nullptr;
};
} // namespace

TEST_F(CaptionButtonsTest, ClickingAnItemsButtonRunsTheItemsEventAndKeepsItsSwitchBound)
{
    uint8_t switched = 0;
    auto toggle = std::make_unique<YCaptionButton>(YString("Wrap"), YItemContentRef::MakeText(YString("Wrap")), true,
                                                   YValueBinding<uint8_t>::Bind(&switched));
    YCaptionButton& item = YCaptionItems::Add(window, std::move(toggle));
    ClickCounter counter;
    item.OnClick.Subscribe(&counter, &ClickCounter::OnClick);
    YCaptionButtons::Attach(window, &caption);
    YCaptionPanelButton* button = YCaptionButtons::GetItemButton(window, item);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsSwitchable());

    button->SwitchedState().Set(1);
    EXPECT_EQ(switched, 1);
    YControlPointArgs args;
    args.Control = button;
    button->OnClick.ExecuteImmediately(args);
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(counter.clicked, button);
    EXPECT_EQ(item.SwitchedState.Get(), 1);
}

TEST_F(CaptionButtonsTest, TheTextAreaTakesWhatTheButtonsLeave)
{
    AddItem("Item", 0).MinWidth = 20;
    AddItem("Other", 1).MinWidth = 30;
    YCaptionItems::Get(window).ButtonSwitches = 0;
    YCaptionButtons::Attach(window, &caption);
    YCaptionPanel& panel = *YCaptionButtons::Find(window)->GetPanel();
    panel.Layout();
    panel.UpdateGeometry();
    std::vector<std::string> placed;
    for (YControl* child : panel.GetLayouts()[0]->GetChildren())
        placed.push_back(child->GetIdentifier().ToUtf8() + " " + std::to_string(child->GetX()) + " " +
                         std::to_string(child->GetWidth()));
    EXPECT_EQ(placed, (std::vector<std::string>{"Dummy 0 140", "Item 140 20", "Other 160 30"}));
}
