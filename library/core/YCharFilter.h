#pragma once

#include <cstdint>

// Decides which characters a text may hold: edit controls test each typed character
// with Accept and pass inserted text through YString::Filter. Four shared instances
// exist; their one-byte codes identify them.
class YCharFilter
{
public:
    virtual bool Accept(const char16_t character) const = 0;
    virtual uint8_t& GetCode(uint8_t& code) const = 0;

    static const YCharFilter& AnyCharacter;      // every character; code 23
    static const YCharFilter& Alphanumeric;      // '0'-'9', 'A'-'Z', 'a'-'z'; code 3
    static const YCharFilter& IntegerCharacters; // '-' and '0'-'9'; code 2
    static const YCharFilter& NumberCharacters;  // ',', '-', '.' and '0'-'9'; code 6

protected:
    ~YCharFilter() = default;
};
