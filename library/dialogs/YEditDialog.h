#pragma once

#include "controls/YValueTextEntry.h"
#include "core/YString.h"

class YControl;

// The multi-line text dialog over an owner window: shows the text under the title and
// lets the user read (and copy) it. Until the dialog window exists it is the dialog
// hook's default (core/YDialogHook.h): the text goes to the user through the message
// hook; it is returned unchanged.
void ShowEditDialogMultiLine(YControl* owner, const YString& title, YString& text);

// The single-line edit dialog of a value control ("ValueByText" next to the control, or
// "EditDialog"), shown modelessly; confirming it runs OnOk with the text, of which only
// the characters the request's filter takes are kept. Until the dialog window exists the
// dialog hook's edit dialog answers (core/YDialogHook.h, without an information field).
// The dialogs layer installs it as the value controls' text entry.
class YEditDialog : public YValueTextEntry
{
public:
    explicit YEditDialog(const YValueTextRequest& request) : request(request) {}

    const YValueTextRequest& GetRequest() const { return request; }

    void ShowModeless() override;

private:
    YValueTextRequest request;
};
