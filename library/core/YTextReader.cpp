#include "core/YTextReader.h"

YTextReader::YTextReader(const YString& text, YFont* font) : text(text), font(font)
{
}

bool YTextReader::AtEnd()
{
    return position >= text.GetLength();
}

bool YTextReader::IsCharacter()
{
    return true;
}

YFont* YTextReader::NextCharacter(char16_t& character)
{
    // Past the end (or before the start after a bad SetPosition) there is nothing to
    // read: the terminator is handed out and the position stays.
    if (position < 0 || position >= text.GetLength())
    {
        character = 0;
        return font;
    }
    character = text[position++];
    return font;
}

void YTextReader::GetObjectSize(int32_t& width, int32_t& height)
{
    width = 0;
    height = 0;
}

void YTextReader::SetPosition(int32_t index)
{
    position = index;
}
