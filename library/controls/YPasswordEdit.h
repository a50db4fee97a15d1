#pragma once

#include "controls/YEdit.h"

class YButton;

// A single-line edit that shows every character of its text as '#', with a "Show" switch
// at its right edge that reveals the text while it is on. The password never leaves the
// edit: it is not written into stored state, and the clipboard menu and Ctrl+C offer no
// copy of it while it is masked.
class YPasswordEdit : public YEdit
{
public:
    static constexpr char16_t Mask = u'#';

    YPasswordEdit(YControl* parent, const YString& identifier, const YString& text, bool keyboardButton);

    bool IsShown() const { return shown; }
    YButton* GetShowButton() const { return showButton; }

    // The base's state without the text.
    bool StoreState(YDataNode& node) override;

private:
    // The Show switch was clicked: the mask follows it at the next repaint.
    void OnShowChanged(YControlPointArgs& args);

    bool shown = false;
    YButton* showButton = nullptr;
};
