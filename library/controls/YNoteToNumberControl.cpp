/*
 * Writes the clicked piano key into the edit as a note number with its name, and shows the edit's
 * number on the keyboard. A click goes through OnPianoClicked to WriteEdit; construction and
 * LoadState go the other way through SyncFromEdit and ReadNote. The maker registered by the module
 * part creates the entry once an edit has been found.
 */
#include "controls/YNoteToNumberControl.h"

#include "controls/YEdit.h"
#include "controls/YPianoKeyboard.h"
#include "core/YFormat.h"
#include "core/YNumberTexts.h"
#include "data/YModule.h"
#include "params/YHelperControls.h"
#include "params/YRangedValue.h"

namespace
{
void InstallNoteMaker() { YHelperControls::SetNoteMaker(&YNoteToNumberControl::MakeForNotes); }
void RemoveNoteMaker() { YHelperControls::SetNoteMaker(nullptr); }
} // namespace

const YModulePart NoteMakerPart(&InstallNoteMaker, &RemoveNoteMaker);

YNoteToNumberControl::YNoteToNumberControl(YControl* parent, YEdit& edit) : YNoteEntryControl(parent, edit)
{
    MakePiano().OnClick.Subscribe(this, &YNoteToNumberControl::OnPianoClicked);
    SyncFromEdit();
}

int32_t YNoteToNumberControl::ReadNote(const YString& text)
{
    // ParseLeadingInt saturates at the int32 range, so long digit runs stay defined.
    const int32_t note = ParseLeadingInt(text);
    // Limits both ends: "-5" gives 0 and "200" gives 127.
    return note < 0 ? 0 : note > HighestNote ? HighestNote : note;
}

void YNoteToNumberControl::OnPianoClicked(YControlPointArgs& /*args*/)
{
    const int32_t note = GetPiano()->GetCurrentNote();
    // The number comes first so that ReadNote can take the text back: "60 (C4)" reads as 60.
    WriteEdit(YFormat(YTextView("{0} ({1})")).ArgInt(note).InsertArg(FormatMidiNote(note)).GetText());
}

void YNoteToNumberControl::SyncFromEdit() { ShowNoteOnPiano(GetEdit() ? ReadNote(GetEdit()->GetText()) : 0); }

void YNoteToNumberControl::LoadState(YDataNode& node)
{
    YControl::LoadState(node);
    // Runs after the base has loaded, so the edit's number has the last word; without an edit the
    // keyboard shows note 0.
    SyncFromEdit();
}

bool YNoteToNumberControl::MakeForNotes(YControl* parent)
{
    YEdit* const edit = FindMainEditOf(parent);
    if (!edit)
        return false;
    new YNoteToNumberControl(parent, *edit);
    return true;
}
