#pragma once

#include "controls/YMenuItem.h"
#include "core/YString.h"

// A row of a combo edit's drop-down list: a menu item showing one predefined text (one
// line, centred vertically) with the command value 0, and that text, which the edit takes
// when the row is chosen.
class YComboEditItem : public YMenuItem
{
public:
    explicit YComboEditItem(const YString& text);

    const YString& GetItemText() const { return itemText; }

private:
    YString itemText;
};
