#pragma once

class YControl;
class YControlDrawer;
class YDrawer;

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
    // A drawer of its own, on the heap, for measuring the control: made on the software
    // drawer's style context, control and draw state. None (so by default): the software
    // drawer is used.
    virtual YDrawer* CreateMeasuringDrawer(YControl&, YControlDrawer&) { return nullptr; }
    // Takes back a drawer CreateMeasuringDrawer handed out.
    virtual void DeleteMeasuringDrawer(YControl&, YDrawer*) {}
};
