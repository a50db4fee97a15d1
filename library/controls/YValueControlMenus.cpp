#include "controls/YValueControl.h"

#include "controls/YContextMenu.h"
#include "controls/YValueTextEntry.h"
#include "params/YValueObject.h"

#include <memory>

bool YValueControl::ShowValueContextMenu()
{
    auto menu = std::make_unique<YContextMenu>(this, YString());
    menu->AddMenuItem(YString("Default value"), YString("Resets the parameter to its default value."),
                      DefaultValueIcon, DefaultValueCommand);
    if (!GetHelpText().IsEmpty())
        menu->AddMenuItem(YString("Help"), YString("Displays information about the parameter."), HelpValueIcon,
                          HelpValueCommand);
    const int64_t command = menu->ExecuteModal() == 1 ? menu->GetChosenValue() : -1;
    menu.reset();
    if (command == DefaultValueCommand)
    {
        ResetToDefaults();
        return true;
    }
    if (command == HelpValueCommand)
    {
        ShowControlHelp(*this);
        return true;
    }
    return false;
}
