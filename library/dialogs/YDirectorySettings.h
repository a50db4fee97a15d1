#pragma once

#include "core/YString.h"
#include "data/YDataNodeBounds.h"

#include <cstdint>

class YDataNode;

// What a folder's own ".dirsettings" file (a data tree, XML or YBX) says about the
// folder's row in a directory tree: the attributes "font" and "priority" of its root.
// The file lies in whatever folder the user browses, so it is outside input: it is read
// only up to a small size, and a damaged file is logged and changes nothing.
struct YDirectorySettings
{
    // Larger files are refused unread; the settings are attributes of the root.
    static constexpr int64_t MaxFileSize = 64 * 1024;
    static constexpr YDataNodeBounds FileBounds{.bytes = MaxFileSize, .elements = 16, .attributes = 256, .depth = 2};
    static constexpr const char* FileName = ".dirsettings";

    int32_t fontIndex = -1; // -1: the tree's font
    int8_t priority = 0;

    // Takes the root's attributes: "font" by name ("normal", "bold", "italic", "small",
    // "large1" to "large4", any case; anything else 0) and "priority" as an integer held
    // to -128..127.
    void Read(const YDataNode& root);
    // Reads the folder's file when it has one; false (nothing changed) without a file or
    // when it is too large or damaged, which is logged as "Load directory settings".
    bool ReadFolder(const YString& folder);
};
