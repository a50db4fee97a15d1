#pragma once

#include "core/YString.h"

#include <cstdint>

class YDataNode;

// Bringing an exported preset folder (a ".ypresets" data tree whose root's children are
// the folder's presets and sub-folders) into a folder of a preset database. Only the
// root's children are taken over, never its own name or attributes; the file's preset
// type is not checked.

// The answer to "replace the contents or add next to them?".
enum class YPresetImportChoice : int32_t
{
    Add = 1,
    Replace = 2,
    Cancel = 3
};

// Puts the text directly in front of the "info" of every preset of the tree (no
// separator), trimming codes 32 and below from both ends; nothing for an empty text.
void PrependPresetInfo(YDataNode& tree, const YString& text);

// Imports the tree into the folder: Replace makes the folder's contents copies of the
// tree's root's children, Add merges them next to the existing presets (equal names
// kept side by side), with categorise the sub-folders named by category first. Returns
// the report ("{0} new presets have been added." or "The contents have been replaced
// with {0} new presets."); Cancel changes nothing and returns the empty text.
YString ImportPresetTree(YDataNode& folder, YDataNode& imported, YPresetImportChoice choice, const YString& infoText);
