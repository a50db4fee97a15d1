#pragma once

#include "core/YCharFilter.h"
#include "core/YString.h"
#include "graphics/YAlphaMask.h"
#include "gui/YControl.h"

#include <cstdint>

class YButton;
class YEdit;
class YLayout;

// Keys to click instead of typing, for touch screens: a letter block laid out like a
// QWERTY keyboard with a space bar, a number block and a column of special keys
// (Backspace, Delete and, for multi-line edits, Tab and Enter). A key sends its character
// or key code to the target edit as if it had been typed; letters start a sentence in
// upper case. The filter chooses the blocks shown and disables the keys it rejects.
//
// The keyboard leaves two layouts to its owner: the edit area (for the edit it types
// into) and the button row. Multi-line: the button row at the bottom, the keys above it,
// the edit area over the rest. Single-line: the edit area at the top, the button row at
// the bottom, the keys between them. GUI thread only.
class YOnScreenKeyboard : public YControl
{
public:
    // Key groups of a filter's code: bit 0 or bit 3 the letters, bit 1 the numbers.
    static constexpr uint8_t LetterGroups = 0x09;
    static constexpr uint8_t NumberGroup = 0x02;
    // The groups of a keyboard without filter: every block.
    static constexpr uint8_t AllGroups = 23;
    // The key's character or key code is kept in its attachment table under this key.
    static constexpr int32_t KeyAttachment = 0;
    // The font of the character keys' captions ("large2").
    static constexpr int32_t KeyFont = 5;
    // The least width of the number block when no letters are shown.
    static constexpr int32_t NumbersOnlyMinWidth = 150;

    // The keys for the filter (none: every key) and the edit kind.
    YOnScreenKeyboard(YControl* parent, const YString& identifier, const YCharFilter* filter, bool multiLine);
    ~YOnScreenKeyboard() override;

    // The edit the keys type into (none: the keys do nothing). The keyboard forgets an
    // edit that is destroyed.
    YEdit* GetTargetEdit() const { return target; }
    void SetTargetEdit(YEdit* edit);
    // The layouts the owner fills: its edit goes into the edit area, its buttons into the
    // button row.
    YLayout& GetEditArea() const { return *editArea; }
    YLayout& GetButtonRow() const { return *buttonRow; }

    // On: a letter is sent in upper case at the start of a sentence, else in lower case
    // (on by default). Off: letters follow the shift switch (off by default).
    bool AutoCapitalises() const { return autoCapitalise; }
    void SetAutoCapitalise(bool on) { autoCapitalise = on; }
    bool IsShifted() const { return shift; }
    void SetShift(bool on) { shift = on; }

    const YAlphaMask& GetEnterIcon() const { return enterIcon; }
    const YAlphaMask& GetBackspaceIcon() const { return backspaceIcon; }

    // The character a letter key sends into the text at the position (the next character
    // typed there): upper case when the nearest letter, digit or sentence end ('.', '!',
    // '?') before it is a sentence end or there is none, else lower case.
    static char16_t ChooseCase(char16_t character, const YString& text, int32_t position);

private:
    // A "ButtonLine" container in the parent's last layout: a key for each character
    // inside the margins; keys the filter rejects are disabled.
    void AddButtonLine(YControl& parent, const char* characters, const YCharFilter* filter, int32_t leftMargin,
                       int32_t rightMargin);
    void AddLetterBlock(YLayout& blocks, const YCharFilter* filter);
    void AddNumberBlock(YLayout& blocks, const YCharFilter* filter, bool withLetters);
    void AddSpecialKeys(YLayout& blocks, bool multiLine);
    // A key that sends the code (a character or a key code) to the handler of its kind.
    YButton* MakeKey(YControl& parent, const YString& identifier, const YItemContentRef& caption, uint32_t code,
                     bool isCharacter);
    void OnCharKey(YControlPointArgs& args);
    void OnSpecialKey(YControlPointArgs& args);
    void OnTargetDestroyed(YControlEventArgs& args);
    // The event for the target edit, with the pointer and the held keys of a keyboard
    // that has a native window (0 without).
    YControlEvent MakeTargetEvent(int32_t type) const;

    bool autoCapitalise = true;
    bool shift = false;
    YAlphaMask enterIcon;
    YAlphaMask backspaceIcon;
    YLayout* editArea = nullptr;
    YLayout* buttonRow = nullptr;
    YEdit* target = nullptr;
};
