#include "hosts/vst3/YVST3Text.h"

#include <algorithm>
#include <cstring>

void CopyToVST3String(const YString& text, Steinberg::TChar* field, size_t size)
{
    if (!field || size == 0)
        return;
    const size_t length = std::min(size_t(std::max(text.GetLength(), 0)), size - 1);
    for (size_t i = 0; i < length; ++i)
        field[i] = text[int32_t(i)];
    field[length] = 0;
}

void CopyToVST3Ascii(const char* text, char* field, size_t size)
{
    if (!field || size == 0)
        return;
    const size_t length = text ? std::min(std::strlen(text), size - 1) : 0;
    std::memcpy(field, text, length);
    field[length] = 0;
}

YString FromVST3String(const Steinberg::TChar* text, size_t size)
{
    YString result;
    if (!text)
        return result;
    size_t length = 0;
    while (length < size && text[length] != 0)
        ++length;
    std::u16string copy(text, length);
    result = copy.c_str();
    return result;
}
