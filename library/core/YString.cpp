#include "core/YString.h"

#include "core/YAccentFolding.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

namespace
{
// Header of a heap block; the text follows it directly.
struct BlockHeader
{
    int32_t capacity;   // bytes of the whole block, header included
    int32_t references; // changed only atomically
};
constexpr int32_t HeaderBytes = sizeof(BlockHeader);
// The largest text a block may hold, so that block sizes stay within an int32.
constexpr int32_t MaxBlockCharacters = ((1 << 30) - 10) / 2;

BlockHeader* HeaderOf(char16_t* text)
{
    return reinterpret_cast<BlockHeader*>(reinterpret_cast<char*>(text) - HeaderBytes);
}

std::atomic_ref<int32_t> References(char16_t* text) { return std::atomic_ref<int32_t>(HeaderOf(text)->references); }

// The smallest power of two of at least 8 header bytes plus count + 1 units.
int32_t BlockSizeFor(int32_t count)
{
    if (count < 0 || count > MaxBlockCharacters)
        throw std::bad_alloc();
    return static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(2 * count + 10)));
}

char16_t* NewBlock(int32_t count)
{
    const int32_t size = BlockSizeFor(count);
    auto* header = static_cast<BlockHeader*>(std::malloc(static_cast<size_t>(size)));
    if (!header)
        throw std::bad_alloc();
    header->capacity = size;
    header->references = 1;
    return reinterpret_cast<char16_t*>(header + 1);
}

char16_t* GrowBlock(char16_t* text, int32_t count)
{
    const int32_t size = BlockSizeFor(count);
    BlockHeader* header = HeaderOf(text);
    if (header->capacity >= size)
        return text;
    auto* grown = static_cast<BlockHeader*>(std::realloc(header, static_cast<size_t>(size)));
    if (!grown)
        throw std::bad_alloc();
    grown->capacity = size;
    return reinterpret_cast<char16_t*>(grown + 1);
}

bool IsBlank(char16_t c) { return c <= 32; }

void AppendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[index]; returns the code point, or U+FFFD for a
// malformed sequence, and the number of bytes consumed (1 for a malformed start).
uint32_t DecodeUtf8(const unsigned char* text, int32_t length, int32_t index, int32_t& consumed)
{
    consumed = 1;
    const unsigned char lead = text[index];
    if (lead < 0x80)
        return lead;
    int32_t extra = 0;
    uint32_t code = 0;
    uint32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        extra = 1, code = lead & 0x1F, minimum = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        extra = 2, code = lead & 0x0F, minimum = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        extra = 3, code = lead & 0x07, minimum = 0x10000;
    else
        return 0xFFFD;
    if (index + extra >= length)
        return 0xFFFD;
    for (int32_t i = 1; i <= extra; ++i)
    {
        const unsigned char next = text[index + i];
        if ((next & 0xC0) != 0x80)
            return 0xFFFD;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0xFFFD;
    consumed = extra + 1;
    return code;
}
} // namespace

YTextView::YTextView(const char* text) : Data(text ? text : YEmptyText), Length(0), Wide(false)
{
    Length = static_cast<int32_t>(std::strlen(Text8()));
}

YTextView::YTextView(const char16_t* text) : Data(YEmptyText), Length(0), Wide(false)
{
    if (!text)
        return;
    Data = text;
    Wide = true;
    while (text[Length] != 0)
        ++Length;
}

void YTextView::CopyTo(char16_t* target, int32_t index, int32_t count) const
{
    if (count <= 0)
        return;
    if (Wide)
        std::memmove(target, Text16() + index, static_cast<size_t>(count) * sizeof(char16_t));
    else
        for (int32_t i = 0; i < count; ++i)
            target[i] = static_cast<unsigned char>(Text8()[index + i]);
}

template <int N>
YStringT<N>::YStringT(YStringT&& other) noexcept
{
    std::memcpy(static_cast<void*>(this), static_cast<const void*>(&other), sizeof(YStringT));
    other.mode = Constant;
    other.length = 0;
    other.literal = YEmptyText;
}

template <int N>
YStringT<N>::YStringT(const char* text) : YStringT(YTextView(text))
{
}

template <int N>
YStringT<N>::YStringT(const char* text, int32_t count)
    : YStringT(text ? YTextView(text, std::max(count, 0), false) : YTextView())
{
}

template <int N>
YStringT<N>::YStringT(const char16_t* text) : YStringT(YTextView(text))
{
}

template <int N>
YStringT<N>::YStringT(const char16_t* text, int32_t count)
    : YStringT(text ? YTextView(text, std::max(count, 0), true) : YTextView())
{
}

template <int N>
YStringT<N>::YStringT(const YTextView& view) : YStringT()
{
    if (view.Length > 0)
        SetCopy(view);
}

template <int N>
YStringT<N>& YStringT<N>::operator=(YStringT&& other) noexcept
{
    if (this != &other)
    {
        if (mode == Shared)
            ReleaseBlock();
        std::memcpy(static_cast<void*>(this), static_cast<const void*>(&other), sizeof(YStringT));
        other.mode = Constant;
        other.length = 0;
        other.literal = YEmptyText;
    }
    return *this;
}

template <int N>
YStringT<N>& YStringT<N>::operator=(const char* text)
{
    return *this = YStringT(text);
}

template <int N>
YStringT<N>& YStringT<N>::operator=(const char16_t* text)
{
    return *this = YStringT(text);
}

template <int N>
void YStringT<N>::SetLiteral(const char* text)
{
    *this = Literal(text);
}

template <int N>
void YStringT<N>::Clear()
{
    if (mode == Shared)
        ReleaseBlock();
    mode = Constant;
    length = 0;
    literal = YEmptyText;
}

template <int N>
void* YStringT<N>::BlockOf(const char16_t* text)
{
    return HeaderOf(const_cast<char16_t*>(text));
}

template <int N>
int32_t YStringT<N>::GetBlockSize() const
{
    return mode == Shared ? HeaderOf(heapText)->capacity : 0;
}

template <int N>
int32_t YStringT<N>::GetReferenceCount() const
{
    return mode == Shared ? References(heapText).load(std::memory_order_acquire) : 0;
}

template <int N>
void YStringT<N>::ReleaseBlock()
{
    char16_t* text = heapText;
    if (References(text).fetch_sub(1, std::memory_order_acq_rel) == 1)
        std::free(HeaderOf(text));
}

// Fresh storage holding a copy of source (inline or a new block); releases nothing.
// The source must not lie in this object's own storage.
template <int N>
bool YStringT<N>::InOwnStorage(const YTextView& view) const
{
    if (!view.Wide || view.Length == 0 || mode == Constant)
        return false;
    const auto* begin = reinterpret_cast<const char*>(Get16());
    const auto* end = begin + (mode == Inline ? int32_t(sizeof(inlineText)) : HeaderOf(heapText)->capacity);
    const auto* data = static_cast<const char*>(view.Data);
    return std::less_equal<>()(begin, data) && std::less<>()(data, end);
}

template <int N>
void YStringT<N>::SetCopy(const YTextView& source)
{
    char16_t* text = source.Length <= InlineLimit ? inlineText : NewBlock(source.Length);
    source.CopyTo(text, 0, source.Length);
    text[source.Length] = 0;
    if (text != inlineText)
        heapText = text;
    mode = text == inlineText ? Inline : Shared;
    length = source.Length;
}

template <int N>
void YStringT<N>::CopyFrom(const YTextView& source, void* sharedBlock)
{
    if (!source.Wide)
    {
        literal = source.Text8();
        length = source.Length;
        mode = Constant;
    }
    else if (source.Length == 0)
        return;
    else if (source.Length > InlineLimit && sharedBlock)
    {
        heapText = const_cast<char16_t*>(source.Text16());
        References(heapText).fetch_add(1, std::memory_order_relaxed);
        length = source.Length;
        mode = Shared;
    }
    else
        SetCopy(source);
}

template <int N>
YStringT<N>& YStringT<N>::Assign(const YTextView& source, void* sharedBlock)
{
    YStringT copy;
    copy.CopyFrom(source, sharedBlock);
    return *this = std::move(copy);
}

template <int N>
std::string YStringT<N>::ToUtf8() const
{
    std::string out;
    out.reserve(static_cast<size_t>(length));
    const YTextView text = View();
    for (int32_t i = 0; i < length; ++i)
    {
        uint32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00u);
        else if (code >= 0xD800 && code <= 0xDFFF)
            code = 0xFFFD;
        AppendUtf8(out, code);
    }
    return out;
}

template <int N>
YStringT<N> YStringT<N>::FromUtf8(const char* text, int32_t count)
{
    if (!text)
        return YStringT();
    if (count < 0)
        count = static_cast<int32_t>(std::strlen(text));
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    YStringT result;
    result.Reserve(count);
    char16_t* out = result.GetBuffer();
    int32_t written = 0;
    for (int32_t index = 0; index < count;)
    {
        int32_t consumed = 1;
        const uint32_t code = DecodeUtf8(bytes, count, index, consumed);
        index += consumed;
        if (code >= 0x10000)
        {
            out[written++] = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out[written++] = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        else
            out[written++] = static_cast<char16_t>(code);
    }
    if (written == 0)
        return YStringT();
    result.SetLength(written);
    return result;
}

template <int N>
bool YStringT<N>::Equals(const YTextView& other) const
{
    if (other.Length != length)
        return false;
    const YTextView text = View();
    if (text.Wide && other.Wide)
        return std::memcmp(text.Data, other.Data, static_cast<size_t>(length) * sizeof(char16_t)) == 0;
    for (int32_t i = 0; i < length; ++i)
        if (text[i] != other[i])
            return false;
    return true;
}

template <int N>
void YStringT<N>::MakePrivate()
{
    if (mode == Inline || (mode == Shared && GetReferenceCount() == 1))
        return;
    // Take the copy before giving up the reference, so no other holder frees it meanwhile.
    const YTextView source = View();
    const bool wasShared = mode == Shared;
    char16_t* oldText = wasShared ? heapText : nullptr;
    SetCopy(source);
    if (wasShared && References(oldText).fetch_sub(1, std::memory_order_acq_rel) == 1)
        std::free(HeaderOf(oldText));
}

template <int N>
void YStringT<N>::Reserve(int32_t count)
{
    count = std::max(count, 0);
    if (mode == Inline)
    {
        if (count <= InlineLimit)
            return;
        char16_t* text = NewBlock(count);
        std::memcpy(text, inlineText, static_cast<size_t>(length + 1) * sizeof(char16_t));
        heapText = text;
        mode = Shared;
        return;
    }
    if (mode == Shared && GetReferenceCount() == 1)
    {
        heapText = GrowBlock(heapText, count);
        return;
    }
    // Shared with others, or constant: new storage for count characters.
    const int32_t keep = std::min(count, length);
    const YTextView source(View().Data, keep, mode != Constant);
    char16_t* oldText = mode == Shared ? heapText : nullptr;
    char16_t* text = count <= InlineLimit ? inlineText : NewBlock(count);
    source.CopyTo(text, 0, keep);
    text[keep] = 0;
    if (text != inlineText)
        heapText = text;
    mode = text == inlineText ? Inline : Shared;
    length = keep;
    if (oldText && References(oldText).fetch_sub(1, std::memory_order_acq_rel) == 1)
        std::free(HeaderOf(oldText));
}

template <int N>
char16_t* YStringT<N>::GetBuffer()
{
    MakePrivate();
    return mode == Inline ? inlineText : heapText;
}

template <int N>
void YStringT<N>::SetLength(int32_t newLength)
{
    newLength = std::max(newLength, 0);
    MakePrivate();
    Reserve(newLength);
    GetBuffer()[newLength] = 0;
    length = newLength;
}

template <int N>
void YStringT<N>::Append(const YTextView& other)
{
    if (other.Length <= 0)
        return;
    if (InOwnStorage(other))
    {
        // Growing may move or free the storage the source lies in.
        const YStringT<60> copy(other);
        Append(copy.View());
        return;
    }
    const int32_t oldLength = length;
    Reserve(oldLength + other.Length);
    char16_t* text = GetBuffer();
    other.CopyTo(text + oldLength, 0, other.Length);
    length = oldLength + other.Length;
    text[length] = 0;
}

template <int N>
void YStringT<N>::Append(char16_t character)
{
    Append(YTextView(&character, 1, true));
}

template <int N>
void YStringT<N>::Delete(int32_t position, int32_t count)
{
    if (position < 0)
        return;
    count = std::min(count, length - position);
    if (count < 1)
        return;
    char16_t* text = GetBuffer();
    std::memmove(text + position, text + position + count,
                 static_cast<size_t>(length - position - count + 1) * sizeof(char16_t));
    length -= count;
}

template <int N>
void YStringT<N>::Replace(int32_t index, int32_t count, const YTextView& text)
{
    if (InOwnStorage(text))
    {
        const YStringT<60> copy(text);
        Replace(index, count, copy.View());
        return;
    }
    Delete(index, count);
    Reserve(length + text.Length);
    index = std::clamp(index, 0, length);
    char16_t* buffer = GetBuffer();
    std::memmove(buffer + index + text.Length, buffer + index,
                 static_cast<size_t>(length - index + 1) * sizeof(char16_t));
    text.CopyTo(buffer + index, 0, text.Length);
    length += text.Length;
}

template <int N>
int32_t YStringT<N>::ReplaceChar(const char16_t& from, const char16_t& to)
{
    if (length == 0)
        return 0;
    const char16_t original = from;
    const char16_t replacement = to;
    char16_t* text = GetBuffer();
    int32_t changed = 0;
    for (int32_t i = 0; i < length; ++i)
        if (text[i] == original)
        {
            text[i] = replacement;
            ++changed;
        }
    return changed;
}

template <int N>
void YStringT<N>::MakeLower()
{
    char16_t* text = GetBuffer();
    for (int32_t i = 0; i < length; ++i)
        if (text[i] >= u'A' && text[i] <= u'Z')
            text[i] = static_cast<char16_t>(text[i] + 32);
}

template <int N>
void YStringT<N>::TrimLeft()
{
    const char16_t* text = GetBuffer();
    int32_t count = 0;
    while (count < length && IsBlank(text[count]))
        ++count;
    Delete(0, count);
}

template <int N>
void YStringT<N>::TrimRight()
{
    char16_t* text = GetBuffer();
    int32_t end = length;
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    text[end] = 0;
    length = end;
}

template <int N>
void YStringT<N>::RemoveControlChars()
{
    char16_t* text = GetBuffer();
    int32_t kept = 0;
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t c = text[i];
        if (c == 0 || c == u'\t' || c == u'\n' || c > 31)
            text[kept++] = c;
    }
    text[kept] = 0;
    length = kept;
}

template <int N>
void YStringT<N>::RemoveWhiteSpace()
{
    char16_t* text = GetBuffer();
    int32_t kept = 0;
    for (int32_t i = 0; i < length; ++i)
        if (!IsBlank(text[i]))
            text[kept++] = text[i];
    text[kept] = 0;
    length = kept;
}

template <int N>
void YStringT<N>::FoldAccents()
{
    char16_t* text = GetBuffer();
    for (int32_t i = 0; i < length; ++i)
        FoldAccentedChar(&text[i], &text[i]);
}

template <int N>
YStringT<N> YStringT<N>::Mid(int32_t start, int32_t count) const
{
    start = std::max(start, 0);
    if (start >= length)
        return YStringT();
    count = std::min(count, length - start);
    if (count < 1)
        return YStringT();
    if (start == 0 && count == length)
        return *this;
    const YTextView text = View();
    const YTextView part = text.Wide ? YTextView(text.Text16() + start, count, true)
                                     : YTextView(text.Text8() + start, count, false);
    return YStringT(part);
}

template <int N>
YStringT<N> YStringT<N>::FromInt(int64_t value, int8_t radix, int8_t minimumWidth, const char16_t& pad)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const uint64_t base = static_cast<uint64_t>(std::clamp<int>(radix, 2, 16));
    const int32_t width = std::clamp<int>(minimumWidth, 0, 62);
    char16_t buffer[64];
    int32_t start = 64;
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do
    {
        buffer[--start] = static_cast<char16_t>(digits[magnitude % base]);
        magnitude /= base;
    } while (magnitude != 0);
    while (64 - start < width)
        buffer[--start] = pad;
    if (value < 0)
        buffer[--start] = u'-';
    return YStringT(YTextView(buffer + start, 64 - start, true));
}

template <int N>
YStringT<N> YStringT<N>::FromDouble(double value, int8_t decimals)
{
    // std::to_chars gives the C library's "%.Nf" / "%.Ng" text, independent of the locale.
    char buffer[512];
    std::to_chars_result result;
    if (decimals <= 0)
    {
        // Rounded by the current rounding mode (ties to even). The whole integer is written,
        // also beyond the int32 range, rather than a wrapped or clamped value.
        const double rounded = std::nearbyint(value);
        if (std::fabs(rounded) < 9.0e18)
            return FromInt(static_cast<int64_t>(rounded));
        result = std::to_chars(buffer, buffer + sizeof(buffer), rounded, std::chars_format::fixed, 0);
    }
    else if (decimals <= 9)
    {
        if (std::fabs(value) < 0.000001)
            value = 0.0;
        result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, decimals);
    }
    else
        result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, decimals);
    return YStringT(YTextView(buffer, static_cast<int32_t>(result.ptr - buffer), false));
}

template class YStringT<60>;
template class YStringT<24>;
template class YStringT<4>;

YString operator+(const YTextView& left, const YTextView& right)
{
    YString result(left);
    result.Append(right);
    return result;
}
