#pragma once

#include <cstdint>

class YContextMenu;
class YControl;
class YPresetManager;

// The presets menu of a preset manager: the presets directly in the root of its database
// (at most PresetsMenuLimit), then "Add", "Presets" and, when asked, "Edit". GUI thread
// only; errors of loading, applying or creating pass to the caller.

constexpr int32_t PresetsMenuLimit = 100;
// The command values of the menu's fixed entries; listed presets carry their position.
constexpr int64_t PresetsMenuAdd = 100000;
constexpr int64_t PresetsMenuWindow = 100001;
constexpr int64_t PresetsMenuEdit = 100002;

// What the caller of ShowPresetsMenu does next.
enum YPresetsMenuResult : uint8_t
{
    PresetsMenuDone = 0,         // cancelled, or the choice was carried out
    PresetsMenuOpenWindow = 1,   // open the preset window
    PresetsMenuOpenEditor = 255  // open the settings editor
};

// Shows the menu at the pointer and carries the choice out; PresetsMenuDone at once for
// a manager that is not configured.
uint8_t ShowPresetsMenu(YPresetManager& manager, YControl* parent, bool withEdit);
// Loads the database and fills the menu with its entries.
void FillPresetsMenu(YPresetManager& manager, YContextMenu& menu, YControl* parent, bool withEdit);
// Carries a chosen command out (negative: nothing was chosen): a listed preset is applied
// (the current preset and the bar's name stay), Add creates a preset through the dialog.
uint8_t RunPresetsMenuCommand(YPresetManager& manager, YControl* parent, int64_t command);
