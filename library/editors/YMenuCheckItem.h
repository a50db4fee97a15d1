#pragma once

#include "controls/YCheckBox.h"

// A check box of the envelope menus: a bold caption with its description below, one
// mark-up block starting at the left edge. The item keeps its own state.
class YMenuCheckItem : public YCheckBox
{
public:
    YMenuCheckItem(YControl* parent, const YString& identifier, const YString& caption, const YString& description,
                   bool checked);

    bool IsChecked() const { return GetState() == Checked; }

    // "<b>caption</b><p>description".
    static YString MarkupText(const YString& caption, const YString& description);
    // Makes the item show the mark-up as its own content, the block at the left edge and
    // centred vertically.
    static void ShowMarkup(YTextControl& item, const YString& markup);
};
