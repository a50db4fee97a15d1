/*
 * Resolves special folders and builds data paths from them. The folder paths are worked out
 * together on the first lookup and kept in one locked table; forgetting them or changing the
 * vendor name makes the next lookup work them out again. The module functions join sub-paths to
 * the user or the common data root, create folders as needed, and can copy a file the user side
 * lacks from the global side. An unknown folder is an empty string, passed up through every step
 * so that it never turns into a relative path.
 */
#include "data/YDataPaths.h"

#include "core/YCriticalSection.h"
#include "core/YEntryGuard.h"
#include "core/YScopedLock.h"
#include "core/YStringArray.h"
#include "data/YFile.h"
#include "data/YModule.h"
#include "platform/YLibraryObject.h"
#include "platform/YUserFolders.h"

namespace
{
struct FolderTable
{
    // Guards the fields below. Fill takes no lock itself and relies on its caller to hold this
    // one.
    YCriticalSection lock;
    bool filled = false;
    YString vendor;
    YString rows[SpecialFolderCount];
};

FolderTable& Table()
{
    // Made on first use, freed at the library's end.
    static constinit YLibraryObject<FolderTable> s_Table;
    return s_Table.Get();
}

YString Folder(YUserFolder folder)
{
    return YString::FromUtf8(GetUserFolder(folder).c_str());
}

// A known folder joined with a part; an unknown (empty) folder stays empty.
YString JoinKnown(const YString& folder, const YString& part)
{
    return folder.IsEmpty() ? YString() : YFile::JoinPath(folder, part);
}

// The order of the rows matters: several are built from rows set earlier, such as the user temp
// folder from the user data row.
void Fill(FolderTable& table)
{
    YString* rows = table.rows;
    const YString commonData = Folder(YUserFolder::CommonData);
    const YString documents = Folder(YUserFolder::Documents);
    rows[SpecialFolderCommonData] = JoinKnown(commonData, table.vendor);
    rows[SpecialFolderUserData] = JoinKnown(Folder(YUserFolder::ApplicationData), table.vendor);
    // Derived as the parent of the documents folder, so it is unknown whenever that one is.
    rows[SpecialFolderUserProfile] = documents.IsEmpty() ? YString() : YFile::GetParentPath(documents);
    rows[SpecialFolderDocuments] = documents;
    rows[SpecialFolderCommonDocuments] = documents;
    rows[SpecialFolderProgramFiles] = YString::Literal("/usr/local/lib");
    rows[SpecialFolderProgramFilesCommon] = YString::Literal("/usr/lib");
    rows[SpecialFolderCommonStartMenu] = YString::Literal("/usr/share/applications");
    rows[SpecialFolderStartMenu] = JoinKnown(Folder(YUserFolder::ApplicationData), YString::Literal("applications"));
    rows[SpecialFolderCommonPrograms] = rows[SpecialFolderCommonStartMenu];
    rows[SpecialFolderPrograms] = rows[SpecialFolderStartMenu];
    rows[SpecialFolderDesktop] = Folder(YUserFolder::Desktop);
    rows[SpecialFolderCommonDesktop] = rows[SpecialFolderDesktop];
    rows[SpecialFolderSystem] = YString::Literal("/usr");
    rows[SpecialFolderCommonLibrary] = JoinKnown(rows[SpecialFolderCommonData], YString::Literal("LIB"));
    rows[SpecialFolderFonts] = Folder(YUserFolder::Fonts);
    rows[SpecialFolderDownloads] = Folder(YUserFolder::Downloads);
    rows[SpecialFolderMusic] = Folder(YUserFolder::Music);
    rows[SpecialFolderVideos] = Folder(YUserFolder::Videos);
    rows[SpecialFolderPictures] = Folder(YUserFolder::Pictures);
    rows[SpecialFolderTemp] = Folder(YUserFolder::Temp);
    rows[SpecialFolderUserTemp] = JoinKnown(rows[SpecialFolderUserData], YString::Literal("!temp"));
    // Set last: if a step above throws, the table still counts as unfilled and the next lookup
    // starts over.
    table.filled = true;
}

// The root joined with the sub-path; empty when the root is unknown.
YString BelowRoot(int32_t root, const YString& subPath)
{
    const YString folder = GetSpecialFolderPath(root);
    return folder.IsEmpty() ? YString() : YFile::MakeAbsolutePath(JoinKnown(folder, subPath));
}

YString GlobalFolder(const YString& subPath)
{
    const YString path = BelowRoot(SpecialFolderCommonData, subPath);
    if (!path.IsEmpty())
        RunGuarded("YModule::GetDataPath_Global", [&] { YFile::CreatePath(path); });
    return path;
}

// Both folders are sub-paths below their roots: the first below user data, globalFolder below
// common data.
YString UserFile(const YString& folder, const YString& fileName, bool copyFromGlobal, const YString& globalFolder)
{
    // Passing false keeps the result on the user side: a missing folder is created there instead
    // of the global one being returned.
    const YString path = YModule::GetDataPath_User(folder, false);
    if (path.IsEmpty())
        return path;
    const YString result = YFile::JoinPath(path, fileName);
    // Copies only while the user's file is missing, so changes the user has made are not
    // overwritten.
    if (copyFromGlobal && !YFile::Exists(result))
        RunGuarded("YModule::GetDataPath_File_User", [&] {
            const YString source = GlobalFolder(globalFolder);
            if (!source.IsEmpty())
                CopyFileOrFolder(YFile::JoinPath(source, fileName), result);
        });
    return result;
}
} // namespace

YString GetSpecialFolderPath(int32_t index)
{
    // An index out of range gives the same empty result as an unknown folder.
    if (index < 0 || index >= SpecialFolderCount)
        return YString();
    FolderTable& table = Table();
    // Copied out under the lock, because another thread may clear or refill the rows once it is
    // released.
    YString result;
    {
        YScopedLock lock(table.lock);
        if (!table.filled)
            Fill(table);
        result = table.rows[index];
    }
    // Done on each lookup, not just when the table is filled, so a temp folder deleted meanwhile
    // is made again. It runs after the lock is released, so file system work does not hold up
    // other lookups.
    if (index == SpecialFolderUserTemp && !result.IsEmpty())
        YFile::CreatePath(result);
    return result;
}

YString GetPrivateTempFilePath(const YString& fileName)
{
    const YString folder = GetSpecialFolderPath(SpecialFolderUserTemp);
    // The name is checked also while the folder is unknown, so a bad name always fails.
    const YString path = YFile::JoinPathInside(folder, fileName);
    return folder.IsEmpty() ? YString() : path;
}

void ForgetSpecialFolders()
{
    FolderTable& table = Table();
    YScopedLock lock(table.lock);
    // The vendor name is kept, so the next lookup rebuilds the same vendor folders.
    table.filled = false;
    for (YString& row : table.rows)
        row.Clear();
}

void SetDataVendorName(const YString& vendor)
{
    FolderTable& table = Table();
    YScopedLock lock(table.lock);
    // The vendor is part of the common and user data rows and of those built from them, so the
    // whole table goes stale. The old rows may stay, as a lookup refills them before reading.
    table.vendor = vendor;
    table.filled = false;
}

void CopyFileOrFolder(const YString& source, const YString& destination)
{
    if (!YFile::IsDirectory(source))
    {
        YFile::CopyFile(source, destination);
        return;
    }
    // Created before the listing, so an empty source folder still gets its copy.
    YFile::CreatePath(destination);
    YStringArray names;
    YFile::GetFileList(true, true, source, source, false, names, nullptr, nullptr);
    // Each name is joined to both sides, which gives a subfolder the same relative place in the
    // copy; the recursion then handles its contents.
    for (const YString& name : names)
        CopyFileOrFolder(YFile::JoinPath(source, name), YFile::JoinPath(destination, name));
}

YString YModule::GetDataPath_User(const YString& subPath, bool useGlobalWhenMissing)
{
    const YString path = BelowRoot(SpecialFolderUserData, subPath);
    if (path.IsEmpty() || YFile::Exists(path))
        return path;
    // With the flag set, a missing user folder is not created; the global one is returned in its
    // place.
    if (useGlobalWhenMissing)
        return GetDataPath_Global(subPath);
    RunGuarded("YModule::GetDataPath_User", [&] { YFile::CreatePath(path); });
    return path;
}

YString YModule::GetDataPath_Global(const YString& subPath)
{
    return GlobalFolder(subPath);
}

YString YModule::GetDataPath_File_User(const YString& fileName, bool copyFromGlobal)
{
    // Empty folders on both sides mean the file lies directly in the user data root and is copied
    // from the common data root.
    return UserFile(YString(), fileName, copyFromGlobal, YString());
}

YString YModule::GetDataPath_File_Global(const YString& fileName)
{
    const YString folder = GlobalFolder(YString());
    return folder.IsEmpty() ? folder : YFile::JoinPath(folder, fileName);
}

YString YModule::GetModuleDataPath_File_User(const YString& fileName, bool copyFromGlobal) const
{
    // The module's folder name is used on both sides, so the user's copy mirrors the global
    // location.
    return UserFile(folderName, fileName, copyFromGlobal, folderName);
}

YString YModule::GetModuleDataPath_File_Global(const YString& fileName) const
{
    const YString folder = GlobalFolder(folderName);
    return folder.IsEmpty() ? folder : YFile::JoinPath(folder, fileName);
}
