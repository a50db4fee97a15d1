#pragma once

#include "controls/YListBox.h"

// The list box of the description's "listbox" element: its rows are text items loaded
// from the element's "item" subelements into a source the list owns.
class YTextListBox : public YListBox
{
public:
    // The list with an empty source of its own.
    YTextListBox(YControl* parent, const YString& identifier);

    // The list box's attributes; a new text row per "item" subelement, appended; then
    // "selected" (an existing row only, no event) and "checkboxes" (the rows' check
    // boxes, as "itemchecks").
    void LoadProperties(const YDataNode& element) override;
};
