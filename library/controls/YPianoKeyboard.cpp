#include "controls/YPianoKeyboard.h"

#include "graphics/YStyleInterface.h"

#include <algorithm>

YPianoKeyboard::YPianoKeyboard(YControl* parent, const YString& identifier) : YControl(parent, identifier)
{
    SetControlType(ControlTypeNoBackground);
    SetFlag(Flag::TabStop, true);
}

void YPianoKeyboard::SetNoteReference(const YValueBinding<int32_t>& note, bool scrollToNote)
{
    if (!currentNote.Assign(note))
        return;
    Invalidate();
    if (scrollToNote)
        ScrollToNote(currentNote.Get());
}

int64_t YPianoKeyboard::GetKeysWidth() { return int64_t(GetLook().ScaleX(OctaveWidth)) * KeyCount / 12; }

void YPianoKeyboard::ScrollTo(int32_t position)
{
    const int64_t keys = GetKeysWidth();
    const int64_t width = GetWidth();
    const int64_t scrolled = keys - position >= width ? position : keys - width;
    scrollPosition.Set(int32_t(std::clamp<int64_t>(scrolled, 0, INT32_MAX)));
    Invalidate();
}

void YPianoKeyboard::ScrollToNote(int32_t note)
{
    const int32_t width = GetWidth();
    if (width <= 0)
        return;
    const int64_t scroll = GetScrollPosition();
    const int64_t x = int64_t(double(GetLook().ScaleX(OctaveWidth)) * note / 12);
    if (scroll <= x && x < scroll + width)
        return;
    ScrollTo(int32_t(std::clamp<int64_t>(x - width / 2, INT32_MIN, INT32_MAX)));
}

void YPianoKeyboard::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    contentWidth = int32_t(GetKeysWidth());
    contentHeight = GetLook().ScaleY(56);
}

void YPianoKeyboard::UpdateGeometry()
{
    YControl::UpdateGeometry();
    if (keepNoteInView)
        ScrollToNote(GetCurrentNote());
}
