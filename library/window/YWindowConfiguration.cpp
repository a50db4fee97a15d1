#include "window/YWindowConfiguration.h"

#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "core/YStringCompare.h"
#include "data/YAudioFile.h"
#include "data/YDataNode.h"
#include "data/YFile.h"
#include "data/YModule.h"
#include "data/YStoreContext.h"

#include <algorithm>

namespace
{
// One numeric setting: its key in the file, whether it is a switch, the value it holds
// before a file was read and the one a read file gives it when the key is missing.
struct NumberSetting
{
    constexpr NumberSetting(const char* key, bool isSwitch, int32_t initial, int32_t defaultValue)
        : Key(key), IsSwitch(isSwitch), Initial(initial), Default(defaultValue), Value(initial)
    {
    }

    const char* Key;
    bool IsSwitch;
    int32_t Initial;
    int32_t Default;
    std::atomic<int32_t> Value;
};

// Indexed by YWindowConfiguration::Setting.
constinit NumberSetting numbers[YWindowConfiguration::SettingCount] = {
    {"Enable", false, 2, 1},
    {"HDPI", true, 1, 1},
    {"FPS", false, 40, 40},
    {"EnablePluginKeyboardInput", true, 0, 1},
    {"ForwardPluginKeyboardInput", true, 1, 1},
    {"PluginSleepOnSilence", true, 1, 1},
    {"CheckForUpdates", true, 1, 1},
    {"SaturationAntialiasing", true, 1, 1},
    {"SamplePreloadingLength", false, 1, 1},
    {"SampleMaxMemory", false, 10000, 4000},
    {"SampleMinimizeSize", true, 1, 1},
    {"DisableYBX", true, 0, 0},
    {"ParallelLoadingThreads", false, 4, 4},
    {"TabletMode", true, 0, 0},
};

const char* const SampleRootKey = "SampleRoot";
const char* const FileName = "GPU.xml";
const char* const RootName = "GPU";

constexpr int32_t LowestFPS = 1;
constexpr int32_t HighestFPS = 1000;

void StoreNumber(YStoreContext& context, YWindowConfiguration::Setting setting)
{
    const NumberSetting& row = numbers[setting];
    const YHashedString key(row.Key);
    YDataNode& node = *context.Node;
    if (context.IsLoading())
    {
        if (!node.HasAttribute(key))
            YWindowConfiguration::Set(setting, row.Default);
        else if (row.IsSwitch)
            YWindowConfiguration::Set(setting, node.GetAttribute().ToBool());
        else
            YWindowConfiguration::Set(setting, node.GetAttribute().ToInt());
        return;
    }
    const int32_t value = YWindowConfiguration::Get(setting);
    if (row.IsSwitch ? (value != 0) == (row.Default != 0) : value == row.Default)
        node.RemoveAttribute(key);
    else if (row.IsSwitch)
        node.SetAttribute(key, YVariant(value != 0));
    else
        node.SetAttribute(key, YVariant(value));
}

void StoreSampleRoot(YStoreContext& context)
{
    const YHashedString key(SampleRootKey);
    const YString defaultRoot = GetDefaultSamplesFolder();
    YDataNode& node = *context.Node;
    if (context.IsLoading())
    {
        SetSamplesRoot(node.HasAttribute(key) ? node.GetAttribute().ToText() : defaultRoot);
        return;
    }
    const YString root = GetSamplesRoot();
    if (CompareNoCase(root, defaultRoot) == 0)
        node.RemoveAttribute(key);
    else
        node.SetAttribute(key, YVariant(root));
}
} // namespace

int32_t YWindowConfiguration::Get(Setting setting)
{
    if (setting == DisableYBX)
        return YDataNode::DisableYBX ? 1 : 0;
    return numbers[setting].Value.load(std::memory_order_relaxed);
}

void YWindowConfiguration::Set(Setting setting, int32_t value)
{
    if (setting == DisableYBX)
        YDataNode::DisableYBX = value != 0;
    else if (setting == FPS)
        value = std::clamp(value, LowestFPS, HighestFPS);
    numbers[setting].Value.store(value, std::memory_order_relaxed);
}

void YWindowConfiguration::ResetToInitialValues()
{
    for (int32_t setting = 0; setting < SettingCount; ++setting)
        Set(Setting(setting), numbers[setting].Initial);
    SetSamplesRoot(YString());
}

void StoreGPUSettings(YStoreContext& context)
{
    for (int32_t setting = 0; setting < YWindowConfiguration::SettingCount; ++setting)
    {
        // The file's order puts SampleRoot just before TabletMode.
        if (setting == YWindowConfiguration::TabletMode)
            StoreSampleRoot(context);
        StoreNumber(context, YWindowConfiguration::Setting(setting));
    }
    YString root = YFile::MakeAbsolutePath(GetSamplesRoot());
    if (context.IsLoading() && !YFile::IsDirectory(root))
        root = GetDefaultSamplesFolder();
    SetSamplesRoot(root);
}

YString YWindowConfiguration::GetGPUSettingsPath()
{
    return YModule::GetDataPath_File_User(YString::Literal(FileName), false);
}

void YWindowConfiguration::LoadGPUSettings()
{
    const YString path = GetGPUSettingsPath();
    if (path.IsEmpty() || !YFile::Exists(path))
        return;
    RunGuarded("YWindowConfiguration::LoadGPUSettings", [&] {
        YDataNode file;
        file.LoadFromFile(path, FileBounds);
        YStoreContext context{0, &file};
        StoreGPUSettings(context);
    });
}

void YWindowConfiguration::SaveGPUSettings()
{
    const YString path = GetGPUSettingsPath();
    if (path.IsEmpty())
        throw YException(YString::Literal("No user data folder for the GPU settings."));
    YDataNode file{YString::Literal(RootName)};
    if (YFile::Exists(path))
        RunGuarded("YWindowConfiguration::SaveGPUSettings", [&] { file.LoadFromFile(path, FileBounds); });
    YStoreContext context{YStoreContext::Saving, &file};
    StoreGPUSettings(context);
    file.SaveXMLToFile(path, false);
}
