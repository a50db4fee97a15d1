#pragma once

#include "params/YModulationSources.h"
#include "params/YModulationVoice.h"

#include <string>
#include <vector>

// A source list for the modulation tests: named sources with fixed outputs and switches.
class ModulationTestSources : public YModulationSources
{
public:
    struct Source
    {
        std::string Name;
        double Output = 0;
        bool On = true;
    };

    explicit ModulationTestSources(std::vector<Source> list) : sources(std::move(list)) {}

    int32_t GetCount() const override { return static_cast<int32_t>(sources.size()); }
    YString GetName(int32_t index) const override { return YString::FromUtf8(sources[index].Name.c_str()); }
    bool IsOn(int32_t index) const override { return sources[index].On; }
    double GetValue(int32_t index, YModulationVoice&) override { return sources[index].Output; }
    bool IsDriftRunning() const override { return DriftRunning; }
    double GetDriftAmount() const override { return DriftAmount; }

    Source& operator[](int32_t index) { return sources[index]; }

    bool DriftRunning = false;
    double DriftAmount = 0;

private:
    std::vector<Source> sources;
};
