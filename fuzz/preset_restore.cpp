// Feeds arbitrary bytes to the preset restore as a ".presetbackup" file chosen by the
// user, restoring into a data folder that already holds a preset file (so merges and
// safety copies happen). Nothing may crash or hang, and nothing may appear or change
// outside the data folder: a sibling folder and the folder above are checked.
#include "FuzzTempFolder.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "core/YException.h"
#include "data/YDataNode.h"
#include "presets/YPresetBackup.h"

namespace
{
namespace fs = std::filesystem;

const fs::path& Root()
{
    static const fs::path root = MakeFuzzTempFolder("restore");
    return root;
}

void Write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Everything below the root except the data folder, with the files' contents.
std::map<std::string, std::string> OutsideData()
{
    std::map<std::string, std::string> entries;
    for (auto walk = fs::recursive_directory_iterator(Root()); walk != fs::recursive_directory_iterator(); ++walk)
    {
        if (walk->path() == Root() / "data")
        {
            walk.disable_recursion_pending();
            continue;
        }
        entries[walk->path().string()] = walk->is_regular_file() ? Read(walk->path()) : std::string("<folder>");
    }
    return entries;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode::MaxDataSize = 1 << 20;
    const fs::path dataFolder = Root() / "data";
    fs::remove_all(dataFolder);
    Write(dataFolder / "Product" / "ytest.presets", R"(<ytestpresets><preset name="Warm" v="1"/></ytestpresets>)");
    Write(Root() / "sibling" / "keep.presets", "untouched");
    const fs::path backup = Root() / "input.presetbackup";
    Write(backup, std::string(reinterpret_cast<const char*>(data), size));

    const auto before = OutsideData();
    try
    {
        YPresetBackup::Restore(YString::FromUtf8(dataFolder.c_str()), YString::FromUtf8(backup.c_str()));
    }
    catch (const YException&)
    {
    }
    if (OutsideData() != before)
        std::abort();
    return 0;
}
