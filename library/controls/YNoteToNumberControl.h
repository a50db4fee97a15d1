#pragma once

#include "controls/YNoteEntryControl.h"

#include <cstdint>

class YModulePart;

// Makes the note entries of YHelperControls with this class while any module lives
// (RegisterControlModuleParts).
extern const YModulePart NoteMakerPart;

// The note entry of MIDI note values: a piano keyboard whose keys give note numbers
// ("60 (C4)"); the keyboard follows the edited number.
class YNoteToNumberControl : public YNoteEntryControl
{
public:
    YNoteToNumberControl(YControl* parent, YEdit& edit);

    // The leading integer of the text (an optional '-' and digits; none: 0), limited to
    // 0 .. 127 while it is read.
    static int32_t ReadNote(const YString& text);

    // A piano click: "{0} ({1})", the note number and its name.
    void OnPianoClicked(YControlPointArgs& args);
    // The keyboard shows the edit's note number (ReadNote).
    void SyncFromEdit();
    // The stored state, then the keyboard follows the edit again.
    void LoadState(YDataNode& node) override;

    // The helper control of a note value's text entry (installed into YHelperControls):
    // false when the parent's window has no edit.
    static bool MakeForNotes(YControl* parent);
};
