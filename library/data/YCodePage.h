#pragma once

#include <cstdint>

// A published single-byte character set: its names (the first one is the codec's name,
// the others aliases, ended by a null pointer) and the characters of the bytes 128 to
// 255. The bytes 0 to 127 are ASCII in every code page; a byte the code page leaves
// undefined decodes to U+FFFD.
struct YCodePage
{
    static constexpr int32_t Count = 28;
    static constexpr int32_t MaxNames = 7;

    const char* Names[MaxNames + 1];
    char16_t Upper[128];

    // The code pages, in table order.
    static const YCodePage Table[Count];
};
