#include "params/YForwardingParameter.h"

void YForwardingParameter::NotifyChanged(double normalized)
{
    provider->NotifyChanged(index, normalized);
    RunValueChanged();
}

bool YForwardingParameter::SetNormalized(double normalized)
{
    const bool changed = provider->SetNormalized(index, normalized);
    PostValueChanged();
    return changed;
}
