#pragma once

#include "graphics/YColor.h"
#include "graphics/YGeometry.h"
#include "graphics/YRect.h"

#include <cstdint>

class YControl;
class YDrawer;
class YStyle;
class YStyleControlKinds;
class YStyleElement;
class YStyleLooks;
class YStyleTrackerElement;

// Paints a control's look by its control type and draw state with the kind structures and
// looks of a textured style, and sets its inverted-content flag from the element behind
// it. The figures that follow from sizes alone (the size grip of a resizable window, the
// place of a check box's mark, the dark or light scroll bar, the knob variant a control's
// background asks for) are static.
class YStyleControlPainter
{
public:
    struct Triangle
    {
        YPoint a;
        YPoint b;
        YPoint c;
    };
    // Which variant of the knob and rotator structures a control uses.
    enum KnobPlace : int32_t
    {
        KnobOnItsOwn,
        KnobInControl,
        KnobInDisplay,
        KnobInEditor
    };

    YStyleControlPainter(YStyle& style, YStyleControlKinds& kinds, const YStyleLooks& looks);

    // Paints the control's look over its area (its paint size); true when the control's
    // contents are to be painted too (the tracker painter's answer for trackers and
    // progress bars).
    bool PaintControl(YControl& control, YDrawer& drawer) const;
    // Sets the control's inverted-content flag by the state of the element that stands for
    // its type (a knob's value button), or copies its parent's when the type has none; a
    // control with fixed inversion keeps its flag.
    void UpdateColorInversion(YControl& control) const;

    // The grip in the bottom-right corner of a window of the size: its edge E is the larger
    // of lineWidth + 5 and 1.5 times the smaller look border (truncated), kept lineWidth + 1
    // pixels from the window's right and bottom edges. A line width below 1 counts as 1.
    static Triangle GetSizeGrip(int32_t width, int32_t height, int32_t lineWidth, int32_t borderX, int32_t borderY);
    // The rectangle of a check mark of the size, centred in the check column that starts at
    // columnLeft and is columnWidth wide, and vertically in a control of the height.
    static YRect GetCheckMarkRect(int32_t columnLeft, int32_t columnWidth, int32_t markWidth, int32_t markHeight,
                                  int32_t height);
    // A scroll bar is dark on a parent whose shape colour has every channel below 128.
    static bool IsDarkParentColor(YColor colour);
    // The variant for the control type of the nearest background ("control", "display",
    // "editor" have their own; every other background takes the plain one).
    static KnobPlace GetKnobPlace(int32_t backgroundKind);

private:
    // Image modes of the element painter: the images fill the rectangle, or keep their size.
    static constexpr uint8_t FittedImages = 1;
    static constexpr uint8_t OwnSizeImages = 0;

    const YStyleElement* GetInversionElement(YControl& control) const;
    // The element in the state and alpha of the draw state, fitted to the rectangle.
    bool PaintFitted(YStyleElement& element, YControl& control, YDrawer& drawer, YRect rect,
                     uint8_t drawState) const;
    void PaintSizeGrip(YControl& control, YDrawer& drawer, int32_t width, int32_t height) const;
    void PaintCheckBox(YControl& control, YDrawer& drawer, YRect area, uint8_t drawState) const;
    bool PaintTracker(YStyleTrackerElement& kind, YControl& control, YDrawer& drawer, YRect area,
                      uint8_t drawState) const;
    bool PaintProgressBar(YControl& control, YDrawer& drawer, YRect area, uint8_t drawState) const;
    void PaintScrollBar(YControl& control, YDrawer& drawer, YRect area, uint8_t drawState) const;

    YStyle& style;
    YStyleControlKinds& kinds;
    const YStyleLooks& looks;
};
