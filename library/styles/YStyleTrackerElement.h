#pragma once

#include "graphics/YRect.h"
#include "styles/YStyleElement.h"
#include "styles/YStyleTrackerGeometry.h"

#include <cstdint>

class YControl;
class YDataNode;
class YDrawer;
class YStyleElementLoader;

// The style group of trackers, vertical trackers and progress bars: the track image, the
// selector over the value range, the value box at the far end and the pointer at each
// value, with the numbers that place them.
class YStyleTrackerElement
{
public:
    // Value boxes are never narrower than this many unscaled pixels.
    static constexpr int32_t MinimumValueButtonWidth = 60;
    // A vertical tracker's value box is at least this high, scaled.
    static constexpr int32_t MinimumValueButtonHeight = 16;

    // Empties every element; the numbers stay until the next Load.
    void Clear();
    // Reads the group from its style element: "image", "selector", "selectoroverlay",
    // "bordersize", "valuebordersize", "enablevaluebutton" (then "valuebutton", widened to
    // the minimum width), "enablepointer" (then "resizepointerx", "resizepointery" and
    // "pointer"). Missing children are added empty, missing keys take their defaults.
    void Load(YDataNode& node, const YStyleElementLoader& loader);
    // The vertical group: from its own node when that has any attribute or child (node may
    // be null), else from the horizontal tracker's node with the image, selector and
    // pointer turned by a quarter (the value box stays as it is).
    void LoadVertical(YDataNode* node, YDataNode& trackerNode, const YStyleElementLoader& loader);

    // The numbers and element sizes the geometry reads.
    YStyleTrackerShape GetShape() const;
    // The layout in rect for the control (its style scales the vertical value box).
    YStyleTrackerGeometry Layout(YControl& control, YRect rect, bool valueButtonWanted) const;
    // The fraction of the value range under x for the control of that width (its own
    // height), laid out with its value-box option; no number when the range has no span.
    double GetPositionValue(YControl& control, int32_t x, int32_t width) const;
    // The value box of the control's own rectangle with its value-box option; empty when
    // there is none.
    YRect GetValueButtonRect(YControl& control) const;

    // Paints the value box, the track and selector between the two fractions (each 0 to
    // 1 or Unset) in the draw state, then, with pointers, the control's contents and a
    // pointer for each value the control has. True when the caller still has to paint the
    // contents (no pointers, or a progress bar).
    bool Paint(YControl& control, YDrawer& drawer, double first, double second, YRect rect, uint8_t drawState,
               bool valueButtonWanted);

    bool vertical = false;
    YStyleElement image;
    YStyleElement selector;
    YStyleElement valuebutton;
    YStyleElement pointer;
    int32_t selectoroverlay = 0;
    int32_t bordersize = 0;
    int32_t valuebordersize = 0;
    int32_t resizepointerx = 1;
    int32_t resizepointery = 1;
    bool enablevaluebutton = false;
    bool enablepointer = false;

private:
    // Whether the control asks for a value box (a value control's tracker option).
    static bool WantsValueButton(YControl& control);
};
