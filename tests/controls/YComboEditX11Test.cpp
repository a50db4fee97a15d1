#include "controls/YButton.h"
#include "controls/YComboEdit.h"
#include "controls/YComboEditMenu.h"
#include "core/YEventDispatcher.h"

#include "ComboTestSupport.h"

#include "gui/X11WindowCapture.h"
#include "gui/X11WindowManagerFixture.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace
{
using Flag = YControl::Flag;

YNativeRect ScreenRect(YNativeLayer& layer, const YControl& window)
{
    YNativeRect rect;
    layer.GetWindowRect(YWin32WindowSystem::FindNativeWindow(&window)->GetHandle(), rect);
    return rect;
}

// A window of the X11 layer near the screen's bottom-right corner holding one combo edit
// of eight values, which fills it.
class ComboEditX11 : public X11WindowManagerFixture
{
protected:
    void SetUp() override
    {
        X11WindowManagerFixture::SetUp();
        if (HasFatalFailure())
            return;
        window = std::make_unique<YControl>(nullptr, YString("ComboWindow"));
        window->SetStyle(&style);
        window->SetFlag(Flag::AutoSaveState, false);
        window->SetFlag(Flag::MoveToScreenCenter, false);
        combo = new YComboEdit(window.get(), YString("Combo"), YString("Medium"));
        YArray<YString> texts;
        for (const char* text : {"Lowest", "Low", "Medium", "High", "Highest", "Loud", "Louder", "Loudest"})
            texts.Add(YString(text));
        combo->SetItems(texts);
        window->SetClientLayoutControl(combo);
        const int32_t screenWidth = DisplayWidth(display.Get(), DefaultScreen(display.Get()));
        const int32_t screenHeight = DisplayHeight(display.Get(), DefaultScreen(display.Get()));
        window->CreateWindow(nullptr, YString("Combo"), true, YPoint{screenWidth - 280, screenHeight - 60}, 260, 36,
                             false);
        window->ShowWindow();
    }
    void TearDown() override
    {
        window.reset();
        X11WindowManagerFixture::TearDown();
    }

    // Dispatches the layer's messages and the posted events until the condition holds or
    // five seconds pass.
    bool PumpUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done())
        {
            DispatchReady();
            GlobalEventDispatcher().ExecutePendingEvents();
            if (std::chrono::steady_clock::now() >= deadline)
                return done();
            pollfd watched{layer->GetEventDescriptor(), POLLIN, 0};
            poll(&watched, 1, 10);
        }
        return true;
    }
    // Clicks the screen point as the user's hand.
    void ClickAt(int32_t x, int32_t y)
    {
        display.MovePointer(x, y - 1);
        display.MovePointer(x, y);
        display.Click(1);
        display.Sync();
    }
    static int32_t CountInRow(const YBitmap& picture, int32_t y, YColor colour)
    {
        if (y < 0 || y >= picture.GetHeight())
            return 0;
        const YColor* row = picture.GetPixels() + size_t(y) * size_t(picture.GetWidth());
        return int32_t(std::count(row, row + picture.GetWidth(), colour));
    }

    ComboTestStyle style;
    std::unique_ptr<YControl> window;
    YComboEdit* combo = nullptr;
};
} // namespace

// A click on the "Menu" button near the screen's corner opens the list at the pointer,
// pushed back onto the work area; the server shows its rows. The edit with its open list
// goes as PNG into the build tree. A click on a row puts that row's text into the edit.
TEST_F(ComboEditX11, AnOpenComboListStaysOnTheWorkArea)
{
    YBitmap shownWindow;
    ASSERT_TRUE(PumpUntil([&] { return CaptureShownWindow(*layer, *window, shownWindow); })) << "the window shows";
    YComboEditMenu& list = *combo->GetList();
    const YButton& button = *combo->GetMenuButton();
    const YNativeRect windowRect = ScreenRect(*layer, *window);
    const int32_t pointerX = windowRect.left + button.GetWindowX() + button.GetWidth() / 2;
    const int32_t pointerY = windowRect.top + button.GetWindowY() + button.GetHeight() / 2;
    ClickAt(pointerX, pointerY);

    YBitmap shownList;
    const auto showsText = [&](int32_t index) {
        const YRect cell = list.GetItemRect(index);
        return CountInRow(shownList, (cell.top + cell.bottom) / 2, MenuTestStyle::MenuText) > 0;
    };
    ASSERT_TRUE(PumpUntil([&] {
        return list.IsWindowShown() && CaptureShownWindow(*layer, list, shownList) && showsText(0) && showsText(7);
    })) << "the server shows the list with the texts of its first and last rows";
    const YNativeRect listRect = ScreenRect(*layer, list);
    YRect area;
    system->GetWorkArea(area, &list);
    EXPECT_GE(listRect.left, area.left);
    EXPECT_GE(listRect.top, area.top);
    // The pointer lies nearer the corner than the list's size: it is pushed left and up
    // just far enough to end on the work area's last pixels.
    EXPECT_EQ(listRect.right - 1, area.right);
    EXPECT_EQ(listRect.bottom - 1, area.bottom);
    EXPECT_LT(listRect.left, pointerX);
    EXPECT_LT(listRect.top, pointerY);

    // The edit's window as the server shows it now, with the list above it.
    ASSERT_TRUE(CaptureShownWindow(*layer, *window, shownWindow));
    std::filesystem::create_directories("screenshots");
    ComposeWindows(shownWindow, windowRect, shownList, listRect).SavePNGFile(YString("screenshots/ComboEditX11.png"));

    const YRect row = list.GetItemRect(3);
    ClickAt(listRect.left + (row.left + row.right) / 2, listRect.top + (row.top + row.bottom) / 2);
    EXPECT_TRUE(PumpUntil([&] { return !list.IsWindowShown() && combo->GetText() == YString("High"); }))
        << "the clicked row's text goes into the edit";
}
