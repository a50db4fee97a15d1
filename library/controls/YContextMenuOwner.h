#pragma once

#include "controls/YOwnedWindow.h"
#include "core/YEventSubscriber.h"
#include "core/YString.h"
#include "window/YControlEventArgs.h"

#include <cstdint>

class YContextMenu;
class YControl;
class YMenu;

// An object that raises a context menu for a control of its own (the modulator displays):
// it fills a new menu, shows it without waiting, and once the menu has closed executes
// the chosen command (-1: nothing was chosen). The owner keeps the menu until then, or
// until the next menu, or its own end, unless the module's shutdown deleted it first.
class YContextMenuOwner : public YEventSubscriber
{
public:
    YContextMenuOwner();
    ~YContextMenuOwner() override;

    // Makes a new menu of the identifier for the control (the previous one goes), lets
    // FillContextMenu fill it and shows it when it has an item.
    void ShowContextMenu(YControl* control, const YString& identifier = YString());
    YContextMenu* GetCurrentMenu() const { return currentMenu.Get(); }
    YControl* GetMenuControl() const { return menuControl; }

protected:
    virtual void FillContextMenu(YMenu& menu) = 0;
    // The menu closed with the command value (-1: none chosen) for the control.
    virtual void ExecuteContextMenu(YMenu& menu, int64_t chosenValue, YControl* control) = 0;

private:
    void MenuClosed(YControlEventArgs& args);

    YOwnedWindow<YContextMenu> currentMenu;
    YControl* menuControl = nullptr;
};
