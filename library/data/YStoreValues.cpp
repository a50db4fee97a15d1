/*
 * Saves or loads one value as an attribute of the context's node, the direction coming from the
 * context. Each store function returns the value to keep: when saving the one passed in, when
 * loading the stored one or a substitute, so a caller can assign the result in both cases. Saving
 * removes nothing, so an attribute already under the key stays when the value is skipped.
 */
#include "data/YStoreValues.h"

#include <cmath>

const YVariant* YFindStoredValue(YDataNode& node, const char* key)
{
    const YHashedString hashed(key);
    // GetAttribute takes no key: it relies on the HasAttribute call just before, so the two must
    // stay together.
    return node.HasAttribute(hashed) ? &node.GetAttribute() : nullptr;
}

const YVariant* YFindStoredValue(YStoreContext& context, const char* key)
{
    return YFindStoredValue(*context.Node, key);
}

double YReadStoredDouble(YDataNode& node, const char* key, double absentValue)
{
    const YVariant* stored = YFindStoredValue(node, key);
    if (!stored)
        return absentValue;
    const double number = stored->ToDouble();
    return std::isfinite(number) ? number : absentValue;
}

double YStoreDouble(YStoreContext& context, const char* key, double value, double defaultValue, double absentValue)
{
    if (context.IsLoading())
        return YReadStoredDouble(*context.Node, key, absentValue);
    // The tolerance hides rounding noise: with default 1.0, a value of 1.00000000001 is not
    // written. A NaN fails the comparison and is not written either.
    if (std::fabs(value - defaultValue) >= 1e-10)
        context.Node->SetAttribute(YHashedString(key), YVariant(value));
    return value;
}

bool YStoreBool(YStoreContext& context, const char* key, bool value, bool defaultValue, bool absentValue)
{
    if (context.IsLoading())
    {
        const YVariant* stored = YFindStoredValue(context, key);
        return stored ? stored->ToBool() : absentValue;
    }
    if (value != defaultValue)
        context.Node->SetAttribute(YHashedString(key), YVariant(value));
    return value;
}

double YStoreDoubleAlways(YStoreContext& context, const char* key, double value)
{
    // The current value serves as the absent one, so a missing or non-finite number leaves the
    // setting as it was.
    if (context.IsLoading())
        return YReadStoredDouble(*context.Node, key, value);
    context.Node->SetAttribute(YHashedString(key), YVariant(value));
    return value;
}

bool YStoreBoolAlways(YStoreContext& context, const char* key, bool value)
{
    if (context.IsLoading())
    {
        const YVariant* stored = YFindStoredValue(context, key);
        return stored ? stored->ToBool() : value;
    }
    context.Node->SetAttribute(YHashedString(key), YVariant(value));
    return value;
}

int32_t YStoreIntAlways(YStoreContext& context, const char* key, int32_t value)
{
    if (context.IsLoading())
    {
        const YVariant* stored = YFindStoredValue(context, key);
        return stored ? stored->ToInt() : value;
    }
    context.Node->SetAttribute(YHashedString(key), YVariant(value));
    return value;
}

int32_t YStoreInt(YStoreContext& context, const char* key, int32_t value, int32_t defaultValue)
{
    if (context.IsLoading())
    {
        const YVariant* stored = YFindStoredValue(context, key);
        return stored ? stored->ToInt() : defaultValue;
    }
    if (value != defaultValue)
        context.Node->SetAttribute(YHashedString(key), YVariant(value));
    return value;
}

YString YStoreText(YStoreContext& context, const char* key, const YString& value, bool forced)
{
    if (context.IsLoading())
        return context.Node->GetAttributeText(YHashedString(key), YString());
    // Forcing writes even an empty text, and has no effect on loading.
    if (forced || !value.IsEmpty())
        context.Node->SetAttribute(YHashedString(key), YVariant(value));
    return value;
}
