#pragma once

#include "graphics/YColor.h"
#include "graphics/YRect.h"

#include <cstdint>

class YAlphaMask;
class YBitmap;
class YControl;
class YDrawer;
class YFont;

// The style queries of the drawers: standard masks, bitmaps, fonts, colours, metrics and
// zoom, asked for on behalf of the control being painted (context, may be null) in its
// draw state; and the look of controls: how each is painted, where its client area lies,
// and the sizes its decoration needs. YStyle implements it; the look operations answer
// neutrally here (nothing painted, no decoration, zoom 1) until a style gives them.
class YStyleInterface
{
public:
    virtual ~YStyleInterface() = default;

    virtual YAlphaMask* GetStdBitmap(int32_t index, YControl* context, uint8_t state) = 0;
    virtual YBitmap* GetStyleBitmap(int32_t index, YControl* context, uint8_t state) = 0;
    virtual YFont* GetStdFont(int32_t index, YControl* context, uint8_t state) = 0;
    virtual YColor GetStdColor(int32_t index, YControl* context, uint8_t state) = 0;
    virtual YColor AdjustColor(YColor colour, YControl* context, uint8_t state) = 0;
    // Metric numbers that code outside the style asks for.
    enum Metric : int32_t
    {
        MetricDefLayoutSpace = 4,     // the gap layouts put between their children
        MetricDefGridLayoutSpace = 5, // the gap between grid columns
        MetricScrollerLayoutSpace = 6 // the gap around a scroller's bars
    };
    virtual int32_t GetMetric(int32_t index) = 0;
    virtual int32_t ScaleX(int32_t value) = 0;
    virtual int32_t ScaleY(int32_t value) = 0;
    virtual uint8_t GetTextShadowAlpha(YControl* control) = 0;

    // --- The look of controls ---
    // Paints the control's look through its drawer; true when the control's contents are
    // to be painted as well.
    virtual bool PaintControl(YControl& /*control*/, YDrawer& /*drawer*/) { return true; }
    // The control rectangle and the client rectangle of a control of the given extent, in
    // its own coordinates.
    virtual void GetControlRects(YControl& /*control*/, int32_t width, int32_t height, YRect& controlRect,
                                 YRect& clientRect)
    {
        controlRect = YRect{0, 0, width - 1, height - 1};
        clientRect = controlRect;
    }
    // The layout border the look asks for around the control (axis 0: x, 1: y).
    virtual int32_t GetDefaultLayoutBorder(YControl& /*control*/, int32_t /*axis*/) { return 0; }
    // Raises the layout pass's preferred size to what the look's decoration needs.
    virtual void ApplyDecorationMinimum(YControl& /*control*/, int32_t& /*width*/, int32_t& /*height*/) {}
    // The control's size while collapsed (its caption bar).
    virtual void GetCollapsedSize(YControl& /*control*/, int32_t& width, int32_t& height)
    {
        width = 0;
        height = 0;
    }
    // Whether a left press at the point (window coordinates) may move the window; a look
    // without caption has no such area.
    virtual bool IsDragArea(YControl& /*window*/, int32_t /*pointX*/, int32_t /*pointY*/) { return false; }
    // The look's frame taken off an outer length along an axis (0: x, 1: y), and added to
    // a content length.
    virtual int32_t OuterToContent(YControl& /*control*/, int32_t /*axis*/, int32_t length) { return length; }
    virtual int32_t ContentToOuter(YControl& /*control*/, int32_t /*axis*/, int32_t length) { return length; }
    // The zoom the style's lengths are scaled by; stored window sizes are divided by it.
    virtual double GetZoomFactor() { return 1.0; }
};
