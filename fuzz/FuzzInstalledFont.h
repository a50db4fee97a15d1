#pragma once
// Shared by the fuzz targets that draw text: the installed file of a fontconfig pattern
// ("DejaVu Sans:style=Book") as the machine's configuration matches it; empty when there is
// none.
#include <fontconfig/fontconfig.h>

#include <string>

inline std::string InstalledFontFile(const char* pattern)
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    FcConfigSubstitute(config, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, query, &result);
    std::string path;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(query);
    FcConfigDestroy(config);
    return path;
}
