#pragma once

#include "core/YString.h"

#include <cstdint>

class YDataNode;

// Bringing a second preset tree (a restored backup, an imported folder file) into a
// preset database. Works on data trees only; callers save and refresh afterwards.

// What a merge does with a source preset whose key is already in the destination.
enum class YPresetMergeMode : int32_t
{
    Skip = 0,    // keep the destination's preset
    Replace = 1, // the source's preset replaces it
    Add = 2      // keep both side by side (every source preset is added)
};

// The key a merge matches presets by: the "name" text when the preset has one (also
// an empty one), else its content key.
YString GetPresetMergeKey(YDataNode& preset);
// The compressed settings as text, or the "key=value;" list of the attributes without
// "ExchangeIndex". A preset with subitems has none: throws "Cannot merge presets
// without names.".
YString GetPresetContentKey(YDataNode& preset);

// The standard category name for a folder name ("Synth Pads" gives "Pad"); the name
// itself when no keyword of the category table occurs in it.
YString GetPresetCategoryName(const YString& folderName);

// Merges the presets and sub-folders of source into destination: presets are matched
// by key (content keys on this level when byContent is set, names below), folders by
// "Name" and merged recursively, or copied whole when the destination has no folder of
// that name. With categorise the source's folder names are first replaced by category
// names (in the source tree too). Every preset taken over gets "ExchangeIndex" set when
// exchangeIndex is 0 or more. Returns the number of presets taken over; changes made
// before an exception stay.
int32_t MergePresetTree(YDataNode& destination, YDataNode& source, int32_t exchangeIndex, YPresetMergeMode mode,
                        bool categorise, bool byContent);

// Sets "ExchangeIndex" to the text on every preset of the folder and its sub-folders
// (without overwrite only on presets that have none); returns how many were set.
int32_t StampExchangeIndex(YDataNode& folder, bool overwrite, const YString& text);
