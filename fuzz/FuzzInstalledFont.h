#pragma once
// Shared by the fuzz targets that draw text: the installed file of a fontconfig pattern
// ("DejaVu Sans:style=Book") as the machine's configuration matches it; empty when there is
// none.
#include "graphics/YSystemFontList.h"

#include <string>

inline std::string InstalledFontFile(const char* pattern)
{
    std::string file, family;
    YSystemFontList::MatchInstalledFont(pattern, file, family);
    return file;
}
