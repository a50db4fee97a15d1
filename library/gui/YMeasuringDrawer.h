#pragma once

#include "graphics/YControlDrawer.h"

class YControl;
class YDrawer;
class YWindowObserver;

// The drawer a control measures its contents with outside painting, for one measurement:
// the observer of the control's window hands out one of its own over the software drawer
// and takes it back at the end, also when the measurement throws; without an observer the
// software drawer (no target bitmap, the control's draw state) is used.
class YMeasuringDrawer
{
public:
    explicit YMeasuringDrawer(YControl& control);
    YMeasuringDrawer(const YMeasuringDrawer&) = delete;
    YMeasuringDrawer& operator=(const YMeasuringDrawer&) = delete;
    ~YMeasuringDrawer();

    YDrawer& Get() { return *drawer; }

private:
    YControl& control;
    YControlDrawer software;
    YWindowObserver* observer = nullptr;
    YDrawer* drawer = nullptr;
};
