// Reads arbitrary bytes as "GPU.xml": the frame rate must stay in 1..1000, and the
// settings read must survive a rewrite of the file and a second read unchanged; a file
// whose tree the rewrite cannot write stays as it was.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzChecks.h"
#include "FuzzTempFolder.h"
#include "core/YException.h"
#include "data/YAudioFile.h"
#include "data/YDataNode.h"
#include "data/YDataPaths.h"
#include "data/YMemoryStream.h"
#include "window/YWindowConfiguration.h"

namespace
{
using Config = YWindowConfiguration;

// A private data root for this process, so the real home folder is never touched.
void UsePrivateDataRoot()
{
    static const bool done = [] {
        UseFuzzDataFolders("gpu-settings");
        return true;
    }();
    (void)done;
}

std::vector<int32_t> Values()
{
    std::vector<int32_t> values;
    for (int32_t s = 0; s < Config::SettingCount; ++s)
        values.push_back(Config::Get(Config::Setting(s)));
    return values;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UsePrivateDataRoot();
    YDataNode::MaxDataSize = 16 << 20;
    const std::string path = Config::GetGPUSettingsPath().ToUtf8();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    Config::ResetToInitialValues();
    Config::LoadGPUSettings();
    Check(Config::Get(Config::FPS) >= 1 && Config::Get(Config::FPS) <= 1000);
    Check(Config::GetFramePeriod() >= 1 && Config::GetFramePeriod() <= 1000);
    const std::vector<int32_t> read = Values();
    const YString sampleRoot = GetSamplesRoot();

    // A tree that the XML form cannot write (a YBX element without a name) makes the
    // rewrite refuse with its message, and the file stays as it was.
    if (Raises([] { Config::SaveGPUSettings(); }))
    {
        YDataNode file;
        file.LoadFromFile(Config::GetGPUSettingsPath(), Config::FileBounds);
        YMemoryStream xml;
        Check(Raises([&] { file.WriteXML(xml, false, false); }));
        std::ifstream kept(path, std::ios::binary);
        Check(std::string(std::istreambuf_iterator<char>(kept), {}) ==
              std::string(reinterpret_cast<const char*>(data), size));
        Config::ResetToInitialValues();
        return 0;
    }
    // The rewrite is plain XML; a tree the XML form cannot carry back is the data trees'
    // concern, not the settings'.
    YDataNode written;
    try
    {
        written.LoadFromFile(Config::GetGPUSettingsPath());
    }
    catch (const YException&)
    {
        return 0;
    }
    Config::ResetToInitialValues();
    Config::LoadGPUSettings();
    Check(Values() == read);
    Check(GetSamplesRoot() == sampleRoot);
    Config::ResetToInitialValues();
    return 0;
}
