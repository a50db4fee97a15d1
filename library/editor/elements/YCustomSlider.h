#pragma once

#include "controls/YDragValueControl.h"
#include "editor/elements/YEditorElement.h"
#include "graphics/YColor.h"
#include "graphics/YGeometry.h"
#include "graphics/YImageSet.h"

#include <cstdint>

// The "slider" element: a linear fader for a multiparameter. A track (background
// picture and colour), a bar from the value's origin to the value (a colour, and a
// highlight picture shown only over the bar), and a handle picture with an optional
// shadow that moves along the track or along a two-segment path. Input is the drag
// control's: dragging, wheel, keys, text entry and the right-button menu.
class YCustomSlider : public YDragValueControl, public YEditorElement
{
public:
    YCustomSlider(YControl* parent, const YString& identifier, YValueObject* value, bool owned);
    ~YCustomSlider() override;

    void Load(YDataNode& element, YImageLibrary* library) override;
    void ReleasePictures() override;
    // Where the handle is drawn for the current value, in screen pixels of the element.
    YRectF GetHandleRect();
    // The knob that follows this slider ("followprevctrl"); repainted with it.
    void SetFollower(YControl* control) { follower = control; }
    // Repaints the slider and its follower.
    void InvalidateWithFollower();

    bool IsVertical() const { return vertical; }
    bool IsPathMode() const { return pathMode; }

    // --- YControl ---
    bool Paint(YDrawer& drawer) override;
    void Actualise() override;

private:
    struct ImagePair
    {
        YImageSet normal;
        YImageSet disabled;
        // The set to draw and its opacity at the state alpha s.
        YImageSet& Choose(bool enabled, uint8_t s, uint8_t& opacity);
    };
    // A track picture (background or highlight) into the rectangle at the state alpha s,
    // its opacity scaled by the factor (-1: none); answers the scale of the track's own
    // geometry (the border scale used, without the variant's), 1 when nothing was drawn.
    double PaintTrackImage(YDrawer& drawer, ImagePair& images, const YRect& track, bool enabled, uint8_t s,
                           int32_t factor);
    void PaintHandle(YDrawer& drawer, bool enabled, uint8_t s);
    void LoadSize(YDataNode& element);

    ImagePair handle;
    ImagePair shadow;
    ImagePair background;
    ImagePair highlight;
    uint8_t disabledAlpha = 30;
    bool pathMode = false;
    bool vertical = true;
    bool subPixel = true;
    YPointF pos0, pos1, pos2;
    YPointF handleCentre;
    YColor barColor{0u};
    YColor backgroundColor{0u};
    YPoint bgSmaller;
    YPoint bgShift;
    int32_t border = 0;
    YPoint bgCorner;
    int32_t start = 0;
    uint8_t shadowAlpha = 128;
    uint8_t highlightAlpha = 255;
    uint8_t bitmapAlpha = 255;
    uint8_t backgroundBitmapAlpha = 255;
    YControl* follower = nullptr;
};
