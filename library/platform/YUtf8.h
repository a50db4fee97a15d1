#pragma once

#include <string>
#include <string_view>

// UTF-8 at the system boundary (window titles, the X clipboard, dropped file names) to and
// from the framework's UTF-16. Text from other programs is untrusted: Decode accepts only
// well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF, no sequence
// cut short).
class YUtf8
{
public:
    // Appends the decoded text; false (text unchanged) when the bytes are not well formed.
    static bool Decode(std::string_view bytes, std::u16string& text);
    // Unpaired surrogates become U+FFFD.
    static std::string Encode(std::u16string_view text);
    // One code point as one or two UTF-16 units.
    static void AppendUtf16(char32_t codePoint, std::u16string& text);
};
