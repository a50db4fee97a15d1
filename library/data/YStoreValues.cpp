#include "data/YStoreValues.h"

#include "core/YHashedString.h"
#include "core/YVariant.h"
#include "data/YDataNode.h"

#include <cmath>

namespace
{
const YVariant* FindStored(YDataNode& node, const char* key)
{
    return node.HasAttribute(YHashedString(key)) ? &node.GetAttribute() : nullptr;
}
}

double StoreDoubleValue(YStoreContext& context, const char* key, double value, double defaultValue)
{
    if (context.IsLoading())
    {
        const YVariant* stored = FindStored(*context.Node, key);
        const double number = stored ? stored->ToDouble() : defaultValue;
        return std::isfinite(number) ? number : defaultValue;
    }
    if (!(std::fabs(value - defaultValue) < 1e-10))
        context.Node->SetAttribute(YHashedString(key), YVariant(value));
    return value;
}

bool StoreBoolValue(YStoreContext& context, const char* key, bool value, bool defaultValue)
{
    if (context.IsLoading())
    {
        const YVariant* stored = FindStored(*context.Node, key);
        return stored ? stored->ToBool() : defaultValue;
    }
    if (value != defaultValue)
        context.Node->SetAttribute(YHashedString(key), YVariant(value));
    return value;
}

int32_t StoreIntValue(YStoreContext& context, const char* key, int32_t value, int32_t defaultValue)
{
    if (context.IsLoading())
    {
        const YVariant* stored = FindStored(*context.Node, key);
        return stored ? stored->ToInt() : defaultValue;
    }
    if (value != defaultValue)
        context.Node->SetAttribute(YHashedString(key), YVariant(value));
    return value;
}

YString StoreTextValue(YStoreContext& context, const char* key, const YString& value, bool forced)
{
    if (context.IsLoading())
        return context.Node->GetAttributeText(YHashedString(key), YString());
    if (forced || !value.IsEmpty())
        context.Node->SetAttribute(YHashedString(key), YVariant(value));
    return value;
}
