#pragma once

#include "core/YString.h"

#include <cstdint>
#include <vector>

class YDataNode;

// The tree of a preset folder file: "preset" elements and "Directory" folders (attribute
// "Name") below a root named after the preset type. These operations read and reshape
// such a tree; they never touch a file.

// The process-wide switch of the extended preset tools; off, and nothing turns it on.
extern bool ExtendedPresetTools;

// The names of the two top-level folders that hold randomizer material.
inline constexpr const char* RandomizerFolderName = "Randomizer";
inline constexpr const char* RandomizerMultiFolderName = "Randomizer Multi";
// The attribute that weighs a folder or a preset in the randomizer's draws; a packed
// preset keeps it outside its packed form, where the draw reads it.
inline constexpr const char* ProbabilityAttributeName = "Probability";

bool IsPresetElement(const YDataNode& element);
// Whether the preset's "Favourite" mark is set: present with a true value (a number other
// than 0, or the text "true"); "0" and "false" mark no favourite.
bool IsFavouritePreset(YDataNode& preset);
bool IsFolderElement(const YDataNode& element);
// The first top-level "Directory" of the root whose "Name" equals name; null when none.
YDataNode* FindTopFolder(YDataNode& root, const char* name);

// Orders folder elements by their "Name" texts without regard to case; equal names keep
// their order.
void SortFoldersByName(std::vector<YDataNode*>& folders);

// The stepping order below a folder: its own presets in document order, then its folders
// by name, each with its presets in the same order. With skipRandomizerFolders (used on
// the root) the top-level randomizer folders are left out unless the extended preset
// tools are on.
void CollectPresets(YDataNode& folder, bool skipRandomizerFolders, std::vector<YDataNode*>& list);

// A preset's key: the folder names from the top down and its "name", joined by "~"; for
// a preset without a name "~" and its position in the list (-1 when not in it).
YString GetPresetKey(YDataNode& preset, const std::vector<YDataNode*>& list);
// The position in the list of the preset the key names, or -1.
int32_t FindPresetIndex(YDataNode& root, const std::vector<YDataNode*>& list, const YString& key);

// The preset's settings as a plain "preset" element in out: a compressed preset is
// unpacked from its value, a plain one copied.
void UnpackPreset(YDataNode& preset, YDataNode& out);
// Sets "SharedAttribute0", "SharedAttribute1", ... (up to 99) of the element, else of its
// parent, on the settings tree's root; stops at the first number that neither has.
void CopySharedAttributes(YDataNode& element, YDataNode& settings);

// The folder of presets marked for the online exchange: plain database content (nothing
// connects anywhere); it holds presets only.
inline constexpr const char* ExchangeFolderName = "ONLINE EXCHANGE";
// The first top-level "Directory" named ExchangeFolderName, or null.
YDataNode* FindExchangeFolder(YDataNode& root);

// Dissolves the sub-folders of the exchange folder into it, packs every named plain
// preset below the root into the compressed form (its whole element as compressed YBX
// in the value; "name", "info", "compressed", "Favourite", "ExchangeIndex" and
// "Probability" outside)
// and deletes empty unnamed presets. Returns the number packed, plus 1 when sub-folders
// were dissolved; 0 when the pass stopped at an unnamed preset that has content.
int32_t NormalisePresetDatabase(YDataNode& root);
