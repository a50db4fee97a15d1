#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The system clipboard: at most one block of bytes per format number. Each call opens the
// clipboard, does its work and closes it again; nothing is held between calls. Without a
// desktop session the blocks stay inside the process, so copy and paste work between the
// framework's own editors.
//
// A call that fails answers the step that failed and leaves errno at the system's reason
// for it; the contents survive every failure.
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

    // Replaces every block by a copy of the bytes in that format.
    static Result SetData(uint32_t format, const uint8_t* bytes, size_t size);
    // A copy of the block of that format.
    static Result GetData(uint32_t format, std::vector<uint8_t>& bytes);

    // Test hooks: the next SetData or GetData fails with the result and error number
    // without touching the contents; Empty removes every block.
    static void FailNextCall(Result failure, int errorNumber);
    static void Empty();
};
