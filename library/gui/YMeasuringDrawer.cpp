#include "gui/YMeasuringDrawer.h"

#include "gui/YControl.h"
#include "gui/YWindowObserver.h"

YMeasuringDrawer::YMeasuringDrawer(YControl& control_)
    : control(control_), software(nullptr, 0, 0, 0, 0, &control_, &control_.GetLook())
{
    YControl* window = control.GetWindowControl();
    observer = window ? window->GetWindowObserver() : nullptr;
    drawer = observer ? observer->CreateMeasuringDrawer(control, software) : nullptr;
    if (!drawer)
    {
        observer = nullptr;
        drawer = &software;
    }
}

YMeasuringDrawer::~YMeasuringDrawer()
{
    if (observer)
        observer->DeleteMeasuringDrawer(control, drawer);
}
