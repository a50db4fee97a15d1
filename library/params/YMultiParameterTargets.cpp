// A multiparameter's targets: driving them by mode, the meter read-back, the texts
// through the first target and the store of the target list.
#include "params/YMultiParameter.h"

#include "core/YHashedString.h"
#include "core/YNumberTexts.h"
#include "core/YScopedLock.h"
#include "core/YSharedRandom.h"
#include "core/YTryLock.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "params/YMultiParameterOwner.h"
#include "params/YValueModeExpression.h"
#include "params/YXYPadWeights.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// A NaN fails the first comparison and becomes 0, so the result lies in 0..1 for whatever comes
// in.
double Clamp01(double x)
{
    return x > 0 ? (x < 1 ? x : 1.0) : 0.0;
}

double RandomFraction()
{
    // The result is at least 0 and below 1: a draw of 0x80000000 gives 0.5, and the highest draw
    // is folded to 0.
    const uint32_t draw = YSharedRandom::Draw();
    return draw == 0xFFFFFFFFu ? 0.0 : draw / 4294967296.0;
}

// The position in lo..hi at which the target's shape reaches y, by bisection.
double InvertShape(double y, double lo, double hi, YParameterTarget& target, double valueTolerance,
                   double positionTolerance)
{
    // Throughout the loop g is the shape's value at lo, so both must move together. From a width
    // of 1 and a position tolerance of 1e-10 the search ends after at most 34 halvings.
    double g = target.ApplyShape(lo);
    while (std::fabs(g - y) > valueTolerance && lo < hi - positionTolerance)
    {
        const double mid = (lo + hi) / 2;
        const double v = target.ApplyShape(mid);
        // Works for rising and falling shapes, as it asks whether y lies between g and v. Rising,
        // with g 0.2, v 0.6 and y 0.5, the sides differ and hi moves down; with v 0.4 they agree
        // and lo moves up.
        if ((y < v) != (y <= g))
            hi = mid;
        else
        {
            lo = mid;
            g = v;
        }
    }
    return lo;
}
}

YMultiParameterTarget& YMultiParameter::AddTarget()
{
    // The lock covers the append, not the use of the returned reference. The list owns the target
    // from AppendTarget on.
    YScopedLock list(GetListLock());
    auto* target = new YMultiParameterTarget(GetOwner());
    AppendTarget(target);
    return *target;
}

bool YMultiParameter::HasEnabledTarget() const
{
    for (int32_t i = 0; i < GetTargetCount(); ++i)
        if (GetTarget(i).IsEnabled())
            return true;
    return false;
}

// Times up to 1e-10 count as zero. Trigger and Meter fall to the default case and need block work
// as soon as there is a target.
bool YMultiParameter::NeedsBlockProcessing() const
{
    if (GetTargetCount() == 0)
        return false;
    switch (Mode)
    {
    case Normal:
    case Banks:
        return speed.GetValue().GetValue() > 1e-10;
    case Switch:
        return switchTime.GetValue().GetValue() > 1e-10;
    default:
        return true;
    }
}

// Gives the value the Immediate flag when an enabled target's parameter has it, and for a
// randomizer in any case. It has to run again after the list changes. StoreTargets calls it with
// the list lock held, so that lock must let its holder enter again.
int32_t YMultiParameter::RefreshTargets()
{
    YScopedLock list(GetListLock());
    bool immediate = false;
    if (Mode == Trigger && Randomizer)
        immediate = true;
    else
        for (int32_t i = 0; i < GetTargetCount(); ++i)
        {
            YParameterTarget& target = GetTarget(i);
            if (YParameterBase* parameter = target.IsEnabled() ? target.GetTargetParameter() : nullptr)
                immediate = immediate || parameter->HasFlag(Immediate);
        }
    // Set in both directions, so the flag goes away with the last target that asked for it.
    value.SetFlag(Immediate, immediate);
    return GetTargetCount();
}

// The notification depends on SetNormalized returning true; a target without a parameter is passed
// over.
void YMultiParameter::SetTargetParameter(YParameterTarget& target, double v)
{
    if (YParameterBase* parameter = target.GetTargetParameter())
        if (parameter->SetNormalized(v))
            parameter->NotifyChanged(v);
}

// Maps a position u in 0..1 into a target's range, with h as the value, n as the range width and x
// as the maximum value. b runs from -1 to 1 and q from 0 to 1, both backwards when inverted.
double YMultiParameter::MapRange(double u, bool invert, int32_t mode, double h, double n, double x)
{
    const double b = invert ? 1 - 2 * u : 2 * u - 1;
    const double q = (b + 1) / 2;
    double out;
    switch (mode)
    {
    case 0:
        // Stays centred on h and shrinks at the borders: h 0.3 and n 0.8 give a half width of 0.3,
        // so the output runs from 0 to 0.6.
        out = h + b * std::min({h, 1 - h, n / 2});
        break;
    case 1:
        // Keeps the full width and moves the centre instead: the same h 0.3 and n 0.8 give a
        // centre of 0.4 and an output from 0 to 0.8.
        out = std::max(std::min(1 - n / 2, h), n / 2) + b * n / 2;
        break;
    case 2:
        // Runs upwards from h and is cut at 1: h 0.7 and n 0.5 give 0.7 to 1. The next mode
        // mirrors it downwards and is cut at 0.
        out = h + q * std::min(n, 1 - h);
        break;
    case 3:
        out = h - q * std::min(n, h);
        break;
    case 4:
        // Runs from h to x, also downwards when x is the smaller one.
        out = h + q * (x - h);
        break;
    default:
        out = h;
        break;
    }
    return Clamp01(out);
}

double YMultiParameter::MapThroughRange(YParameterTarget& target, double u)
{
    // A target may borrow the mode and the range values of the first target, but the inversion
    // stays its own.
    YParameterTarget& range = target.UsesFirstRange() && GetTargetCount() > 0 ? GetTarget(0) : target;
    return MapRange(u, target.IsInverted(), range.GetRangeMode(), range.GetValueParameter().GetValue().GetValue(),
                    range.GetRangeParameter().GetValue().GetValue(), range.GetMaxValueParameter().GetValue().GetValue());
}

// The path from a position to the first target's parameter without its expression, used for texts
// in both directions. Outside Banks mode the list must not be empty; the callers check that under
// the list lock.
double YMultiParameter::MapThroughFirstTarget(double u)
{
    if (Mode == Banks)
        return u;
    YParameterTarget& first = GetTarget(0);
    return MapRange(first.ApplyShape(u), first.IsInverted(), first.GetRangeMode(),
                    first.GetValueParameter().GetValue().GetValue(), first.GetRangeParameter().GetValue().GetValue(),
                    first.GetMaxValueParameter().GetValue().GetValue());
}

bool YMultiParameter::InterpolatesBanks(YMultiParameterTarget& target)
{
    const YParameterBase* parameter = target.GetTargetParameter();
    // A parameter with two steps has nothing between them, so its bank values are not blended.
    // Without a parameter the target's own setting decides.
    return target.Interpolate && !(parameter && parameter->GetStepCount() == 2);
}

double YMultiParameter::GetBankValue(YMultiParameterTarget& target, int32_t lower, double fraction,
                                     int32_t nearest) const
{
    // The shape is applied to the blended bank value, not to the bank values before blending.
    return target.ApplyShape(BankValue(target.BankValues, InterpolatesBanks(target), lower, fraction, nearest));
}

double YMultiParameter::GetBankValueAt(YMultiParameterTarget& target, double position) const
{
    return target.ApplyShape(BankValueAt(target.BankValues, InterpolatesBanks(target), position));
}

// Puts current values into the references of the targets' expressions, so it has to run before
// ApplyExpression. A reference with no multiparameter, target or parameter behind it reads as 0.
void YMultiParameter::FillReferences()
{
    YMultiParameterOwner* owner = GetOwner();
    for (int32_t i = 0; i < GetTargetCount(); ++i)
    {
        YParameterTarget& target = GetTarget(i);
        // Held while the compiled expression is fetched and its references are written, since both
        // belong to the target.
        YScopedLock hold(target.GetLock());
        YTargetExpression* expression = target.GetCompiledExpression();
        if (!target.IsEnabled() || !target.IsExpressionEnabled() || !expression || expression->IsIdentity())
            continue;
        for (int32_t r = 0; r < expression->GetReferenceCount(); ++r)
        {
            YTargetExpression::Reference& reference = expression->GetReference(r);
            double v = 0;
            if (reference.MultiParameter)
            {
                if (YMultiParameter* other = owner ? owner->GetMultiParameter(reference.Index) : nullptr)
                    v = other->GetValue().GetValue().GetValue();
            }
            else if (reference.Index >= 0 && reference.Index < GetTargetCount())
            {
                if (YParameterBase* parameter = GetTarget(reference.Index).GetTargetParameter())
                    v = parameter->GetNormalized();
            }
            reference.Value = v;
        }
    }
}

// Sends a position to the enabled targets in one of three ways: by the bank weights of an XY pad,
// by the banks along one axis, or through shape, expression and range. The pad takes its point
// from the processing values of the two multiparameters and not from l.
void YMultiParameter::DriveTargets(double l)
{
    const int32_t count = GetTargetCount();
    YMultiParameter* padY = IsPadX() ? Neighbour(1) : nullptr;
    if (padY)
    {
        // The bank weights of the pad's point; a fixed block, so nothing is allocated.
        double weights[MaxBankCount];
        ComputeXYPadPointWeights(bankCount, value.GetProcessing(), 1 - padY->GetValue().GetProcessing(),
                                 XYRatioPower, weights);
        for (int32_t i = 0; i < count; ++i)
        {
            YMultiParameterTarget& target = GetBankTarget(i);
            if (!target.IsEnabled())
                continue;
            double w = 0;
            // A weighted sum over the banks: values 0.2 and 0.6 with weights 0.25 and 0.75 give
            // 0.5, which a BankValuePower of 2 turns into 0.25.
            for (int32_t k = 0; k < bankCount; ++k)
                w += target.BankValues[k] * weights[k];
            if (BankValuePower != 1.0)
                w = std::pow(w, BankValuePower);
            SetTargetParameter(target, target.ApplyShape(Clamp01(w)));
        }
        return;
    }
    if (Mode == Banks)
    {
        // With a span of 3 and l at 0.5, o is 1.5: the lower bank is 1, the fraction 0.5 and the
        // nearest bank 2.
        const double o = Clamp01(l) * GetBankSpan();
        const double lower = std::trunc(o);
        for (int32_t i = 0; i < count; ++i)
        {
            YMultiParameterTarget& target = GetBankTarget(i);
            if (target.IsEnabled())
                SetTargetParameter(target, GetBankValue(target, static_cast<int32_t>(lower), o - lower,
                                                        static_cast<int32_t>(std::nearbyint(o))));
        }
        return;
    }
    const bool randomizing = Mode == Trigger && Randomizer;
    if (randomizing)
    {
        // A randomizer fires once when the value crosses 0.5 upwards, never while a
        // snapshot is being restored.
        const double old = triggerPreviousValue.exchange(l, std::memory_order_relaxed);
        YMultiParameterOwner* owner = GetOwner();
        // The exchange above comes before this test, so a restored value is remembered too: after
        // a restore to 0.8 a move to 0.9 does not fire.
        if ((owner && owner->GetRestoreCounter().load() != 0) || old > 0.5 || l <= 0.5)
            return;
    }
    // Filled once before the loop, so references to targets of this list see the values from
    // before this pass, whatever the order of the targets.
    FillReferences();
    for (int32_t i = 0; i < count; ++i)
    {
        YParameterTarget& target = GetTarget(i);
        if (!target.IsEnabled())
            continue;
        // Each enabled target of a randomizer gets its own draw; otherwise they share l.
        double u = target.ApplyShape(randomizing ? RandomFraction() : l);
        // Before the range, the expression's result is still mapped into the range. As
        // post-processing it gets the mapped value, and its result goes to the parameter as it is.
        const bool post = target.IsExpressionPostProcess();
        if (!post)
            u = target.ApplyExpression(u);
        u = MapThroughRange(target, u);
        if (post)
            u = target.ApplyExpression(u);
        SetTargetParameter(target, u);
    }
}

// The reverse of DriveTargets: reads a target's parameter and shows it as this multiparameter's
// value. The first enabled target decides, and the loop returns after it.
void YMultiParameter::ProcessMeter(int32_t /*count*/)
{
    if (IsSuspended() || Mode != Meter)
        return;
    // The audio thread only tries the locks: while another thread holds one, the meter
    // keeps its reading until the next block.
    YTryLock list(&GetListLock());
    if (!list.IsHeld())
        return;
    // The list lock comes first, as the targets to lock are those of the list.
    TargetLockAttempt targets(*this);
    if (!targets.AllHeld())
        return;
    for (int32_t i = 0; i < GetTargetCount(); ++i)
    {
        YParameterTarget& target = GetTarget(i);
        if (!target.IsEnabled())
            continue;
        const bool expression = target.IsExpressionEnabled();
        const bool post = target.IsExpressionPostProcess();
        if (expression)
            FillReferences();
        YParameterBase* parameter = target.GetTargetParameter();
        double r = parameter ? parameter->GetNormalized() : 0.0;
        // The expression takes the raw reading here, or the position within the range further down
        // when it is post-processing.
        if (expression && !post)
            r = target.ApplyExpression(r, true);
        // The ends of the metered span, which may run downwards: from 0.8 to 0.2 a reading of 0.65
        // gives 0.25.
        const double from = target.GetValueParameter().GetValue().GetValue();
        const double to = target.GetMaxValueParameter().GetValue().GetValue();
        // A range of one point reads 1 at or above it and 0 below.
        double d = to == from ? (r >= from ? 1.0 : 0.0) : Clamp01((r - from) / (to - from));
        if (expression && post)
            d = target.ApplyExpression(d, true);
        // The value is set before the change is posted, so a listener finds the new reading.
        SetValueAndProcessing(d);
        value.PostValueChanged();
        return;
    }
}

// Without targets the position is shown as a percentage; a first target without a parameter gives
// an empty text.
YString YMultiParameter::FirstTargetText(double x)
{
    YScopedLock list(GetListLock());
    if (GetTargetCount() == 0)
        return FormatPercent(x);
    const double h = Mode == Banks ? GetBankValueAt(GetBankTarget(0), x) : MapThroughFirstTarget(x);
    YParameterBase* parameter = GetTarget(0).GetTargetParameter();
    return parameter ? parameter->NormalizedToText(h) : YString();
}

// Turns a text into a position in Banks mode by undoing the steps of FirstTargetText: text to
// parameter value, back through the shape, then to a place between two banks. On false, result is
// left untouched.
bool YMultiParameter::FirstTargetBankPosition(const YString& text, double& result)
{
    YScopedLock list(GetListLock());
    if (GetTargetCount() == 0 || bankCount < 2)
        return false;
    YMultiParameterTarget& first = GetBankTarget(0);
    YParameterBase* parameter = first.GetTargetParameter();
    double h = parameter ? parameter->TextToNormalized(text) : 0.0;
    if (first.IsShapeEnabled())
        h = InvertShape(h, 0, 1, first, 1e-10, 1e-10);
    // Takes the first pair of neighbouring banks that encloses h, even if a later pair does too.
    // The 1e-10 margin keeps a value equal to a bank value from being lost to rounding.
    for (int32_t k = 0; k + 1 < bankCount; ++k)
    {
        const double a = first.BankValues[k], b = first.BankValues[k + 1];
        if (h < std::min(a, b) - 1e-10 || h > std::max(a, b) + 1e-10)
            continue;
        // Bank values 0.2 and 0.6 with h 0.5 give f 0.75, so in the first pair with a span of 3
        // the result is 0.25. Equal bank values would divide by zero and take the lower bank.
        const double f = std::fabs(a - b) >= 1e-10 ? (h - a) / (b - a) : 0.0;
        result = Clamp01((k + f) / GetBankSpan());
        return true;
    }
    return false;
}

// The same bisection as InvertShape, but through shape, inversion and range together. With a
// target it returns true even when the search ended by position and the range never reached the
// text's value.
bool YMultiParameter::FirstTargetPosition(const YString& text, double& result)
{
    YScopedLock list(GetListLock());
    if (GetTargetCount() == 0)
        return false;
    YParameterBase* parameter = GetTarget(0).GetTargetParameter();
    const double o = parameter ? parameter->TextToNormalized(text) : 0.0;
    double a = 0, w = 1;
    double u = MapThroughFirstTarget(0);
    if (std::fabs(u - o) > 1e-10)
        while (std::fabs(u - o) > 1e-10 && a < w - 1e-10)
        {
            const double mid = (a + w) / 2;
            const double h = MapThroughFirstTarget(mid);
            // True when o lies between u and h, in a rising or a falling mapping; u must stay the
            // mapped value of a.
            if ((o < h) != (o <= u))
                w = mid;
            else
            {
                a = mid;
                u = h;
            }
        }
    result = a;
    return true;
}

// Uses Mode and bankCount, so when loading, the settings must have been read before the targets.
void YMultiParameter::StoreTarget(YMultiParameterTarget& target, YStoreContext& context)
{
    target.Store(context);
    if (Mode != Banks && Mode != Meter)
    {
        // Bank values belong to Banks and Meter modes; saving in another mode writes none
        // and keeps them.
        if (context.IsLoading())
            target.ResetBanks();
        return;
    }
    YDataNode& node = *context.Node;
    const YHashedString interpolateKey(YString::Literal("Interpolate"));
    const YHashedString extendedKey(YString::Literal("ExtRes"));
    const int32_t n = bankCount; // 1..128: inside the 129 values
    if (context.IsSaving())
    {
        if (!target.Interpolate)
            node.SetAttribute(interpolateKey, YVariant(false));
        // Tells loading that the buffer holds doubles. Four banks take 32 bytes; a buffer without
        // the mark is read as floats, 16 bytes for the same four.
        node.SetAttribute(extendedKey, YVariant(true));
        node.SetValueBuffer(target.BankValues, int64_t(n) * 8, false);
        return;
    }
    target.Interpolate = node.HasAttribute(interpolateKey) ? node.GetAttribute().ToBool() : true;
    const bool extended = node.HasAttribute(extendedKey) && node.GetAttribute().ToBool();
    if (extended)
    {
        node.ReadValueBytes(target.BankValues, int64_t(n) * 8, true, 2);
    }
    else
    {
        float older[YMultiParameterTarget::BankValueCount];
        node.ReadValueBytes(older, int64_t(n) * 4, true, 2);
        for (int32_t k = 0; k < n; ++k)
            target.BankValues[k] = older[k];
    }
    // Values from the tree are held to 0..1 like the values set elsewhere, whichever format they
    // came in.
    for (int32_t k = 0; k < n; ++k)
        target.BankValues[k] = Clamp01(target.BankValues[k]);
}

// Saves or appends one item per target in list order, which must be kept because expression
// references name a target by its index.
void YMultiParameter::StoreTargetList(YStoreContext& context, const YString& name, bool deleteFirst)
{
    if (context.IsSaving())
    {
        for (int32_t i = 0; i < GetTargetCount(); ++i)
        {
            YStoreContext nested = context.Nested(context.Node->AddSubItem(name));
            StoreTarget(GetBankTarget(i), nested);
        }
        return;
    }
    if (deleteFirst)
        ClearTargets();
    YDataNode::NamedIterator items;
    for (items.Begin(context.Node, name); items.Next();)
    {
        // The target is read completely before it joins the list, and it is freed if reading
        // throws. Release then hands it over to the list.
        auto target = std::make_unique<YMultiParameterTarget>(GetOwner());
        YStoreContext nested = context.Nested(items.GetCurrent());
        StoreTarget(*target, nested);
        AppendTarget(target.release());
    }
}

int32_t YMultiParameter::StoreTargets(YStoreContext& context)
{
    const YString name = YString::Literal("Parameter");
    if (context.IsSaving())
    {
        YScopedLock list(GetListLock());
        StoreTargetList(context, name, false);
        return 0;
    }
    // One lock spans clearing, loading and refreshing, so another holder of the lock finds either
    // the former list or the complete new one.
    YScopedLock list(GetListLock());
    ClearTargets();
    StoreTargetList(context, name, false);
    return RefreshTargets();
}

void YMultiParameter::StoreParameters(YStoreContext& context)
{
    // The targets have to be in place before the update below can reach them.
    StoreTargets(context);
    if (!context.IsLoading())
        return;
    SyncFromValue();
    // The loaded value reaches the targets, as a restored or a preset value does: a module
    // stored otherwise (or a chain loaded afresh) follows its controls.
    if (DrivesTargetsOnRestore())
        Update(false, true);
}

YString YMultiParameter::ExpressionText(double x)
{
    // Made on first use and kept, so formatting and parsing share one object and a multiparameter
    // without expression texts has none.
    if (!valueModeExpression)
        valueModeExpression = std::make_unique<YValueModeExpression>();
    return valueModeExpression->Format(*this, x);
}

double YMultiParameter::ParseExpressionText(const YString& text)
{
    if (!valueModeExpression)
        valueModeExpression = std::make_unique<YValueModeExpression>();
    return valueModeExpression->ParseValue(*this, text);
}
