/*
 * Borrows a drawer from the window's painter on construction and returns it on destruction, with a
 * software drawer as the fallback.
 */
#include "gui/YMeasuringDrawer.h"

#include "gui/YControl.h"
#include "gui/YWindowPainter.h"

YMeasuringDrawer::YMeasuringDrawer(YControl& control_)
    : control(control_), software(nullptr, 0, 0, 0, 0, &control_, &control_.GetLook())
{
    YControl* window = control.GetWindowControl();
    painter = window ? window->GetWindowPainter() : nullptr;
    drawer = painter ? painter->CreateDrawer(control) : &software;
}

YMeasuringDrawer::~YMeasuringDrawer()
{
    // Without a painter the drawer is the software member, so nothing goes back.
    if (painter)
        painter->ReleaseDrawer(control, drawer);
}
