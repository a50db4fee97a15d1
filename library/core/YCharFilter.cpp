#include "core/YCharFilter.h"

namespace
{
bool IsDigit(char16_t c)
{
    return c >= '0' && c <= '9';
}

template <uint8_t Code, bool (*Test)(char16_t)>
class YCodedCharFilter final : public YCharFilter
{
public:
    bool Accept(const char16_t character) const override { return Test(character); }
    uint8_t& GetCode(uint8_t& code) const override
    {
        code = Code;
        return code;
    }
};

bool AcceptAny(char16_t)
{
    return true;
}

bool AcceptAlphanumeric(char16_t c)
{
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool AcceptInteger(char16_t c)
{
    return IsDigit(c) || c == '-';
}

bool AcceptNumber(char16_t c)
{
    return IsDigit(c) || c == '-' || c == ',' || c == '.';
}

// Constant-initialised, so they are usable from any static initialiser.
constinit const YCodedCharFilter<23, AcceptAny> g_any;
constinit const YCodedCharFilter<3, AcceptAlphanumeric> g_alphanumeric;
constinit const YCodedCharFilter<2, AcceptInteger> g_integer;
constinit const YCodedCharFilter<6, AcceptNumber> g_number;
}

const YCharFilter& YCharFilter::AnyCharacter = g_any;
const YCharFilter& YCharFilter::Alphanumeric = g_alphanumeric;
const YCharFilter& YCharFilter::IntegerCharacters = g_integer;
const YCharFilter& YCharFilter::NumberCharacters = g_number;
