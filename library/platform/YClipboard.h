#pragma once

#include "core/YString.h"

// The system clipboard's Unicode text. Without a desktop session the text stays inside
// the process, so copy and paste work between the framework's own editors.
class YClipboard
{
public:
    static void SetText(const YString& text);
    // The clipboard's text; empty when it holds none.
    static YString GetText();
};
