#pragma once

struct YValueTextRequest;
class YEditDialog;

// Puts the note entry of the typed value into a value text dialog: the value decides
// (YValueObject::CreateHelperControl) whether it wants the frequency keyboard, the time
// sync and tap, or the note-number keyboard; the entry sits in the dialog's spacer and
// writes into its main edit. Plain texts and other values get none. Installed as the
// edit dialog entry's controls maker while a module lives.
class YNoteEntryPlacement
{
public:
    static void Place(YEditDialog& dialog, const YValueTextRequest& request);
};
