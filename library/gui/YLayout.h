#pragma once

class YControl;

// The base of the layouts that arrange a control's children. A control owns its layouts
// and deletes them through this base; a child placed by a layout knows it as its owner
// layout and leaves it through Detach when it moves to another parent.
class YLayout
{
public:
    YLayout() = default;
    YLayout(const YLayout&) = delete;
    YLayout& operator=(const YLayout&) = delete;
    virtual ~YLayout() = default;

    // Takes the control out of the layout.
    virtual void Detach(YControl& control) = 0;
};
