#pragma once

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
