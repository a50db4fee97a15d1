#pragma once

#include "graphics/YRect.h"

class YControl;
class YDrawer;

// The painting side of one window control: it records which part of each of the window's
// controls waits for a repaint, paints one control at a time and lends drawers for
// measuring outside a paint. It keeps no state of its own: the rectangles and flags it
// works on belong to the controls. A window control gets one with its native window; a
// window system that paints otherwise (OpenGL) installs its own.
//
// Dirty rectangles propagate: what a control adds goes, in window coordinates, into the
// window control's dirty rectangle as well, and the paint pass hands that region on from
// the window control down to every control that overlaps it, because the window is
// composed back to front. A pending area is one bounding rectangle per control.
class YWindowPainter
{
public:
    YWindowPainter() = default;
    YWindowPainter(const YWindowPainter&) = delete;
    YWindowPainter& operator=(const YWindowPainter&) = delete;
    virtual ~YWindowPainter() = default;

    // The control's style was attached (its geometry is measured).
    virtual void OnStyleAttach(YControl&) {}
    // Unites rect (control coordinates, not empty) into the control's dirty rectangle and,
    // moved into window coordinates and cut to the window's visible rectangle, into the
    // window control's; both are marked dirty. False, with nothing changed, when the
    // control's dirty rectangle held rect already. Called under the paint lock.
    virtual bool AddDirtyRect(YControl& control, const YRect& rect);
    // Paints the control (nothing, and nothing asked, for look 0 "empty") through a control
    // drawer on the stack over the window's drawer, clipped to rect (control coordinates):
    // its look, and its contents unless the look says no or it is collapsed.
    virtual void PaintControlArea(YControl& control, const YRect& rect, YDrawer& windowDrawer);
    // A new drawer for measuring the control outside a paint: the style queries for the
    // control and its draw state without anything to draw on. The caller owns it until it
    // hands it back to ReleaseDrawer (YMeasuringDrawer does both).
    virtual YDrawer* CreateDrawer(YControl& control);
    virtual void ReleaseDrawer(YControl& control, YDrawer* drawer);
    // A shown control was hidden, or its window tree closed.
    virtual void OnControlHidden(YControl&) {}
    // The control gives up its style data.
    virtual void OnStyleDetach(YControl&) {}
};
