#include "hosts/vst2/YVST2Text.h"

#include "core/YBuffer.h"

#include <algorithm>
#include <cstring>

void CopyToVST2Field(const YString& text, char* field, size_t size)
{
    if (!field || size == 0)
        return;
    YBuffer bytes;
    text.ToNarrow(bytes, false);
    const size_t length = std::min(size_t(bytes.GetSize()), size - 1);
    if (length > 0)
        std::memcpy(field, bytes.GetData(), length);
    field[length] = 0;
}

YString FromVST2Field(const char* field, size_t size)
{
    YString text;
    for (size_t i = 0; field && i < size && field[i]; ++i)
        text += char16_t(static_cast<unsigned char>(field[i]));
    return text;
}
