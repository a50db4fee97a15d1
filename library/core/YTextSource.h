#pragma once

#include <cstdint>

class YFont;

// The item source that text layout reads: characters, each with the font it is drawn
// in, and inline objects of a given pixel size. Every character and every object counts
// as one item.
class YTextSource
{
public:
    virtual ~YTextSource() = default;

    // True when no item is left.
    virtual bool AtEnd() = 0;
    // Whether the next item is a character (true) or an inline object (false).
    virtual bool IsCharacter() = 0;
    // Writes the next character, moves past it and returns its font.
    virtual YFont* NextCharacter(char16_t& character) = 0;
    // Writes the pixel size of the next inline object and moves past it.
    virtual void GetObjectSize(int32_t& width, int32_t& height) = 0;
    // Moves to the item with that index; 0 is the first item.
    virtual void SetPosition(int32_t index) = 0;
};
