#pragma once

#include <cstdint>

class YControl;
class YDrawer;

// A drawer through which contents are measured outside painting, made for one
// measurement on behalf of a control (list items, menus and other row controls measure
// their rows through it) and given back when the object goes, also when the measurement
// throws. The control layer installs the maker; without one, or without a control, there
// is no drawer and the measurements answer 0.
class YMeasuringDrawer
{
public:
    // Hands out a drawer for the control (never null) and takes it back afterwards.
    struct Maker
    {
        YDrawer* (*make)(YControl& control);
        void (*release)(YControl& control, YDrawer* drawer);
    };

    explicit YMeasuringDrawer(YControl* control);
    ~YMeasuringDrawer();
    YMeasuringDrawer(const YMeasuringDrawer&) = delete;
    YMeasuringDrawer& operator=(const YMeasuringDrawer&) = delete;

    YDrawer* Get() const { return drawer; }

    // The maker of the process (nullptr: none).
    static void Install(const Maker* maker);

private:
    YControl* control;
    const Maker* maker;
    YDrawer* drawer = nullptr;
};
