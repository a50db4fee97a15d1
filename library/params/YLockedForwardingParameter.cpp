#include "params/YLockedForwardingParameter.h"

#include "core/YLock.h"

namespace
{
// The forwarding operations in progress on this thread, innermost first; each record
// lives on the stack of its Forward call.
struct ActiveForward
{
    const void* Parameter;
    int Guard;
    ActiveForward* Outer;
};
thread_local ActiveForward* t_ActiveForwards = nullptr;

// Lists an operation for its lifetime.
class ActiveForwardScope
{
public:
    ActiveForwardScope(const void* parameter, int guard) : record{parameter, guard, t_ActiveForwards}
    {
        t_ActiveForwards = &record;
    }
    ~ActiveForwardScope() { t_ActiveForwards = record.Outer; }
    ActiveForwardScope(const ActiveForwardScope&) = delete;
    ActiveForwardScope& operator=(const ActiveForwardScope&) = delete;

    static bool IsActive(const void* parameter, int guard)
    {
        for (const ActiveForward* active = t_ActiveForwards; active; active = active->Outer)
            if (active->Parameter == parameter && active->Guard == guard)
                return true;
        return false;
    }

private:
    ActiveForward record;
};

// Holds a lock taken by Forward until the scope ends, also by an exception.
class HeldLock
{
public:
    explicit HeldLock(YLock* lock) : held(lock) {}
    ~HeldLock()
    {
        if (held)
            held->Unlock(true);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    YLock* held;
};
} // namespace

template <class Call>
bool YLockedForwardingParameter::Forward(Guard guard, Call&& call) const
{
    const int kind = static_cast<int>(guard);
    if (ActiveForwardScope::IsActive(this, kind))
        return false;
    ActiveForwardScope active(this, kind);
    YLock* lock = GetTargetLock();
    if (lock && !lock->Lock(!TryLockOnly(), true))
        return false;
    HeldLock held(lock);
    call(GetTargetParameter());
    return true;
}

void YLockedForwardingParameter::NotifyChanged(double normalized)
{
    if (Forward(Guard::Value, [&](YParameterBase* target) {
            if (target)
                target->NotifyChanged(normalized);
        }))
        RunValueChanged();
}

bool YLockedForwardingParameter::SetNormalized(double normalized)
{
    bool changed = false;
    Forward(Guard::Value, [&](YParameterBase* target) { changed = target && target->SetNormalized(normalized); });
    if (changed)
        PostValueChanged();
    return changed;
}

double YLockedForwardingParameter::GetNormalizedProcessing() const
{
    double result = 0;
    Forward(Guard::Value, [&](YParameterBase* target) { result = target ? target->GetNormalizedProcessing() : 0.0; });
    return result;
}

double YLockedForwardingParameter::GetNormalized() const
{
    double result = 0;
    Forward(Guard::Value, [&](YParameterBase* target) { result = target ? target->GetNormalized() : 0.0; });
    return result;
}

void YLockedForwardingParameter::ApplyValue()
{
    Forward(Guard::Value, [](YParameterBase* target) {
        if (target)
            target->ApplyValue();
    });
}

void YLockedForwardingParameter::RememberValue()
{
    Forward(Guard::Value, [](YParameterBase* target) {
        if (target)
            target->RememberValue();
    });
}

double YLockedForwardingParameter::GetDefaultNormalized() const
{
    double result = 0;
    Forward(Guard::Value, [&](YParameterBase* target) { result = target ? target->GetDefaultNormalized() : 0.0; });
    return result;
}

void YLockedForwardingParameter::Clamp()
{
    Forward(Guard::Value, [](YParameterBase* target) {
        if (target)
            target->Clamp();
    });
}

void YLockedForwardingParameter::RandomizePreset()
{
    Forward(Guard::Value, [](YParameterBase* target) {
        if (target)
            target->RandomizePreset();
    });
}

bool YLockedForwardingParameter::AdjustByRatio(double ratio)
{
    bool result = false;
    Forward(Guard::Value, [&](YParameterBase* target) { result = target && target->AdjustByRatio(ratio); });
    return result;
}

YString YLockedForwardingParameter::GetValueText() const
{
    YString result;
    Forward(Guard::Text, [&](YParameterBase* target) {
        if (target)
            result = target->GetValueText();
    });
    return result;
}

YString YLockedForwardingParameter::NormalizedToText(double normalized) const
{
    YString result;
    Forward(Guard::Text, [&](YParameterBase* target) {
        if (target)
            result = target->NormalizedToText(normalized);
    });
    return result;
}

double YLockedForwardingParameter::TextToNormalized(const YString& text) const
{
    double result = 0;
    Forward(Guard::Text, [&](YParameterBase* target) { result = target ? target->TextToNormalized(text) : 0.0; });
    return result;
}
