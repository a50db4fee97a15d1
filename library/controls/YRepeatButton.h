#pragma once

#include "controls/YButton.h"
#include "window/YTimer.h"

#include <cstdint>

// A button that clicks at once when pressed (mouse or Enter) and keeps clicking while it
// is held, each wait 0.9 times the one before, from 500 ms down to 40 ms. Releasing it
// clicks no more; a geometry update (a relayout) stops the repetition.
class YRepeatButton : public YButton
{
public:
    static constexpr int32_t FirstInterval = 500;
    static constexpr int32_t MinimumInterval = 40;

    YRepeatButton(YControl* parent, const YString& identifier, const YItemContentRef& caption);

    void UpdateGeometry() override;
    bool IsRepeating() const { return repeatTimer.IsRunning(); }
    // The wait after the given one: 0.9 times it (truncated), at least the minimum.
    static int32_t NextInterval(int32_t interval);

protected:
    bool BeginPress(int32_t pointX, int32_t pointY) override;
    void EndPress(int32_t pointX, int32_t pointY) override;
    void BeginKeyPress(int32_t pointX, int32_t pointY) override;
    void EndKeyPress(int32_t pointX, int32_t pointY) override;

private:
    void StartRepeating(int32_t pointX, int32_t pointY);
    // One tick: a click at the pointer, then the next, shorter wait.
    void Repeat();

    int32_t currentInterval = FirstInterval;
    YTimer repeatTimer{[this] { Repeat(); }};
};
