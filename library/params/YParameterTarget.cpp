/*
 * Ties a controller to one plug-in parameter by turning a stored parameter name into a host index
 * and by keeping the curve and expression that shape the controller's value. Loading resolves the
 * name first, and an empty name ends the load there; the expression is compiled last, once its
 * switch and text are known. Curve and expression each exist in an editable and a compiled form,
 * and the compiled form has to be brought up to date after a change. The dependencies are read
 * from the compiled expression, so they can be registered only after compiling.
 */
#include "params/YParameterTarget.h"

#include "core/YHashedString.h"
#include "core/YScopedLock.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "params/YParameterSetup.h"
#include "params/YParameterTargetOwner.h"

#include <cmath>

namespace
{
const YVariant* FindAttribute(YStoreContext& context, const char* key)
{
    return context.Node->HasAttribute(YHashedString(key)) ? &context.Node->GetAttribute() : nullptr;
}

void SetAttribute(YStoreContext& context, const char* key, const YVariant& value)
{
    context.Node->SetAttribute(YHashedString(key), value);
}

// A flag saved only when it differs from its default and read back as the default when
// absent.
void StoreFlag(YStoreContext& context, const char* key, std::atomic<bool>& flag, bool defaultValue)
{
    if (context.IsSaving())
    {
        const bool on = flag.load(std::memory_order_relaxed);
        if (on != defaultValue)
            SetAttribute(context, key, YVariant(on));
        return;
    }
    const YVariant* attribute = FindAttribute(context, key);
    flag.store(attribute ? attribute->ToBool() : defaultValue, std::memory_order_relaxed);
}

YString LoadText(YStoreContext& context, const char* key, const YString& defaultText)
{
    const YVariant* attribute = FindAttribute(context, key);
    return attribute ? attribute->ToText() : defaultText;
}

bool IsIdentityText(const YString& text)
{
    // Both "x" and "X" count as the identity, but " x" does not, as its length is 2.
    return text.GetLength() == 1 && text.CompareNoCase(0, YTextView("x"), 0, 1) == 0;
}

bool SameTextNoCase(const YString& a, const YString& b)
{
    // The lengths are compared first because CompareNoCase is given only the length of a: "x"
    // would otherwise match the start of "x+1".
    return a.GetLength() == b.GetLength() && a.CompareNoCase(0, b, 0, a.GetLength()) == 0;
}
} // namespace

YParameterTarget::YParameterTarget(YParameterTargetOwner* owner)
    : owner(owner), valueParameter(0.0), maxValueParameter(1.0), rangeParameter(1.0, 0.0, 1.0)
{
    SetupNumericParameter(valueParameter, nullptr, "Value", "", "");
    SetupNumericParameter(maxValueParameter, nullptr, "MaxValue", "", "");
    SetupNumericParameter(rangeParameter, nullptr, "Range", "", "");
    valueParameter.GetValue().SetSteps(2.5e-4, 0.0025);
    // Both parameters get the address of the index, not its value, so it can change later without
    // another SetTarget. The target cannot be copied, which keeps the address tied to this object.
    valueParameter.SetTarget(owner, &parameterIndex);
    maxValueParameter.SetTarget(owner, &parameterIndex);
    shape.ResetTwoPoints(0.0, 1.0);
    // ApplyShape reads the compiled segments and not the curve, so they are needed before the
    // first use.
    RebuildShape();
}

YParameterTarget::~YParameterTarget() = default;

YParameterBase* YParameterTarget::GetTargetParameter() const
{
    return owner ? owner->GetHostParameter(GetParameterIndex()) : nullptr;
}

// True means only that there is a name. An unknown name sets the index to -1 and still answers
// true, so Store goes on to load the other settings.
bool YParameterTarget::ResolveParameter()
{
    if (parameterName.IsEmpty())
    {
        SetEnabled(false);
        SetParameterIndex(0);
        return false;
    }
    // The owner may write the current name into parameterName during the lookup, so the search
    // runs on a copy.
    const YString lookedUp = parameterName;
    SetParameterIndex(owner ? owner->FindParameterIndex(lookedUp, &parameterName) : -1);
    return true;
}

void YParameterTarget::Store(YStoreContext& context)
{
    const bool saving = context.IsSaving();
    StoreFlag(context, "ParameterEnabled", enabled, true);
    if (saving)
    {
        // The parameter name is written even when empty, unlike the target's own name.
        SetAttribute(context, "ParameterName", YVariant(parameterName));
        if (!name.IsEmpty())
            SetAttribute(context, "Name", YVariant(name));
    }
    else
    {
        parameterName = LoadText(context, "ParameterName", YString());
        // With an empty name the settings below keep their present values, and the enabled flag
        // loaded above is overruled to off.
        if (!ResolveParameter())
            return;
        name = LoadText(context, "Name", YString());
    }
    // These defaults belong to the tree form, whatever the parameters were constructed with: a
    // "Value" of 0.5 is left out when saving, and a missing one loads as 0.5.
    valueParameter.StoreDouble(context, "Value", 0.5);
    maxValueParameter.StoreDouble(context, "MaxValue", 1.0);
    rangeParameter.StoreDouble(context, "Range", 1.0);
    if (saving)
    {
        // The mode is written every time because a missing one loads as 0, while a new target
        // starts with mode 4.
        SetAttribute(context, "FullRange", YVariant(GetRangeMode()));
    }
    else
    {
        // A mode outside the known ones (a damaged or newer preset) becomes the nearest.
        const YVariant* attribute = FindAttribute(context, "FullRange");
        const int32_t mode = attribute ? attribute->ToInt() : 0;
        SetRangeMode(mode < 0 ? 0 : (mode > LastRangeMode ? LastRangeMode : mode));
    }
    StoreFlag(context, "Invert", inverted, false);
    StoreFlag(context, "UseFirstRange", useFirstRange, false);
    StoreFlag(context, "ParameterExpressionEnabled", expressionEnabled, false);
    StoreFlag(context, "ParameterExpressionPostProcess", expressionPostProcess, false);
    if (saving)
    {
        // The identity is left out, so a text of "X" comes back as "x".
        if (!IsIdentityText(expressionText))
            SetAttribute(context, "ParameterExpression", YVariant(expressionText));
    }
    else
    {
        expressionText = LoadText(context, "ParameterExpression", YString::Literal("x"));
    }
    // The shape's switch is read from every tree, so that a state saved with the shape
    // off turns it off again.
    StoreFlag(context, "ShapeEnabled", shapeEnabled, false);
    if (IsShapeEnabled())
        StoreShape(context);
    // Compiling needs both the switch and the text, so it comes after both are loaded; false lets
    // CompileExpression take the lock itself.
    if (!saving && IsExpressionEnabled())
        CompileExpression(false);
}

void YParameterTarget::StoreShape(YStoreContext& context)
{
    // A tree without the shape keeps the present one.
    const YString key = YString::Literal("Shape");
    // Saving creates the sub-item when needed; loading only looks for it and so adds nothing to
    // the tree.
    YDataNode* node = context.IsSaving() ? context.Node->GetOrAddSubItem(key) : context.Node->FindSubItem(key);
    if (!node)
        return;
    YStoreContext shapeContext = context.Nested(node);
    shape.Store(shapeContext, true);
    if (context.IsLoading())
        RebuildShape();
}

void YParameterTarget::CompileExpression(bool lockHeld)
{
    YScopedLock hold(lockHeld ? nullptr : &lock);
    if (!compiled)
    {
        compiled = std::make_unique<YTargetExpression>();
        compiled->Compile(expressionText);
    }
    else if (!SameTextNoCase(expressionText, compiled->GetCompiledText()))
    {
        // A change of case alone, such as "X*2" to "x*2", keeps the present compiled form.
        compiled->Compile(expressionText);
    }
}

double YParameterTarget::ApplyExpression(double value, bool lockHeld)
{
    double result = value;
    {
        YScopedLock hold(lockHeld ? nullptr : &lock);
        // A disabled or not yet compiled expression passes the value through, but the limits below
        // still apply: 1.7 becomes 1 and -0.2 becomes 0.
        if (IsExpressionEnabled() && compiled)
            result = compiled->Evaluate(value);
    }
    return result > 0 ? (result < 1 ? result : 1.0) : 0.0;
}

// Removal works out the multiparameters from the present expression and parameter name, so it has
// to run before either changes to undo an earlier registration.
void YParameterTarget::RegisterDependencies(int32_t multiParameterIndex, bool add)
{
    if (!owner)
        return;
    // The multiparameters to tell are collected under the target's lock and told after
    // releasing it: their dependent-list locks are never taken inside a target's lock,
    // so an update that holds one of them may take target locks without a deadlock.
    YArray<int32_t, 16> sources;
    const int32_t count = owner->GetMultiParameterCount();
    {
        YScopedLock hold(lock);
        // Without a compiled expression, or with the identity, nothing is registered, not even the
        // multiparameter the target drives.
        if (!compiled || compiled->IsIdentity())
            return;
        for (int32_t i = 0; i < compiled->GetReferenceCount(); ++i)
        {
            const YTargetExpression::Reference& reference = compiled->GetReference(i);
            if (reference.MultiParameter && reference.Index >= 0 && reference.Index < count)
                sources.Add(reference.Index);
        }
    }
    const int32_t driven = owner->FindParameterIndex(parameterName, nullptr);
    // Multiparameters are taken to fill the first rows of the host table: with 8 of them, row 3 is
    // one and row 12 is not.
    if (driven >= 0 && driven < count)
        sources.Add(driven);
    // The same index may be collected twice. Adding ignores a dependent that is already listed, so
    // repeats do no harm there.
    for (const int32_t source : sources)
    {
        if (add)
            owner->AddMultiParameterDependent(source, multiParameterIndex);
        else
            owner->RemoveMultiParameterDependent(source, multiParameterIndex);
    }
}
