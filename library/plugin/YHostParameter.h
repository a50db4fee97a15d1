#pragma once

#include "core/YEventSubscriber.h"

#include <cstdint>

class YAudioPluginBase;
class YParameterBase;
struct YParameterEventArgs;
struct YParameterTouchArgs;

// One row of a plug-in's host parameter table (YAudioPluginBase::Parameter): the
// parameter, the plug-in whose table holds the row, a stable 8-bit copy of the full host
// name, the value last reported to the host (or taken into an undo step) and the row's
// index (-1 until the table is numbered). A numbered row subscribes to its parameter's
// events and hands them to its plug-in; it leaves them when destroyed.
class YHostParameter : public YEventSubscriber
{
public:
    YHostParameter(YParameterBase* parameter, YAudioPluginBase* plugin, const char* name, bool fromSubPlugin = false)
        : parameter(parameter), plugin(plugin), name(name), fromSubPlugin(fromSubPlugin)
    {
    }

    YParameterBase* GetParameter() const { return parameter; }
    YAudioPluginBase* GetPlugin() const { return plugin; }
    const char* GetName() const { return name; }
    void SetName(const char* pooledName) { name = pooledName; }
    double GetLastSentValue() const { return lastSentValue; }
    void SetLastSentValue(double value) { lastSentValue = value; }
    int32_t GetIndex() const { return index; }
    void SetIndex(int32_t value) { index = value; }
    // A row copied from a sub-plug-in's table: its parameter belongs to that plug-in.
    bool IsFromSubPlugin() const { return fromSubPlugin; }
    void MarkFromSubPlugin() { fromSubPlugin = true; }

    // Subscribes to the parameter's edited, touched, resend (with a host interface) and,
    // unless the row comes from a sub-plug-in, apply-requested events.
    void Subscribe(bool withInterface);

private:
    void OnEdited(YParameterEventArgs& args);
    void OnTouched(YParameterTouchArgs& args);
    void OnResendRequested(YParameterEventArgs& args);
    void OnApplyRequested(YParameterEventArgs& args);

    YParameterBase* parameter;
    YAudioPluginBase* plugin;
    const char* name;
    double lastSentValue = 0;
    int32_t index = -1;
    bool fromSubPlugin;
};
