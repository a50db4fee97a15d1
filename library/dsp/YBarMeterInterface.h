#pragma once

#include "graphics/YColor.h"

class YDrawer;

// What a level bar asks of the bar meter that paints it: the stretch between two values
// in one colour (whose alpha the meter's style may scale), and the meter's bar colour.
// The bar meter control implements it.
class YBarMeterInterface
{
public:
    virtual ~YBarMeterInterface() = default;

    virtual void PaintBar(YDrawer& drawer, double from, double to, YColor& colour) = 0;
    virtual YColor GetBarMeterColor(YDrawer& drawer) = 0;
};
