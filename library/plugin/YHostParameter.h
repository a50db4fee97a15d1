#pragma once

#include "core/YEventSubscriber.h"

#include <cstdint>

class YAudioPluginBase;
class YParameterBase;

// One row of a plug-in's host parameter table (YAudioPluginBase::Parameter): the
// parameter, the plug-in, a stable 8-bit copy of the full host name, the value last sent
// to the host and the row's index (-1 until the table is numbered). It subscribes to its
// parameter's events.
class YHostParameter : public YEventSubscriber
{
public:
    YHostParameter(YParameterBase* parameter, YAudioPluginBase* plugin, const char* name)
        : parameter(parameter), plugin(plugin), name(name)
    {
    }

    YParameterBase* GetParameter() const { return parameter; }
    YAudioPluginBase* GetPlugin() const { return plugin; }
    const char* GetName() const { return name; }
    double GetLastSentValue() const { return lastSentValue; }
    void SetLastSentValue(double value) { lastSentValue = value; }
    int32_t GetIndex() const { return index; }
    void SetIndex(int32_t value) { index = value; }

private:
    YParameterBase* parameter;
    YAudioPluginBase* plugin;
    const char* name;
    double lastSentValue = 0;
    int32_t index = -1;
};
