/*
 * Borrows a drawer from the installed maker for the object's lifetime. The maker is read once, so
 * a later Install cannot make another maker release this drawer.
 */
#include "graphics/YMeasuringDrawer.h"

#include <atomic>

namespace
{
std::atomic<const YMeasuringDrawer::Maker*> installedMaker{nullptr};
}

YMeasuringDrawer::YMeasuringDrawer(YControl* control_)
    : control(control_), maker(control_ ? installedMaker.load(std::memory_order_acquire) : nullptr)
{
    if (maker)
        drawer = maker->make(*control);
}

YMeasuringDrawer::~YMeasuringDrawer()
{
    if (drawer)
        maker->release(*control, drawer);
}

// Release pairs with the constructor's acquire: whoever sees the pointer also sees the filled-in
// maker.
void YMeasuringDrawer::Install(const Maker* maker) { installedMaker.store(maker, std::memory_order_release); }
