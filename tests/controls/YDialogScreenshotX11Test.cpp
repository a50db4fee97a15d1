#include "controls/YButton.h"
#include "controls/YDialogButtons.h"
#include "controls/YProgressBar.h"
#include "controls/YStatic.h"
#include "gui/YLayout.h"
#include "gui/YLinearLayout.h"
#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"

#include "ControlTestStyle.h"
#include "X11ScreenshotFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace
{
using Flag = YControl::Flag;

// A modal dialog of the X11 layer under the process-wide window manager: a text, a
// progress bar, and Ok (the default button) and Cancel, with the control test style.
class DialogScreenshotX11 : public X11ScreenshotFixture<ControlTestStyle>
{
protected:
    void SetUp() override
    {
        X11WindowManagerFixture::SetUp();
        if (HasFatalFailure())
            return;

        MakeWindow("CopyPresets");
        window->SetFlag(Flag::MoveToScreenCenter, true);
        window->SetSize(360, 150);
        cancel = AddOkCancelButtons(*window, YDefaultChoice::Ok, &ok);
        YLayout& column = YLayout::Create<YStackLayout>(*window, int32_t(YStackLayout::Vertical));
        auto* text = new YStatic(window.get(), YString("Text"),
                                 YItemContentRef::MakeText(YString("Copying 120 presets to the new folder...")), true);
        column.Append(*text);
        bar = new YProgressBar(window.get(), YString("Progress"));
        bar->value = 40;
        column.Append(*bar);
        window->CreateWindow(nullptr, YString("Copy presets"), true, YPoint{}, 0, 0, false);
    }

    static YRect InWindow(const YControl& control)
    {
        return YRect{control.GetWindowX(), control.GetWindowY(), control.GetWindowX() + control.GetWidth() - 1,
                     control.GetWindowY() + control.GetHeight() - 1};
    }
    // Whether the server shows the button's frame at its corners.
    bool ShowsFrame(const YBitmap& picture, const YControl& button) const
    {
        const YRect rect = InWindow(button);
        const YColor frame = style.colours[ControlTestStyle::FrameColour];
        return picture.GetPixel(rect.left, rect.top) == frame && picture.GetPixel(rect.right, rect.bottom) == frame;
    }
    // The dark pixels inside the button's frame: its text's ink.
    static int32_t Ink(const YBitmap& picture, const YControl& button)
    {
        const YRect rect = InWindow(button);
        int32_t ink = 0;
        for (int32_t y = rect.top + 2; y <= rect.bottom - 2; ++y)
            for (int32_t x = rect.left + 2; x <= rect.right - 2; ++x)
            {
                const YColor pixel = picture.GetPixel(x, y);
                ink += pixel.GetRed() + pixel.GetGreen() + pixel.GetBlue() < 3 * 128 ? 1 : 0;
            }
        return ink;
    }
    static void Save(const YBitmap& picture, const char* name)
    {
        std::filesystem::create_directories("screenshots");
        picture.SavePNGFile(YString("screenshots/") + YString(name));
    }

    YButton* ok = nullptr;
    YButton* cancel = nullptr;
    YProgressBar* bar = nullptr;
};
} // namespace

// The dialog runs modally, centred on the work area, with every button inside it; the
// default button's text is bold (more ink than the same button in the plain font). The
// user's click on Ok ends the run with 1. The picture goes as PNG into the build tree.
TEST_F(DialogScreenshotX11, AModalDialogShowsItsDefaultButtonBoldAndCentred)
{
    enum Phase
    {
        WaitingForPicture,
        WaitingForPlainPicture,
        WaitingForTheEnd
    } phase = WaitingForPicture;
    YBitmap shown;
    YBitmap plain;
    const int32_t ended = RunModally([&] {
        YBitmap picture;
        if (phase == WaitingForPicture && Capture(picture) && ShowsFrame(picture, *ok) && Ink(picture, *ok) > 0)
        {
            shown.Copy(picture);
            ok->SetFont(0);
            ok->Invalidate();
            window->FlushInvalidRect();
            phase = WaitingForPlainPicture;
        }
        else if (phase == WaitingForPlainPicture && Capture(picture) && Ink(picture, *ok) != Ink(shown, *ok))
        {
            plain.Copy(picture);
            YNativeRect rect;
            layer->GetWindowRect(Handle(), rect);
            const YRect button = InWindow(*ok);
            display.MovePointer(rect.left + (button.left + button.right) / 2, rect.top + (button.top + button.bottom) / 2);
            display.Click(1);
            phase = WaitingForTheEnd;
        }
    });
    EXPECT_EQ(ended, 1) << "the click on Ok ends the run";
    ASSERT_EQ(phase, WaitingForTheEnd) << "the server showed both pictures";
    Save(shown, "DialogX11.png");

    EXPECT_GT(Ink(shown, *ok), Ink(plain, *ok) * 11 / 10) << "bold: more ink than plain";
    for (const YButton* button : {ok, cancel})
    {
        const YRect rect = InWindow(*button);
        EXPECT_GT(rect.GetWidth(), 0);
        EXPECT_GE(rect.left, 0);
        EXPECT_GE(rect.top, 0);
        EXPECT_LT(rect.right, window->GetWidth());
        EXPECT_LT(rect.bottom, window->GetHeight());
        EXPECT_TRUE(ShowsFrame(shown, *button)) << button->GetIdentifier().ToUtf8();
    }
    YRect area;
    system->GetWorkArea(area, window.get());
    YNativeRect rect;
    layer->GetWindowRect(Handle(), rect);
    EXPECT_NEAR((rect.left + rect.right) / 2, (area.left + area.right) / 2, 1);
    EXPECT_NEAR((rect.top + rect.bottom) / 2, (area.top + area.bottom) / 2, 1);
}
