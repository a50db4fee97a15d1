// The tree form of values and parameters: every Store function of the parameter classes.
#include "core/YHashedString.h"
#include "core/YVariant.h"
#include "data/YStoreContext.h"
#include "params/YNumericParameter.h"
#include "params/YParameterKinds.h"
#include "presets/YPanelPresets.h"

#include <cmath>

namespace
{
void SetBool(YStoreContext& context, const YString& key, bool value)
{
    YVariant variant;
    variant.SetBool(value);
    context.Node->SetAttribute(YHashedString(key), variant);
}

void SetInt(YStoreContext& context, const YString& key, int32_t value)
{
    YVariant variant;
    variant.SetInt(value);
    context.Node->SetAttribute(YHashedString(key), variant);
}

void SetDouble(YStoreContext& context, const YString& key, double value)
{
    YVariant variant;
    variant.SetDouble(value);
    context.Node->SetAttribute(YHashedString(key), variant);
}

// The attribute under the key, or null when the node has none.
const YVariant* FindAttribute(YStoreContext& context, const YString& key)
{
    return context.Node->HasAttribute(YHashedString(key)) ? &context.Node->GetAttribute() : nullptr;
}
}

void YStoredValue::Store(YStoreContext& context)
{
    if (context.IsSaving())
    {
        if (!IsDefault())
            context.Node->SetAttribute(YHashedString(GetName()), YVariant(GetText()));
    }
    else if (const YVariant* attribute = FindAttribute(context, GetName()))
    {
        SetText(attribute->ToText());
    }
    else
    {
        ResetToDefault();
    }
}

bool YParameter::TakesPartIn(const YStoreContext& context) const
{
    if (!HasFlag(Stored))
        return false;
    return HasFlag(KeptInPartialTrees) || (context.Node->GetRoot()->GetFlags() & 1) == 0;
}

YString YParameter::StoreKey(const YStoreContext& context, bool forced) const
{
    return GetStoreName(context.IsSaving() || (context.Flags & YStoreContext::Option) != 0, forced);
}

void YIntParameter::StoreInt(YStoreContext& context, const YString& key, int32_t defaultValue)
{
    if (context.IsSaving())
    {
        if (value.GetValue() != defaultValue)
            SetInt(context, key, value.GetValue());
        return;
    }
    const YVariant* attribute = FindAttribute(context, key);
    value.SetValue(attribute ? attribute->ToInt() : defaultValue);
}

void YIntParameter::Store(YStoreContext& context, bool forced)
{
    if (!TakesPartIn(context))
        return;
    if (context.IsSaving() && !forced && value.IsDefault())
        return;
    StoreInt(context, StoreKey(context, forced), value.GetDefault());
}

int32_t YListParameter::LoadIndex(YStoreContext& context, const YString& key, bool compact) const
{
    if (storedAsText)
    {
        YString textKey = key;
        if (!compact)
            textKey.Append(YTextView("Enum"));
        if (const YVariant* attribute = FindAttribute(context, textKey))
            return value.FindItem(attribute->ToText());
        if (compact)
            return value.GetDefault();
    }
    const YVariant* attribute = FindAttribute(context, key);
    return attribute ? attribute->ToInt() : value.GetDefault();
}

void YListParameter::Store(YStoreContext& context, bool forced)
{
    if (!TakesPartIn(context))
        return;
    const YString key = StoreKey(context, forced);
    if (context.IsSaving())
    {
        value.Clamp();
        if (!forced && value.IsDefault())
            return;
        if (storedAsText)
            context.Node->SetAttribute(YHashedString(key), YVariant(value.FormatValue()));
        else
            SetInt(context, key, value.GetIndex());
        return;
    }
    value.SetIndex(LoadIndex(context, key, (context.Flags & YStoreContext::Option) != 0));
}

void YSwitchParameter::StoreBool(YStoreContext& context, const YString& key, bool defaultValue)
{
    if (context.IsSaving())
    {
        if (IsOn() != defaultValue)
            SetBool(context, key, IsOn());
        return;
    }
    const YVariant* attribute = FindAttribute(context, key);
    value.Set(attribute ? attribute->ToBool() : defaultValue);
}

void YSwitchParameter::Store(YStoreContext& context, bool forced)
{
    if (!TakesPartIn(context))
        return;
    const YString key = StoreKey(context, forced);
    if (context.IsSaving() && forced)
    {
        SetBool(context, key, IsOn());
        return;
    }
    if (context.IsSaving())
    {
        StoreBool(context, key, defaultValue);
        return;
    }
    const YVariant* attribute = FindAttribute(context, key);
    value.Set(attribute ? attribute->ToInt() != 0 : defaultValue);
}

void YNumericParameter::StoreDouble(YStoreContext& context, const YString& key, double defaultValue)
{
    YValueParameter& edited = GetValue();
    if (context.IsSaving())
    {
        const double v = edited.GetValue();
        if (std::fabs(v - defaultValue) >= 1e-10)
            SetDouble(context, key, ToStoredValue(v));
        return;
    }
    const double min = edited.GetMin();
    const double max = edited.GetMax();
    const YVariant* attribute = FindAttribute(context, key);
    double v = attribute ? FromStoredValue(attribute->ToDouble()) : defaultValue;
    if (!(v == v))
        v = defaultValue;
    v = std::max(std::min(v, max), min);
    processing.Set(v);
    edited.GetValueRef().RaiseSetFlag();
    if (!(edited.GetValue() == v))
        edited.GetValueRef().Set(v);
}

void YNumericParameter::Store(YStoreContext& context, bool forced)
{
    if (!TakesPartIn(context))
        return;
    const YValueParameter& edited = GetValue();
    const double defaultValue = edited.GetDefault();
    const YString key = StoreKey(context, forced);
    if (context.IsSaving() && forced)
    {
        SetDouble(context, key, ToStoredValue(edited.GetValue()));
        return;
    }
    StoreDouble(context, key, defaultValue);
}

void YNumericParameter::StoreValue(YStoreContext& context)
{
    StoreDouble(context, GetIdentifier().IsEmpty() ? GetName() : GetIdentifier(), GetValue().GetDefault());
}

void YPresetSwitchParameter::Store(YStoreContext& context, bool forced)
{
    if (!TakesPartIn(context) || !(hasSwitch || collapsible || presets))
        return;
    const YString key = StoreKey(context, forced);
    if (hasSwitch)
    {
        if (context.IsSaving())
        {
            if (forced || IsOn() != defaultValue)
                SetBool(context, key, IsOn());
        }
        else
        {
            const YVariant* attribute = FindAttribute(context, key);
            value.Set(attribute ? attribute->ToInt() != 0 : defaultValue);
        }
    }
    if (collapsible)
    {
        YString collapsedKey = key;
        collapsedKey.Append(YTextView("Collapsed"));
        if (context.IsSaving())
        {
            if (collapsed || collapsedByDefault)
                SetBool(context, collapsedKey, collapsed);
        }
        else if ((context.Node->GetRoot()->GetFlags() & 1) == 0)
        {
            const YVariant* attribute = FindAttribute(context, collapsedKey);
            collapsed = attribute ? attribute->ToBool() : collapsedByDefault;
        }
    }
    if (presets)
    {
        YString presetsKey = key;
        presetsKey.Append(YTextView("PresetManager"));
        context.StoreNested(presetsKey, [&](YStoreContext& nested) {
            StoreCurrentPreset(presets->GetCurrentPreset(), nested);
        });
    }
}
