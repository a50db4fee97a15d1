#pragma once

class YControl;

// An object that a window control owns together with its native window and that follows
// the window's controls for it (the OpenGL window keeps per-control drawing data).
class YWindowObserver
{
public:
    YWindowObserver() = default;
    YWindowObserver(const YWindowObserver&) = delete;
    YWindowObserver& operator=(const YWindowObserver&) = delete;
    virtual ~YWindowObserver() = default;

    // The control gives up its style data (its look is measured again before it paints).
    virtual void ReleaseControl(YControl& control) = 0;
};
