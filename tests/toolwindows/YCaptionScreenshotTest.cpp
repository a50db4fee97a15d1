#include "data/YFile.h"
#include "data/YModule.h"
#include "styles/YCaptionButtons.h"
#include "styles/YCaptionPanel.h"
#include "styles/YCaptionTextArea.h"
#include "styles/YStyleCaption.h"

#include "HelpExportFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The shown window with a caption panel; pointer input reaches it through the in-memory
// layer and the window procedure.
struct CaptionScreenshot : HelpExportTest
{
    CaptionScreenshot()
    {
        caption.CaptionImageHeight = 20;
        YCaptionButtons::Attach(*window, &caption);
        window->RelayoutWindow();
        window->ActivateWindow();
        Pump();
    }
    ~CaptionScreenshot() override { Empty(); }
    void Pump()
    {
        YNativeMessage message;
        while (layer.PeekMessage(message, 0, 0, true))
            layer.DispatchMessage(message);
        // Clicks are posted events.
        GlobalEventDispatcher().ExecutePendingEvents();
    }
    void Empty() const
    {
        if (YFile::Exists(screenshots))
            YFile::DeleteTree(screenshots);
    }
    void RightClick(int32_t x, int32_t y)
    {
        layer.InjectMouseMove(HandleOf(*window), x, y);
        layer.InjectButtonDown(HandleOf(*window), VK_RBUTTON, x, y);
        Pump();
        layer.InjectButtonUp(HandleOf(*window), VK_RBUTTON, x, y);
        Pump();
    }

    YStyleCaption caption;
    const YString screenshots = YModule::GetDataPath_File_User(YString("SCREENSHOTS"), false);
};
} // namespace

// Ctrl and Shift with a right click on the caption save the window's picture; with Alt as
// well, or with only one of them, no picture is saved.
TEST_F(CaptionScreenshot, CtrlShiftAndARightClickOnTheCaptionSaveTheWindow)
{
    const YControl& area = YCaptionButtons::Find(*window)->GetPanel()->GetTextArea();
    ASSERT_TRUE(area.IsShownWithSize());
    const int32_t x = area.GetWindowX() + area.GetWidth() / 2;
    const int32_t y = area.GetWindowY() + area.GetHeight() / 2;
    const YString first = YFile::JoinPath(screenshots, YString("Screenshot/Screenshot00.png"));
    const struct
    {
        const char* name;
        std::vector<uint32_t> keys;
        bool saved;
    } cases[] = {
        {"no keys", {}, false},           {"Ctrl", {VK_CONTROL}, false},
        {"Shift", {VK_SHIFT}, false},     {"Ctrl Shift Alt", {VK_CONTROL, VK_SHIFT, VK_MENU}, false},
        {"Ctrl Shift", {VK_CONTROL, VK_SHIFT}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (uint32_t key : c.keys)
            layer.InjectKeyDown(key);
        RightClick(x, y);
        for (uint32_t key : c.keys)
            layer.InjectKeyUp(key);
        EXPECT_EQ(YFile::Exists(first), c.saved);
        Empty();
    }
}
