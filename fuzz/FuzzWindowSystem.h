#pragma once
// Shared by the fuzz targets that build windows: the in-memory window layer with the
// process's window manager on it (its frame timer stopped), in a data folder of the
// target's own (windows load their saved state at their first layout), silent to the user.
#include "FuzzChecks.h"
#include "FuzzTempFolder.h"
#include "core/YMessageHook.h"
#include "gui/YWindows.h"
#include "platform/YMemoryNativeLayer.h"

// Once per process; name names the data folder ("ylib-fuzz-<name>-…").
inline void StartFuzzWindowSystem(const char* name)
{
    UseFuzzDataFolders(name);
    YMessageHook::SetHandler(&Silent);
    static YMemoryNativeLayer layer;
    YNativeLayer::Install(&layer);
    YWindows::AcquireGlobal().EnsureWindowSystem(nullptr);
    YWindows::GetGlobal()->Stop();
}
