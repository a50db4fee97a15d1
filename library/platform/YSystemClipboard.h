#pragma once

#include <string>
#include <string_view>

// The system clipboard's Unicode text (UTF-16), through the installed window layer
// (YNativeLayer): the desktop's clipboard on X11, a text inside the process in memory, so
// that copy and paste work between the framework's own editors.
class YSystemClipboard
{
public:
    static void SetText(std::u16string_view text);
    // The clipboard's text (at most 16 Mi units); empty when it holds none.
    static std::u16string GetText();
};
