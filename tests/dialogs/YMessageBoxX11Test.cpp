#include "dialogs/YMessageWindow.h"
#include "dialogs/YStandardDialogs.h"

#include "controls/YButton.h"
#include "gui/YNativeWindow.h"
#include "gui/X11WindowCapture.h"
#include "gui/X11WindowManagerFixture.h"
#include "window/YTimer.h"

#include "controls/ControlTestStyle.h"
#include "gui/WindowManagerTestSupport.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace
{
// A shown owner window of the control test style on the X11 layer under the process-wide
// window manager.
class MessageBoxX11 : public X11WindowManagerFixture
{
protected:
    void SetUp() override
    {
        X11WindowManagerFixture::SetUp();
        if (HasFatalFailure())
            return;
        owner = std::make_unique<YControl>(nullptr, YString("Owner"));
        owner->SetStyle(&style);
        owner->SetFlag(YControl::Flag::AutoSaveState, false);
        owner->CreateWindow(nullptr, YString("Owner"), true, YPoint{40, 40}, 300, 200, false);
        owner->ShowWindow();
    }
    void TearDown() override
    {
        if (system)
            owner.reset();
        X11WindowManagerFixture::TearDown();
    }

    GPUSettingsFolder gpuSettings;
    ControlTestStyle style;
    std::unique_ptr<YControl> owner;
};
} // namespace

// A choice box on the X11 back end: once the server shows it, the user's Enter (XTest,
// the pointer over the box so that it has the keyboard) presses the default third button.
TEST_F(MessageBoxX11, EnterThroughTheServerAnswersTheDefault)
{
    bool pressed = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The steps run inside the modal run, on its timer; the box ends with 99 when the
    // server does not show it in time.
    YTimer steps([&] {
        auto* box = dynamic_cast<YMessageWindow*>(owner->FindModalWindow());
        if (!box || pressed)
            return;
        if (std::chrono::steady_clock::now() > deadline)
        {
            box->EndModal(99);
            return;
        }
        YBitmap picture;
        if (!CaptureShownWindow(*layer, *box, picture))
            return;
        YNativeRect rect;
        layer->GetWindowRect(YWin32WindowSystem::FindNativeWindow(box)->GetHandle(), rect);
        display.MovePointer(rect.left + 20, rect.top + 20);
        display.PressKey(XK_Return, true);
        display.PressKey(XK_Return, false);
        display.Sync();
        pressed = true;
    });
    steps.Start(20);
    EXPECT_EQ(ShowChoiceBox(owner.get(), YItemContentRef::MakeText(YString("Replace the folder's presets?")),
                            YItemContentRef::MakeText(YString("Replace")), YItemContentRef::MakeText(YString("Add")),
                            YItemContentRef::MakeText(YString("Cancel")), 2, YString()),
              3);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(owner->FindModalWindow(), nullptr);
}
