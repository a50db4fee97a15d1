#pragma once

#include "core/YString.h"

struct YStoreContext;

// One font file of the system font list: its path, the face name it delivers and its
// styles. Every font face derives from it.
class YFontEntry
{
public:
    YFontEntry() = default;
    YFontEntry(const YFontEntry&) = default;
    YFontEntry& operator=(const YFontEntry&) = default;
    virtual ~YFontEntry() = default;

    // Saves or loads one "Font" element of the font cache: "Path" and "Face" as texts,
    // "I" and "B" as bools written only when set. Loading keeps the path and face of an
    // element that lacks them, and reads absent styles as false.
    void Store(const YStoreContext& context);

    YString path;
    YString faceName;
    bool italic = false;
    bool bold = false;
};
