/*
 * Loads the two XML settings files into trees and keeps the process-wide options in one static
 * record. Both loads end in LoadQuietly, so a caller gets a tree named "Configuration" even when
 * reading fails with a YException. The options are filled once under a lock, and an atomic flag
 * lets later calls skip that lock. Saving, by contrast, passes its failures on to the caller.
 */
#include "plugin/YPluginConfiguration.h"

#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YFile.h"
#include "data/YModule.h"

#include <atomic>
#include <mutex>

namespace
{
const char* const ConfigurationName = "Configuration";
const char* const GlobalFileName = "GlobalConfiguration.xml";

int32_t ReadOption(YDataNode& tree, const char* key, int32_t defaultValue)
{
    // HasAttribute has to come first: GetAttribute takes no key and reads the attribute just
    // found.
    const YHashedString hashed(YString::Literal(key));
    return tree.HasAttribute(hashed) ? tree.GetAttribute().ToInt() : defaultValue;
}

// Options are held in bytes: a value outside 0..254 counts as set (1), never as unread.
int32_t AsByte(int32_t value)
{
    // 254 stays 254, while 255, 300 and -1 give 1, so a stored -1 cannot pass for the unread mark
    // of ProcessOptions.
    return value >= 0 && value < 255 ? value : 1;
}

// Set once the options are complete; the first reader holds the lock while it reads.
std::atomic<bool> processOptionsRead{false};
std::mutex processOptionsLock;
} // namespace

YPluginConfiguration::ProcessOptions YPluginConfiguration::options;

void YPluginConfiguration::ReadProcessConfiguration()
{
    if (processOptionsRead.load(std::memory_order_acquire))
        return;
    std::lock_guard held(processOptionsLock);
    // Another thread may have read the file while this one waited for the lock, so the flag is
    // tested again; relaxed order is enough under the lock.
    if (processOptionsRead.load(std::memory_order_relaxed))
        return;
    YDataNode tree;
    LoadPluginConfiguration(tree);
    options.ACM = AsByte(ReadOption(tree, "ACM", 0));
    options.Surround = AsByte(ReadOption(tree, "Surround", 0));
    options.Ambisonics = AsByte(ReadOption(tree, "Ambisonics", 0));
    options.ConfirmationEnabled = AsByte(ReadOption(tree, "ConfirmationEnabled", 1));
    options.DefaultColorsByType = AsByte(ReadOption(tree, "DefaultColorsByType", 1));
    options.AllowStyleChangeToFit = AsByte(ReadOption(tree, "AllowStyleChangeToFit", 1));
    // Stored last and with release order: a thread whose acquire load above sees true also sees
    // the six options complete.
    processOptionsRead.store(true, std::memory_order_release);
}

void YPluginConfiguration::ResetProcessConfigurationForTesting()
{
    std::lock_guard held(processOptionsLock);
    options = ProcessOptions();
    processOptionsRead.store(false, std::memory_order_release);
}

void YPluginConfiguration::LoadPluginConfiguration(YDataNode& tree)
{
    LoadQuietly(tree, YModule::GetDataPath_File_User(YString::Literal("YPluginConfiguration.xml"), false));
}

void YPluginConfiguration::LoadGlobalConfiguration(YDataNode& tree, const YModule& module, bool fromPluginFolder,
                                                   const YString& pluginName)
{
    YString path;
    if (fromPluginFolder)
    {
        // Only read: the plug-in's folder is not created.
        path = YModule::GetDataPath_User(YString(), false);
        // An empty base path stays empty rather than growing into "/<name>/...", and LoadQuietly
        // then takes the defaults.
        if (!path.IsEmpty())
        {
            path += u'/';
            path += pluginName;
            path += u'/';
            path += YString::Literal(GlobalFileName);
        }
    }
    else
        path = module.GetModuleDataPath_File_User(YString::Literal(GlobalFileName), false);
    LoadQuietly(tree, path);
}

void YPluginConfiguration::SaveGlobalConfiguration(YDataNode& tree, const YModule& module)
{
    // The caller's own tree is renamed and trimmed here, not a copy of it.
    tree.SetName(YString::Literal(ConfigurationName));
    tree.RemoveSubItemsNamed(YString::Literal("BandPluginDefaultSettings"));
    const YString path = module.GetModuleDataPath_File_User(YString::Literal(GlobalFileName), false);
    if (path.IsEmpty())
        throw YException("No user data folder for the global configuration.");
    tree.SaveToFile(path, true);
}

void YPluginConfiguration::LoadQuietly(YDataNode& tree, const YString& path)
{
    try
    {
        if (path.IsEmpty())
            throw YException("No user data folder.");
        tree.LoadFromFile(path, FileBounds);
    }
    catch (const YException& failure)
    {
        if (!path.IsEmpty() && YFile::Exists(path))
            ReportSwallowedException("YPluginConfiguration", failure);
        // Drops whatever the tree held before or got from the failed load.
        tree.Clear();
        tree.SetName(YString::Literal(ConfigurationName));
    }
}
