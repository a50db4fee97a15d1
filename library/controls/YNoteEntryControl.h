#pragma once

#include "gui/YControl.h"

#include <cstdint>

class YEdit;
class YPianoKeyboard;

// The common part of the note entries that sit beside a value's text edit and write
// musical values into it (YNoteToFrequencyControl, YNoteToTimeControl,
// YNoteToNumberControl): the edit they write into and their keyboard. The control reads
// and writes the edit's text only; the edit stays its owner's (the edit going first leaves
// the entry without one, and it then does nothing). GUI thread only.
class YNoteEntryControl : public YControl
{
public:
    // The edit the entries of a text-entry window write into: the first one with this
    // identifier in the parent's window (the edit dialog's main edit comes first).
    static constexpr const char* MainEditIdentifier = "Editor";
    static constexpr int32_t HighestNote = 127;

    YEdit* GetEdit() const { return edit; }
    YPianoKeyboard* GetPiano() const { return piano; }
    // The edit of the text-entry window the parent belongs to; none when there is none.
    static YEdit* FindMainEditOf(YControl* parent);

protected:
    YNoteEntryControl(YControl* parent, YEdit& edit);

    void WriteEdit(const YString& text);
    // Makes the keyboard (zoomer, no zoom buttons) that fills the entry.
    YPianoKeyboard& MakePiano();
    // The keyboard's own current note, scrolled into view and kept there; the keyboard's
    // state is not stored.
    void ShowNoteOnPiano(int32_t note);

private:
    void OnEditDestroyed(YControlEventArgs& args);

    YEdit* edit;
    YPianoKeyboard* piano = nullptr;
};
