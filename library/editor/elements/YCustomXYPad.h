#pragma once

#include "controls/YXYPad.h"
#include "editor/elements/YEditorElement.h"
#include "graphics/YColor.h"
#include "graphics/YGeometry.h"
#include "graphics/YImageSet.h"

#include <cstdint>

// The "xypad" element: the framework's XY pad, which sets two multiparameters at once,
// dressed in the product's pictures: a background colour and picture, a handle picture,
// and optionally the points and lines of the circular layout.
class YCustomXYPad : public YXYPad, public YEditorElement
{
public:
    // The look of controls that paint no backdrop of their own.
    static constexpr int32_t NoBackgroundLook = 1;

    // The values belong to the multiparameters.
    YCustomXYPad(YControl* parent, const YString& identifier, YValueObject* xValue, YValueObject* yValue);

    void Load(YDataNode& element, YImageLibrary* library) override;
    void ReleasePictures() override;
    // One reference point per bank: a count other than 4 makes the layout circular.
    void SetPointCount(int32_t n);

    // The handle's travel margin of the last paint ((0, 0) before the first).
    YPoint GetHandleInset() const { return handleInset; }
    bool PaintsLines() const { return paintLines; }

    // --- YXYPad ---
    // The base's pad area inset by the handle's travel margin.
    YRect GetPadRect() override;
    // round(n x the horizontal zoom).
    int32_t ScaleMetric(int32_t size) override;

    // --- YControl ---
    bool Paint(YDrawer&) override { return true; }
    void PaintContents(YDrawer& drawer) override;

private:
    YImageSet handle;
    YImageSet disabledHandle;
    YImageSet background;
    YImageSet disabledBackground;
    uint8_t disabledAlpha = 30;
    YColor backgroundColor{0u};
    YColor lineColor{0xFF000000u};
    YPoint corner;
    YPoint border;
    YPoint handleSize{1, 1};
    double resize = 1.0;
    double backgroundResize = 1.0;
    bool coloredLines = true;
    bool paintLines = false;
    uint8_t bitmapAlpha = 255;
    uint8_t backgroundBitmapAlpha = 255;
    YPoint handleInset;
};
