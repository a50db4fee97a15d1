#pragma once

#include "graphics/YControlDrawer.h"

class YControl;
class YDrawer;
class YWindowPainter;

// The drawer a control measures its contents with outside painting, for one measurement:
// the painter of the control's window lends one (YWindowPainter::CreateDrawer) and takes
// it back at the end, also when the measurement throws; a window without a painter lends
// the software drawer on the stack (no target bitmap, the control's draw state).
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
    YWindowPainter* painter = nullptr;
    YDrawer* drawer = nullptr;
};
