#pragma once

#include "gui/YControl.h"

// A horizontal bar filled from its left end to how far an operation has come, with the
// percentage written over it ("37%"). The style's "progressbar" look paints the bar and
// asks GetFraction how much to fill; owners set minimum, maximum and value directly and
// repaint.
class YProgressBar : public YControl
{
public:
    static constexpr int32_t ProgressBarLook = 21;
    static constexpr int32_t MetricTextAlpha = 46;

    YProgressBar(YControl* parent, const YString& identifier);

    // Where x lies in the range: 0 at the minimum, 1 at the maximum, not clamped; 1 for a
    // range narrower than 1e-10.
    double GetFraction(double x) const;
    // The value as a rounded percentage of the range (halves to even), "100%" for a range
    // narrower than 1e-10; not clamped.
    YString GetPercentageText() const;

    // The common attributes, then "min", "max" and "value" where present.
    void LoadProperties(const YDataNode& element) override;
    // The size of "100%" in the control's font, whatever the value.
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    uint8_t GetPlasticAxes() override { return 1; }
    // The percentage, centred, in the style's colour 1 softened by metric 46.
    void PaintContents(YDrawer& drawer) override;
    void StoreHelpInfo(YDataNode& node) override;
    bool AcceptsFocus() override { return true; }

    double minimum = 0;
    double maximum = 100;
    double value = 0;

private:
    // The style's font for the control's font number in its draw state.
    YFont* GetFont();
};
