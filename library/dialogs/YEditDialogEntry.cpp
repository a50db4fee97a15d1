/*
 * Shows a single-line edit dialog for one text request and hands the confirmed text to OnOk.
 * ShowModeless picks one of two routes: with a window it builds a dialog and waits for its events,
 * without one the script answers before the call returns. The maker of further controls is shared
 * by all entries and read at each showing, so a newly installed one reaches only dialogs opened
 * later.
 */
#include "dialogs/YEditDialogEntry.h"

#include "core/YCharFilter.h"
#include "core/YDialogHook.h"
#include "dialogs/YEditDialog.h"
#include "window/YControlEventArgs.h"

#include <atomic>
#include <utility>

namespace
{
std::atomic<YEditDialogEntry::EntryControlsMaker> g_entryControlsMaker{nullptr};
} // namespace

// The member is null before the delete starts, so a destroy event raised meanwhile no longer
// matches in OnDialogDestroyed.
YEditDialogEntry::~YEditDialogEntry() { delete std::exchange(dialog, nullptr); }

void YEditDialogEntry::ShowModeless()
{
    YControl* caller = request.Anchor ? request.Anchor : request.Owner;
    if (!YEditDialog::CanOpenWindow(caller))
    {
        AnswerByScript();
        return;
    }
    delete std::exchange(dialog, nullptr);
    dialog = new YEditDialog(caller, request.WindowIdentifier, request.Title, request.Text, true,
                             request.Filter ? *request.Filter : YCharFilter::AnyCharacter, false,
                             YEditDialog::SingleLine, false);
    dialog->OnText.Subscribe(this, &YEditDialogEntry::OnText);
    dialog->OnDestroy.Subscribe(this, &YEditDialogEntry::OnDialogDestroyed);
    // Loaded once into a local, so the pointer tested is the pointer called even if
    // SetEntryControlsMaker stores nullptr in between.
    if (const EntryControlsMaker maker = g_entryControlsMaker.load(std::memory_order_acquire))
        maker(*dialog, request);
    dialog->ShowModeless();
}

void YEditDialogEntry::SetEntryControlsMaker(EntryControlsMaker maker)
{
    g_entryControlsMaker.store(maker, std::memory_order_release);
}

void YEditDialogEntry::OnText(YEditDialogTextArgs& args)
{
    YValueTextArgs confirmed;
    confirmed.Text = args.Text;
    OnOk.ExecuteImmediately(confirmed);
}

void YEditDialogEntry::OnDialogDestroyed(YControlEventArgs& args)
{
    // The module deletes its windows itself when it closes.
    if (args.Control == dialog)
        dialog = nullptr;
}

void YEditDialogEntry::AnswerByScript()
{
    YString entered = request.Text;
    YString info;
    if (!YDialogHook::EditDialogWithInfo(request.Owner, request.Title, entered, YString(), info))
        return;
    YValueTextArgs confirmed;
    // With a filter that takes digits only, "1a2" is confirmed as "12". A text that loses every
    // character is still confirmed, as empty.
    for (int32_t i = 0; i < entered.GetLength(); ++i)
        if (!request.Filter || request.Filter->Accept(entered[i]))
            confirmed.Text += entered[i];
    OnOk.ExecuteImmediately(confirmed);
}
