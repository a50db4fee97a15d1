#pragma once

#include "core/YString.h"
#include "platform/YVST3Interfaces.h"

#include <unordered_map>
#include <vector>

// The edit controller's registered parameters in registration order, each with the
// value the host last set.
class YVST3ParameterContainer
{
public:
    using ParamID = Steinberg::Vst::ParamID;

    void AddParameter(const YString& title, int32_t stepCount, double defaultValue, int32_t flags, ParamID id);
    void Clear();
    int32_t GetCount() const { return int32_t(entries.size()); }
    // Null when the index is outside the list.
    const Steinberg::Vst::ParameterInfo* GetInfo(int32_t index) const;
    bool Contains(ParamID id) const { return byId.count(id) != 0; }
    // False for an unregistered ID; the value is held to 0..1.
    bool SetNormalized(ParamID id, double value);
    double GetNormalized(ParamID id) const;
    void SetTitle(int32_t index, const YString& title);
    void SetStepCount(int32_t index, int32_t stepCount);

private:
    struct Entry
    {
        Steinberg::Vst::ParameterInfo Info;
        double Value;
    };
    std::vector<Entry> entries;
    std::unordered_map<ParamID, int32_t> byId;
};
