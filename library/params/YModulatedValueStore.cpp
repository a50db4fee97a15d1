// The tree form of the modulation settings.
#include "core/YHashedString.h"
#include "core/YKeywordSets.h"
#include "core/YScopedLock.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "params/YModulatedValue.h"
#include "params/YModulationSources.h"

#include <algorithm>

namespace
{
// Numbers count from 0, so the third slot's source is kept under "src2".
YString NumberedKey(const char* key, int32_t number)
{
    YString text{YTextView(key)};
    text.Append(YString::FromInt(number));
    return text;
}

// The attributes of the settings: saving writes a value only when it differs from its
// default and returns it; loading returns the stored value, or the default when absent.
bool StoreFlag(YStoreContext& context, const YString& key, bool value, bool defaultValue)
{
    const YHashedString hashed(key);
    if (context.IsSaving())
    {
        // Since a default is left out, changing a default later would also change what existing
        // stores load as.
        if (value != defaultValue)
            context.Node->SetAttribute(hashed, YVariant(value));
        return value;
    }
    // GetAttribute takes no key: it reads the attribute that HasAttribute has just found, so the
    // two calls must stay together.
    return context.Node->HasAttribute(hashed) ? context.Node->GetAttribute().ToBool() : defaultValue;
}

// "Count" of rows or of a row's slots (the setters limit what a load returns to 0 to 4).
int32_t StoreCount(YStoreContext& context, int32_t value)
{
    const YHashedString key(YString::Literal("Count"));
    if (context.IsSaving())
    {
        if (value != 0)
            context.Node->SetAttribute(key, YVariant(value));
        return value;
    }
    return context.Node->HasAttribute(key) ? context.Node->GetAttribute().ToInt() : 0;
}

// A choice stored by its name (the first name, index 0, is not written); an absent or
// unknown name loads as 0.
template <int32_t N>
int32_t StoreChoice(YStoreContext& context, const YString& key, const YKeywordSet<N>& names, int32_t index)
{
    const YHashedString hashed(key);
    if (context.IsSaving())
    {
        if (index > 0 && index < N)
            context.Node->SetAttribute(hashed, YVariant(YString(YTextView(names.GetName(index)))));
        return index;
    }
    if (!context.Node->HasAttribute(hashed))
        return 0;
    return std::max(names.IndexOf(context.Node->GetAttribute().ToText()), 0);
}
}

// One path serves both directions. Each helper returns the current value when saving and the
// stored one when loading, so passing the result to the setter changes nothing in the first case
// and loads in the second.
void YModulatedValue::Store(YStoreContext& context)
{
    SetEnabled(StoreFlag(context, YString::Literal("Enabled"), IsEnabled(), true));
    SetCircular(StoreFlag(context, YString::Literal("Circular"), IsCircular(), false));
    SetDomain(StoreChoice(context, YString::Literal("Domain"), YKeywordSets::CurveDomain(), GetDomain()));
    parameters->GetDepth().StoreValue(context);
    parameters->GetAnalogDrift().StoreValue(context);
    // The count has to be set before the rows are visited. It is then read back, because the
    // setter may have limited a stored number that is too large.
    SetCount(StoreCount(context, GetCount()));
    const int32_t rows = GetCount();
    for (int32_t row = 0; row < rows; ++row)
    {
        YStoreContext rowContext = context.Nested(context.Node->GetOrAddSubItem(NumberedKey("R", row)));
        StoreRow(rowContext, row);
    }
    // Must come before StoreOutputCurve, which uses this flag to decide whether there is a curve
    // to read or write.
    SetTransformationEnabled(
        StoreFlag(context, YString::Literal("TransformationEnabled"), IsTransformationEnabled(), false));
    StoreOutputCurve(context);
    if (context.IsLoading())
        ResetUnused();
}

// The presence of the sub-item tells whether the slot has a curve at all. Its own "Enabled" flag
// lies inside, so a curve that is switched off still keeps its shape across a save and load.
void YModulatedValue::StoreSlotCurve(YStoreContext& context, int32_t slot, YModulationSlot& target)
{
    const YString key = NumberedKey("Transformation", slot);
    if (context.IsSaving())
    {
        YScopedLock held(target.GetLock());
        if (target.GetCurve())
        {
            YStoreContext curveContext = context.Nested(context.Node->GetOrAddSubItem(key));
            StoreFlag(curveContext, YString::Literal("Enabled"), target.IsCurveEnabled(), false);
            target.GetCurve()->Store(curveContext, true);
        }
        return;
    }
    // Loading settings without this item must drop a curve left from the previous settings.
    if (!context.Node->HasSubItem(key))
    {
        target.RemoveCurve();
        return;
    }
    YStoreContext curveContext = context.Nested(context.Node->GetSubItem());
    target.SetCurveEnabled(StoreFlag(curveContext, YString::Literal("Enabled"), false, false));
    // EnsureCurve takes the slot's lock itself, so it runs before the lock is taken here.
    // Afterwards the curve exists and can be filled in place.
    target.EnsureCurve();
    YScopedLock held(target.GetLock());
    target.GetCurve()->Store(curveContext, true);
}

// The output curve is written only while the transformation is on. Saving with it off leaves the
// curve in memory alone unless it has no points, but loading that store gives the straight line
// from 0 to 1.
void YModulatedValue::StoreOutputCurve(YStoreContext& context)
{
    // EvaluateChunk builds its cache from this curve under the same lock, so it cannot meet a
    // half-loaded one.
    YScopedLock held(lock);
    if (IsTransformationEnabled())
    {
        YStoreContext curveContext = context.Nested(context.Node->GetOrAddSubItem(YString::Literal("Transformation")));
        outputCurve.Store(curveContext, true);
    }
    // A curve without points (none stored) is the straight line again, and so is the
    // curve of settings loaded without a transformation.
    if (outputCurve.GetPointCount() == 0 || (context.IsLoading() && !IsTransformationEnabled()))
        outputCurve.ResetTwoPoints(0, 1);
}

void YModulatedValue::StoreRow(YStoreContext& context, int32_t row)
{
    SetRowCount(row, StoreCount(context, GetRowCount(row)));
    parameters->SetUpAndDown(row, StoreFlag(context, YString::Literal("UpAndDown"), parameters->IsUpAndDown(row), false));
    const int32_t used = GetRowCount(row);
    for (int32_t slot = 0; slot < used; ++slot)
        StoreSlot(context, slot, parameters->GetSlot(row, slot));
    // Slots past the loaded count would otherwise keep their former source, amount and curve: with
    // a count of 2, slots 2 and 3 are reset.
    if (context.IsLoading())
        for (int32_t slot = used; slot < SlotCount; ++slot)
            parameters->GetSlot(row, slot).Reset();
}

// All slots of a row share the row's node and are told apart by the number in their keys: slot 1
// uses "src1", "x1", "op1", "invert1" and the sub-item "Transformation1".
void YModulatedValue::StoreSlot(YStoreContext& context, int32_t slot, YModulationSlot& target)
{
    const YHashedString sourceKey(NumberedKey("src", slot));
    if (context.IsSaving())
    {
        // A slot without a source in the list has no name to keep; it loads as the first.
        const int32_t source = sources ? SourceOf(target) : -1;
        // The source is kept by name, not by index, so a store still finds it when the list of
        // sources is in another order.
        context.Node->SetAttribute(sourceKey, YVariant(source >= 0 ? sources->GetName(source) : YString()));
    }
    else
    {
        // An absent attribute falls back to this name; a name that is not in the list, or having
        // no list, gives index 0.
        const YString name = context.Node->HasAttribute(sourceKey) ? context.Node->GetAttribute().ToText()
                                                                   : YString::Literal("Env 1");
        target.SetSource(sources ? std::max(sources->FindSource(name), 0) : 0);
    }
    StoreSlotCurve(context, slot, target);
    YModulationAmountParameter& amount = target.GetAmount();
    amount.StoreDouble(context, NumberedKey("x", slot), amount.GetValue().GetDefault());
    target.SetOp(StoreChoice(context, NumberedKey("op", slot), YKeywordSets::ModulationOp(), target.GetOp()));
    target.SetInverted(StoreFlag(context, NumberedKey("invert", slot), target.IsInverted(), false));
}

// Keeps the settings apart from the parameter's own value: a store name "Cutoff" puts them under
// "MODCutoff". A parameter without settings writes and reads nothing.
void StoreParameterModulation(YParameter& parameter, YStoreContext& context, const YString& storeName)
{
    YModulatedValue* settings = parameter.GetModulation();
    if (!settings)
        return;
    YString key(YTextView("MOD"));
    key.Append(storeName);
    context.StoreNested(key, [settings](YStoreContext& nested) { settings->Store(nested); });
}
