// Feeds arbitrary bytes to the preset restore as a ".presetbackup" file chosen by the
// user, restoring into a data folder that already holds a preset file and another XML
// file (so merges and safety copies happen). Nothing may crash or hang, nothing may
// appear or change outside the data folder (a sibling folder and the folder above are
// checked), and inside it only ".presets" files may appear or change: a name cut short
// at a U+0000 would reach any other file.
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

bool IsPresetFile(const fs::path& path)
{
    return path.extension() == ".presets";
}

// Everything below the root that a restore must leave alone, with the files' contents:
// all but the data folder's folders and ".presets" files.
std::map<std::string, std::string> Untouchable()
{
    std::map<std::string, std::string> entries;
    const fs::path data = Root() / "data";
    for (auto walk = fs::recursive_directory_iterator(Root()); walk != fs::recursive_directory_iterator(); ++walk)
    {
        const bool inData = walk->path().string().rfind(data.string() + "/", 0) == 0;
        if (walk->path() == data || (inData && (walk->is_directory() || IsPresetFile(walk->path()))))
            continue;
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
    Write(dataFolder / "Product" / "settings.xml", R"(<settings><preset name="Kept"/></settings>)");
    Write(Root() / "sibling" / "keep.presets", "untouched");
    const fs::path backup = Root() / "input.presetbackup";
    Write(backup, std::string(reinterpret_cast<const char*>(data), size));

    const auto before = Untouchable();
    try
    {
        YPresetBackup::Restore(YString::FromUtf8(dataFolder.c_str()), YString::FromUtf8(backup.c_str()));
    }
    catch (const YException&)
    {
    }
    if (Untouchable() != before)
        std::abort();
    return 0;
}
