#include "presets/YPresetBackup.h"

#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YStringCompare.h"
#include "data/YDataNode.h"
#include "data/YFile.h"
#include "data/YFileStream.h"
#include "data/YFileTypeGroup.h"
#include "data/YLargeResourceLibrary.h"
#include "data/YMemoryStream.h"
#include "data/YResourceSourceProvider.h"
#include "data/YStreamUtilities.h"
#include "presets/YPresetManager.h"
#include "presets/YPresetMerge.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr YHashedString PathKey = YHashedString::Constant("path");
constexpr YHashedString FileSizeKey = YHashedString::Constant("filesize");
constexpr const char* CannotMergeMessage = "Cannot merge presets without names.";

bool IsNamed(const YDataNode& node, const char* name) { return CompareNoCase(node.GetName(), YTextView(name)) == 0; }

bool EndsWithNoCase(const YString& text, const char* ending)
{
    const YTextView tail(ending);
    return text.GetLength() >= tail.Length &&
           CompareNoCase(text.View().From(text.GetLength() - tail.Length), tail) == 0;
}

// Opens base joined with a stored "path", which never leads outside the base.
class PresetFileSource : public YResourceSourceProvider
{
public:
    std::unique_ptr<YStream> OpenSource(const YString& baseFolder, YDataNode& node) override
    {
        if (!IsNamed(node, "file"))
            return nullptr;
        const YString path = YFile::JoinPathInside(baseFolder, node.GetRequiredAttribute(PathKey).ToText());
        return std::make_unique<YFileStream>(path, YFileStream::ReadExisting);
    }
};

// The largest preset file a restore takes back; a backup refuses larger ones.
int64_t MaxEntrySize() { return std::min(YPresetManager::MaxFileSize, YDataNode::MaxDataSize); }

// One "file" element of a backup and where its file goes.
struct RestoreEntry
{
    YDataNode* Node = nullptr;
    YString RelativePath; // after the legacy rewrite
    YString Target;
    YString SafetyCopy;
};

[[noreturn]] void RefuseEntry(const YString& path, const char* reason)
{
    throw YException(YString(),
                     YFormat("The backup cannot be restored: the entry \"{0}\" {1}. Nothing has been written.")
                         .InsertArg(YFile::GetDisplayPath(path))
                         .InsertArg(YTextView(reason)),
                     YErrorInvalidArgument);
}

// A file can be written at the path: it is no folder, device, pipe or socket, and nothing
// between the base and it is a file.
bool IsPlaceForFile(const YString& path, const YString& base)
{
    if (YFile::Exists(path) && !YFile::IsRegularFile(path))
        return false;
    for (YString folder = YFile::GetParentPath(path); folder.GetLength() > base.GetLength();
         folder = YFile::GetParentPath(folder))
        if (YFile::Exists(folder) && !YFile::IsDirectory(folder))
            return false;
    return true;
}

// Every entry's file, and the safety copy of a file merged into, can be written, and no
// entry's file would have to be the folder of another ("a.presets", "a.presets\b.presets").
void CheckPlaces(const std::vector<RestoreEntry>& entries, const YString& dataFolder)
{
    std::set<std::string> targets;
    for (const RestoreEntry& entry : entries)
        targets.insert(entry.Target.ToUtf8());
    for (const RestoreEntry& entry : entries)
    {
        const bool merged = YFile::Exists(entry.Target);
        // Every folder the restore enters and every file it writes or reads back is where
        // the path says: no symbolic link takes it out of the data folder.
        if (!YFile::StaysInside(entry.Target, dataFolder) ||
            (merged && !YFile::StaysInside(entry.SafetyCopy, dataFolder)))
            RefuseEntry(entry.RelativePath, "leads out of the data folder through a symbolic link");
        if (!IsPlaceForFile(entry.Target, dataFolder) || (merged && !IsPlaceForFile(entry.SafetyCopy, dataFolder)))
            RefuseEntry(entry.RelativePath, "names a folder or no regular file, or lies below a file");
        for (YString folder = YFile::GetParentPath(entry.Target); folder.GetLength() > dataFolder.GetLength();
             folder = YFile::GetParentPath(folder))
            if (targets.count(folder.ToUtf8()))
                RefuseEntry(entry.RelativePath, "lies inside another entry's file");
    }
}

// Checks every entry before anything is written.
std::vector<RestoreEntry> CheckEntries(YLargeResourceLibrary& library, const YString& dataFolder)
{
    const YString safetyFolder = YFile::JoinPath(dataFolder, YString::Literal(YPresetBackup::SafetyFolderName));
    std::vector<RestoreEntry> entries;
    for (YDataNode* node = library.GetFirstSubItem(); node; node = node->GetNext())
    {
        if (!IsNamed(*node, "file"))
            continue;
        RestoreEntry entry;
        entry.Node = node;
        entry.RelativePath = YPresetBackup::GetCurrentPresetPath(node->GetRequiredAttribute(PathKey).ToText());
        if (!EndsWithNoCase(entry.RelativePath, ".presets"))
            RefuseEntry(entry.RelativePath, "is no preset folder file");
        try
        {
            entry.Target = YFile::JoinPathInside(dataFolder, entry.RelativePath);
            entry.SafetyCopy = YFile::JoinPathInside(safetyFolder, entry.RelativePath);
        }
        catch (const YException&)
        {
            RefuseEntry(entry.RelativePath, "is no valid path inside the data folder");
        }
        if (node->GetRequiredAttribute(FileSizeKey).ToInt64() > MaxEntrySize())
            RefuseEntry(entry.RelativePath, "is too large");
        entries.push_back(entry);
    }
    CheckPlaces(entries, dataFolder);
    return entries;
}

void WriteFile(const YString& path, YMemoryStream& bytes)
{
    YFileStream file(path, YFileStream::WriteNew);
    file.Write(bytes.GetData(), bytes.GetSize());
    file.Close();
}

// Merges the backup's presets into an existing file, after copying it aside. Merge and
// save failures are added to the errors; any other failure passes on.
void MergeIntoExisting(YLargeResourceLibrary& library, const RestoreEntry& entry, YPresetBackup::RestoreResult& result)
{
    YMemoryStream bytes;
    {
        const int64_t size = entry.Node->GetRequiredAttribute(FileSizeKey).ToInt64();
        std::unique_ptr<YLargeResourceStream> item = library.OpenItem(*entry.Node);
        if (CopyStream(item->GetStream(), bytes, size) != size)
            throw YException(YString::Literal("Resource library file is corrupt."), 0);
    }
    bytes.Seek(0, YStream::FromStart);
    YDataNode backupTree;
    backupTree.LoadFromStream(bytes, YPresetManager::FileBounds);
    YDataNode existingTree;
    YPresetManager::LoadPresetFile(existingTree, entry.Target);
    YFile::CreatePath(YFile::GetParentPath(entry.SafetyCopy));
    YFile::CopyFile(entry.Target, entry.SafetyCopy);
    try
    {
        if (MergePresetTree(existingTree, backupTree, 0, YPresetMergeMode::Replace, false, false) > 0)
        {
            existingTree.SaveXMLToFile(entry.Target, false);
            ++result.Count;
        }
    }
    catch (const YException& failure)
    {
        if (CompareNoCase(failure.GetMessage(), YTextView(CannotMergeMessage)) != 0)
        {
            result.Errors += failure.GetMessage().View();
            result.Errors += u'\n';
            return;
        }
        // The trees cannot be merged: the backup's file replaces the existing one.
        WriteFile(entry.Target, bytes);
        ++result.Count;
    }
}
}

YString YPresetBackup::BackupResult::GetReport() const
{
    return YFormat("Backup has been successful, processed {0} preset files:\n\n{1}")
        .ArgInt(Files.GetCount())
        .InsertArg(JoinStrings(Files, YTextView(", ")))
        .GetText();
}

YString YPresetBackup::RestoreResult::GetReport() const
{
    const YString list = JoinStrings(Processed, YTextView(", "));
    if (!Errors.IsEmpty())
        return YFormat("There have been errors:\n\n{0}\nProcessed {1} preset files:\n\n{2}")
            .InsertArg(Errors)
            .ArgInt(Count)
            .InsertArg(list)
            .GetText();
    return YFormat("Restore has been successful, processed {0} preset files:\n\n{1}")
        .ArgInt(Count)
        .InsertArg(list)
        .GetText();
}

YString YPresetBackup::GetCurrentPresetPath(const YString& storedPath)
{
    const int32_t position = storedPath.FindNoCase(YString::Literal("presets.xml"), 0);
    if (position <= 0)
        return storedPath;
    return storedPath.Mid(0, position) + YString::Literal(".presets");
}

YPresetBackup::BackupResult YPresetBackup::Backup(const YString& dataFolder, const YString& backupPath)
{
    YFileTypeGroup presetFiles;
    presetFiles.AddFilter(YString::Literal("Preset files"), YString::Literal("presets"));
    BackupResult result;
    YFile::GetFileList(false, true, dataFolder, dataFolder, true, result.Files, &presetFiles, nullptr);
    // A file its own restore would refuse stops the backup before its file is written.
    for (const YString& path : result.Files)
    {
        const int64_t size = YFile::GetFileSize(YFile::JoinPath(dataFolder, path));
        if (size > MaxEntrySize())
            throw YException(YString(),
                             YFormat("The backup cannot be made: the preset file \"{0}\" holds {1} bytes, more than "
                                     "the {2} a restore takes back. Nothing has been written.")
                                 .InsertArg(path)
                                 .ArgInt(size)
                                 .ArgInt(MaxEntrySize())
                                 .GetText(),
                             YErrorInvalidArgument);
    }
    // The stored form names folders with backslashes, whatever system wrote it.
    for (YString& path : result.Files)
        path.ReplaceChar(u'/', u'\\');
    YDataNode index(YString::Literal("PresetBackup"));
    YLargeResourceLibrary::AddPaths(result.Files, index, dataFolder);
    YFileStream output(backupPath, YFileStream::WriteNew);
    PresetFileSource source;
    YLargeResourceLibrary::Write(dataFolder, index, output, source,
                                 YLargeResourceLibrary::CompressResources | YLargeResourceLibrary::CompressDefinition);
    output.Close();
    return result;
}

YPresetBackup::RestoreResult YPresetBackup::Restore(const YString& dataFolder, const YString& backupPath)
{
    YLargeResourceLibrary library;
    library.Open(backupPath);
    const std::vector<RestoreEntry> entries = CheckEntries(library, dataFolder);
    RestoreResult result;
    for (const RestoreEntry& entry : entries)
    {
        YFile::CreatePath(YFile::GetParentPath(entry.Target));
        if (YFile::Exists(entry.Target))
            MergeIntoExisting(library, entry, result);
        else
        {
            library.ExtractItem(*entry.Node, entry.Target);
            ++result.Count;
        }
        result.Processed.Add(entry.RelativePath);
    }
    return result;
}
