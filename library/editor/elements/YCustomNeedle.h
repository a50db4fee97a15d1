#pragma once

#include "graphics/YColor.h"
#include "graphics/YGeometry.h"
#include "editor/elements/YEditorElement.h"
#include "gui/YControl.h"

#include <cstdint>

class YImageLibrary;
class YValueObject;

// The pointer of an analogue meter on the editor: a straight line from a fixed centre
// towards a point that turns from the minimum direction to the maximum direction as the
// bound value goes from 0 to 1, always as long as the minimum vector. It takes no input.
class YCustomNeedle : public YControl, public YEditorElement
{
public:
    static constexpr int32_t DefaultLineWidth = 4;

    YCustomNeedle(YControl* parent, const YString& identifier, YValueObject* value);

    // "size", "center", "min" and "max" are required; the three points are given in
    // editor coordinates and kept relative to the element's position.
    void Load(YDataNode& element, YImageLibrary* library) override;

    YPoint GetCentre() const { return centre; }
    YPoint GetMinimum() const { return minimum; }
    YPoint GetMaximum() const { return maximum; }
    // The line's end for the value's position (element coordinates, zoomed).
    YPointF GetEndPoint(double position) const;

    // --- YControl ---
    // Draws the line; never asks for the contents painting.
    bool Paint(YDrawer& drawer) override;

private:
    YValueObject* value;
    YPoint centre;
    YPoint minimum;
    YPoint maximum;
    YColor colour{0xFF000000u};
    int32_t lineWidth = DefaultLineWidth;
    uint8_t disabledAlpha = 30;
};
