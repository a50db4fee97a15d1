#pragma once

#include "controls/YValueTextEntry.h"
#include "core/YEvent.h"

struct YControlEventArgs;
struct YEditDialogTextArgs;
class YEditDialog;

// The value controls' text entry: a modeless single-line edit dialog (with "Cancel") under
// the request's window identifier, next to its anchor; confirming it runs OnOk with the
// text. The entry owns the dialog and deletes it, unless the module's close deleted it
// first. Without a window the dialog hook's edit script answers, and only the characters
// the request's filter takes are kept. A program that links the edit dialog installs it
// while a module lives.
class YEditDialogEntry : public YValueTextEntry, public YEventSubscriber
{
public:
    // Puts further entry controls (the note entries) into a new dialog's spacer before the
    // dialog is shown.
    using EntryControlsMaker = void (*)(YEditDialog& dialog, const YValueTextRequest& request);

    explicit YEditDialogEntry(const YValueTextRequest& request) : request(request) {}
    ~YEditDialogEntry() override;

    const YValueTextRequest& GetRequest() const { return request; }
    // The open (or closed) dialog; none before ShowModeless or without window.
    YEditDialog* GetDialog() const { return dialog; }

    void ShowModeless() override;

    // Installs the maker of further entry controls (nullptr: none).
    static void SetEntryControlsMaker(EntryControlsMaker maker);

private:
    void OnText(YEditDialogTextArgs& args);
    void OnDialogDestroyed(YControlEventArgs& args);
    void AnswerByScript();

    YValueTextRequest request;
    YEditDialog* dialog = nullptr;
};
