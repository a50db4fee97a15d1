#pragma once

#include <string>

// The user's own folders on this desktop, found the freedesktop.org way and read anew
// on every call, so that tests can point HOME and XDG_CONFIG_HOME at a folder of their
// own and never touch the real home folder:
//  - the home folder: $HOME, else the account's home folder;
//  - desktop, documents, downloads, music, pictures and videos: the XDG_<NAME>_DIR
//    entries of $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config), else the home
//    folder joined with the usual English name ("Desktop", "Documents", ...).
// Paths are UTF-8 and absolute; empty when no home folder is known.
enum class YUserFolder
{
    Home,
    Desktop,
    Documents,
    Downloads,
    Music,
    Pictures,
    Videos
};

std::string GetUserFolder(YUserFolder folder);
