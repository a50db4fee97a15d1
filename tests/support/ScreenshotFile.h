#pragma once

#include "graphics/YBitmap.h"

#include <filesystem>
#include <string>

// Writes the picture as an opaque PNG under the name into "screenshots/" of the working
// folder (the build tree), for a person to look at.
inline void SaveScreenshot(const YBitmap& picture, const std::string& name)
{
    std::filesystem::create_directories("screenshots");
    YBitmap copy;
    copy.Copy(picture);
    copy.SetAlpha(255);
    copy.SavePNGFile(YString::FromUtf8(("screenshots/" + name).c_str()));
}
