#include "dsp/YFrequencyArea.h"

#include "data/YStoreContext.h"
#include "data/YStoreValues.h"
#include "graphics/YColorText.h"

#include <algorithm>
#include <cmath>

namespace
{
// A range end as the text attribute "value" of its own subitem, not written at the
// default; a missing or unreadable value is the default.
double StoreRangeEnd(YStoreContext& context, const char* name, double value)
{
    YDataNode* node = context.Node->GetOrAddSubItem(YString(name));
    const YHashedString key("value");
    if (context.IsSaving())
    {
        if (std::abs(value - YFrequencyArea::DefaultValue) >= 1e-10)
            node->SetAttribute(key, YVariant(YString::FromDouble(value, 15)));
        return value;
    }
    const double stored = node->HasAttribute(key) ? node->GetRequiredAttribute(key).ToDouble() : NAN;
    if (!std::isfinite(stored))
        return YFrequencyArea::DefaultValue;
    return std::clamp(stored, YFrequencyArea::MinimumValue, YFrequencyArea::MaximumValue);
}
} // namespace

YFrequencyArea::YFrequencyArea() : Color(YColor::FromRGBA(255, 0, 0, 100)), Name("Undefined")
{
}

YItemContentRef YFrequencyArea::GetContent(YControl*, int32_t&)
{
    return YItemContentRef::MakeText(Name, YItemContent::CenteredItem);
}

void YFrequencyArea::Store(YStoreContext& context)
{
    Min = StoreRangeEnd(context, "Min", Min);
    Max = StoreRangeEnd(context, "Max", Max);
    YDataNode* node = context.Node;
    if (context.IsSaving())
    {
        node->SetAttribute(YHashedString("Color"), YVariant(ColorToHexText(Color)));
        node->SetAttribute(YHashedString("Enabled"), YVariant(int32_t(Flags)));
        node->SetAttribute(YHashedString("Row"), YVariant(Row));
        node->SetAttribute(YHashedString("Height"), YVariant(Height));
        node->SetAttribute(YHashedString("Name"), YVariant(Name));
        return;
    }
    Color = ParseColorHex(node->GetAttributeText(YHashedString("Color"), YString()).View());
    const YVariant* enabled = YFindStoredValue(context, "Enabled");
    Flags = enabled ? uint8_t(enabled->ToInt()) : 1;
    Row = YStoreIntAlways(context, "Row", Row);
    Height = YStoreIntAlways(context, "Height", Height);
    if (const YVariant* name = YFindStoredValue(context, "Name"))
        Name = name->ToText();
}
