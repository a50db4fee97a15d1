#pragma once

#include "graphics/YColor.h"
#include "graphics/YGeometry.h"
#include "styles/YStyleColorization.h"
#include "styles/YStyleElement.h"

#include <cstdint>
#include <numbers>

class YControl;
class YDataNode;
class YDrawer;
class YStyleElementLoader;
struct YStyleElementContext;

// The look of knobs and rotators: a film strip of knob frames (or one image turned by the
// value), a centre image for values whose arc starts in the middle, an arc, a background,
// a pointer, a value button beside the knob, and the label and value texts.
class YStyleKnobElement
{
public:
    static constexpr double DefaultBaseAngle = std::numbers::pi / 4;
    // Value buttons are at least this wide (before zooming).
    static constexpr int32_t MinimumValueButtonWidth = 60;

    YStyleKnobElement() = default;
    YStyleKnobElement(const YStyleKnobElement&) = delete;
    YStyleKnobElement& operator=(const YStyleKnobElement&) = delete;

    // Deletes the images of the main, centre, selector and value-button elements before a
    // new load (the arc and the background are emptied by their own loading).
    void Clear();
    // Reads the knob from its node; a rotator's label defaults to the font "large1", a
    // knob's to "bold". The states of the main, centre and arc elements are wired to this
    // element's value and arc start.
    void Load(YDataNode& node, const YStyleElementLoader& loader, bool rotator);
    // Paints the knob control in its draw state: background, knob frame for its value,
    // arc, pointer, value button, label and value text. The style's main colours colour
    // the texts that the control's colour does not; lengths are zoomed by the drawer.
    void Paint(const YStyleElementContext& style, YDrawer& drawer, YControl& control, uint8_t drawState);

    // The pointer's offset from the knob centre for the value (0 to 1) on a knob whose
    // fitted image is width x height: at the lower left for 0, at the top for 0.5 and at
    // the lower right for 1 with the default base angle. Values outside 0 to 1 are held to
    // the sweep (not a number: 0).
    static YPoint GetPointerOffset(double value, double baseAngle, double selectorRatio, int32_t width,
                                   int32_t height);
    // Brings the state's images drawn larger than shown (Oversampling above 1) to their
    // shown size once: bitmaps resampled, corners and minimum sizes divided, Oversampling 1.
    static void ApplyOversampling(YStyleElementState& state);

    int32_t enabled = 0;
    YStyleElement main;
    YStyleElement centre;
    YStyleElement selector;
    YStyleElement arc;
    YStyleElement background;
    YStyleElement valueButton;
    double baseAngle = DefaultBaseAngle;
    double selectorRatio = 0.5;
    int32_t valueButtonOffsetX = 0;
    int32_t valueButtonOffsetY = 0;
    uint8_t hasCenterImage = 0;
    uint8_t hasArc = 0;
    uint8_t hasBackground = 0;
    uint8_t enableValueButton = 0;
    uint8_t enablePointer = 0;
    uint8_t enableMultiImage = 0;
    uint8_t centerText = 1;
    uint8_t upperCaseName = 1;
    // Rewritten by every paint; the main, centre and arc states point at them.
    double value = 0;
    double arcStart = 0;
    int32_t fontLabel = 1;
    int32_t fontUnits = 0;
    YStyleColorization labelColorization;
    YStyleColorization unitsColorization;
    int32_t valueAlpha = 255;
    int32_t valueLightness = 0;

private:
    void LoadKnobImages(YDataNode& node, const YStyleElementLoader& loader);
    void LoadArcAndBackground(YDataNode& node, const YStyleElementLoader& loader);
    void ReadKnobSettings(YDataNode& node);
    // The value and arc start back to 0; the main, centre and arc states wired to them.
    void WireValueStates(uint8_t rotation);
    void FitKnobImagesToZoom(const YStyleElementContext& style);
    void ReadTextSettings(YDataNode& node, bool rotator);
    void LoadValueButton(YDataNode& node, const YStyleElementLoader& loader, const YStyleElementContext& style);
    void WireStates(YStyleElement& element, uint8_t arcFlag, uint8_t rotationFlag);
    // Every image of the state resampled to the zoom, from its shown size.
    static void ZoomImages(YStyleElementState& state, const YStyleElementContext& style);
    void PaintValueButton(YDrawer& drawer, YControl& control, uint8_t drawState, int32_t side, int32_t centreY);
    void PaintKnob(YDrawer& drawer, YControl& control, uint8_t drawState, const YRect& knobRect);
    void PaintPointer(YDrawer& drawer, YControl& control, uint8_t drawState, double position, YPoint knobCentre,
                      YPoint fitted);
    void PaintTexts(const YStyleElementContext& style, YDrawer& drawer, YControl& control);
};
