#pragma once

#include <string>
#include <string_view>

// The system clipboard's Unicode text (UTF-16). Without a desktop session the text stays
// inside the process, so copy and paste work between the framework's own editors.
class YSystemClipboard
{
public:
    static void SetText(std::u16string_view text);
    // The clipboard's text; empty when it holds none.
    static std::u16string GetText();
};
