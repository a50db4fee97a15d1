#pragma once

#include "graphics/YRect.h"

#include <memory>

class YControl;
class YControlDrawer;
class YDrawer;

// The painting side of one window control: it keeps the dirty rectangles of the window's
// controls and paints one control at a time. A window control gets one together with its
// native window.
//
// Dirty rectangles propagate: what a control adds goes, in window coordinates, into the
// window control's dirty rectangle as well, and the paint pass hands that region on from
// the window control down to every control that overlaps it, because the window is
// composed back to front.
class YPaintTarget
{
public:
    // Unites rect (control coordinates) into the control's dirty rectangle and, moved
    // into window coordinates and cut to the window, into the window control's. False
    // when the control's dirty rectangle covered it already. Called under the paint lock.
    bool AddDirtyRect(YControl& control, const YRect& rect);
    // Paints the control (nothing for look 0, "empty") through a control drawer on the
    // stack over the window's drawer, clipped to rect (control coordinates): its look, and
    // its contents unless the look says no or it is collapsed.
    void PaintControl(YControl& control, const YRect& rect, YDrawer& windowDrawer);
    // A drawer for measuring the control outside a paint: the style queries without
    // anything to draw on.
    std::unique_ptr<YControlDrawer> CreateControlDrawer(YControl& control);
};
