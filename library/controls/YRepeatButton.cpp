/*
 * Clicks on press and then again from a one-shot style chain: each tick clicks, shortens
 * currentInterval and starts repeatTimer anew. Mouse and key presses share this path, and a
 * release or relayout breaks it by stopping the timer.
 */
#include "controls/YRepeatButton.h"

#include <algorithm>

YRepeatButton::YRepeatButton(YControl* parent, const YString& identifier, const YItemContentRef& caption)
    : YButton(parent, identifier, caption)
{
}

// From 500 the waits run 450, 405, 364 and so on; 40 would give 36 and is held at 40.
int32_t YRepeatButton::NextInterval(int32_t interval)
{
    // In double: 450 * 0.9f would give 404.
    return std::max(int32_t(interval * 0.9), MinimumInterval);
}

void YRepeatButton::StartRepeating(int32_t pointX, int32_t pointY)
{
    Click(pointX, pointY);
    // Without this reset a second press would go on at the shortened pace of the last one.
    currentInterval = FirstInterval;
    repeatTimer.Start(uint32_t(currentInterval));
}

void YRepeatButton::Repeat()
{
    // The pointer is read afresh on each tick, so a repeated click carries the current place, not
    // that of the press.
    const YPoint pointer = GetWindowCursorPos();
    Click(pointer.x, pointer.y);
    currentInterval = NextInterval(currentInterval);
    repeatTimer.Start(uint32_t(currentInterval));
}

bool YRepeatButton::BeginPress(int32_t pointX, int32_t pointY)
{
    StartRepeating(pointX, pointY);
    return true;
}

void YRepeatButton::EndPress(int32_t /*pointX*/, int32_t /*pointY*/)
{
    repeatTimer.Stop();
}

void YRepeatButton::BeginKeyPress(int32_t pointX, int32_t pointY)
{
    StartRepeating(pointX, pointY);
}

void YRepeatButton::EndKeyPress(int32_t /*pointX*/, int32_t /*pointY*/)
{
    repeatTimer.Stop();
}

void YRepeatButton::UpdateGeometry()
{
    YButton::UpdateGeometry();
    repeatTimer.Stop();
}
