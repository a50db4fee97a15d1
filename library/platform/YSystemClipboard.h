#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The system clipboard: at most one block of bytes per format number. The Unicode text is
// the installed window layer's (YNativeLayer): the desktop's clipboard on X11, a text
// inside the process in memory, so that copy and paste work between the framework's own
// editors. Blocks of other formats stay inside the process.
//
// Each call opens the clipboard, does its work and closes it again; nothing is held
// between calls. A call that fails answers the step that failed and leaves errno at the
// system's reason for it; the contents survive every failure.
class YSystemClipboard
{
public:
    enum Format : uint32_t
    {
        Text = 1,        // 8-bit text, each byte one character, ended by a zero byte
        UnicodeText = 13 // UTF-16 text ended by a zero unit
    };

    enum Result : uint8_t
    {
        Done,
        OpenFailed,   // another program holds the clipboard
        MemoryFailed, // no memory for the block
        Refused,      // the system did not take the block
        NoData        // nothing in the format asked for
    };

    // The longest text taken from the layer; a larger offer from another program is cut here.
    static constexpr size_t MaxTextUnits = size_t(16) << 20;

    // Replaces every block by a copy of the bytes in that format. A Unicode block becomes
    // the layer's text without its terminating zero.
    static Result SetData(uint32_t format, const uint8_t* bytes, size_t size);
    // A copy of the block of that format; the Unicode text with its terminating zero. An
    // empty layer text is no Unicode text, unless this process put it there.
    static Result GetData(uint32_t format, std::vector<uint8_t>& bytes);

    // The Unicode text itself, put on the clipboard in place of everything, and read back
    // (at most MaxTextUnits; empty when the clipboard holds none).
    static void SetText(std::u16string_view text);
    static std::u16string GetText();

    // Test hooks: the next SetData or GetData fails with the result and error number
    // without touching the contents; Empty removes every block and the text.
    static void FailNextCall(Result failure, int errorNumber);
    static void Empty();
};
