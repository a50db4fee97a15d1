#pragma once

#include "plugin/YAudioPluginInterface.h"

// A host for offline runs (benchmarks, measuring tools) that ignores what the plug-in
// reports; it owns the plug-in attached to it.
class YSilentHost : public YAudioPluginInterface
{
public:
    void BeginAutomation(int32_t) override {}
    void SendAutomationValue(int32_t, double) override {}
    void EndAutomation(int32_t) override {}
    void GenerateMIDIEvent(int32_t, const uint8_t*) override {}
};
