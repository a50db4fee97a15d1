#include "toolwindows/YPresetsMenu.h"

#include "controls/YContextMenu.h"
#include "controls/YMenuItem.h"
#include "presets/YPresetManager.h"

#include <memory>
#include <vector>

namespace
{
constexpr int32_t AddIcon = 12;
constexpr int32_t PresetsIcon = 111;
constexpr int32_t EditIcon = 48;
} // namespace

void FillPresetsMenu(YPresetManager& manager, YContextMenu& menu, YControl* parent, bool withEdit)
{
    manager.LoadXML();
    std::vector<YItemContentRef> names;
    manager.CollectPresetNames(parent, names, PresetsMenuLimit);
    for (size_t position = 0; position < names.size(); ++position)
        menu.AddItem(new YMenuItem(names[position], int64_t(position)));
    menu.AddMenuItem(YString("Add"), YString("Creates a new preset using current settings."), AddIcon,
                     PresetsMenuAdd);
    menu.AddMenuItem(YString("Presets"), YString("Displays a full presets window."), PresetsIcon, PresetsMenuWindow);
    if (withEdit)
        menu.AddMenuItem(YString("Edit"), YString("Displays an editor for current settings."), EditIcon,
                         PresetsMenuEdit);
}

uint8_t RunPresetsMenuCommand(YPresetManager& manager, YControl* parent, int64_t command)
{
    if (command >= 0 && command < PresetsMenuAdd)
    {
        manager.ApplyPreset(manager.FindPresetByIndex(int32_t(command)), parent);
        return PresetsMenuDone;
    }
    switch (command)
    {
    case PresetsMenuEdit:
        return PresetsMenuOpenEditor;
    case PresetsMenuWindow:
        return PresetsMenuOpenWindow;
    case PresetsMenuAdd:
        manager.CreatePresetWithDialog(parent, YString());
        return PresetsMenuDone;
    default:
        return PresetsMenuDone;
    }
}

uint8_t ShowPresetsMenu(YPresetManager& manager, YControl* parent, bool withEdit)
{
    if (!manager.IsConfigured())
        return PresetsMenuDone;
    int64_t command = -1;
    {
        auto menu = std::make_unique<YContextMenu>(parent, YString());
        FillPresetsMenu(manager, *menu, parent, withEdit);
        // 1: an entry was chosen.
        if (menu->ExecuteModal() == 1)
            command = menu->GetChosenValue();
    }
    return RunPresetsMenuCommand(manager, parent, command);
}
