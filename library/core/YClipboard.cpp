#include "core/YClipboard.h"

#include "core/YErrorMessages.h"
#include "core/YException.h"
#include "platform/YSystemClipboard.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The longest clipboard text taken in, in units.
constexpr size_t MaxTextUnits = size_t(std::numeric_limits<int32_t>::max()) / 2;

[[noreturn]] void Raise(const char* text)
{
    // The system's reason first, before building the message can change it.
    const YString reason = GetLastErrorText();
    YString message(text);
    message += reason;
    throw YException(YString(), message, YErrorGeneral);
}

// Every UTF-16 unit of the block; an odd last byte is no unit.
std::u16string Units(const YBuffer& block)
{
    std::u16string units(size_t(block.GetSize()) / 2, u'\0');
    if (!units.empty())
        std::memcpy(units.data(), block.GetData(), units.size() * 2);
    return units;
}

YString ToText(const std::u16string& units)
{
    if (units.size() > MaxTextUnits)
        throw YException(YString(), YString::Literal("The clipboard's text is too long."), YErrorGeneral);
    return YString(units.data(), int32_t(units.size()));
}

// The block's bytes before the first zero byte, each the character of its code.
std::u16string BytesUpToZero(const YBuffer& block)
{
    const auto* bytes = block.GetData();
    const auto* end = bytes + block.GetSize();
    const auto* zero = std::find(bytes, end, uint8_t(0));
    return std::u16string(bytes, zero);
}

// Line ends become LF; control characters other than tab and LF go.
YString CleanPastedText(const std::u16string& text)
{
    std::u16string clean;
    clean.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char16_t c = text[i];
        if (c == u'\r')
        {
            clean += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        }
        else
            clean += c;
    }
    YString result = ToText(clean);
    result.RemoveControlChars();
    return result;
}
} // namespace

void ClipboardSetData(uint32_t format, YBuffer data)
{
    if (data.GetSize() < 1)
        return;
    switch (YSystemClipboard::SetData(format, data.GetData(), size_t(data.GetSize())))
    {
    case YSystemClipboard::Done: return;
    case YSystemClipboard::MemoryFailed: Raise("System memory error occurred. ");
    case YSystemClipboard::OpenFailed: Raise("Error opening system clipboard. ");
    default: Raise("Error accessing system clipboard. ");
    }
}

void ClipboardGetData(uint32_t format, YBuffer& data)
{
    std::vector<uint8_t> bytes;
    switch (YSystemClipboard::GetData(format, bytes))
    {
    case YSystemClipboard::Done: break;
    case YSystemClipboard::NoData: Raise("No data present in clipboard. ");
    case YSystemClipboard::MemoryFailed: Raise("System memory error occurred. ");
    default: Raise("Error accessing system clipboard. ");
    }
    data.Resize(int64_t(bytes.size()));
    if (!bytes.empty())
        std::memcpy(data.GetData(), bytes.data(), bytes.size());
}

void ClipboardSetText(const YString& text)
{
    YBuffer block;
    text.ToWideBuffer(block, true);
    ClipboardSetData(YSystemClipboard::UnicodeText, std::move(block));
}

YString ClipboardGetText()
{
    YBuffer block;
    std::u16string text;
    try
    {
        ClipboardGetData(YSystemClipboard::UnicodeText, block);
        text = Units(block);
        text.resize(std::char_traits<char16_t>::length(text.c_str()));
    }
    catch (const YException&)
    {
        ClipboardGetData(YSystemClipboard::Text, block);
        text = BytesUpToZero(block);
    }
    return CleanPastedText(text);
}

YString YClipboard::GetText()
{
    const std::u16string units = YSystemClipboard::GetText();
    return YString(units.data(), int32_t(units.size()));
}
