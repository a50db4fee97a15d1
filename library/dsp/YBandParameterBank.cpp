#include "dsp/YBandParameterBank.h"

#include "core/YTextConversions.h"
#include "dsp/YBandEqualizer.h"
#include "params/YMultiParameterOwner.h"

#include <algorithm>

YString YBandParameterBank::GetGroupName(int32_t band) const
{
    YString label("EQ ");
    label.Append(YString::FromInt(band));
    YString group;
    ConcatWithDash(group, Name, label);
    return group;
}

void YBandParameterBank::RegisterParameters(YMultiParameterOwner* plugin)
{
    equalizer->ParametersRegistered = true;
    if (!plugin)
        return;
    YBandParameterSet& sets = equalizer->BandParameters;
    const int32_t bands = std::min(equalizer->BandCount, sets.GetCount());
    for (int32_t i = 0; i < bands; ++i)
    {
        const YString group = GetGroupName(i + 1);
        YBandParameters& set = sets[i];
        for (int32_t k = 0; k < set.GetCount(); ++k)
        {
            set[k].SetHostIdentifier(VersionMark);
            plugin->AddParameter(set[k], group);
        }
    }
}
