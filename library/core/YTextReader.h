#pragma once

#include "core/YString.h"
#include "core/YTextSource.h"

// The text source over one plain text drawn in one font. Made on the stack for a single
// measuring or drawing call; it reads a private copy of the text.
class YTextReader : public YTextSource
{
public:
    YTextReader(const YString& text, YFont* font);

    bool AtEnd() override;
    bool IsCharacter() override;
    YFont* NextCharacter(char16_t& character) override;
    void GetObjectSize(int32_t& width, int32_t& height) override;
    void SetPosition(int32_t index) override;

private:
    YString text;
    YFont* font;
    int32_t position = 0;
};
