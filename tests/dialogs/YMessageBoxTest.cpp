#include "dialogs/YCursorOverrideGuard.h"
#include "dialogs/YMessageDialog.h"
#include "dialogs/YMessageWindow.h"
#include "dialogs/YStandardDialogs.h"

#include "controls/YButton.h"
#include "controls/YMenuItem.h"
#include "controls/YStatic.h"
#include "core/YDialogHook.h"
#include "data/YModule.h"
#include "graphics/YBitmap.h"
#include "gui/YLayout.h"

#include "controls/ControlTestStyle.h"
#include "gui/WindowLifeFixture.h"
#include "support/ScreenshotFile.h"
#include "toolwindows/YToolWindowModuleParts.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// What the message window over the owner showed while its run waited.
struct SeenBox
{
    std::string caption;
    std::vector<std::string> buttons;
    int32_t defaultButton = -1; // the one drawn bold and pressed by Enter
    int32_t focusedButton = -1;
    bool closeOnEscape = false;
    bool firstButtonHasImage = false;
};

// The control's rectangle in its window (inclusive corners).
YRect RectInWindow(const YControl& control)
{
    return {control.GetWindowX(), control.GetWindowY(), control.GetWindowX() + control.GetWidth() - 1,
            control.GetWindowY() + control.GetHeight() - 1};
}

std::string ShownText(YTextControl& control) { return control.GetPaintContent(nullptr, 0, 0).GetText().ToUtf8(); }

// The control test style with a message-box image of its own: the question mark, a
// square of one colour.
class MessageBoxStyle : public ControlTestStyle
{
public:
    static constexpr YColor QuestionColour = YColor(0xFF2060C0);
    MessageBoxStyle() { question.Fill(QuestionColour); }
    YBitmap* GetStyleBitmap(int32_t index, YControl* /*context*/, uint8_t /*state*/) override
    {
        return index == YMessageWindow::QuestionImage ? &question : nullptr;
    }
    double GetZoom() override { return zoom; }
    YBitmap question{32, 32};
    double zoom = 1.0;
};

// Boxes over a shown owner on the in-memory layer; the user's keys come while the run waits.
struct MessageBoxTest : WindowLifeTest
{
    MessageBoxTest()
    {
        owner->SetStyle(&style);
        owner->ShowWindow();
    }

    YMessageWindow* Box() const { return dynamic_cast<YMessageWindow*>(owner->FindModalWindow()); }
    void Type(uint32_t key)
    {
        layer.InjectKeyDown(key);
        layer.InjectKeyUp(key);
    }
    // Once the box waits: writes it down, then types the keys in turn, one wait each.
    void AnswerWith(std::vector<uint32_t> keys)
    {
        whenIdle = [this, keys] {
            YMessageWindow* box = Box();
            if (!box)
                return;
            SeenBox shown{box->GetCaption().ToUtf8(), {}, -1, -1, box->HasFlag(YControl::Flag::CloseOnEscape)};
            for (int32_t i = 0; i < box->GetButtonCount(); ++i)
            {
                YButton* button = box->GetButton(i);
                shown.buttons.push_back(ShownText(*button));
                if (button->IsDefault())
                    shown.defaultButton = i;
                if (box->GetFocusedControl() == button)
                    shown.focusedButton = i;
            }
            if (box->GetButtonCount() > 0)
                shown.firstButtonHasImage = box->GetButton(0)->GetPaintContent(nullptr, 0, 0).Get()->contentFlags &
                                            YItemContent::HasImage;
            seen.push_back(shown);
            TypeInTurn(keys, 0);
        };
    }
    void TypeInTurn(std::vector<uint32_t> keys, size_t next)
    {
        if (next >= keys.size())
            return;
        Type(keys[next]);
        if (next + 1 < keys.size())
            whenIdle = [this, keys, next] {
                stillOpenAfter.push_back(Box() != nullptr);
                TypeInTurn(keys, next + 1);
            };
    }
    static YItemContentRef Text(const char* text) { return YItemContentRef::MakeText(YString(text)); }

    MessageBoxStyle style;
    std::unique_ptr<YControl> owner = MakeWindow(nullptr, YString("Owner"));
    std::vector<SeenBox> seen;
    std::vector<bool> stillOpenAfter; // per later key: whether the box was still open
};
} // namespace

// An empty caption shows the box's own ("Error", "Information", "Question"); a given one
// is shown unchanged.
TEST_F(MessageBoxTest, EmptyCaptionsShowTheBoxesOwn)
{
    const std::vector<std::function<void(const YString&)>> boxes = {
        [this](const YString& caption) { ShowErrorBox(owner.get(), Text("Failed."), caption); },
        [this](const YString& caption) { ShowInformationBox(owner.get(), Text("Saved."), caption); },
        [this](const YString& caption) { ShowQuestionBox(owner.get(), Text("Delete?"), true, caption); },
        [this](const YString& caption) {
            ShowChoiceBox(owner.get(), Text("Import?"), Text("Replace"), Text("Add"), Text("Cancel"), 0, caption);
        }};
    for (const auto& show : boxes)
        for (const char* caption : {"", "Presets"})
        {
            AnswerWith({VK_RETURN});
            show(YString(caption));
        }
    const char* expected[] = {"Error", "Presets", "Information", "Presets", "Question", "Presets", "Question", "Presets"};
    ASSERT_EQ(seen.size(), 8u);
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].caption, expected[i]) << i;
    EXPECT_EQ(seen[0].buttons, std::vector<std::string>{"Close"});
    EXPECT_TRUE(seen[0].firstButtonHasImage) << "the error box's Close shows the close icon";
    EXPECT_FALSE(seen[2].firstButtonHasImage) << "the information box's Close is text only";
    EXPECT_EQ(seen[4].buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(seen[6].buttons, (std::vector<std::string>{"Replace", "Add", "Cancel"}));
    EXPECT_EQ(owner->FindModalWindow(), nullptr) << "every box is gone after its run";
    EXPECT_TRUE(messages.GetTexts().empty()) << "nothing went through the message hook";
}

// Enter presses the default button, which is also focused: "Yes" or "No" by the flag, the
// choice box's default index (2 gives 3).
TEST_F(MessageBoxTest, EnterAnswersTheDefaultButton)
{
    AnswerWith({VK_RETURN});
    EXPECT_TRUE(ShowQuestionBox(owner.get(), Text("Delete?"), true, YString()));
    AnswerWith({VK_RETURN});
    EXPECT_FALSE(ShowQuestionBox(owner.get(), Text("Delete?"), false, YString()));
    struct Case
    {
        int32_t defaultIndex;
        int32_t answer;
    };
    for (const Case& c : {Case{2, 3}, Case{0, 1}, Case{1, 2}})
    {
        AnswerWith({VK_RETURN});
        EXPECT_EQ(ShowChoiceBox(owner.get(), Text("Import?"), Text("Replace"), Text("Add"), Text("Cancel"),
                                c.defaultIndex, YString()),
                  c.answer)
            << c.defaultIndex;
    }
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].defaultButton, 0);
    EXPECT_EQ(seen[1].defaultButton, 1);
    EXPECT_EQ(seen[1].focusedButton, 1);
    EXPECT_EQ(seen[2].defaultButton, 2);
    EXPECT_EQ(seen[2].focusedButton, 2);
}

// Escape closes every box. A question box takes it as its "No" (also where "Yes" is the
// default, which Enter would give), a choice box as its third button (the caller's
// "Cancel"), whichever button is the default: the Return typed after it finds no box.
TEST_F(MessageBoxTest, EscapeClosesEveryBoxAndAnswersNoOrCancel)
{
    AnswerWith({VK_ESCAPE, VK_RETURN});
    ShowErrorBox(owner.get(), Text("Failed."), YString());
    AnswerWith({VK_ESCAPE, VK_RETURN});
    ShowInformationBox(owner.get(), Text("Saved."), YString());

    for (const bool yesIsDefault : {true, false})
    {
        AnswerWith({VK_ESCAPE, VK_RETURN});
        EXPECT_FALSE(ShowQuestionBox(owner.get(), Text("Replace?"), yesIsDefault, YString())) << yesIsDefault;
    }
    for (const int32_t defaultIndex : {0, 1, 2})
    {
        AnswerWith({VK_ESCAPE, VK_RETURN});
        EXPECT_EQ(ShowChoiceBox(owner.get(), Text("Import?"), Text("Replace"), Text("Add"), Text("Cancel"),
                                defaultIndex, YString()),
                  3)
            << defaultIndex;
    }
    EXPECT_TRUE(stillOpenAfter.empty()) << "each box closed on Escape: no Return found it";
    ASSERT_EQ(seen.size(), 7u);
    for (const SeenBox& box : seen)
        EXPECT_TRUE(box.closeOnEscape) << box.caption;
    EXPECT_EQ(owner->FindModalWindow(), nullptr);
}

// A busy cursor set before a box is lifted while it is open and back after it closed.
TEST_F(MessageBoxTest, TheBusyCursorIsLiftedWhileTheBoxIsOpen)
{
    windows->BeginWaitCursor();
    int32_t whileOpen = 0;
    whenIdle = [this, &whileOpen] {
        whileOpen = windows->GetCursorOverride();
        Type(VK_RETURN);
    };
    ShowInformationBox(owner.get(), Text("Saved."), YString());
    EXPECT_EQ(whileOpen, -1);
    EXPECT_EQ(windows->GetCursorOverride(), 1);
    windows->EndWaitCursor();
}

// The message window: "Info" fills it with the message laid out for wrapping, buttons
// "Button0".. in the bottom row; a default index at or above the count picks none.
TEST_F(MessageBoxTest, TheMessageWindowsArrangement)
{
    YMessageWindow window(owner.get(), YString("Box"), Text("A short message."), 2, 2);
    EXPECT_EQ(window.GetIdentifier().ToUtf8(), "");
    EXPECT_EQ(window.GetCaption().ToUtf8(), "Box");
    EXPECT_EQ(window.GetInfo().GetIdentifier().ToUtf8(), "Info");
    EXPECT_EQ(window.GetInfo().GetMinClientWidth(), YMessageWindow::MinMessageWidth);
    const YItemContentRef shown = window.GetInfo().GetPaintContent(nullptr, 0, 0);
    EXPECT_EQ(shown.Get()->textFlags, 8) << "lines wrap";
    YItemContentRef bottomAligned = YItemContentRef::MakeText(YString("Kept."), YTextFlags(4));
    bottomAligned.GetForWriting()->alignment = 1;
    YMessageWindow kept(owner.get(), YString(), bottomAligned, 1, 0);
    const YItemContentRef keptShown = kept.GetInfo().GetPaintContent(nullptr, 0, 0);
    EXPECT_EQ(keptShown.Get()->textFlags, 4) << "other text flags stay";
    EXPECT_EQ(keptShown.Get()->alignment, YItemContent().alignment) << "the alignment is reset";
    EXPECT_EQ(bottomAligned.Get()->alignment, 1) << "the caller's content is not changed";
    ASSERT_EQ(window.GetButtonCount(), 2);
    for (int32_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(window.GetButton(i)->GetIdentifier().ToUtf8(), "Button" + std::to_string(i));
        EXPECT_EQ(window.GetButton(i)->GetModalValue(), 1);
        EXPECT_FALSE(window.GetButton(i)->IsDefault());
        EXPECT_EQ(window.GetButton(i)->GetMinClientHeight(), 24);
    }
    EXPECT_EQ(window.GetButton(2), nullptr);
    YMessageWindow second(owner.get(), YString("Box"), Text("A short message."), 3, 1);
    EXPECT_EQ(second.GetDefaultButton(), second.GetButton(1));
    ASSERT_EQ(second.GetDefaultControls().GetCount(), 1);
    EXPECT_EQ(second.GetDefaultControls()[0], second.GetButton(1));
    EXPECT_FALSE(window.HasFlag(YControl::Flag::AutoSaveState));
    EXPECT_FALSE(window.IsResizable(false));
    EXPECT_FALSE(window.ShowsHelp());
    EXPECT_TRUE(window.GetSpareRow().GetChildren().IsEmpty());
}

// A long message asks for at most 800 pixels at the style's zoom (within 0.01 of 1: 800);
// a short one for less.
TEST_F(MessageBoxTest, ALongMessageIsHeldTo800Pixels)
{
    std::string words;
    for (int32_t i = 0; i < 200; ++i)
        words += "word ";
    for (const auto& [zoom, width] : {std::pair{1.0, 800}, std::pair{1.005, 800}, std::pair{1.5, 1200}})
    {
        style.zoom = zoom;
        YMessageWindow wide(owner.get(), YString(), Text(words.c_str()), 1, 0);
        EXPECT_EQ(wide.GetWidth(), width) << zoom;
    }
    style.zoom = 1.0;
    YMessageWindow narrow(owner.get(), YString(), Text("Short."), 1, 0);
    EXPECT_GT(narrow.GetWidth(), 0);
    EXPECT_LT(narrow.GetWidth(), YMessageWindow::MaxMessageWidth);
}

// The question box painted while it waits goes as PNG into the build tree: its two
// buttons lie side by side in the picture, below the message, and each paints something;
// the style's question image is left of the message.
TEST_F(MessageBoxTest, APaintedQuestionBoxShowsItsButtons)
{
    YBitmap picture;
    std::vector<YRect> buttons;
    YRect message;
    YRect icon;
    whenIdle = [&, this] {
        YMessageWindow* box = Box();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->GetIcon(), nullptr);
        ASSERT_TRUE(box->TakeScreenshot(picture));
        message = RectInWindow(box->GetInfo());
        icon = RectInWindow(*box->GetIcon());
        for (int32_t i = 0; i < box->GetButtonCount(); ++i)
            buttons.push_back(RectInWindow(*box->GetButton(i)));
        Type(VK_RETURN);
    };
    EXPECT_TRUE(ShowQuestionBox(owner.get(), Text("Are you sure you want to delete the file?"), true, YString()));
    ASSERT_GT(picture.GetWidth(), 0);
    SaveScreenshot(picture, "YMessageBoxTest.png");

    EXPECT_LT(icon.right, message.left) << "the image is left of the message";
    const YColor centre = picture.GetPixel((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
    EXPECT_GT(centre.GetBlue(), centre.GetRed() + 60) << "the image's blue, softened like every static";
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_LT(buttons[0].right, buttons[1].left) << "side by side, in button order";
    for (const YRect& button : buttons)
    {
        EXPECT_GE(button.left, 0);
        EXPECT_LT(button.right, picture.GetWidth());
        EXPECT_LT(button.bottom, picture.GetHeight());
        EXPECT_GT(button.top, message.bottom) << "below the message";
        EXPECT_GE(button.GetHeight(), 24);
        std::set<uint32_t> colours;
        for (int32_t y = button.top; y <= button.bottom; ++y)
            for (int32_t x = button.left; x <= button.right; ++x)
                colours.insert(picture.GetPixel(x, y).value);
        EXPECT_GT(colours.size(), 1u) << "the button painted its face and caption";
    }
}

// FormatIconTextMarkup: the icon cell empty for -1 or the named built-in icon, the caption
// escaped so that it opens no tag, bold when asked.
TEST(FormatIconTextMarkup, IconCellAndEscapedCaption)
{
    const std::string plain = FormatIconTextMarkup(YString("a < b"), -1, false).ToUtf8();
    EXPECT_EQ(plain, "<tr padding=0 cellspaces=0 height=100%><td valign=center width=MaxStdIconSizeX fillalpha=50 "
                     "padding=3><center></center></td><td valign=center><left>a &lt; b</td></tr>");
    const std::string close = FormatIconTextMarkup(YString("Close"), 26, true).ToUtf8();
    EXPECT_NE(close.find("<center><img icon=close align=center valign=center></center>"), std::string::npos);
    EXPECT_NE(close.find("<left><b>Close</td>"), std::string::npos);
}

// The help viewer is the information window "help" at least 500 x 250 without saved
// state: true for "Ok" or "Close", false for "Cancel" and for Escape.
TEST_F(MessageBoxTest, TheHelpViewerAnswersOkOrClose)
{
    struct Case
    {
        bool withOkAndCancel;
        uint32_t key;
        bool answer;
    };
    for (const Case& c : {Case{false, VK_RETURN, true}, Case{true, VK_RETURN, true}, Case{false, VK_ESCAPE, false}})
    {
        std::string identifier;
        int32_t minWidth = 0;
        bool savesState = true;
        whenIdle = [&, this] {
            YControl* box = owner->FindModalWindow();
            ASSERT_NE(box, nullptr);
            identifier = box->GetIdentifier().ToUtf8();
            minWidth = box->GetMinClientWidth();
            savesState = box->HasFlag(YControl::Flag::AutoSaveState);
            Type(c.key);
        };
        EXPECT_EQ(ShowHelpViewer(owner.get(), Text("Missing: a.wav"), YString("Resources"), c.withOkAndCancel),
                  c.answer)
            << c.withOkAndCancel << " " << c.key;
        EXPECT_EQ(identifier, "help");
        EXPECT_EQ(minWidth, 500);
        EXPECT_FALSE(savesState);
    }
}

// The message dialog: "OK" (default) answers 0, the extra button 1.
TEST_F(MessageBoxTest, TheMessageDialogTellsTheExtraButton)
{
    std::vector<std::string> captions;
    whenIdle = [&, this] {
        YMessageWindow* box = Box();
        ASSERT_NE(box, nullptr);
        for (int32_t i = 0; i < box->GetButtonCount(); ++i)
            captions.push_back(ShownText(*box->GetButton(i)));
        Type(VK_RETURN);
    };
    EXPECT_EQ(ShowMessageDialog(owner.get(), YString("3 files were not found."), YString("Errors"), YString("Find")),
              0);
    EXPECT_EQ(captions, (std::vector<std::string>{"OK", "Find"}));
    whenIdle = [this] {
        YMessageWindow* box = Box();
        ASSERT_NE(box, nullptr);
        box->GetButton(1)->SetFocus();
        Type(VK_RETURN); // the focused button takes Enter before the default one
    };
    EXPECT_EQ(ShowMessageDialog(owner.get(), YString("3 files were not found."), YString("Errors"), YString("Find")),
              1);
}

// Without a window system the boxes go through the message hook: its answer index gives
// the box's answer, the default one unless scripted.
TEST(MessageBoxWithoutWindows, TheMessageHookAnswers)
{
    MessageRecorder messages;
    messages.ScriptAnswers({1, 2});
    const YItemContentRef message = YItemContentRef::MakeText(YString("Replace?"));
    EXPECT_FALSE(ShowQuestionBox(nullptr, message, true, YString()));
    EXPECT_EQ(ShowChoiceBox(nullptr, message, YItemContentRef::MakeText(YString("Replace")),
                            YItemContentRef::MakeText(YString("Add")), YItemContentRef::MakeText(YString("Cancel")), 0,
                            YString()),
              3);
    EXPECT_EQ(ShowChoiceBox(nullptr, message, YItemContentRef::MakeText(YString("Replace")),
                            YItemContentRef::MakeText(YString("Add")), YItemContentRef::MakeText(YString("Cancel")), 1,
                            YString()),
              2)
        << "the default answer";
    ShowErrorBox(nullptr, message, YString());
    const std::vector<YUserMessage> shown = messages.GetMessages();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].caption.ToUtf8(), "Question");
    EXPECT_EQ(shown[0].answers[0].ToUtf8(), "Yes");
    EXPECT_EQ(shown[0].answers[1].ToUtf8(), "No");
    EXPECT_EQ(shown[1].answers[2].ToUtf8(), "Cancel");
    EXPECT_EQ(shown[3].caption.ToUtf8(), "Error");
}

// MakeBitmapContent shows the caller's bitmap with the image flag byte.
TEST(MakeBitmapContent, ShowsTheBitmapWithTheFlags)
{
    YBitmap bitmap;
    const YItemContentRef content = MakeBitmapContent(&bitmap, 3);
    ASSERT_FALSE(content.IsEmpty());
    EXPECT_TRUE(content.Get()->contentFlags & YItemContent::HasImage);
    EXPECT_EQ(content.Get()->imageKind, YItemContent::ImageBitmap);
    EXPECT_EQ(content.Get()->imageBitmap, &bitmap);
    EXPECT_EQ(content.Get()->imageMode, 3);
}

// While a module lives the error box and the message dialog of the code beneath the GUI
// are these boxes; afterwards the message hook shows them again.
TEST_F(MessageBoxTest, WhileAModuleLivesTheDialogHookShowsTheBoxes)
{
    RegisterAllModuleParts();
    {
        YModule module;
        AnswerWith({VK_RETURN});
        YDialogHook::ShowErrorBox(owner.get(), YString("Disk full."), YString());
        AnswerWith({VK_RETURN});
        EXPECT_EQ(YDialogHook::ShowMessageDialog(owner.get(), YString("Lost."), YString("Errors"), YString("Find")), 0);
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, "Error");
    EXPECT_EQ(seen[0].buttons, std::vector<std::string>{"Close"});
    EXPECT_EQ(seen[1].buttons, (std::vector<std::string>{"OK", "Find"}));
    EXPECT_TRUE(messages.GetTexts().empty());
    YDialogHook::ShowErrorBox(owner.get(), YString("Disk full."), YString());
    EXPECT_EQ(seen.size(), 2u) << "no box";
    EXPECT_EQ(messages.GetTexts().size(), 1u);
}

// Guards nest: each puts back what it found, so the busy cursor returns with the outermost.
TEST_F(MessageBoxTest, CursorOverrideGuardsNest)
{
    windows->BeginWaitCursor();
    {
        YCursorOverrideGuard outer(owner.get());
        EXPECT_EQ(outer.GetSavedOverride(), 1);
        EXPECT_EQ(windows->GetCursorOverride(), -1);
        {
            YCursorOverrideGuard inner(owner.get());
            EXPECT_EQ(inner.GetSavedOverride(), -1);
        }
        EXPECT_EQ(windows->GetCursorOverride(), -1);
    }
    EXPECT_EQ(windows->GetCursorOverride(), 1);
    windows->EndWaitCursor();
}
