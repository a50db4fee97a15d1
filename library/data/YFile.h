#pragma once

#include "core/YString.h"

#include <cstdint>
#include <string>

class YBitmap;
class YStringArray;
class YPathFilter;
struct YDateTime;

// The framework's static operations on paths and on the file system.
//
// Paths are POSIX paths in one canonical form: absolute paths begin with "/", the
// components are separated by single slashes and no path ends with a slash except the
// root "/" itself. The empty path stands for the top level of the computer: it exists,
// is a directory, and listing it gives the root and the user's folders. Operations that
// split a path also read "\" as a separator, since stored relative names may use it;
// operations that build a path use "/". No operation resolves "." or ".." inside a
// path, except JoinPath for the leading ".." steps of its second part.
//
// Failures throw YException with an empty context and code 0; the message names the
// path and ends with the system's description of the error.
class YFile
{
public:
    // --- Path texts ---
    // Backslashes become slashes; a relative path is put below the current directory;
    // one trailing slash is removed. The empty path stays empty.
    static YString MakeAbsolutePath(const YString& path);
    // The second part below the first, one slash between them; leading ".." steps of
    // the second part climb up the first, never above the root.
    static YString JoinPath(const YString& first, const YString& second);
    // A relative name taken from data (a preset archive, a settings file) joined below
    // its base folder. "\" counts as "/"; an empty name, an absolute name, a name that
    // begins with a drive letter, a name with an empty or ".." component and a name with
    // a control character (below U+0020) are refused with code 2, so the result never
    // lies outside the base and names the file the data meant.
    static YString JoinPathInside(const YString& base, const YString& relativeName);
    // The path relative to the base ("../b/c"); empty when both are equal (case and
    // accents ignored); the path itself when the base is empty or nothing is shared.
    static YString MakeRelativePath(const YString& path, const YString& base);
    // The path before its last separator; "/" for a path directly below the root; empty
    // for the root itself and for a bare name.
    static YString GetParentPath(const YString& path);
    // The path of the file called name in the folder of path (a file next to another).
    static YString GetSiblingPath(const YString& path, const YString& name);
    static YString GetFileName(const YString& path);
    // The text after the last "." of the file name, or empty.
    static YString GetExtension(const YString& path);
    static YString GetFileNameWithoutExtension(const YString& path);
    // The path with the extension (given without its dot) in place of its own.
    static YString ReplaceExtension(const YString& path, const YString& extension);

    // The path as messages show it: each control character by its picture (U+2400 to
    // U+241F), so that a message neither ends at a U+0000 nor hides what the path holds.
    static YString GetDisplayPath(const YString& path);

    // --- The system's form of a path ---
    // The UTF-8 bytes that every file operation hands to the system. The system reads a
    // name only up to a 0 byte, so a path holding U+0000 would reach another file than
    // the one named: it is refused with code 2 ("... holds a zero character ...").
    static std::string GetSystemPath(const YString& path);
    // The same for the operations that never throw: false for such a path.
    static bool TryGetSystemPath(const YString& path, std::string& systemPath);

    // --- Tests (never throw; symbolic links are followed; false for a path with U+0000) ---
    static bool Exists(const YString& path);
    static bool IsFile(const YString& path);
    static bool IsDirectory(const YString& path);
    // A regular file: no folder, device, named pipe or socket.
    static bool IsRegularFile(const YString& path);
    // Whether the path, every symbolic link of the part of it that exists followed, lies
    // in the base folder (its own links followed too) or below it: what a writer checks
    // before it enters folders or writes files named by outside data. False when it
    // cannot be told: a link that leads nowhere, a folder that cannot be searched.
    static bool StaysInside(const YString& path, const YString& base);
    // IsDirectory for a folder that may be touched now (a mounted, readable volume).
    static bool IsDirectoryOnVolume(const YString& path);

    // --- File operations ---
    // The size in bytes, -1 when the file cannot be opened.
    static int64_t GetFileSize(const YString& path);
    // The file's times in UTC with 0 microseconds; any output may be null. The creation
    // time is the birth time where the file system records one, else the last change of
    // the contents. A directory cannot be asked.
    static void GetFileTimes(const YString& path, YDateTime* creation, YDateTime* lastWrite, YDateTime* lastAccess);
    static void CreateDirectory(const YString& path);
    // Creates the folder and every missing folder above it.
    static void CreatePath(const YString& path);
    // Deletes a file (or a symbolic link, never its target). Write protection is kept:
    // nothing is stripped before the deletion.
    static void DeleteFile(const YString& path);
    // Removes an empty directory.
    static void RemoveDirectory(const YString& path);
    // Renames or moves; nothing happens when the names are equal but for accents. An
    // existing entry of the new name is never replaced (the rename fails instead).
    static void RenameFile(const YString& oldPath, const YString& newPath);
    // Copies a file in 64 KiB pieces; the destination is written completely or left as
    // it was. Copying a file onto itself is refused, and so is a source that is no
    // regular file or that holds other than the bytes its size said when the copy began
    // (it grew, shrank or never ends): "Could not copy file ... it changed while it was
    // copied ...".
    static void CopyFile(const YString& source, const YString& destination);

    // --- Folder lists ---
    // Appends to the list what lies in a folder, sorted by CompareNatural together with
    // what the list held before, or the path of a single file. With a base the texts are
    // relative to it, else absolute. Never throws for a folder that cannot be read.
    static void GetFileList(bool includeDirectories, bool includeFiles, const YString& base, const YString& path,
                            bool recurse, YStringArray& list, const YPathFilter* filter,
                            const YPathFilter* directoryFilter);
    // The unsorted worker of GetFileList, an entry guard: each listed text is the prefix
    // joined with the entry's name. Recursion never follows a symbolic link.
    static void GetFileListRecursed(bool includeDirectories, bool includeFiles, const YString& path,
                                    const YString& prefix, bool recurse, YStringArray& list, const YPathFilter* filter,
                                    const YPathFilter* directoryFilter);
    // Appends the roots of the file system: the root "/".
    static void GetDrives(YStringArray& list);
    // Whether a folder tree leaves the entry out: names beginning with "." below the top.
    static bool IsHiddenEntry(const YString& folder, const YString& name);

    using EntryFunction = void (*)(const YString& path, void* userValue, bool isDirectory);
    // Calls the function for everything below a folder, every directory after its
    // contents and the folder itself last unless skipStart; a path that is no directory
    // is reported alone. Symbolic links are reported as files and never followed.
    static void ForEachEntry(const YString& path, EntryFunction function, void* userValue, bool skipStart);
    // Deletes a file, or a folder with everything below it, names beginning with dots
    // included. A symbolic link is deleted itself, never what it points to. The top level
    // and the root are refused (code 2); so, before anything is deleted, is a tree with a
    // folder this process may not list or empty, or a start whose folder it may not change.
    static void DeleteTree(const YString& path);

    // --- Icons ---
    // The small icon of a file or folder, drawn at half its pixel size (density 2 for
    // pictures wider than 19 pixels). A folder shows the PNG picture of the nearest
    // ".directoryicon" file in it or above it; otherwise the user's, documents, downloads
    // and desktop folders, other folders, audio, image and text files and other files
    // each have a built-in icon. Null when a folder's own picture cannot be loaded.
    // The icons are loaded once and owned by the process: a changed ".directoryicon"
    // shows its old picture until the process ends. GUI thread only (no lock).
    static YBitmap* GetIcon(const YString& path);

    // --- Opening files, web pages and mail ---
    // A target that is a path to an executable file starts directly as a program with
    // the arguments, unless shellOnly; everything else (documents, folders, addresses)
    // is opened with the user's chosen application through xdg-open, which takes the
    // target alone. Programs get an argument vector, never a shell command line; the
    // working directory (empty: none) is the started program's own, the process's
    // current directory never changes. With wait the program's exit code is returned,
    // else 0. Throws "Could not execute file \"{0}\"." when nothing could be started.
    static int32_t Execute(const YString& target, const YStringArray* arguments, const YString& workingDirectory,
                           bool wait, bool shellOnly);
    // Opens a web address (or a folder) with the user's application; nothing for an
    // empty address. Never throws.
    static void ExecuteWWW(const YString& address);
    static void ExecuteWWW(const YString* address);
    // Opens a new mail message to the address with the subject; both percent-encoded
    // into one "mailto:" address. Never throws.
    static void ExecuteMail(const YString& address, const YString& subject);

    // Throws the framework's file error: the pattern filled with the two texts, then a
    // blank and the description of the error number when the system has one.
    [[noreturn]] static void ThrowError(const char* pattern, const YString& first, const YString& second, int error);

private:
    // ForEachEntry's walk; with everyName it reaches the names beginning with dots that
    // folder lists leave out.
    static void WalkTree(const YString& path, EntryFunction function, void* userValue, bool skipStart, bool everyName);
};
