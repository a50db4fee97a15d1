#pragma once

#include "HostWindowX11Fixture.h"

#include "platform/YWindowMessages.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

// A control of a dialog that counts its paints.
class PaintCounter : public YControl
{
public:
    using YControl::YControl;
    bool Paint(YDrawer&) override
    {
        ++paints;
        return false;
    }
    int32_t paints = 0;
};

// A control of a dialog that ends the dialog's modal run with 1 when it is pressed.
class EndRunButton : public YControl
{
public:
    using YControl::YControl;
    int32_t ProcessEvent(YControlEvent& event) override
    {
        if (event.Type != YControlEventType::LeftButtonDown)
            return YControl::ProcessEvent(event);
        EndModal(1);
        return 1;
    }
};

// The editor in the host's window (HostWindowX11Fixture) opens a dialog modally when it is
// clicked, as a button of the editor would: the click's OnClick runs on the host's UI thread
// inside the host's drive of the editor, and the dialog's nested run returns there. The
// dialog holds a meter, which an audio thread asks to repaint after each block it
// processes, and a button that ends the run; the user's hand clicks it from a thread of its
// own once the dialog is on the screen (the host's thread is inside the run meanwhile).
class ModalHostFixture : public HostWindowX11Fixture
{
protected:
    static constexpr int DialogX = 300;
    static constexpr int DialogY = 250;

    void SetUp() override
    {
        HostWindowX11Fixture::SetUp();
        if (HasFatalFailure())
            return;
        dialog = std::make_unique<YControl>(nullptr, YString("Dialog"));
        meter = new PaintCounter(dialog.get(), YString("Meter"));
        meter->SetPosition(10, 70);
        meter->SetSize(180, 20);
        button = new EndRunButton(dialog.get(), YString("End"));
        button->SetPosition(60, 15);
        button->SetSize(80, 40);
        editor.OnClick.Subscribe(&opener, &Opener::Open);
        opener.test = this;
    }
    void TearDown() override
    {
        StopThreads();
        dialog.reset();
        HostWindowX11Fixture::TearDown();
    }

    // How the host drives the editor: until done (true) or its time is up (false).
    using Drive = std::function<bool(const std::function<bool()>&)>;

    // Clicks the editor, whose click runs the dialog modally, and drives the host until the
    // run has ended; the user's hand clicks the dialog's button meanwhile. The run answers
    // the button's result while the audio thread goes on and its repaints are delivered;
    // afterwards the host's drive reaches the editor again.
    void RunModalDialogFromTheEditor(const Drive& drive)
    {
        OpenDialog();
        ASSERT_TRUE(dialog->HasFlag(YControl::Flag::HasNativeWindow));
        meterHandle = YWindows::GetRepaintHandle(meter);
        audio = std::thread([this] { ProcessBlocks(); });

        ClickAt(HostX + 70, HostY + 40);
        // From here on the hand's thread alone uses the test's connection.
        const YPoint buttonCentre{button->GetX() + button->GetWidth() / 2, button->GetY() + button->GetHeight() / 2};
        hand = std::thread([this, buttonCentre] { ClickTheDialogsButton(buttonCentre); });
        ASSERT_TRUE(drive([this] { return runEnded; })) << "the dialog's run";
        hand.join();
        EXPECT_EQ(result, 1);
        EXPECT_GT(blocksWhenRunEnded, blocksWhenRunStarted) << "the audio thread went on";
        EXPECT_GT(meterPaintsWhenRunEnded, meterPaintsWhenRunStarted) << "its repaints were delivered";
        EXPECT_FALSE(dialog->IsWindowShown());

        const size_t presses = editor.presses.size();
        // Presses right after a window hid are dropped; a hand is never that quick.
        const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
        drive([&] { return std::chrono::steady_clock::now() >= settled; });
        ClickAt(HostX + 100, HostY + 50);
        EXPECT_TRUE(drive([&] { return editor.presses.size() > presses; })) << "the host's thread is back";
    }

    // Shows the dialog modelessly: the host's drive alone shows it and delivers its
    // button's press, which hides it with the result.
    void RunModelessDialog(const Drive& drive)
    {
        OpenDialog();
        dialog->ShowModeless();
        ASSERT_TRUE(drive([this] { return meter->paints > 0; })) << "the dialog's first paint";
        ClickAt(DialogX + button->GetX() + 10, DialogY + button->GetY() + 10);
        ASSERT_TRUE(drive([this] { return !dialog->IsWindowShown(); })) << "the button's press";
        EXPECT_EQ(dialog->GetModalResult(), 1);
    }

    void StopThreads()
    {
        stopAudio = true;
        if (audio.joinable())
            audio.join();
        if (hand.joinable())
            hand.join();
    }

    std::unique_ptr<YControl> dialog;
    PaintCounter* meter = nullptr;
    EndRunButton* button = nullptr;
    int32_t result = -1;
    bool runEnded = false;
    int64_t blocksWhenRunStarted = 0;
    int64_t blocksWhenRunEnded = 0;
    int32_t meterPaintsWhenRunStarted = 0;
    int32_t meterPaintsWhenRunEnded = 0;
    std::atomic<int64_t> blocks{0};

private:
    // The dialog's window, owned by the editor's, at a fixed place on the screen.
    void OpenDialog()
    {
        dialog->CreateWindow(&editor, YString("Dialog"), true, YPoint{DialogX, DialogY}, 200, 100, false);
        dialog->SetFlag(YControl::Flag::MoveToScreenCenter, false);
    }
    void ClickAt(int x, int y)
    {
        display.MovePointer(x, y);
        display.Click(1);
        display.Sync();
    }

    struct Opener : YEventSubscriber
    {
        void Open(YControlPointArgs&) { test->RunDialog(); }
        ModalHostFixture* test = nullptr;
    };

    void RunDialog()
    {
        blocksWhenRunStarted = blocks.load();
        meterPaintsWhenRunStarted = meter->paints;
        result = dialog->ExecuteModal();
        blocksWhenRunEnded = blocks.load();
        meterPaintsWhenRunEnded = meter->paints;
        runEnded = true;
    }

    // Blocks of a sine oscillator, each followed by a repaint request for the meter
    // through its handle (which never blocks), about one a millisecond.
    void ProcessBlocks()
    {
        float buffer[64];
        double phase = 0.0;
        while (!stopAudio)
        {
            for (float& sample : buffer)
            {
                sample = float(std::sin(phase));
                phase += 0.0625;
            }
            blocks.fetch_add(1);
            YWindows::ScheduleRepaint(meterHandle);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Waits until the dialog is on the screen, lets the modal run's first moments pass
    // (presses are ignored then) and clicks the button until the dialog goes; when it
    // never shows or never goes, asks the window system to close it, so that the run ends
    // all the same.
    void ClickTheDialogsButton(YPoint buttonCentre)
    {
        const YNativeWindowHandle handle = YWin32WindowSystem::FindNativeWindow(dialog.get())->GetHandle();
        const unsigned long window = layer->GetSystemId(handle);
        const auto isShown = [&] {
            XWindowAttributes attributes{};
            return XGetWindowAttributes(display.Get(), window, &attributes) && attributes.map_state == IsViewable;
        };
        const auto waitFor = [&](bool shown, std::chrono::milliseconds time) {
            const auto deadline = std::chrono::steady_clock::now() + time;
            while (isShown() != shown)
            {
                if (std::chrono::steady_clock::now() >= deadline)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return true;
        };
        if (waitFor(true, std::chrono::seconds(3)))
            for (int attempt = 0; attempt < 5; ++attempt)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
                int screenX = 0;
                int screenY = 0;
                Window child = 0;
                XTranslateCoordinates(display.Get(), window, display.GetRootWindow(), buttonCentre.x, buttonCentre.y,
                                      &screenX, &screenY, &child);
                ClickAt(screenX, screenY);
                if (waitFor(false, std::chrono::seconds(1)))
                    return;
            }
        layer->PostMessage(handle, WM_CLOSE, 0, 0);
    }

    Opener opener;
    YRepaintHandle meterHandle;
    std::atomic<bool> stopAudio{false};
    std::thread audio;
    std::thread hand;
};
