#pragma once

#include "graphics/YColor.h"
#include "graphics/YRect.h"

#include <cstdint>
#include <memory>
#include <utility>

class YAlphaMask;
class YBitmap;
class YControl;
class YDataNode;
class YDrawer;
class YFont;
class YResourceLibrary;
class YWindowsModule;

// The style queries of the drawers: standard masks, bitmaps, fonts, colours, metrics and
// zoom, asked for on behalf of the control being painted (context, may be null) in its
// draw state; and the look of controls: how each is painted, where its client area lies,
// and the sizes its decoration needs; and its style settings and resources, through which
// the window manager shares one style among modules of equal settings. YStyle implements
// it; the look, settings and resource operations answer neutrally here (nothing painted,
// no decoration, zoom 1, no settings of its own, no copies) until a style gives them.
class YStyleInterface
{
public:
    YStyleInterface();
    virtual ~YStyleInterface();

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
    // Sets the control's inverted-content flag from what the look paints behind it, before
    // the control paints; nothing here.
    virtual void UpdateColorInversion(YControl& /*control*/) {}
    // The look that paints the window: a style may keep one per display scale; this one
    // here.
    virtual YStyleInterface* GetWindowLook(YControl& /*window*/) { return this; }
    // The veil over an inactive window (alpha 0: none, as here).
    virtual YColor GetOverlayColor() { return YColor(); }
    // The control rectangle and the client rectangle of a control of the given extent, in
    // its own coordinates.
    virtual void GetContentRects(YControl& /*control*/, int32_t width, int32_t height, YRect& controlRect,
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
    // The caption of a control whose look and caption type have one: its text and buttons
    // as a panel among the control's children, made on the first attach and laid out again
    // on every one (the control's geometry update); answers the layout's result, true for
    // a look without captions. Detaching takes the panel away again (the control's style
    // is released). Nothing here.
    virtual bool AttachCaptionPanel(YControl& /*control*/) { return true; }
    virtual void DetachCaptionPanel(YControl& /*control*/) {}
    // Whether a left press at the point (window coordinates) may move the window; a look
    // without caption has no such area.
    virtual bool IsDragArea(YControl& /*window*/, int32_t /*pointX*/, int32_t /*pointY*/) { return false; }
    // The background of a menu bar's caption in its rectangle (the drawer's clip), hot
    // under the pointer or chosen by the keyboard, enabled or not.
    virtual void PaintMenuBarItem(YControl& /*bar*/, YDrawer& /*drawer*/, const YRect& /*rect*/, bool /*hot*/,
                                  bool /*enabled*/)
    {
    }
    // The look's frame taken off an outer length along an axis (0: x, 1: y), and added to
    // a content length.
    virtual int32_t OuterToContent(YControl& /*control*/, int32_t /*axis*/, int32_t length) { return length; }
    virtual int32_t ContentToOuter(YControl& /*control*/, int32_t /*axis*/, int32_t length) { return length; }
    // A scroll bar's element lengths along its axis (0: horizontal, 1: vertical): the arrow
    // at each end and the shortest thumb; 16 each, scaled along the axis.
    virtual void GetScrollBarMetrics(YControl& /*bar*/, int32_t axis, int32_t& arrowLength,
                                     int32_t& minimumThumbLength)
    {
        arrowLength = minimumThumbLength = axis == 0 ? ScaleX(16) : ScaleY(16);
    }
    // A list row's background for the item state (bit 3 selected) and whether the row is
    // the current one; and a row's check box for the state's check value (bits 0 and 1)
    // into its square. Both in the drawer's state.
    virtual void PaintListItemBackground(YControl& /*list*/, YDrawer& /*drawer*/, const YRect& /*row*/,
                                         uint8_t /*itemState*/, bool /*current*/)
    {
    }
    virtual void PaintListCheckBox(YControl& /*list*/, YDrawer& /*drawer*/, uint8_t /*itemState*/,
                                   const YRect& /*square*/)
    {
    }
    // Selectors: the fill of the selected cell for the selector in its draw state
    // (neutral: the control's colour 1).
    virtual YColor GetSelectorColor(YControl& selector, uint8_t state) { return GetStdColor(1, &selector, state); }
    // The rows of trees: a row's background (flags: the node's, with bit 3 when it is the
    // current node and enabled), a connecting line between two points, and the expander
    // box of a node with children around the point (x, y) where its lines meet, open or
    // closed. A look without tree painters paints nothing. A tree row's check box is
    // painted as a list row's (PaintListCheckBox).
    virtual void PaintTreeRow(YControl& /*tree*/, YDrawer& /*drawer*/, const YRect& /*rect*/, uint8_t /*flags*/,
                              bool /*current*/)
    {
    }
    virtual void PaintTreeLine(YControl& /*tree*/, YDrawer& /*drawer*/, int32_t /*x1*/, int32_t /*y1*/,
                               int32_t /*x2*/, int32_t /*y2*/)
    {
    }
    virtual void PaintTreeNodeButton(YControl& /*tree*/, YDrawer& /*drawer*/, const YRect& /*box*/, int32_t /*x*/,
                                   int32_t /*y*/, bool /*open*/)
    {
    }
    // Value controls: the colour of a value's bar and caption tint (neutral: colour 1).
    virtual YColor GetValueColor(YControl& control, uint8_t state) { return GetStdColor(1, &control, state); }
    // Knobs and trackers: the knob's content size (per dimension the larger of its value
    // text and its label; none here); the value-text rectangles of a tracker (at its right
    // end) and of a vertical tracker (at its bottom), control coordinates, empty where the
    // look reserves none; and the tracker's normalised value under x (control coordinates,
    // not clamped) for its shown width: here the track spans that width.
    virtual void MeasureKnobTexts(YControl& /*knob*/, int32_t& width, int32_t& height) { width = height = 0; }
    virtual YRect GetTrackerValueButtonRect(YControl& /*tracker*/) { return YRect{}; }
    virtual YRect GetVTrackerValueButtonRect(YControl& /*tracker*/) { return YRect{}; }
    virtual double GetTrackerPositionValue(YControl& /*tracker*/, int32_t x, int32_t width)
    {
        return width > 1 ? double(x) / double(width - 1) : 0.0;
    }
    // Splitters: a bar between two rows (kind 1) or two columns (kind 2) in its rectangle,
    // pressed while it is dragged.
    virtual void PaintSplitterBar(YControl& /*splitter*/, YDrawer& /*drawer*/, const YRect& /*rect*/,
                                  int32_t /*kind*/, bool /*pressed*/)
    {
    }
    // Tab sets: a tab's background in its band (the drawer's clip is narrowed to it),
    // selected or not.
    virtual void PaintTabItem(YControl& /*tabSet*/, YDrawer& /*drawer*/, const YRect& /*band*/, bool /*selected*/) {}
    // The zoom the style's lengths are scaled by; stored window sizes are divided by it.
    virtual double GetZoom() { return 1.0; }

    // --- Settings and resources ---
    // The module the style was loaded for; stored before it loads.
    YWindowsModule* GetModule() const { return module; }
    void SetModule(YWindowsModule* owner) { module = owner; }
    // Takes over the library of the style's description: the description tree with its
    // images. The style keeps it for its life.
    virtual void AttachResourceLibrary(std::unique_ptr<YResourceLibrary> library);
    YResourceLibrary* GetResourceLibrary() const { return resourceLibrary.get(); }
    // Gives the library up without deleting it (a style that only borrowed it); the style
    // has none afterwards.
    std::unique_ptr<YResourceLibrary> DetachResourceLibrary();
    // Applies style settings (which style, colours, zoom and so on).
    virtual void ApplySettings(const YDataNode& /*settings*/) {}
    // Writes the style's current settings into the node, which keeps its name.
    virtual void StoreSettings(YDataNode& /*settings*/) {}
    // Whether the style already stands for these settings; a style that keeps no settings
    // matches none, so it is never shared by settings.
    virtual bool SettingsMatch(const YDataNode& /*settings*/) { return false; }
    // A new, empty style of the same class; null when the style cannot be copied.
    virtual YStyleInterface* Clone() { return nullptr; }
    // Stores the module and builds the style's bitmaps, fonts and control elements for it.
    virtual void LoadResources(YWindowsModule& owner) { module = &owner; }

private:
    YWindowsModule* module = nullptr;
    std::unique_ptr<YResourceLibrary> resourceLibrary;
};
