#pragma once

#include "core/YString.h"

#include <cstdint>

// The system folders that the framework keeps its files in, by index. They are found
// once per process, for the user running it (never another process's user), from the XDG
// folders of the desktop; every root can be moved with an environment variable
// (XDG_DATA_HOME, YLIB_COMMON_DATA_HOME, HOME, XDG_CONFIG_HOME, TMPDIR). A folder that is
// not known stays empty; it is never made into a path relative to the working folder.
enum YSpecialFolder : int32_t
{
    SpecialFolderCommonData = 0,     // machine-wide data root: common data joined with the vendor
    SpecialFolderUserData = 1,       // per-user data root: application data joined with the vendor
    SpecialFolderUserProfile = 2,    // the parent of the documents folder
    SpecialFolderCommonDocuments = 3,
    SpecialFolderDocuments = 4,
    SpecialFolderProgramFiles = 5,
    SpecialFolderProgramFilesCommon = 6,
    SpecialFolderCommonStartMenu = 7,
    SpecialFolderStartMenu = 8,
    SpecialFolderCommonPrograms = 9,
    SpecialFolderPrograms = 10,
    SpecialFolderCommonDesktop = 11,
    SpecialFolderDesktop = 12,
    SpecialFolderSystem = 13,
    SpecialFolderCommonLibrary = 14, // machine-wide data root joined with "LIB"
    SpecialFolderFonts = 15,
    SpecialFolderDownloads = 16,
    SpecialFolderMusic = 17,
    SpecialFolderVideos = 18,
    SpecialFolderPictures = 19,
    SpecialFolderTemp = 20,
    SpecialFolderUserTemp = 21, // the per-user data root joined with "!temp"; created on request
    SpecialFolderCount = 22
};

// The path of a special folder (indexes 0 to 21; any other index gives the empty text).
// The table is filled on the first call; asking for the user temp folder creates it.
YString GetSpecialFolderPath(int32_t index);
// A file in the program's private temporary folder (SpecialFolderUserTemp, created with
// its parents). The name is refused with YException (code 2) when it would lead outside
// that folder (YFile::JoinPathInside); empty while the folder is not known.
YString GetPrivateTempFilePath(const YString& fileName);
// Forgets the table, so that the next call finds the folders anew (after the vendor or
// the environment changed; tests).
void ForgetSpecialFolders();
// The vendor's name, which names the data roots (the product sets it before any call).
void SetDataVendorName(const YString& vendor);

// Copies a file, or a folder with everything in it.
void CopyFileOrFolder(const YString& source, const YString& destination);
