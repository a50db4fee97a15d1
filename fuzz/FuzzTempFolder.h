#pragma once

#include "data/YDataPaths.h"

#include <cstdlib>
#include <string>

#include <stdlib.h>

// A folder of its own below /tmp, made once per fuzzing process (named "ylib-fuzz-<name>-…").
inline std::string MakeFuzzTempFolder(const char* name)
{
    std::string pattern = std::string("/tmp/ylib-fuzz-") + name + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

// Points the user's and the common data folders into a fresh temp folder of the fuzzing
// process, so that whatever a target saves stays its own; answers that folder.
inline std::string UseFuzzDataFolders(const char* name)
{
    const std::string folder = MakeFuzzTempFolder(name);
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    ::setenv("YLIB_COMMON_DATA_HOME", (folder + "/common").c_str(), 1);
    ForgetSpecialFolders();
    return folder;
}
