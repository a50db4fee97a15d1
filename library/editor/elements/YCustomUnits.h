#pragma once

#include "controls/YDragValueControl.h"
#include "editor/elements/YEditorElement.h"
#include "editor/elements/YFontTemplate.h"
#include "graphics/YColor.h"
#include "graphics/YGeometry.h"
#include "graphics/YImageSet.h"

#include <cstdint>

class YParameter;

// The "units" element: a parameter's value text in its own format, dragged like a knob,
// over an optional background picture and with an optional highlight bar that grows
// from the value's origin to the value.
class YCustomUnits : public YDragValueControl, public YEditorElement
{
public:
    static constexpr int32_t DefaultHighlightAlpha = 52;

    // The source parameter is not owned; its value object drives the drag.
    YCustomUnits(YControl* parent, const YString& identifier, YParameter& source);

    void Load(YDataNode& element, YImageLibrary* library) override;
    void ReleasePictures() override;
    // Background, highlight bar and value text; nothing while the value text is empty.
    bool Paint(YDrawer& drawer) override;

    YFontTemplate& GetFontTemplate() { return font; }
    YColor GetHighlightColor() const { return highlightColor; }
    // The bar's track (L, T, R, B) for the element's size and the geometry scale g.
    YRect GetHighlightTrack(double g) const;

private:
    // The bar from origin to value inside the track, clamped to it.
    void PaintHighlight(YDrawer& drawer, double g);

    YFontTemplate font;
    YParameter& source;
    YImageSet image;
    YImageSet disabledImage;
    YPoint corner;
    YPoint highlightCorner;
    YPoint highlightBorder;
    YPoint highlightOffset;
    double resize = 1.0;
    uint8_t bitmapAlpha = 255;
    YColor highlightColor;
    int32_t highlightRound = 0;
};
