// Reads arbitrary bytes as either configuration file: the process-wide options must be
// set and in a byte's range, and a global configuration must save and load back as its
// stored form holds it (YBX keeps names in eight bits, so wider characters change once).
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzChecks.h"
#include "FuzzTempFolder.h"
#include "data/YDataNode.h"
#include "data/YDataPaths.h"
#include "data/YMemoryStream.h"
#include "data/YModule.h"
#include "plugin/YPluginConfiguration.h"

namespace
{
// A private data root for this process, so the real home folder is never touched.
const std::string& DataRoot()
{
    static const std::string root = [] {
        return UseFuzzDataFolders("config");
    }();
    return root;
}

void WriteFile(const YString& path, const uint8_t* data, size_t size)
{
    std::ofstream(path.ToUtf8(), std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataRoot();
    YDataNode::MaxDataSize = 16 << 20;
    static YModule module;
    module.SetFolderName(YString::Literal("Fuzz"));

    WriteFile(YModule::GetDataPath_File_User(YString::Literal("YPluginConfiguration.xml"), false), data, size);
    YPluginConfiguration::ResetProcessConfigurationForTesting();
    YPluginConfiguration::ReadProcessConfiguration();
    const auto& options = YPluginConfiguration::GetProcessOptions();
    for (int32_t value : {options.ACM, options.Surround, options.Ambisonics, options.ConfirmationEnabled,
                          options.DefaultColorsByType, options.AllowStyleChangeToFit})
        Check(value >= 0 && value < 255);

    WriteFile(module.GetModuleDataPath_File_User(YString::Literal("GlobalConfiguration.xml"), false), data, size);
    YDataNode global;
    YPluginConfiguration::LoadGlobalConfiguration(global, module, false, YString());
    YPluginConfiguration::SaveGlobalConfiguration(global, module);
    Check(global.GetName() == YString::Literal("Configuration"));
    YDataNode stored;
    YMemoryStream form;
    global.WriteYBX(form, false);
    form.Seek(0, YStream::FromStart);
    stored.LoadFromStream(form);
    YDataNode again;
    YPluginConfiguration::LoadGlobalConfiguration(again, module, false, YString());
    Check(again.Compare(stored) == 0);
    return 0;
}
