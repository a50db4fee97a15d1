#pragma once

#include <string>

// The user's own folders on this desktop, found the freedesktop.org way and read anew
// on every call, so that tests can point HOME and XDG_CONFIG_HOME at a folder of their
// own and never touch the real home folder:
//  - the home folder: $HOME, else the account's home folder;
//  - desktop, documents, downloads, music, pictures and videos: the XDG_<NAME>_DIR
//    entries of $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config; read only when it is
//    a regular file of at most 64 KiB), else the home folder joined with the usual
//    English name ("Desktop", "Documents", ...);
//  - application data: $XDG_DATA_HOME, else ~/.local/share;
//  - machine-wide application data: $YLIB_COMMON_DATA_HOME, else /usr/local/share;
//  - fonts: /usr/share/fonts; temporary files: $TMPDIR, else /tmp.
// Paths are UTF-8 and absolute; empty when no home folder is known.
enum class YUserFolder
{
    Home,
    Desktop,
    Documents,
    Downloads,
    Music,
    Pictures,
    Videos,
    ApplicationData,
    CommonData,
    Fonts,
    Temp
};

std::string GetUserFolder(YUserFolder folder);
