#pragma once

#include "core/YTryLock.h"
#include "plugin/YAudioPlugin.h"

// What the host adapters share on their way to the plug-in object.

// Makes the product's plug-in object for a host's 8-bit product name and extra text:
// loads the product's module, then CreatePluginInstance. Null when no plug-in is made;
// CreatePluginInstance's YException passes on.
YAudioPlugin* CreatePluginForHost(const char* productName, const char* extra);

// Reads one host-visible row without waiting for the parameter lock: the fallback while
// another thread holds it or outside the table.
template <typename Read, typename Result>
Result TryReadHostRow(YAudioPlugin* plugin, int32_t index, Read read, Result fallback)
{
    YTryLock lock(&plugin->GetParameterLock());
    if (!lock.IsHeld() || index < 0 || index >= plugin->GetHostParameterCount() || index >= plugin->GetHostRowCount())
        return fallback;
    YHostParameter& row = *plugin->GetHostRow(index);
    YParameterBase* parameter = row.GetParameter();
    return parameter ? read(row, *parameter) : fallback;
}
