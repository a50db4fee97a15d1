// Reads a folder's ".dirsettings" from arbitrary bytes, as a data tree in any stored form
// (XML or YBX, plain or compressed) and as the file a browsed folder holds. Whatever the
// bytes say, the font is one of the eight or the tree's own, and a file the reader
// refuses leaves the settings untouched.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzChecks.h"
#include "FuzzTempFolder.h"
#include "FuzzTreeInput.h"
#include "dialogs/YDirectorySettings.h"

namespace
{
constexpr int32_t FontCount = 8;

void CheckSettings(const YDirectorySettings& settings)
{
    Check(settings.fontIndex >= -1 && settings.fontIndex < FontCount);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = MakeFuzzTempFolder("dir_settings");
    YDataNode root;
    if (LoadFuzzTree(data, size, root))
    {
        YDirectorySettings settings;
        settings.Read(root);
        Check(settings.fontIndex >= 0);
        CheckSettings(settings);
    }
    std::ofstream(folder + "/.dirsettings", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    YDirectorySettings fromFile;
    if (!fromFile.ReadFolder(YString::FromUtf8(folder.c_str())))
        Check(fromFile.fontIndex == -1 && fromFile.priority == 0);
    CheckSettings(fromFile);
    return 0;
}
