#pragma once

#include "core/YString.h"
#include "data/YDataNodeBounds.h"

#include <cstdint>

class YDataNode;
class YModule;

// The two configuration files of the plug-ins: "YPluginConfiguration.xml" in the user's
// application data folder (process-wide options, read once per process, never written)
// and "GlobalConfiguration.xml" (the editor's global options) in the module's user data
// folder, also read from the folder named after the plug-in. Both are outside input: a
// missing or damaged file gives an empty tree named "Configuration" and the defaults; a
// file that exists but cannot be read, or is larger than MaxFileSize, is logged
// ("YPluginConfiguration: <reason>") before its defaults are taken.
class YPluginConfiguration
{
public:
    // The most either file may hold: a few dozen options take a few kilobytes.
    static constexpr YDataNodeBounds FileBounds = YSettingsFileBounds;
    static constexpr int64_t MaxFileSize = FileBounds.bytes;

    // The process-wide options; each -1 until the file has been read.
    struct ProcessOptions
    {
        int32_t ACM = -1;
        int32_t Surround = -1;
        int32_t Ambisonics = -1;
        int32_t ConfirmationEnabled = -1;
        int32_t DefaultColorsByType = -1;
        int32_t AllowStyleChangeToFit = -1;
    };

    // Reads "YPluginConfiguration.xml" into the process-wide options unless this process
    // has read it already; the first plug-in constructed calls it. Instances made at once
    // on several threads read it once, and each returns with the options complete.
    static void ReadProcessConfiguration();
    static const ProcessOptions& GetProcessOptions() { return options; }
    // Lets the next ReadProcessConfiguration read the file again (tests).
    static void ResetProcessConfigurationForTesting();

    static void LoadPluginConfiguration(YDataNode& tree);
    // From the module's folder, or with fromPluginFolder from the folder named after the
    // plug-in (pluginName).
    static void LoadGlobalConfiguration(YDataNode& tree, const YModule& module, bool fromPluginFolder,
                                        const YString& pluginName);
    // Names the root "Configuration", drops every "BandPluginDefaultSettings" and writes
    // the module's "GlobalConfiguration.xml" through a temporary file, so a failed save
    // leaves the old file; throws YException on failure.
    static void SaveGlobalConfiguration(YDataNode& tree, const YModule& module);

private:
    // Loads the file into the tree; any YException leaves an empty tree "Configuration"
    // and, for a file that exists, is logged.
    static void LoadQuietly(YDataNode& tree, const YString& path);

    static ProcessOptions options;
};
