#include "controls/YKnob.h"

#include "gui/FixedCellLayout.h"
#include "gui/X11WindowManagerFixture.h"
#include "gui/YNativeWindow.h"
#include "window/YWindowConfiguration.h"

#include "DragValueTestSupport.h"
#include "gui/WindowManagerTestSupport.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <functional>
#include <memory>

namespace
{
// A knob in a window of the X11 layer under the process-wide window manager, dragged by
// the user's hand (XTest): the pointer warps through the layer (XWarpPointer), and the
// server's pointer is read back on the test's own connection.
class DragX11 : public X11WindowManagerFixture
{
protected:
    void SetUp() override
    {
        X11WindowManagerFixture::SetUp();
        if (HasFatalFailure())
            return;
        owner = std::make_unique<YControl>(nullptr, YString("Editor"));
        owner->SetStyle(&look);
        owner->SetFlag(YControl::Flag::AutoSaveState, false);
        owner->SetSize(300, 200);
        knob = new YKnob(owner.get(), YString("Gain"), &gain, false);
        // The second press may come as a double click: without text entry it drags too.
        knob->SetValueFlag(YValueControl::TextEntryEnabled, false);
        AddFixedCellLayout(*owner).Add(*knob, YRect{10, 10, 109, 39});
        owner->CreateWindow(nullptr, YString("Editor"), true, YPoint{40, 40}, 300, 200, false);
        owner->ShowWindow();
        ASSERT_TRUE(PumpUntil([this] { return owner->IsWindowShown(); })) << "shown";
        const YNativeWindowHandle handle = YWin32WindowSystem::FindNativeWindow(owner.get())->GetHandle();
        press = layer->ClientToScreen(handle, YNativePoint{knob->GetWindowX() + 20, knob->GetWindowY() + 15});
    }
    void TearDown() override
    {
        YWindowConfiguration::Set(YWindowConfiguration::TabletMode, 0);
        if (system)
            owner.reset();
        X11WindowManagerFixture::TearDown();
    }

    // Runs the window system's messages until the condition holds or two seconds passed.
    bool PumpUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done())
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            system->ProcessPendingMessages();
            pollfd watched{layer->GetEventDescriptor(), POLLIN, 0};
            poll(&watched, 1, 10);
        }
        return true;
    }
    // Where the server has the pointer.
    YNativePoint ServerPointer()
    {
        Window root = 0;
        Window child = 0;
        int x = 0;
        int y = 0;
        int windowX = 0;
        int windowY = 0;
        unsigned int state = 0;
        XQueryPointer(display.Get(), display.GetRootWindow(), &root, &child, &x, &y, &windowX, &windowY, &state);
        return YNativePoint{x, y};
    }
    double Increments() const { return (gain.GetValue() - 0.5) / gain.GetInc(); }
    // The hand moves the pointer by dy and the knob steps to the increments.
    bool MoveHand(int32_t dy, double increments)
    {
        display.MovePointer(ServerPointer().x, ServerPointer().y + dy);
        display.Sync();
        return PumpUntil([&] { return std::abs(Increments() - increments) < 1e-6; });
    }

    GPUSettingsFolder gpuSettings;
    KnobTestStyle look;
    YValueParameter gain{YValueRef<double>(0.5), 0.0, 1.0};
    std::unique_ptr<YControl> owner;
    YKnob* knob = nullptr;
    YNativePoint press;
};
} // namespace

// The pointer goes back to where the drag began after every step, so the next move of the
// hand is measured from there; in tablet mode it stays, and the drag start follows it.
TEST_F(DragX11, TheServersPointerGoesBackAfterEveryDragStepOrStaysInTabletMode)
{
    for (bool tabletMode : {false, true})
    {
        SCOPED_TRACE(tabletMode ? "tablet mode" : "warped");
        YWindowConfiguration::Set(YWindowConfiguration::TabletMode, tabletMode);
        gain.SetValue(0.5);
        display.MovePointer(press.x, press.y);
        display.PressButton(1, true);
        display.Sync();
        ASSERT_TRUE(PumpUntil([this] { return knob->IsDragging(); })) << "the press reached the knob";

        ASSERT_TRUE(MoveHand(-10, 160)) << "10 px up: " << Increments();
        const YNativePoint afterStep = ServerPointer();
        EXPECT_EQ(afterStep.x, press.x);
        EXPECT_EQ(afterStep.y, tabletMode ? press.y - 10 : press.y);
        EXPECT_EQ(knob->GetDragStart().y, tabletMode ? 5 : 15);

        ASSERT_TRUE(MoveHand(5, 80)) << "5 px down from where the pointer is: " << Increments();
        display.PressButton(1, false);
        display.Sync();
        ASSERT_TRUE(PumpUntil([this] { return !knob->IsDragging(); }));
    }
}
