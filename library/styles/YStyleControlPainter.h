#pragma once

#include "graphics/YColor.h"
#include "graphics/YGeometry.h"
#include "graphics/YRect.h"

#include <cstdint>

// The figures of the textured style's control painting that follow from sizes alone: the
// size grip of a resizable window, the place of a check box's mark, the dark or light
// scroll bar and the knob variant a control's background asks for.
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
};
