#include "controls/YContextMenuOwner.h"

#include "controls/YContextMenu.h"

#include <memory>

YContextMenuOwner::YContextMenuOwner() = default;

YContextMenuOwner::~YContextMenuOwner() = default;

void YContextMenuOwner::ShowContextMenu(YControl* control, const YString& identifier)
{
    menuControl = control;
    currentMenu.Reset(new YContextMenu(control, identifier));
    FillContextMenu(*currentMenu);
    if (currentMenu->GetItemCount() == 0)
        return;
    currentMenu->OnClose.Subscribe(this, &YContextMenuOwner::MenuClosed);
    currentMenu->ShowModeless();
}

void YContextMenuOwner::MenuClosed(YControlEventArgs& args)
{
    if (!currentMenu || args.Control != currentMenu.Get())
        return;
    // The command may raise the next menu; this one goes afterwards all the same.
    const std::unique_ptr<YContextMenu> closed = currentMenu.Release();
    ExecuteContextMenu(*closed, closed->GetChosenValue(), menuControl);
}
