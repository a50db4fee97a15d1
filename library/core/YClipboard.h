#pragma once

#include "core/YString.h"

// The system clipboard's Unicode text as the framework's text (platform/YSystemClipboard.h
// holds it).
class YClipboard
{
public:
    static void SetText(const YString& text);
    // The clipboard's text; empty when it holds none.
    static YString GetText();
};
