#include "styles/YCaptionPanel.h"

#include "styles/YCaptionButtons.h"
#include "styles/YCaptionItems.h"
#include "styles/YStyleCaption.h"

#include "../gui/WindowSystemFixture.h"

#include <gtest/gtest.h>

namespace
{
// A captioned test window that gives its native window up when it goes.
class CaptionedWindow : public TestWindow
{
public:
    CaptionedWindow() { SetCaptionType(2); }
    ~CaptionedWindow() override
    {
        if (YWin32WindowSystem* system = GetWindowSystem())
            system->DestroyNativeWindow(this);
    }
};

class CaptionPanelWindow : public WindowSystemFixture
{
protected:
    void SetUp() override
    {
        WindowSystemFixture::SetUp();
        caption.CaptionImageHeight = 20;
        Create(window);
        YCaptionButtons::Attach(window, &caption);
        panel = YCaptionButtons::Find(window)->GetPanel();
    }
    void DoubleClick()
    {
        YControlEvent event;
        event.Type = YControlEventType::LeftDoubleClick;
        ASSERT_EQ(panel->ProcessEvent(event), 1);
    }

    YStyleCaption caption;
    CaptionedWindow window;
    YCaptionPanel* panel = nullptr;
};
} // namespace

TEST_F(CaptionPanelWindow, ADoubleClickMaximizesAndRestoresAResizableWindow)
{
    DoubleClick();
    EXPECT_TRUE(window.IsWindowMaximized());
    DoubleClick();
    EXPECT_FALSE(window.IsWindowMaximized());
}

TEST_F(CaptionPanelWindow, WithCtrlHeldOrWithoutTheMaximizeButtonTheWindowOnlyRestores)
{
    window.MaximizeWindow();
    ASSERT_TRUE(window.IsWindowMaximized());
    layer.InjectKeyDown(VK_CONTROL);
    DoubleClick();
    EXPECT_FALSE(window.IsWindowMaximized());
    DoubleClick();
    EXPECT_FALSE(window.IsWindowMaximized()) << "Ctrl held: never maximized";
    layer.InjectKeyUp(VK_CONTROL);

    YCaptionItems::Get(window).ButtonSwitches = YCaptionItems::CloseButton;
    DoubleClick();
    EXPECT_FALSE(window.IsWindowMaximized());
}
