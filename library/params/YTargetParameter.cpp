/*
 * Shows and reads a normalised position in the units of another parameter, which is looked up anew
 * for each query. YTargetParameter owns the value, and the value refers back to it to find the
 * target and its lock. Texts are asked for under that lock, and a per-thread stack of the values
 * being asked ends queries that run in a circle.
 */
#include "params/YTargetParameter.h"

#include "core/YScopedLock.h"
#include "params/YParameterTargetOwner.h"

namespace
{
// The target values whose text queries run on this thread, innermost last.
class TextQueryGuard
{
public:
    // Stays not entered when the value is already on the stack or when 16 values are nested; the
    // caller then does not ask the target.
    explicit TextQueryGuard(const YTargetValue* value)
    {
        for (int32_t i = 0; i < depth; ++i)
            if (active[i] == value)
                return;
        if (depth == MaxDepth)
            return;
        active[depth++] = value;
        entered = true;
    }
    ~TextQueryGuard()
    {
        // A guard that pushed nothing must not pop, or it would remove the entry of an outer
        // query.
        if (entered)
            --depth;
    }
    TextQueryGuard(const TextQueryGuard&) = delete;
    TextQueryGuard& operator=(const TextQueryGuard&) = delete;

    // False for a nested query of a value already being asked on this thread.
    bool Entered() const { return entered; }

private:
    static constexpr int32_t MaxDepth = 16;
    // One stack per thread, so two threads asking the same value at once do not look like nesting.
    static thread_local const YTargetValue* active[MaxDepth];
    static thread_local int32_t depth;
    bool entered = false;
};

thread_local const YTargetValue* TextQueryGuard::active[TextQueryGuard::MaxDepth] = {};
thread_local int32_t TextQueryGuard::depth = 0;
} // namespace

YTargetValue::YTargetValue(const YValueRef<double>& holder, double min, double max, const YTargetParameter& parameter)
    : YTargetValueBase(holder, min, max), parameter(parameter)
{
}

YString YTargetValue::FormatValue() const
{
    // An empty range has no scale to place the value on, so position 0 is shown.
    return NormalizedToText(min == max ? 0.0 : ValueToNormalized(GetValue()));
}

bool YTargetValue::ParseText(const YString& text)
{
    // The text becomes a position in the target's units first, and then a value in this object's
    // own range.
    const double x = NormalizedToValue(TextToNormalized(text));
    const bool changed = value.Change(x);
    Clamp();
    return changed;
}

YString YTargetValue::NormalizedToText(double normalized) const
{
    // The guard comes before the lock, so a nested query returns without taking the lock again.
    const TextQueryGuard guard(this);
    if (!guard.Entered())
        return YString();
    YScopedLock hold(GetTargetLock());
    if (YParameterBase* target = GetTargetParameter())
        return target->NormalizedToText(normalized);
    return YTargetValueBase::NormalizedToText(normalized);
}

double YTargetValue::TextToNormalized(const YString& text) const
{
    const TextQueryGuard guard(this);
    YScopedLock hold(GetTargetLock());
    // A nested query is read as percent here, as there is no empty answer for a number.
    YParameterBase* target = guard.Entered() ? GetTargetParameter() : nullptr;
    return target ? target->TextToNormalized(text) : YTargetValueBase::TextToNormalized(text);
}

YParameterBase* YTargetValue::GetTargetParameter() const
{
    YParameterBase* target = parameter.GetTargetParameter();
    // A target parameter that is this value's own parameter has no texts of its own.
    return target == &parameter ? nullptr : target;
}

YLock* YTargetValue::GetTargetLock() const
{
    return parameter.GetTargetLock();
}

// The value receives a parameter still under construction; its constructor only keeps the
// reference.
YTargetParameter::YTargetParameter(double defaultValue) : value(YValueRef<double>(defaultValue), 0.0, 1.0, *this)
{
    // Brings the last and processing values in line with the default, then clears the flag so that
    // this first value does not count as newly set.
    SetLast(value.GetValue());
    GetProcessingRef().Set(value.GetValue());
    GetProcessingRef().ClearSetFlag();
}

void YTargetParameter::SetTarget(const YParameterTargetOwner* newOwner, const std::atomic<int32_t>* newIndex)
{
    // Only the pointers are kept, so both objects must outlive their use here.
    owner = newOwner;
    index = newIndex;
}

YString YTargetParameter::GetValueText() const
{
    YParameterBase* target = GetTargetParameter();
    if (target && target != this)
        return value.NormalizedToText(GetNormalized());
    return value.FormatValue();
}

YParameterBase* YTargetParameter::GetTargetParameter() const
{
    if (!owner || !index)
        return nullptr;
    // Relaxed order is enough for reading the index alone; it makes no other data written by
    // another thread visible.
    return owner->GetHostParameter(index->load(std::memory_order_relaxed));
}
