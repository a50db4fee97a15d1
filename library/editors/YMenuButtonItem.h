#pragma once

#include "controls/YButton.h"

// A command button of the envelope menus: a bold caption with its description below, as
// the check items show theirs.
class YMenuButtonItem : public YButton
{
public:
    YMenuButtonItem(YControl* parent, const YString& identifier, const YString& caption, const YString& description);

    // "<p><b>caption</b><p>description".
    static YString MarkupText(const YString& caption, const YString& description);
};
