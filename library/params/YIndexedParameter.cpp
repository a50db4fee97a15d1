#include "params/YIndexedParameter.h"

void YIndexedParameter::NotifyChanged(double normalized)
{
    if (set)
        set->NotifyIndexedChanged(index, normalized);
}

bool YIndexedParameter::SetNormalized(double normalized)
{
    if (!set || !set->SetIndexedNormalized(index, normalized))
        return false;
    PostValueChanged();
    return true;
}

void YIndexedParameter::ApplyValue()
{
    if (set)
        set->ApplyIndexedValue(index);
}

void YIndexedParameter::RememberValue()
{
    if (set)
        set->RememberIndexedValue(index);
}

YString YIndexedParameter::GetDisplayName(bool shortForm) const
{
    return set ? set->GetIndexedDisplayName(index, shortForm) : YParameter::GetDisplayName(shortForm);
}

YString YIndexedParameter::NormalizedToText(double normalized) const
{
    return set ? set->IndexedNormalizedToText(index, normalized) : YString();
}

double YIndexedParameter::TextToNormalized(const YString& text) const
{
    return set ? set->IndexedTextToNormalized(index, text) : 0;
}
