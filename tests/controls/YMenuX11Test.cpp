#include "controls/YContextMenu.h"

#include "MenuTestSupport.h"

#include "gui/HostWindowX11Fixture.h"
#include "gui/YHostRunLoop.h"
#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"
#include "gui/X11WindowCapture.h"
#include "gui/X11WindowManagerFixture.h"
#include "window/YTimer.h"

#include "gui/WindowManagerTestSupport.h"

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

YNativeWindowHandle HandleOf(const YControl& window) { return YWin32WindowSystem::FindNativeWindow(&window)->GetHandle(); }

YNativeRect ScreenRect(YNativeLayer& layer, const YControl& window)
{
    YNativeRect rect;
    layer.GetWindowRect(HandleOf(window), rect);
    return rect;
}

// The pixels of the colour in a row of the picture.
int32_t CountInRow(const YBitmap& picture, int32_t y, YColor colour)
{
    if (y < 0 || y >= picture.GetHeight())
        return 0;
    const YColor* row = picture.GetPixels() + size_t(y) * size_t(picture.GetWidth());
    return int32_t(std::count(row, row + picture.GetWidth(), colour));
}

// A context menu of the X11 layer under the process-wide window manager: two check items
// (check marks as the style's icons 92 and 93), a "Zoom" item with a submenu of three
// zoom levels (one checked) and a plain item, in the menu test style.
class MenuScreenshotX11 : public X11WindowManagerFixture
{
protected:
    void SetUp() override
    {
        X11WindowManagerFixture::SetUp();
        if (HasFatalFailure())
            return;
        owner = std::make_unique<YControl>(nullptr, YString("Editor"));
        owner->SetStyle(&style);
        owner->SetFlag(Flag::AutoSaveState, false);
        owner->SetSize(300, 200);
        owner->CreateWindow(nullptr, YString("Editor"), true, YPoint{40, 40}, 300, 200, false);
        owner->ShowWindow();

        menu = std::make_unique<YContextMenu>(owner.get(), YString("Context"));
        menu->SetStyle(&style);
        menu->AddItem(new YMenuItem(YItemContentRef::MakeTextWithIcon(YString("Show grid"), 93), 1));
        menu->AddItem(new YMenuItem(YItemContentRef::MakeTextWithIcon(YString("Show labels"), 92), 2));
        menu->AddItem(new YMenuItem(YItemContentRef::MakeTextWithIcon(YString("Zoom"), 92), 0));
        menu->AddItem(TextItem("Reset view", 4));
        sub = new YContextMenu(menu.get(), YString("Zoom"));
        sub->AddItem(new YMenuItem(YItemContentRef::MakeTextWithIcon(YString("50 %"), 92), 50));
        sub->AddItem(new YMenuItem(YItemContentRef::MakeTextWithIcon(YString("100 %"), 93), 100));
        sub->AddItem(new YMenuItem(YItemContentRef::MakeTextWithIcon(YString("200 %"), 92), 200));
        menu->GetMenuItem(ZoomItem)->SetSubMenu(sub, true);
    }
    void TearDown() override
    {
        if (system)
        {
            menu.reset();
            owner.reset();
        }
        X11WindowManagerFixture::TearDown();
    }

    // The pixel of the window's picture at a point of the screen.
    static YColor At(const YBitmap& picture, const YNativeRect& rect, int32_t x, int32_t y)
    {
        return picture.GetPixel(x - rect.left, y - rect.top);
    }
    static constexpr int32_t ZoomItem = 2;
    GPUSettingsFolder gpuSettings;
    MenuTestStyle style;
    std::unique_ptr<YControl> owner;
    std::unique_ptr<YContextMenu> menu;
    YContextMenu* sub = nullptr;
};
} // namespace

// The menu runs modally at the pointer; moving onto its "Zoom" item opens the submenu
// beside it. The
// server shows the check marks and the submenu arrow; every row is painted under a clip
// inside its cell and the menu's client area; the submenu lies beside its item and on
// the work area. Escape ends the run with 2. The picture goes as PNG into the build tree.
TEST_F(MenuScreenshotX11, AContextMenuWithASubMenuAndCheckMarks)
{
    display.MovePointer(200, 150);
    display.Sync();
    YBitmap shownMenu;
    YBitmap shownSub;
    bool opened = false;
    bool escaped = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    YTimer steps([&] {
        if (std::chrono::steady_clock::now() > deadline)
        {
            menu->EndModal(99);
            return;
        }
        if (escaped)
            return;
        const YRect zoomCell = menu->GetItemRect(ZoomItem);
        if (!opened)
        {
            // The hand moves onto "Zoom": the current item follows it and opens the submenu.
            style.recordRows = true;
            const YNativeRect menuRect = ScreenRect(*layer, *menu);
            display.MovePointer(menuRect.left + zoomCell.left + 20, menuRect.top + (zoomCell.top + zoomCell.bottom) / 2);
            display.Sync();
            opened = true;
            return;
        }
        if (!sub->IsWindowShown() || menu->GetSelection() != ZoomItem)
            return;
        YBitmap first;
        YBitmap second;
        // The arrow in the zoom item's middle row, and the texts of the submenu.
        if (CaptureShownWindow(*layer, *menu, first) && CaptureShownWindow(*layer, *sub, second) &&
            CountInRow(first, (zoomCell.top + zoomCell.bottom) / 2, MenuTestStyle::Arrow) > 0 &&
            CountInRow(second, (sub->GetItemRect(2).top + sub->GetItemRect(2).bottom) / 2, MenuTestStyle::MenuText) > 0)
        {
            shownMenu.Copy(first);
            shownSub.Copy(second);
            escaped = true;
            display.PressKey(0xFF1B, true); // Escape
            display.PressKey(0xFF1B, false);
            display.Sync();
        }
    });
    steps.Start(20);
    EXPECT_EQ(menu->ExecuteModal(), 2) << "Escape cancels the chain";
    ASSERT_TRUE(escaped) << "the server showed the menu and its submenu";
    EXPECT_FALSE(sub->IsWindowShown());

    const YNativeRect menuRect = ScreenRect(*layer, *menu);
    const YNativeRect subRect = ScreenRect(*layer, *sub);
    std::filesystem::create_directories("screenshots");
    ComposeWindows(shownMenu, menuRect, shownSub, subRect).SavePNGFile(YString("screenshots/MenuX11.png"));

    EXPECT_EQ(menuRect.left, 200) << "at the pointer";
    EXPECT_EQ(menuRect.top, 150);
    EXPECT_EQ(subRect.left, menuRect.right) << "beside its item";
    EXPECT_EQ(subRect.top, menuRect.top + menu->GetItemRect(ZoomItem).top);
    YRect area;
    system->GetWorkArea(area, menu.get());
    EXPECT_GE(subRect.left, area.left);
    EXPECT_LE(subRect.right - 1, area.right);
    EXPECT_GE(subRect.top, area.top);
    EXPECT_LE(subRect.bottom - 1, area.bottom);

    ASSERT_FALSE(style.rows.empty());
    for (const MenuTestStyle::PaintedRow& row : style.rows)
    {
        EXPECT_GE(row.clip.left, row.row.left);
        EXPECT_LE(row.clip.right, row.row.right);
        EXPECT_GE(row.clip.top, row.row.top);
        EXPECT_LE(row.clip.bottom, row.row.bottom);
        EXPECT_GE(row.clip.left, 0);
        EXPECT_GE(row.clip.top, 0);
    }
    // The middle row of a checked icon crosses it once (white at its middle), an empty
    // box only at its two sides.
    const auto whiteInMiddle = [](const YBitmap& picture, const YRect& cell) {
        return CountInRow(picture, (cell.top + cell.bottom) / 2, YColor(0xFFFFFFFF));
    };
    EXPECT_EQ(whiteInMiddle(shownMenu, menu->GetItemRect(0)), 3) << "Show grid is checked";
    EXPECT_EQ(whiteInMiddle(shownMenu, menu->GetItemRect(1)), 2) << "Show labels is not";
    EXPECT_EQ(whiteInMiddle(shownSub, sub->GetItemRect(1)), 3) << "100 % is checked";
}

namespace
{
// A host's run loop as a host without threads of its own drives it: the window layer's
// descriptor and one timer, polled on the test's thread, which plays the host's UI thread.
class PollingRunLoop : public YHostRunLoop
{
public:
    bool WatchDescriptor(int descriptor_, std::function<void()> onReadable) override
    {
        descriptor = descriptor_;
        readable = std::move(onReadable);
        return true;
    }
    bool StartTimer(uint32_t periodMs, std::function<void()> onTimer) override
    {
        period = std::max<uint32_t>(periodMs, 1);
        timer = std::move(onTimer);
        next = std::chrono::steady_clock::now();
        return true;
    }
    void Stop() override
    {
        readable = nullptr;
        timer = nullptr;
    }
    // Runs the loop until done or the time is up (false).
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds time)
    {
        const auto deadline = std::chrono::steady_clock::now() + time;
        while (!done())
        {
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline)
                return false;
            pollfd watched{descriptor, POLLIN, 0};
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
            if (readable && poll(&watched, 1, int(std::clamp<int64_t>(wait, 0, period))) > 0)
                readable();
            if (timer && std::chrono::steady_clock::now() >= next)
            {
                next += std::chrono::milliseconds(period);
                timer();
            }
        }
        return true;
    }

private:
    int descriptor = -1;
    uint32_t period = 25;
    std::chrono::steady_clock::time_point next;
    std::function<void()> readable;
    std::function<void()> timer;
};

// The editor in the host's window, driven by the polling loop; its click runs a menu of
// the editor modally, inside the loop's callback.
class MenuHostRunLoopX11 : public HostWindowX11Fixture
{
protected:
    void SetUp() override
    {
        HostWindowX11Fixture::SetUp();
        if (HasFatalFailure())
            return;
        editor.OnClick.Subscribe(&opener, &Opener::Open);
        opener.test = this;
    }
    void TearDown() override
    {
        menu.reset();
        HostWindowX11Fixture::TearDown();
    }

    struct Opener : YEventSubscriber
    {
        void Open(YControlPointArgs&)
        {
            if (std::exchange(opened, true))
                return;
            test->menu = std::make_unique<YContextMenu>(&test->editor, YString("Menu"));
            test->menu->SetStyle(&test->style);
            for (int32_t i = 0; i < 3; ++i)
                test->menu->AddItem(TextItem(("Item " + std::to_string(i)).c_str(), 10 + i));
            test->result = test->menu->ExecuteModal();
            test->chosen = test->menu->GetChosenValue();
            test->runEnded = true;
        }
        bool opened = false;
        MenuHostRunLoopX11* test = nullptr;
    };

    // Clicks the screen point as the user's hand.
    void ClickAt(int x, int y)
    {
        display.MovePointer(x, y);
        display.Click(1);
        display.Sync();
    }

    MenuTestStyle style;
    PollingRunLoop loop;
    Opener opener;
    std::unique_ptr<YContextMenu> menu;
    int32_t result = -1;
    int64_t chosen = -1;
    bool runEnded = false;
};
} // namespace

// The menu's nested run pumps the window layer itself while the host's loop waits inside
// its callback: the menu shows at the pointer, a click on its second item ends the run
// with 1 and the item's value, and the host's loop then drives the editor again.
TEST_F(MenuHostRunLoopX11, AMenuRunsNestedInsideTheHostsRunLoop)
{
    ASSERT_TRUE(attachment.AttachToRunLoop(hostWindow, loop));
    ASSERT_TRUE(loop.RunUntil([this] { return editor.paints > 0; }, std::chrono::seconds(3))) << "first paint";
    ClickAt(HostX + 70, HostY + 40);
    // Inside the run, a timer of the menu's own loop plays the hand once the server shows
    // the menu.
    bool clicked = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    YTimer hand([&] {
        if (!menu || clicked)
            return;
        if (std::chrono::steady_clock::now() > deadline)
        {
            menu->EndModal(99);
            return;
        }
        YBitmap picture;
        if (!menu->IsWindowShown() || !CaptureShownWindow(*layer, *menu, picture) || menu->GetItemRect(1).IsEmpty())
            return;
        const YNativeRect rect = ScreenRect(*layer, *menu);
        const YRect cell = menu->GetItemRect(1);
        const int x = rect.left + (cell.left + cell.right) / 2;
        const int y = rect.top + (cell.top + cell.bottom) / 2;
        display.MovePointer(x, y - 1);
        display.MovePointer(x, y);
        display.Click(1);
        display.Sync();
        clicked = true;
    });
    hand.Start(50);
    ASSERT_TRUE(loop.RunUntil([this] { return runEnded; }, std::chrono::seconds(12))) << "the menu's run";
    hand.Stop();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(chosen, 11);
    EXPECT_FALSE(menu->IsWindowShown());

    const size_t presses = editor.presses.size();
    const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    loop.RunUntil([&] { return std::chrono::steady_clock::now() >= settled; }, std::chrono::seconds(1));
    ClickAt(HostX + 100, HostY + 50);
    EXPECT_TRUE(loop.RunUntil([&] { return editor.presses.size() > presses; }, std::chrono::seconds(3)))
        << "the host's loop drives the editor again";
    attachment.Detach();
}
