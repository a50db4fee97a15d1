// The tree form of values and parameters: every Store function of the parameter classes.
#include "core/YHashedString.h"
#include "data/YPresetMarks.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "params/YModulatedValue.h"
#include "params/YNumericParameter.h"
#include "params/YPanelPresets.h"
#include "params/YParameterKinds.h"

#include <algorithm>
#include <cmath>

namespace
{
void SetAttribute(YStoreContext& context, const YString& key, const YVariant& value)
{
    // An attribute is left out whenever the value equals its default, so the default passed when
    // loading has to be the one passed when saving.
    context.Node->SetAttribute(YHashedString(key), value);
}

// The attribute under the key, or null when the node has none.
const YVariant* FindAttribute(YStoreContext& context, const YString& key)
{
    // GetAttribute takes no key and answers for the attribute that HasAttribute has just found, so
    // the two calls must stay together in this order.
    return context.Node->HasAttribute(YHashedString(key)) ? &context.Node->GetAttribute() : nullptr;
}

bool IsPartialTree(const YStoreContext& context)
{
    // The mark is read from the root, so a nested node gets the same answer as the top of its
    // tree.
    return (context.Node->GetRoot()->GetFlags() & PresetMark) != 0;
}

// The switch state of both switch kinds: saving writes it unless it equals the default
// (forced: always); loading reads it back, or takes the default when the key is absent.
void StoreSwitch(YStoreContext& context, const YString& key, bool forced, YValueRef<bool>& value, bool defaultValue)
{
    if (context.IsSaving())
    {
        if (forced || value.Get() != defaultValue)
            SetAttribute(context, key, YVariant(value.Get()));
        return;
    }
    const YVariant* attribute = FindAttribute(context, key);
    value.Set(attribute ? attribute->ToBool() : defaultValue);
}
}

// The value travels as text under its own name. A missing attribute resets the value, so a load
// does not leave the previous one standing.
void YStoredValue::Store(YStoreContext& context)
{
    if (context.IsSaving())
    {
        if (!IsDefault())
            SetAttribute(context, GetName(), YVariant(GetText()));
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
    // A parameter that takes no part is skipped in both directions: loading a partial tree leaves
    // it as it is instead of resetting it to its default.
    return HasFlag(Stored) && (HasFlag(KeptInPartialTrees) || !IsPartialTree(context));
}

YString YParameter::StoreKey(const YStoreContext& context, bool forced) const
{
    // Saving asks for the compact name whatever the context says; only loading looks at which
    // names the tree was written with.
    return GetStoreName(context.IsSaving() || context.HasCompactNames(), forced);
}

void YIntParameter::StoreInt(YStoreContext& context, const YString& key, int32_t defaultValue)
{
    if (context.IsSaving())
    {
        if (value.GetValue() != defaultValue)
            SetAttribute(context, key, YVariant(value.GetValue()));
        return;
    }
    const YVariant* attribute = FindAttribute(context, key);
    value.SetValue(attribute ? attribute->ToInt() : defaultValue);
}

void YIntParameter::Store(YStoreContext& context, bool forced)
{
    if (!TakesPartIn(context))
        return;
    const YString key = StoreKey(context, forced);
    // Only saving differs when forced, writing the value even at its default. A forced load still
    // goes through StoreInt; there the flag matters only for the key.
    if (context.IsSaving() && forced)
        SetAttribute(context, key, YVariant(value.GetValue()));
    else
        StoreInt(context, key, value.GetDefault());
}

// For a list stored as text under the key "Mode", a compact tree holds the item text in "Mode".
// Any other tree is searched for the text in "ModeEnum" first and then for a plain index in
// "Mode".
int32_t YListParameter::LoadIndex(YStoreContext& context, const YString& key) const
{
    const bool compact = context.HasCompactNames();
    if (storedAsText)
    {
        YString textKey = key;
        if (!compact)
            textKey.Append(YTextView("Enum"));
        if (const YVariant* attribute = FindAttribute(context, textKey))
            return value.FindItem(attribute->ToText());
        // A compact tree has just the one key, already searched above, so the default is settled
        // here.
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
    if (context.IsLoading())
    {
        value.SetIndex(LoadIndex(context, key));
        return;
    }
    // Saving limits the held index itself, and does so before the default test, so that the index
    // compared is also the one written.
    value.Clamp();
    if (!forced && value.IsDefault())
        return;
    if (storedAsText)
        SetAttribute(context, key, YVariant(value.FormatValue()));
    else
        SetAttribute(context, key, YVariant(value.GetIndex()));
}

// The caller chooses the key and decides whether the list takes part. Text and index share that
// key, without the "Enum" variant that LoadIndex knows.
void YListParameter::StoreList(YStoreContext& context, const YString& key)
{
    if (context.IsSaving())
    {
        if (value.GetIndex() == value.GetDefault())
            return;
        if (storedAsText)
            SetAttribute(context, key, YVariant(value.FormatValue()));
        else
            SetAttribute(context, key, YVariant(value.GetIndex()));
        return;
    }
    const YVariant* attribute = FindAttribute(context, key);
    int32_t index = value.GetDefault();
    // With four items a stored 9 becomes 3 and a stored -2 becomes 0. The inner maximum keeps the
    // upper bound at 0 for an empty list, since std::clamp needs bounds in order.
    if (attribute && storedAsText)
        index = value.FindItem(attribute->ToText());
    else if (attribute)
        index = std::clamp(attribute->ToInt(), 0, std::max(value.GetItemCount() - 1, 0));
    value.SetIndex(index);
}

void YSwitchParameter::StoreBool(YStoreContext& context, const YString& key, bool defaultValue)
{
    StoreSwitch(context, key, false, value, defaultValue);
}

void YSwitchParameter::Store(YStoreContext& context, bool forced)
{
    if (TakesPartIn(context))
        StoreSwitch(context, StoreKey(context, forced), forced, value, defaultValue);
}

void YNumericParameter::StoreDouble(YStoreContext& context, const YString& key, double defaultValue)
{
    YValueParameter& edited = GetValue();
    if (context.IsSaving())
    {
        const double v = edited.GetValue();
        // A difference below 1e-10 counts as the default: with a default of 0.5, a value of
        // 0.50000000001 is not written. A value that is not a number fails the comparison too and
        // is left out.
        if (std::fabs(v - defaultValue) >= 1e-10)
            SetAttribute(context, key, YVariant(ToStoredValue(v)));
        return;
    }
    const YVariant* attribute = FindAttribute(context, key);
    // Only the attribute is converted back; the default is already in the parameter's own units.
    // Not a number has to be replaced before the limits are applied, because std::min and std::max
    // would pass it through here.
    double v = attribute ? FromStoredValue(attribute->ToDouble()) : defaultValue;
    if (std::isnan(v))
        v = defaultValue;
    // The minimum wins a reversed range.
    v = std::max(std::min(v, edited.GetMax()), edited.GetMin());
    // The processing value and the set flag are updated even when the edited value already equals
    // the loaded one; only the edited value's own Set is skipped then. The negated equality also
    // holds when the present value is not a number, so that gets replaced.
    GetProcessingRef().Set(v);
    edited.GetValueRef().RaiseSetFlag();
    if (!(edited.GetValue() == v))
        edited.GetValueRef().Set(v);
}

void YNumericParameter::Store(YStoreContext& context, bool forced)
{
    if (!TakesPartIn(context))
        return;
    const YString key = StoreKey(context, forced);
    if (context.IsSaving() && forced)
        SetAttribute(context, key, YVariant(ToStoredValue(GetValue().GetValue())));
    else
        StoreDouble(context, key, GetValue().GetDefault());
    // The settings follow the value, also when the value was at its default; their key
    // is always the compact one.
    StoreParameterModulation(*this, context, GetStoreName(true, forced));
}

void YNumericParameter::StoreValue(YStoreContext& context)
{
    // Neither the Stored flag nor the partial mark is asked here, and the key is the identifier,
    // or the name when there is no identifier.
    StoreDouble(context, GetIdentifier().IsEmpty() ? GetName() : GetIdentifier(), GetValue().GetDefault());
}

void YPresetSwitchParameter::Store(YStoreContext& context, bool forced)
{
    if (!TakesPartIn(context) || !(hasSwitch || collapsible || presets))
        return;
    // Up to three entries grow from this key: for "Panel" they are "Panel" for the switch,
    // "PanelCollapsed" and "PanelPresetManager".
    const YString key = StoreKey(context, forced);
    if (hasSwitch)
        StoreSwitch(context, key, forced, value, defaultValue);
    if (collapsible)
    {
        YString collapsedKey = key;
        collapsedKey.Append(YTextView("Collapsed"));
        if (context.IsSaving())
        {
            // An open panel that is collapsed by default must be written as false, or loading
            // would collapse it again. Only when both are false can the entry be left out.
            if (collapsed || collapsedByDefault)
                SetAttribute(context, collapsedKey, YVariant(collapsed));
        }
        else if (!IsPartialTree(context))
        {
            // Reached for full trees only, so loading a partial tree keeps the panel open or
            // collapsed as the user has it.
            const YVariant* attribute = FindAttribute(context, collapsedKey);
            collapsed = attribute ? attribute->ToBool() : collapsedByDefault;
        }
    }
    if (presets)
    {
        YString presetsKey = key;
        presetsKey.Append(YTextView("PresetManager"));
        context.StoreNested(presetsKey, [&](YStoreContext& nested) { StoreCurrentPreset(presets->GetCurrentPreset(), nested); });
    }
}
