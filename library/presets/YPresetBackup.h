#pragma once

#include "core/YString.h"
#include "core/YStringArray.h"

#include <cstdint>

// Backup and restore of every preset folder file (".presets") below the user's data
// folder, through one ".presetbackup" file: a large resource library whose index root
// "PresetBackup" holds one "file" element per preset file, its "path" relative to the
// data folder with backslashes between the folder names.
//
// A backup is outside input: before anything is written every path of it is checked.
// One that is absolute, has an empty or ".." component or a control character, or does
// not name a ".presets" file; one that a symbolic link of the data folder (a folder's or
// the file's own) would lead out of it; one whose file would replace a folder or
// anything but a regular file, lie below a file or inside another entry's file; and any
// item larger than a data tree may be, makes the restore write nothing.
class YPresetBackup
{
public:
    // The folder below the data folder that receives a copy of every preset file before
    // a restore merges into it.
    static constexpr const char* SafetyFolderName = "PRESETBACKUP";

    struct BackupResult
    {
        YStringArray Files; // the relative paths stored, sorted
        YString GetReport() const;
    };

    struct RestoreResult
    {
        int32_t Count = 0;      // files created, replaced or changed by a merge
        YStringArray Processed; // every path handled, failed merges included
        YString Errors;         // the failed merges' messages, each ended by a line feed
        YString GetReport() const;
    };

    // Writes every preset file below the data folder into a new backup file. Throws, with
    // no file written, when a preset file is larger than a restore takes back.
    static BackupResult Backup(const YString& dataFolder, const YString& backupPath);
    // Writes the backup's preset files back below the data folder: new files get the
    // backup's bytes, existing ones are copied below SafetyFolderName and the backup's
    // presets merged into them (the backup's file replaces one that cannot be merged).
    // Throws, with nothing written, for a backup that fails the checks.
    static RestoreResult Restore(const YString& dataFolder, const YString& backupPath);

    // A legacy name ("<type>presets.xml", found without regard to case after position 0)
    // becomes the current one ("<type>.presets"); other paths stay.
    static YString GetCurrentPresetPath(const YString& storedPath);
};
