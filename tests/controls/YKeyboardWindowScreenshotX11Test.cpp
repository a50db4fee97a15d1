#include "controls/YButton.h"
#include "controls/YEdit.h"
#include "controls/YEditKeyboard.h"
#include "controls/YKeyboardWindow.h"
#include "gui/YLinearLayout.h"
#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"

#include "ControlTestStyle.h"
#include "X11ScreenshotFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace
{
// A window of the X11 layer with a multi-line edit that has its keyboard button, under the
// control test style; the test opens the edit's keyboard window.
class KeyboardWindowScreenshotX11 : public X11ScreenshotFixture<ControlTestStyle>
{
protected:
    void SetUp() override
    {
        X11WindowManagerFixture::SetUp();
        if (HasFatalFailure())
            return;
        MakeWindow("Form");
        edit = new YEdit(window.get(), YString("Notes"), YString("Hello"), true);
        edit->SetMultiLine(true);
        edit->SetRows(3);
        YLayout::Create<YSideLayout>(*window, int32_t(YSideLayout::Top)).Append(*edit);
        YEditKeyboard::Attach(*edit);
        window->CreateWindow(nullptr, YString("Form"), true, YPoint{80, 60}, 360, 120, false);
        window->ShowWindow();
    }

    // Every key of the keyboard, depth first.
    static void CollectKeys(YControl& control, std::vector<YButton*>& keys)
    {
        for (YControl* child : control.GetChildren())
        {
            if (auto* key = dynamic_cast<YButton*>(child);
                key && child->GetAttachments().Get(YOnScreenKeyboard::KeyAttachment))
                keys.push_back(key);
            CollectKeys(*child, keys);
        }
    }
    static YRect WindowRectOf(const YControl& control)
    {
        return YRect{control.GetWindowX(), control.GetWindowY(), control.GetWindowX() + control.GetWidth() - 1,
                     control.GetWindowY() + control.GetHeight() - 1};
    }

    YEdit* edit = nullptr;
};
} // namespace

// The server shows the keyboard window below the edit, on the work area, with every key
// inside it: framed keys in the style's button look, the Enter key with its icon. The
// picture goes as PNG into the build tree.
TEST_F(KeyboardWindowScreenshotX11, ShowsTheKeysInsideTheWindowOnTheWorkArea)
{
    YBitmap shown;
    YKeyboardWindow* keyboard = nullptr;
    const int32_t ended = RunModally([&] {
        if (!keyboard)
        {
            YEditKeyboard& side = YEditKeyboard::Attach(*edit);
            side.OpenKeyboardWindow();
            keyboard = side.GetKeyboardWindow();
            return;
        }
        YBitmap picture;
        const YRect q = WindowRectOf(*keyboard->GetTargetEdit()); // painted once the copy shows
        if (CaptureShownWindow(*layer, *keyboard, picture) && q.right > q.left &&
            picture.GetPixel(keyboard->GetWidth() / 2, keyboard->GetHeight() - 2) != YColor(0xFF000000))
        {
            shown.Copy(picture);
            window->EndModal(1);
        }
    });
    ASSERT_EQ(ended, 1) << "the server showed the keyboard window";
    ASSERT_NE(keyboard, nullptr);
    std::filesystem::create_directories("screenshots");
    shown.SavePNGFile(YString("screenshots/KeyboardWindowX11.png"));

    // On the work area of the screen, below the edit.
    YNativeRect placed;
    ASSERT_TRUE(layer->GetWindowRect(YWin32WindowSystem::FindNativeWindow(keyboard)->GetHandle(), placed));
    const YNativeRect area = layer->GetMonitors().front().workArea;
    EXPECT_GE(placed.left, area.left);
    EXPECT_GE(placed.top, area.top);
    EXPECT_LE(placed.right, area.right);
    EXPECT_LE(placed.bottom, area.bottom);
    YNativeRect form;
    ASSERT_TRUE(layer->GetWindowRect(YWin32WindowSystem::FindNativeWindow(window.get())->GetHandle(), form));
    EXPECT_EQ(placed.top, form.top + edit->GetWindowY() + edit->GetHeight());

    // Every key lies inside the window and shows the button look's frame.
    std::vector<YButton*> keys;
    CollectKeys(*keyboard, keys);
    ASSERT_EQ(keys.size(), 26u + 1u + 12u + 4u);
    const YColor frame = style.colours[ControlTestStyle::FrameColour];
    for (YButton* key : keys)
    {
        const YRect rect = WindowRectOf(*key);
        ASSERT_GT(rect.GetWidth(), 4) << key->GetContentRef()->GetText().ToUtf8();
        ASSERT_GT(rect.GetHeight(), 4);
        EXPECT_GE(rect.left, 0);
        EXPECT_GE(rect.top, 0);
        EXPECT_LT(rect.right, keyboard->GetWidth());
        EXPECT_LT(rect.bottom, keyboard->GetHeight());
        EXPECT_EQ(shown.GetPixel(rect.left, rect.top), frame);
        EXPECT_EQ(shown.GetPixel(rect.right, rect.bottom), frame);
        EXPECT_EQ(shown.GetPixel(rect.left + rect.GetWidth() / 2, rect.top), frame);
    }
    // The caption of a letter key and the icon of the Enter key leave their marks.
    auto countOther = [&](const YRect& rect, YColor background) {
        int32_t count = 0;
        for (int32_t y = rect.top + 2; y < rect.bottom - 1; ++y)
            for (int32_t x = rect.left + 2; x < rect.right - 1; ++x)
                count += shown.GetPixel(x, y) != background;
        return count;
    };
    const YColor background = style.colours[ControlTestStyle::WindowColour];
    YButton* enter = nullptr;
    YButton* q = nullptr;
    for (YButton* key : keys)
    {
        const uint32_t code = uint32_t(key->GetAttachments().Get(YOnScreenKeyboard::KeyAttachment)->Number);
        if (key->GetIdentifier().ToUtf8() == "Enter")
            enter = key;
        else if (code == u'Q')
            q = key;
    }
    ASSERT_NE(enter, nullptr);
    ASSERT_NE(q, nullptr);
    EXPECT_GT(countOther(WindowRectOf(*q), background), 10);
    int32_t white = 0;
    const YRect enterRect = WindowRectOf(*enter);
    for (int32_t y = enterRect.top + 1; y < enterRect.bottom; ++y)
        for (int32_t x = enterRect.left + 1; x < enterRect.right; ++x)
            white += shown.GetPixel(x, y) == YColor(0xFFFFFFFF);
    EXPECT_GT(white, 40) << "the Enter icon is painted in white";
    // The copy of the edit sits above the keys and inside the window.
    const YRect copy = WindowRectOf(keyboard->GetCopy());
    EXPECT_GE(copy.left, 0);
    EXPECT_GE(copy.top, 0);
    EXPECT_LT(copy.right, keyboard->GetWidth());
    EXPECT_LT(copy.bottom, WindowRectOf(*q).top);
}
