#include "controls/YDialogButtons.h"

#include "controls/YButton.h"
#include "gui/YLayout.h"
#include "gui/YLinearLayout.h"

#include "ButtonTestSupport.h"
#include "gui/WindowLifeFixture.h"

#include <gtest/gtest.h>

namespace
{
using DialogButtonsTest = ButtonFixture;

// Dialogs run modally on the in-memory layer under the process-wide window manager: the
// user's hand presses and releases through the layer while the run waits.
struct ModalDialogButtons : WindowLifeTest
{
    // A dialog of 300 x 200 with its buttons in fixed cells.
    std::unique_ptr<YControl> MakeDialog() { return MakeWindow(nullptr, YString("Dialog")); }
    void ClickAt(const YControl& dialog, const YControl& button)
    {
        const int32_t x = button.GetWindowX() + button.GetWidth() / 2;
        const int32_t y = button.GetWindowY() + button.GetHeight() / 2;
        layer.InjectButtonDown(HandleOf(dialog), VK_LBUTTON, x, y);
        layer.InjectButtonUp(HandleOf(dialog), VK_LBUTTON, x, y);
    }
};

std::string CaptionOf(YButton& button)
{
    return button.GetPaintContent(nullptr, 0, 0).GetText().ToUtf8();
}

// A button that writes down when the window asks it.
class AskedButton : public YButton
{
public:
    AskedButton(YControl* parent, const YString& identifier, std::vector<std::string>& asked_)
        : YButton(parent, identifier, YItemContentRef::MakeText(identifier)), asked(asked_)
    {
    }
    int32_t ProcessWindowEvent(YControlEvent& event) override
    {
        asked.push_back(GetIdentifier().ToUtf8());
        return YButton::ProcessWindowEvent(event);
    }
    std::vector<std::string>& asked;
};

// A window that writes down when it is asked last.
class AskedWindow : public YControl
{
public:
    explicit AskedWindow(std::vector<std::string>& asked_) : YControl(nullptr, YString("Window")), asked(asked_)
    {
        SetSize(200, 100);
    }
    int32_t ProcessWindowEvent(YControlEvent& event) override
    {
        asked.push_back("window");
        return YControl::ProcessWindowEvent(event);
    }
    std::vector<std::string>& asked;
};
} // namespace

// "Ok" (1) and "Cancel" (2) in a bottom row that becomes the first layout; the default
// choice picks the default button: 0 "Ok", 1 "Cancel", 2 none.
TEST_F(DialogButtonsTest, OkAndCancelWithTheChosenDefault)
{
    struct Case
    {
        YDefaultChoice choice;
        bool okDefault;
        bool cancelDefault;
    };
    const Case cases[] = {{YDefaultChoice::Ok, true, false},
                          {YDefaultChoice::Cancel, false, true},
                          {YDefaultChoice::None, false, false}};
    for (const Case& c : cases)
    {
        YControl dialog(nullptr, YString("Dialog"));
        YLayout& content = AddFixedCellLayout(dialog);
        YButton* ok = nullptr;
        YButton* cancel = AddOkCancelButtons(dialog, c.choice, &ok);
        ASSERT_TRUE(ok && cancel);
        EXPECT_EQ(CaptionOf(*ok), "Ok");
        EXPECT_EQ(CaptionOf(*cancel), "Cancel");
        EXPECT_EQ(ok->GetModalValue(), 1);
        EXPECT_EQ(cancel->GetModalValue(), 2);
        EXPECT_EQ(ok->GetMinClientHeight(), 24);
        EXPECT_EQ(ok->IsDefault(), c.okDefault) << int(c.choice);
        EXPECT_EQ(cancel->IsDefault(), c.cancelDefault) << int(c.choice);
        EXPECT_EQ(dialog.GetDefaultControls().GetCount(), c.okDefault || c.cancelDefault ? 1 : 0);
        ASSERT_EQ(dialog.GetLayouts().GetCount(), 2);
        EXPECT_EQ(dialog.GetLayouts()[1], &content) << "the row moved to the front";
        EXPECT_EQ(ok->GetOwnerLayout(), dialog.GetLayouts()[0]);
        EXPECT_EQ(cancel->GetOwnerLayout(), dialog.GetLayouts()[0]);
        EXPECT_EQ(dialog.GetLayouts()[0]->GetChildren().GetCount(), 2);
    }
}

// A given content replaces the caption when it shows something: a text, an image; an
// empty content or text keeps the caption.
TEST_F(DialogButtonsTest, GivenContentsReplaceTheCaptions)
{
    YItemContentRef icon = YItemContentRef::MakeIcon(7);
    YButton* ok = nullptr;
    YButton* cancel = AddOkCancelButtons(window, YDefaultChoice::Ok, &ok, YItemContentRef::MakeText(YString("Apply")),
                                         YItemContentRef::MakeText(YString()));
    EXPECT_EQ(CaptionOf(*ok), "Apply");
    EXPECT_EQ(CaptionOf(*cancel), "Cancel");
    EXPECT_EQ(ok->GetPaintContent(nullptr, 0, 0).Get()->alignment, 0) << "centred like every button content";

    YButton* close = AddCloseButton(window, icon);
    EXPECT_TRUE(close->GetPaintContent(nullptr, 0, 0).Get()->contentFlags & YItemContent::HasImage);
    YButton* plainClose = AddCloseButton(window);
    EXPECT_EQ(CaptionOf(*plainClose), "Close");
    EXPECT_EQ(plainClose->GetModalValue(), 1);
    EXPECT_TRUE(plainClose->IsDefault());
}

// AddButton appends to the control's last layout (none: the button is only a child) and
// AddModalButton gives it a text caption.
TEST_F(DialogButtonsTest, AddButtonAppendsToTheLastLayout)
{
    YControl bare(nullptr, YString("Bare"));
    YButton* loose = AddModalButton(bare, YString("Loose"), 3, false);
    EXPECT_EQ(loose->GetParent(), &bare);
    EXPECT_EQ(loose->GetOwnerLayout(), nullptr);

    YLayout& first = AddFixedCellLayout(window);
    YLayout& last = YLayout::Create<YSideLayout>(window, int32_t(YSideLayout::Right));
    YButton* button = AddButton(window, YItemContentRef::MakeText(YString("Go")), 4, true);
    EXPECT_EQ(button->GetOwnerLayout(), &last);
    EXPECT_EQ(first.GetChildren().GetCount(), 0);
    EXPECT_EQ(button->GetModalValue(), 4);
    EXPECT_EQ(button->GetFontIndex(), 1);
    EXPECT_EQ(CaptionOf(*button), "Go");
}

// Laid out, the row takes the bottom edge of the window.
TEST_F(DialogButtonsTest, TheButtonRowTakesTheBottomEdge)
{
    YButton* ok = nullptr;
    YButton* cancel = AddOkCancelButtons(window, YDefaultChoice::Ok, &ok);
    for (YButton* button : {ok, cancel})
        button->SetMinClientSize(80, 24); // the test style has no font to size the caption
    Open(window);
    for (YButton* button : {ok, cancel})
    {
        EXPECT_GE(button->GetHeight(), 24);
        EXPECT_GE(button->GetWindowY(), window.GetHeight() - 40) << button->GetIdentifier().ToUtf8();
        EXPECT_LE(button->GetWindowY() + button->GetHeight(), window.GetHeight());
    }
    EXPECT_LE(ok->GetWindowX() + ok->GetWidth(), cancel->GetWindowX()) << "Ok left of Cancel";
}

// Two default buttons are asked in the order they were added, before the window itself;
// the first that takes Enter clicks, the second is not asked then.
TEST(DialogDefaultButtons, AreAskedInOrderBeforeTheWindow)
{
    std::vector<std::string> asked;
    AskedWindow window(asked);
    auto* first = new AskedButton(&window, YString("First"), asked);
    auto* second = new AskedButton(&window, YString("Second"), asked);
    first->SetDefault();
    second->SetDefault();

    YControlEvent key;
    key.Control = &window;
    key.Type = YControlEventType::KeyDown;
    key.Key = 'A';
    window.DispatchEvent(key);
    EXPECT_EQ(asked, (std::vector<std::string>{"First", "Second", "window"}));

    asked.clear();
    key.Key = VK_RETURN;
    window.DispatchEvent(key);
    EXPECT_EQ(asked, (std::vector<std::string>{"First"}));
    key.Type = YControlEventType::KeyUp;
    window.DispatchEvent(key);
    GlobalEventDispatcher().ExecutePendingEvents();
}

// A "Close" button (kind 2) in a modal window: its OnClick runs at once, while the run
// still waits, and then the run ends with 2.
TEST_F(ModalDialogButtons, ACloseButtonRunsOnClickThenEndsTheRunWithTwo)
{
    auto dialog = MakeDialog();
    auto* close = new YButton(dialog.get(), YString("Close"), YButton::Kind::Close);
    AddFixedCellLayout(*dialog).Add(*close, YRect{100, 150, 199, 179});
    struct Order : YEventSubscriber
    {
        void Clicked(YControlPointArgs& args)
        {
            seen.push_back("click, result " + std::to_string(args.Control->GetWindowControl()->GetModalResult()));
        }
        std::vector<std::string> seen;
    } order;
    close->OnClick.Subscribe(&order, &Order::Clicked);
    whenIdle = [&] { ClickAt(*dialog, *close); };
    EXPECT_EQ(dialog->ExecuteModal(), 2);
    EXPECT_EQ(order.seen, (std::vector<std::string>{"click, result 0"}));
}

// Enter in a modal dialog of a field (which has the focus and ignores Enter), Ok and
// Cancel: the default button ends the run on the release (Ok 1, Cancel 2); without a
// default button Enter ends nothing, and the user's Escape then cancels.
TEST_F(ModalDialogButtons, EnterEndsTheRunThroughTheDefaultButton)
{
    struct Case
    {
        YDefaultChoice choice;
        int32_t result;
    };
    for (const Case& c : {Case{YDefaultChoice::Ok, 1}, Case{YDefaultChoice::Cancel, 2}, Case{YDefaultChoice::None, 0}})
    {
        auto dialog = MakeDialog();
        auto* field = new YControl(dialog.get(), YString("Field"));
        AddFixedCellLayout(*dialog).Add(*field, YRect{10, 10, 289, 39});
        YButton* ok = nullptr;
        AddOkCancelButtons(*dialog, c.choice, &ok);
        bool fieldFocused = false;
        bool escaped = false;
        whenIdle = [&] {
            fieldFocused = field->IsFocusedControl();
            layer.InjectKeyDown(VK_RETURN);
            layer.InjectKeyUp(VK_RETURN);
            whenIdle = [&] {
                escaped = true;
                layer.InjectKeyDown(VK_ESCAPE);
            };
        };
        EXPECT_EQ(dialog->ExecuteModal(), c.result == 0 ? 2 : c.result) << int(c.choice);
        EXPECT_EQ(escaped, c.result == 0) << int(c.choice);
        EXPECT_TRUE(fieldFocused);
        EXPECT_NE(ok, nullptr);
    }
}
