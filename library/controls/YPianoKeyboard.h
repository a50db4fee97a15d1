#pragma once

#include "gui/YControl.h"
#include "gui/YValueBinding.h"

#include <cstdint>

// The piano keyboard of 128 keys, one per MIDI note number (0 is C-1, 60 C4, 69 A4). It
// marks its current note, an integer held in the keyboard or bound to an outside one, and
// scrolls sideways when it is narrower than its keys. This is the keyboard's note and
// scroll model, which the note entry controls drive; the keys' drawing, hit testing and
// zooming are not part of it yet, so clicks change no note.
class YPianoKeyboard : public YControl
{
public:
    static constexpr int32_t KeyCount = 128;
    // The width of one octave at zoom 1, in style units.
    static constexpr int32_t OctaveWidth = 112;
    static constexpr int32_t ControlTypeNoBackground = 1;

    YPianoKeyboard(YControl* parent, const YString& identifier);

    int32_t GetCurrentNote() const { return currentNote.Get(); }
    // Takes an assignment of the current note (YValueBinding::Assign): binds it to the
    // given integer, writes the given value, or returns to the own storage. A change
    // repaints and, with scrollToNote, brings the note into view.
    void SetNoteReference(const YValueBinding<int32_t>& note, bool scrollToNote);

    // The first visible pixel of the keys.
    int32_t GetScrollPosition() const { return scrollPosition.Get(); }
    // Scrolls to the position, kept where the keys still fill the width (0 when they
    // cannot).
    void ScrollTo(int32_t position);
    // Centres the note unless it is in view.
    void ScrollToNote(int32_t note);

    // Keeps the current note in view whenever the geometry changes.
    bool KeepsNoteInView() const { return keepNoteInView; }
    void SetKeepNoteInView(bool on) { keepNoteInView = on; }

    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    uint8_t GetPlasticAxes() override { return 1; }
    void UpdateGeometry() override;
    bool AcceptsFocus() override { return true; }

private:
    // The width of all keys in pixels.
    int64_t GetKeysWidth();

    YValueBinding<int32_t> currentNote{0};
    YValueBinding<int32_t> scrollPosition{0};
    bool keepNoteInView = false;
};
