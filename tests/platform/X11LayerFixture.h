#pragma once

#include "platform/YX11NativeLayer.h"
#include "support/X11TestDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <poll.h>
#include <vector>

// An X11 layer on the display the tests run on, with the test's own connection beside it
// (the user's hand and the host, see X11TestDisplay), and the window class "Recorded",
// whose procedure records every message, lets the test react (onMessage) and answers with
// the default procedure. Without a display the test fails.
class X11LayerFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        const char* name = std::getenv("DISPLAY");
        ASSERT_TRUE(display.IsOpen()) << "no X display (DISPLAY=" << (name ? name : "")
                                      << "); ./test.sh starts Xvfb for the tests";
        layer = YX11NativeLayer::Open();
        ASSERT_NE(layer, nullptr);
        active = this;
        layer->RegisterClass("Recorded", &Procedure);
    }
    void TearDown() override
    {
        layer.reset();
        active = nullptr;
    }

    // A shown window at a place in its parent (on the screen without one), with its first
    // paint done and the messages of its making consumed.
    YNativeWindowHandle Create(int32_t x, int32_t y, int32_t width, int32_t height, YNativeWindowHandle parent = 0,
                               uint32_t exStyle = 0)
    {
        YNativeWindowParams params;
        params.className = "Recorded";
        params.style = WS_VISIBLE | (parent != 0 ? WS_CHILD : WS_POPUP);
        params.exStyle = exStyle;
        params.x = x;
        params.y = y;
        params.width = width;
        params.height = height;
        params.parent = parent;
        const YNativeWindowHandle window = layer->CreateWindow(params);
        DispatchReady();
        received.clear();
        return window;
    }

    // Dispatches what is ready now.
    void DispatchReady()
    {
        YNativeMessage message;
        while (layer->PeekMessage(message, 0, 0, true))
            layer->DispatchMessage(message);
    }

    // Dispatches messages as they come until one that matches has reached a procedure
    // (posted or sent) after the one the last call found, or twenty seconds (a slow
    // machine's margin) have passed (nullptr).
    const YNativeMessage* PumpUntil(const std::function<bool(const YNativeMessage&)>& matches)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        if (m_Scanned > received.size()) // the test cleared the record
            m_Scanned = 0;
        for (;;)
        {
            DispatchReady();
            for (; m_Scanned < received.size(); ++m_Scanned)
                if (matches(received[m_Scanned]))
                {
                    last = received[m_Scanned++];
                    return &last;
                }
            if (std::chrono::steady_clock::now() >= deadline)
                return nullptr;
            pollfd watched{layer->GetEventDescriptor(), POLLIN, 0};
            poll(&watched, 1, 20);
        }
    }
    const YNativeMessage* PumpUntil(YNativeWindowHandle window, uint32_t number)
    {
        return PumpUntil([=](const YNativeMessage& m) { return m.window == window && m.message == number; });
    }

    // The X window that has the keyboard now.
    unsigned long Focus() { return display.GetInputFocus(); }
    // Gives the keyboard to the X window from the test's connection, as a window manager or
    // the user would.
    void Focus(unsigned long window) { display.SetInputFocus(window); }
    // Dispatches messages as they come until the X window has the keyboard, or twenty seconds
    // have passed (false).
    bool KeyboardReaches(unsigned long window)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Focus() != window)
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            DispatchReady();
            pollfd watched{layer->GetEventDescriptor(), POLLIN, 0};
            poll(&watched, 1, 20);
        }
        return true;
    }
    // A dialog of ours: a pop-up with a system menu, owned by the window, shown and given the
    // keyboard.
    YNativeWindowHandle ShowOwned(YNativeWindowHandle owner)
    {
        YNativeWindowParams params;
        params.className = "Recorded";
        params.style = WS_POPUP | WS_SYSMENU;
        params.width = 200;
        params.height = 100;
        const YNativeWindowHandle window = layer->CreateWindow(params);
        layer->SetOwner(window, owner);
        layer->ShowWindow(window, SW_SHOWNORMAL);
        layer->SetFocus(window);
        return window;
    }

    // The messages of one kind that reached the window, in order.
    std::vector<YNativeMessage> ReceivedBy(YNativeWindowHandle window, uint32_t number) const
    {
        std::vector<YNativeMessage> found;
        for (const YNativeMessage& m : received)
            if (m.window == window && m.message == number)
                found.push_back(m);
        return found;
    }

    X11TestDisplay display;
    std::unique_ptr<YX11NativeLayer> layer;
    std::vector<YNativeMessage> received;
    std::function<void(const YNativeMessage&)> onMessage;
    YNativeMessage last;

private:
    size_t m_Scanned = 0; // received messages PumpUntil has looked at

    static int64_t Procedure(YNativeWindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam)
    {
        X11LayerFixture& test = *active;
        test.received.push_back({window, message, wParam, lParam});
        if (test.onMessage)
            test.onMessage({window, message, wParam, lParam});
        return test.layer->DefWindowProc(window, message, wParam, lParam);
    }

    static inline X11LayerFixture* active = nullptr;
};
