#pragma once

#include "support/FileTestSupport.h"
#include "support/SpawnedProcess.h"

#include <string>
#include <vector>

// A host tool's environment as a user's session gives it, with its data roots (the common
// and the user's data, the home, configuration and cache folders) below the folder.
inline std::vector<std::string> ToolEnvironment(const TemporaryFolder& roots)
{
    return EnvironmentWith({{"YLIB_COMMON_DATA_HOME", roots.Native("common")},
                            {"XDG_DATA_HOME", roots.Native("user")},
                            {"HOME", roots.Native("home")},
                            {"XDG_CONFIG_HOME", roots.Native("home/.config")},
                            {"XDG_CACHE_HOME", roots.Native("home/.cache")}});
}
