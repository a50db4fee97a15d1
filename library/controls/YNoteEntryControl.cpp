/*
 * Finds the text edit a note entry writes into and holds it beside the entry's keyboard.
 * FindMainEditOf supplies the edit before construction; the constructor then subscribes to its
 * OnDestroy, so the stored pointer turns null if the edit goes first. A subclass has to call
 * MakePiano before ShowNoteOnPiano, which uses the keyboard without a null test.
 */
#include "controls/YNoteEntryControl.h"

#include "controls/YEdit.h"
#include "controls/YPianoKeyboard.h"

namespace
{
// The look that paints nothing: the entries are containers.
constexpr int32_t EmptyLook = 0;

// The edit of that identifier in the subtree, depth first; none when there is none.
YEdit* FindMainEdit(YControl& root)
{
    // A control with the right identifier that is no YEdit does not end the search: the cast gives
    // null and its children are still visited.
    if (root.GetIdentifier() == YString(YNoteEntryControl::MainEditIdentifier))
        if (YEdit* edit = dynamic_cast<YEdit*>(&root))
            return edit;
    for (YControl* child : root.GetChildren())
        if (YEdit* edit = FindMainEdit(*child))
            return edit;
    return nullptr;
}
} // namespace

YNoteEntryControl::YNoteEntryControl(YControl* parent, YEdit& edit)
    : YControl(parent, YString("NoteToFrequency")), edit(&edit)
{
    SetControlType(EmptyLook);
    SetFlag(Flag::TabStop, false);
    SetFlag(Flag::UseParentHelp, true);
    edit.OnDestroy.Subscribe(this, &YNoteEntryControl::OnEditDestroyed);
}

YEdit* YNoteEntryControl::FindMainEditOf(YControl* parent)
{
    if (!parent)
        return nullptr;
    YControl* window = parent->GetWindowControl();
    return FindMainEdit(window ? *window : *parent);
}

void YNoteEntryControl::WriteEdit(const YString& text)
{
    // After the edit's destruction this writes nothing, so handlers may call it without a test of
    // their own.
    if (edit)
        edit->SetText(text);
}

YPianoKeyboard& YNoteEntryControl::MakePiano()
{
    piano = new YPianoKeyboard(this, YString("Piano"), YPianoKeyboard::WithZoomer);
    SetClientLayoutControl(piano);
    return *piano;
}

void YNoteEntryControl::ShowNoteOnPiano(int32_t note)
{
    piano->SetNoteReference(YValueBinding<int32_t>(note), true);
    piano->SetKeepNoteInView(true);
    piano->SetFlag(Flag::EnableSaveState, false);
}

void YNoteEntryControl::OnEditDestroyed(YControlEventArgs& /*args*/) { edit = nullptr; }
