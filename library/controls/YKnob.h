#pragma once

#include "controls/YDragValueControl.h"
#include "graphics/YGeometry.h"

#include <cstdint>
#include <numbers>

// The rotary knob: a drag value control with a label beside it (its caption). The knob
// occupies a square of the control's height at the left; right of it lie the label and
// the value text, where a left click opens text entry while that is enabled. The style
// measures and paints everything (image, arc, pointer, value text, label); the control
// paints nothing of its own. With the rotator look the same control is the "rotator".
class YKnob : public YDragValueControl
{
public:
    static constexpr int32_t KnobLook = 14;
    static constexpr int32_t RotatorLook = 13;
    // The default gap at the bottom of the pointer's sweep is twice this angle.
    static constexpr double DefaultBaseAngle = std::numbers::pi / 4;

    YKnob(YControl* parent, const YString& identifier, YValueObject* value = nullptr, bool owned = false);

    // The label: the content is taken (none: a new empty one; a shared one is copied
    // before it changes), the caption refreshed, the label centred on one line and the
    // knob repainted, all under the content lock. (The control's window caption stays
    // YControl::SetCaptionContent's.)
    void SetCaptionContent(const YItemContentRef& content);
    // Where the style's painter reads the label.
    virtual YItemContentRef* GetLabelRef() { return &label; }
    // Whether the style shows the value text on the knob.
    bool ShowsValue() const { return showValue; }
    void SetShowsValue(bool on) { showValue = on; }

    // The pointer's angle for the value's quantised normalised position (0 .. 1) and the
    // style's base angle b, in radians: b - pi/2 + (2 pi - 2 b) x position, so the pointer
    // sweeps from lower left (0) over the top (0.5) to lower right (1), leaving a gap of
    // 2 b at the bottom.
    static double GetPointerAngle(double position, double baseAngle = DefaultBaseAngle);
    // Where the pointer sits for the angle around the centre with the radii (y grows
    // downwards).
    static YPointF GetPointerPosition(YPointF centre, double radiusX, double radiusY, double angle);

    // --- YValueControl ---
    // The label.
    YItemContentRef GetDefaultCaption() override;

    // --- YDragValueControl ---
    // Right of the knob's square, inside the control.
    bool IsTextEntryPoint(YPoint point) override;

    // --- YControl ---
    // The drag control's description, then "label".
    void LoadProperties(const YDataNode& element) override;
    // The style's measure of the value text and the label.
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    uint8_t GetPlasticAxes() override { return 1; }
    // The style paints it all.
    void PaintContents(YDrawer& /*drawer*/) override {}
    // The drag control's usage lines, then the knob's name and description.
    void StoreHelpInfo(YDataNode& node) override;

private:
    YItemContentRef label = YItemContentRef::MakeNew();
    bool showValue = true;
};

// Knobs built in code. CreateKnob: a knob under the parent with the caption text as its
// label. AddKnob: a knob with the caption content in the parent's last layout (a new
// two-column grid when it has none), spanning two columns, so that each knob takes a row
// of such a grid. AddKnobToLastLayout: CreateKnob appended to the parent's last layout;
// throws YException (and deletes an owned value) when the parent has no layout.
YKnob* CreateKnob(YControl& parent, const YString& identifier, YValueObject* value, bool owned,
                  const YString& caption);
YKnob* AddKnob(YControl& parent, const YItemContentRef& caption, const YString& identifier, YValueObject* value,
               bool owned);
YKnob* AddKnobToLastLayout(YControl& parent, const YString& identifier, YValueObject* value, bool owned,
                           const YString& caption);
