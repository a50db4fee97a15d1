#pragma once

#include "gui/YControlFactory.h"

// The creator of an element that stands for one control: makes the control as a child of
// the parent, lets it read the element (YControl::LoadProperties) and, when the element
// stands in a layout element, hands it to the parent's last layout (PlaceDescribedControl),
// unless "clientlayout" made it fill the parent's client area instead. The new control
// belongs to its parent from its construction on, so a failure after it leaves the
// control there.
class YDescribedControlCreator : public YElementCreator
{
public:
    using Make = YControl* (*)(YControl& parent);

    // name: a literal, kept as it is.
    YDescribedControlCreator(const char* name, Make make);

    void Create(YControl& parent, const YDataNode& element, bool inLayout) override;

private:
    Make make;
};
