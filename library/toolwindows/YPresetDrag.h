#pragma once

#include "core/YString.h"
#include "graphics/YGeometry.h"

#include <cstdint>

class YPresetFolderTree;

// Dragging presets from the preset list onto the folder tree. Pointer positions are in
// the tree's control coordinates. GUI thread only.

// The tree's drag-over: a drag of type "preset" (any case) over a row makes that row's
// folder current (shown and repainted, no event) and is accepted; anything else, or no
// row under the pointer, is refused and leaves the selection alone.
bool AcceptPresetDrag(YPresetFolderTree& tree, const YString& dragType, YPoint pointer);
// The tree's drop: the preset list's selected preset moves to the end of the folder
// under the pointer and the database is saved. Whether a row lay under the pointer;
// nothing moves without one or when the tree belongs to no window.
bool DropPreset(YPresetFolderTree& tree, YPoint pointer);
// Makes the row's folder current, shown and repainted, with the tree's selection event
// when announce is set; nothing for a row outside the rows or the current one's.
void SelectFolderRow(YPresetFolderTree& tree, int32_t row, bool announce);
