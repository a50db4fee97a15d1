#include "hosts/vst3/YVST3ParameterContainer.h"

#include "hosts/vst3/YVST3Text.h"

#include <algorithm>
#include <cstring>

void YVST3ParameterContainer::AddParameter(const YString& title, int32_t stepCount, double defaultValue,
                                           int32_t flags, ParamID id)
{
    Entry entry;
    std::memset(&entry.Info, 0, sizeof(entry.Info));
    entry.Info.id = id;
    CopyToVST3String(title, entry.Info.title);
    entry.Info.stepCount = stepCount;
    entry.Info.defaultNormalizedValue = defaultValue;
    entry.Info.unitId = Steinberg::Vst::kRootUnitId;
    entry.Info.flags = flags;
    entry.Value = defaultValue;
    byId[id] = int32_t(entries.size());
    entries.push_back(entry);
}

void YVST3ParameterContainer::Clear()
{
    entries.clear();
    byId.clear();
}

const Steinberg::Vst::ParameterInfo* YVST3ParameterContainer::GetInfo(int32_t index) const
{
    return index >= 0 && index < GetCount() ? &entries[size_t(index)].Info : nullptr;
}

bool YVST3ParameterContainer::SetNormalized(ParamID id, double value)
{
    const auto found = byId.find(id);
    if (found == byId.end())
        return false;
    entries[size_t(found->second)].Value = std::clamp(value, 0.0, 1.0);
    return true;
}

double YVST3ParameterContainer::GetNormalized(ParamID id) const
{
    const auto found = byId.find(id);
    return found == byId.end() ? 0.0 : entries[size_t(found->second)].Value;
}

void YVST3ParameterContainer::SetTitle(int32_t index, const YString& title)
{
    if (index >= 0 && index < GetCount())
        CopyToVST3String(title, entries[size_t(index)].Info.title);
}

void YVST3ParameterContainer::SetStepCount(int32_t index, int32_t stepCount)
{
    if (index >= 0 && index < GetCount())
        entries[size_t(index)].Info.stepCount = stepCount;
}
