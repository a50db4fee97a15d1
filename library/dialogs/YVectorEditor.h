#pragma once

#include "graphics/YGeometry.h"
#include "gui/YControl.h"
#include "gui/YValueBinding.h"

// A small square that edits a direction: a vector of unit length (x to the right, y
// downwards), shown as a line from the centre of a circle. A left press or drag points
// the vector from the centre towards the mouse and posts OnChange. GUI descriptions make
// it with the element "vector2deditor", whose "value" gives the vector as "x,y" or "x;y".
class YVectorEditor : public YControl
{
public:
    // Components closer than this to the current ones leave the vector as it is.
    static constexpr double SameComponent = 1e-10;

    // Uses the binding's outside pair, or its own pair taken from the binding's value.
    YVectorEditor(YControl* parent, const YString& identifier, const YValueBinding<YPointF>& vector);

    YPointF GetVector() const { return vector.Get(); }
    // Stores the vector normalised (a zero vector stays zero) and repaints; a vector equal
    // to the current one within SameComponent per component, or with a component that is
    // not finite, changes nothing. Posts nothing.
    void SetVector(double x, double y);

    // The common attributes, then "value" as "x,y" or, failing that, "x;y" (',' also
    // reads as a decimal point).
    void LoadProperties(const YDataNode& element) override;
    // 64 x 64, scaled by the style.
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    // A faint dot and circle round the centre, the vector as a line in the standard colour 1.
    void PaintContents(YDrawer& drawer) override;
    void StoreHelpInfo(YDataNode& help) override;
    bool AcceptsFocus() override { return true; }
    // Left press and mouse moves repaint; while the left button is held they set the vector.
    int32_t ProcessEvent(YControlEvent& event) override;
    // The base's state, then the components as "x" and "y".
    bool StoreState(YDataNode& node) override;
    // The base's state, then "x" and "y" where present (a missing one keeps its component).
    void LoadState(YDataNode& node) override;

private:
    YPoint GetCentre() const;
    // Points the vector from the centre to the control point and posts OnChange.
    void PointTo(YPoint point);

    YValueBinding<YPointF> vector;
};
