#pragma once

#include "core/YBuffer.h"
#include "core/YString.h"

#include <cstdint>

// The system clipboard (platform/YSystemClipboard.h). Every function opens and closes the
// clipboard within the call and raises YException (empty context, code 0) on failure: the
// failing step's text ("Error opening system clipboard. ", "Error accessing system
// clipboard. ", "System memory error occurred. ", "No data present in clipboard. ")
// followed by the system's reason.

// Replaces the clipboard's contents by the block in that format; an empty block leaves the
// clipboard as it is.
void ClipboardSetData(uint32_t format, YBuffer data);
// The bytes of that format.
void ClipboardGetData(uint32_t format, YBuffer& data);
// Puts the text on the clipboard as Unicode text (an empty text too).
void ClipboardSetText(const YString& text);
// The clipboard's text for pasting: the Unicode text, else the 8-bit text (each byte the
// character of its code), up to its first zero and never beyond its block; CR LF and a
// lone CR become LF, and control characters other than tab and LF are removed.
YString ClipboardGetText();

// The clipboard's Unicode text exactly as it was put there, without cleaning.
class YClipboard
{
public:
    static void SetText(const YString& text) { ClipboardSetText(text); }
    // Every unit of the Unicode text before its terminating zero; empty when the clipboard
    // holds none.
    static YString GetText();
};
