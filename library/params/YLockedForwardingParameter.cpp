#include "params/YLockedForwardingParameter.h"

#include "core/YLock.h"

template <class Call>
bool YLockedForwardingParameter::Forward(std::atomic<int32_t>& guard, Call&& call) const
{
    int32_t expected = 0;
    if (!guard.compare_exchange_strong(expected, 1))
        return false;
    YLock* held = GetTargetLock();
    if (held && !held->Lock(!TryLockOnly(), true))
    {
        guard.store(0);
        return false;
    }
    try
    {
        call(GetTargetParameter());
    }
    catch (...)
    {
        if (held)
            held->Unlock(true);
        guard.store(0);
        throw;
    }
    if (held)
        held->Unlock(true);
    guard.store(0);
    return true;
}

void YLockedForwardingParameter::NotifyChanged(double normalized)
{
    if (Forward(valueGuard, [&](YParameterBase* target) {
            if (target)
                target->NotifyChanged(normalized);
        }))
        RunValueChanged();
}

bool YLockedForwardingParameter::SetNormalized(double normalized)
{
    bool changed = false;
    Forward(valueGuard, [&](YParameterBase* target) { changed = target && target->SetNormalized(normalized); });
    if (changed)
        PostValueChanged();
    return changed;
}

double YLockedForwardingParameter::GetNormalizedProcessing() const
{
    double result = 0;
    Forward(valueGuard, [&](YParameterBase* target) { result = target ? target->GetNormalizedProcessing() : 0.0; });
    return result;
}

double YLockedForwardingParameter::GetNormalized() const
{
    double result = 0;
    Forward(valueGuard, [&](YParameterBase* target) { result = target ? target->GetNormalized() : 0.0; });
    return result;
}

void YLockedForwardingParameter::ApplyValue()
{
    Forward(valueGuard, [](YParameterBase* target) {
        if (target)
            target->ApplyValue();
    });
}

void YLockedForwardingParameter::RememberValue()
{
    Forward(valueGuard, [](YParameterBase* target) {
        if (target)
            target->RememberValue();
    });
}

double YLockedForwardingParameter::GetDefaultNormalized() const
{
    double result = 0;
    Forward(valueGuard, [&](YParameterBase* target) { result = target ? target->GetDefaultNormalized() : 0.0; });
    return result;
}

void YLockedForwardingParameter::Clamp()
{
    Forward(valueGuard, [](YParameterBase* target) {
        if (target)
            target->Clamp();
    });
}

void YLockedForwardingParameter::RandomizePreset()
{
    Forward(valueGuard, [](YParameterBase* target) {
        if (target)
            target->RandomizePreset();
    });
}

bool YLockedForwardingParameter::AdjustByRatio(double ratio)
{
    bool result = false;
    Forward(valueGuard, [&](YParameterBase* target) { result = target && target->AdjustByRatio(ratio); });
    return result;
}

YString YLockedForwardingParameter::GetValueText() const
{
    YString result;
    Forward(textGuard, [&](YParameterBase* target) {
        if (target)
            result = target->GetValueText();
    });
    return result;
}

YString YLockedForwardingParameter::NormalizedToText(double normalized) const
{
    YString result;
    Forward(textGuard, [&](YParameterBase* target) {
        if (target)
            result = target->NormalizedToText(normalized);
    });
    return result;
}

double YLockedForwardingParameter::TextToNormalized(const YString& text) const
{
    double result = 0;
    Forward(textGuard, [&](YParameterBase* target) { result = target ? target->TextToNormalized(text) : 0.0; });
    return result;
}
