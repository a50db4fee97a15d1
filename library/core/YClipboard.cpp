#include "core/YClipboard.h"

#include "platform/YSystemClipboard.h"

void YClipboard::SetText(const YString& text)
{
    std::u16string units(size_t(text.GetLength()), u'\0');
    text.View().CopyTo(units.data(), 0, text.GetLength());
    YSystemClipboard::SetText(units);
}

YString YClipboard::GetText()
{
    const std::u16string units = YSystemClipboard::GetText();
    return YString(units.data(), int32_t(units.size()));
}
