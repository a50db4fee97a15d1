/*
 * Loads the style's integer metrics through one table that gives each its key, default and
 * scaling. Load walks the table in order, takes the attribute or the default, scales the rows that
 * have an axis and then adjusts two values that depend on more than their own row. GetKey and
 * GetDefault answer from the same table without a loaded style.
 */
#include "styles/YStyleMetrics.h"

#include "core/YHashedString.h"
#include "data/YDataNode.h"

#include <cmath>

namespace
{
// Load only asks whether the axis is None, so X and Y rows are scaled by the same zoom.
enum class Axis : uint8_t
{
    None,
    X,
    Y
};

struct MetricRow
{
    YHashedString key;
    int32_t defaultValue;
    Axis axis;
};

// The row order must match the Number enum: Load stores row i in values[i], and callers read it by
// enum number. Two swapped rows still compile but exchange the keys and defaults of their metrics.
constexpr MetricRow Rows[YStyleMetrics::Count] = {
    {YHashedString::Constant("XSpaceInYContent"), 4, Axis::X},
    {YHashedString::Constant("YSpaceInYContent"), 2, Axis::None},
    {YHashedString::Constant("XBorderInYContent"), 2, Axis::X},
    {YHashedString::Constant("YBorderInYContent"), 0, Axis::None},
    {YHashedString::Constant("DefLayoutSpace"), 1, Axis::None},
    {YHashedString::Constant("DefGridLayoutSpace"), 8, Axis::X},
    {YHashedString::Constant("ScrollerLayoutSpace"), 1, Axis::X},
    {YHashedString::Constant("LabelSpace"), 0, Axis::X},
    {YHashedString::Constant("DefaultListBoxItemHeight"), 14, Axis::None},
    {YHashedString::Constant("ListBoxItemCheckBoxSize"), 8, Axis::None},
    {YHashedString::Constant("DefaultTreeItemHeight"), 14, Axis::None},
    {YHashedString::Constant("TreeItemCheckBoxSize"), 8, Axis::None},
    {YHashedString::Constant("TabSetLeftSize"), 12, Axis::None},
    {YHashedString::Constant("TabSetRightSize"), 12, Axis::None},
    {YHashedString::Constant("TabSetOverlapSize"), 0, Axis::None},
    {YHashedString::Constant("MenuBarLeftSize"), 4, Axis::None},
    {YHashedString::Constant("MenuBarRightSize"), 4, Axis::None},
    {YHashedString::Constant("MenuBarOverlapSize"), 0, Axis::None},
    {YHashedString::Constant("MaxStdIconSizeX"), 16, Axis::X},
    {YHashedString::Constant("MaxStdIconSizeY"), 16, Axis::Y},
    {YHashedString::Constant("MaxStdBitmapSizeX"), 48, Axis::X},
    {YHashedString::Constant("MaxStdBitmapSizeY"), 48, Axis::Y},
    {YHashedString::Constant("HSplitterSize"), 6, Axis::Y},
    {YHashedString::Constant("VSplitterSize"), 6, Axis::X},
    {YHashedString::Constant("WindowBorderSizeX"), 3, Axis::X},
    {YHashedString::Constant("WindowBorderSizeY"), 3, Axis::X},
    {YHashedString::Constant("NoColor2ForTextAndShapes"), 255, Axis::None},
    {YHashedString::Constant("AutoColorInvertLimit"), 128, Axis::None},
    {YHashedString::Constant("AutoColorInvertPhysical"), 255, Axis::None},
    {YHashedString::Constant("BarMeterLineSize"), 0, Axis::None},
    {YHashedString::Constant("BarMeterAlpha"), 0, Axis::None},
    {YHashedString::Constant("BarMeterBackgroundAlpha"), 0, Axis::None},
    {YHashedString::Constant("BarMeterColorize"), 0, Axis::None},
    {YHashedString::Constant("BarMeterMinLightness"), 32, Axis::None},
    {YHashedString::Constant("SelectorGradient"), 40, Axis::None},
    {YHashedString::Constant("SelectorAlpha"), 200, Axis::None},
    {YHashedString::Constant("ValueButtonAlpha"), 50, Axis::None},
    {YHashedString::Constant("ValueButtonColorize"), 0, Axis::None},
    {YHashedString::Constant("GraphGridAlpha"), 70, Axis::None},
    {YHashedString::Constant("GraphGridSmallAlpha"), 35, Axis::None},
    {YHashedString::Constant("GraphUnitsAlpha"), 140, Axis::None},
    {YHashedString::Constant("PointGraphAlpha"), 230, Axis::None},
    {YHashedString::Constant("PointGraphAxisAlpha"), 25, Axis::None},
    {YHashedString::Constant("UnitAlphaValueButton"), 255, Axis::None},
    {YHashedString::Constant("UnitAlphaSwitcher"), 255, Axis::None},
    {YHashedString::Constant("UnitAlphaTracker"), 255, Axis::None},
    {YHashedString::Constant("UnitAlphaProgressBar"), 255, Axis::None},
    {YHashedString::Constant("UnitColorizeValueButton"), 0, Axis::None},
    {YHashedString::Constant("UnitColorizeSwitcher"), 0, Axis::None},
    {YHashedString::Constant("UnitColorizeTracker"), 0, Axis::None},
};
} // namespace

int32_t YStyleMetrics::Scale(int32_t value, double zoom)
{
    // Zooms this close to 1 leave lengths exact: at 1.005 a value of 1000 stays 1000 instead of
    // becoming 1005.
    if (std::fabs(zoom - 1.0) < 0.01)
        return value;
    // With the default rounding mode, 3 at zoom 1.5 gives 4.5 and so 4, while 5 gives 7.5 and so
    // 8.
    const double scaled = std::nearbyint(double(value) * zoom);
    // Written as a negated comparison so that not-a-number lands here too and returns the value
    // unscaled. The limits are checked before the cast because converting an out-of-range double
    // to int is undefined.
    if (!(scaled > double(INT32_MIN)))
        return std::isnan(scaled) ? value : INT32_MIN;
    return scaled < double(INT32_MAX) ? int32_t(scaled) : INT32_MAX;
}

const char* YStyleMetrics::GetKey(int32_t number)
{
    // Count itself is out of range, as it numbers no row.
    return number >= 0 && number < Count ? Rows[number].key.GetText().Get8() : "";
}

int32_t YStyleMetrics::GetDefault(int32_t number)
{
    return number >= 0 && number < Count ? Rows[number].defaultValue : 0;
}

void YStyleMetrics::Load(YDataNode& root, double zoom)
{
    for (int32_t i = 0; i < Count; ++i)
    {
        const MetricRow& row = Rows[i];
        // GetAttribute takes no key: it relies on the HasAttribute call just before it to select
        // the attribute. Defaults go through the same scaling below as values that were read.
        const int32_t value = root.HasAttribute(row.key) ? root.GetAttribute().ToInt() : row.defaultValue;
        values[i] = row.axis == Axis::None ? value : Scale(value, zoom);
    }
    // This metric's row has no axis, so only the growth of 2 pixels is added here: at zoom 2 the
    // default 1 becomes 1 + 4 - 2 = 3, and at zoom 1 nothing changes.
    values[DefLayoutSpace] += Scale(2, zoom) - 2;
    // The default is already 128, so this catches a 0 that came from the attribute.
    if (values[AutoColorInvertLimit] == 0)
        values[AutoColorInvertLimit] = 128;
}
