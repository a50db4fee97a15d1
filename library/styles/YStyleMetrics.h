#pragma once

#include <cstdint>

class YDataNode;

// The style's 50 integer metrics: spaces, item heights, icon and bitmap limits, border
// sizes, and the alphas and colourise amounts of meters, graphs and value controls. Each
// is a root attribute of the style document under its key, with a default, scaled along
// x, y or not at all by the style's zoom once read.
class YStyleMetrics
{
public:
    enum Number : int32_t
    {
        XSpaceInYContent,
        YSpaceInYContent,
        XBorderInYContent,
        YBorderInYContent,
        DefLayoutSpace,
        DefGridLayoutSpace,
        ScrollerLayoutSpace,
        LabelSpace,
        DefaultListBoxItemHeight,
        ListBoxItemCheckBoxSize,
        DefaultTreeItemHeight,
        TreeItemCheckBoxSize,
        TabSetLeftSize,
        TabSetRightSize,
        TabSetOverlapSize,
        MenuBarLeftSize,
        MenuBarRightSize,
        MenuBarOverlapSize,
        MaxStdIconSizeX,
        MaxStdIconSizeY,
        MaxStdBitmapSizeX,
        MaxStdBitmapSizeY,
        HSplitterSize,
        VSplitterSize,
        WindowBorderSizeX,
        WindowBorderSizeY,
        NoColor2ForTextAndShapes,
        AutoColorInvertLimit,
        AutoColorInvertPhysical,
        BarMeterLineSize,
        BarMeterAlpha,
        BarMeterBackgroundAlpha,
        BarMeterColorize,
        BarMeterMinLightness,
        SelectorGradient,
        SelectorAlpha,
        ValueButtonAlpha,
        ValueButtonColorize,
        GraphGridAlpha,
        GraphGridSmallAlpha,
        GraphUnitsAlpha,
        PointGraphAlpha,
        PointGraphAxisAlpha,
        UnitAlphaValueButton,
        UnitAlphaSwitcher,
        UnitAlphaTracker,
        UnitAlphaProgressBar,
        UnitColorizeValueButton,
        UnitColorizeSwitcher,
        UnitColorizeTracker,
        Count
    };

    // A length of the style at the zoom: rint(value * zoom) in the current rounding mode
    // (halves to even), or the value itself while the zoom is within 0.01 of 1.
    static int32_t Scale(int32_t value, double zoom);

    // The attribute key and the default of a metric.
    static const char* GetKey(int32_t number);
    static int32_t GetDefault(int32_t number);

    // Reads every metric from the root (integer attributes, absent ones at their
    // defaults) and scales it; then "DefLayoutSpace" gains Scale(2) - 2 and an
    // "AutoColorInvertLimit" of 0 becomes 128.
    void Load(YDataNode& root, double zoom);

    // No range check: numbers 0 to 49.
    int32_t Get(int32_t number) const { return values[number]; }

private:
    int32_t values[Count] = {};
};
