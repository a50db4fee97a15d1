#pragma once

#include "platform/YMemoryNativeLayer.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// An in-memory layer on a hand-moved clock with the window class "Recorded", whose procedure
// records every message its windows get, lets the test react (onMessage) and then answers
// with the default procedure; WM_PAINT is validated only while validatesPaint is set.
// Create makes windows shown and already painted, so that the queue starts empty.
class NativeLayerFixture : public testing::Test
{
protected:
    NativeLayerFixture()
    {
        active = this;
        layer.RegisterClass("Recorded", &Procedure);
    }
    ~NativeLayerFixture() override { active = nullptr; }

    YNativeWindowHandle Create(int32_t x, int32_t y, int32_t width, int32_t height, YNativeWindowHandle parent = 0,
                               uint32_t style = WS_VISIBLE)
    {
        YNativeWindowParams params;
        params.className = "Recorded";
        params.style = style | (parent != 0 ? WS_CHILD : WS_POPUP);
        params.x = x;
        params.y = y;
        params.width = width;
        params.height = height;
        params.parent = parent;
        const YNativeWindowHandle window = layer.CreateWindow(params);
        layer.BeginPaint(window); // as if its first paint had run
        return window;
    }

    // The messages of one kind that reached the window, in order.
    std::vector<YNativeMessage> ReceivedBy(YNativeWindowHandle window, uint32_t message) const
    {
        std::vector<YNativeMessage> found;
        for (const YNativeMessage& m : received)
            if (m.window == window && m.message == message)
                found.push_back(m);
        return found;
    }

    // Takes and dispatches every message ready now (at most limit); answers them in order.
    std::vector<YNativeMessage> DispatchReady(size_t limit = 100000)
    {
        std::vector<YNativeMessage> taken;
        YNativeMessage message;
        while (taken.size() < limit && layer.PeekMessage(message, 0, 0, true))
        {
            taken.push_back(message);
            layer.DispatchMessage(message);
        }
        return taken;
    }

    ManualClock clock;
    YMemoryNativeLayer layer;
    std::vector<YNativeMessage> received;
    std::function<void(const YNativeMessage&)> onMessage;
    bool validatesPaint = true;

private:
    static int64_t Procedure(YNativeWindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam)
    {
        NativeLayerFixture& test = *active;
        test.received.push_back({window, message, wParam, lParam});
        if (test.onMessage)
            test.onMessage({window, message, wParam, lParam});
        if (message == WM_PAINT && !test.validatesPaint)
            return 0;
        return test.layer.DefWindowProc(window, message, wParam, lParam);
    }

    static inline NativeLayerFixture* active = nullptr;
};

// Message numbers only, for comparing sequences.
inline std::vector<uint32_t> MessageNumbers(const std::vector<YNativeMessage>& messages)
{
    std::vector<uint32_t> numbers;
    for (const YNativeMessage& m : messages)
        numbers.push_back(m.message);
    return numbers;
}
