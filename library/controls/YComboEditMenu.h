#pragma once

#include "controls/YMenu.h"
#include "core/YArray.h"
#include "core/YString.h"

class YComboEditItem;

// The drop-down list of a combo edit: a popup menu of predefined texts. It opens at the
// pointer (pushed back onto the pointer's monitor where it would leave it), wraps its
// rows into columns when they do not fit the monitor's height, follows the pointer, and
// closes on a choice (a click, Enter or Space), on Escape or when another window takes
// the activation. Its owner learns the outcome from OnClose: the chosen item, or the
// chosen value -1 when nothing was chosen. The rows are combo edit items, which never
// open submenus; everything else is the popup menu's behaviour.
class YComboEditMenu : public YMenu
{
public:
    // The list of the owner control's window, with no rows and no visible rows of its own.
    YComboEditMenu(YControl* owner, const YString& identifier);

    // Replaces every row by one row per text, in order; a choice not yet read is dropped.
    void SetItems(const YArray<YString>& texts);
    // The chosen row; none when nothing was chosen.
    YComboEditItem* GetChosenComboItem() const;
};
