#include "core/YStringCompare.h"

#include "core/YAccentFolding.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
// Reads characters of a zero-terminated text; positions at or past the limit read as 0.
template <typename Char>
struct Reader
{
    const Char* text;
    int32_t limit;

    char16_t operator[](int32_t index) const
    {
        if (index >= limit)
            return 0;
        if constexpr (sizeof(Char) == 1)
            return static_cast<unsigned char>(text[index]);
        else
            return text[index];
    }
};

template <typename Char>
Reader<Char> Unbounded(const Char* text)
{
    return {text, YCompareAll};
}

char16_t Fold(char16_t c, bool lower)
{
    if (c >= 0xC0)
        c = FoldAccentedChar(c);
    if (lower && c >= u'A' && c <= u'Z')
        c = static_cast<char16_t>(c + 32);
    return c;
}

template <typename A, typename B>
int32_t CompareCore(A a, B b, int32_t n, bool lower)
{
    for (int32_t i = 0; n > 0; ++i, --n)
    {
        const char16_t x = Fold(a[i], lower);
        const char16_t y = Fold(b[i], lower);
        if (x != y)
            return int32_t(x) - int32_t(y);
        if (x == 0)
            break;
    }
    return 0;
}

bool IsNumberCharacter(char16_t c) { return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-'; }

// Reads a run of number characters of at most limit characters; digits accumulate
// as value * 10 + d (wrapping, so very long runs stay defined). Always inlined: a sort
// of numbered names reads two runs in nearly every comparison.
template <typename T>
[[gnu::always_inline]] inline int32_t ReadNumberRun(T text, int32_t start, int32_t limit, int64_t& value)
{
    uint64_t accumulated = 0;
    int32_t count = 0;
    while (count < limit && IsNumberCharacter(text[start + count]))
    {
        const char16_t c = text[start + count];
        if (c >= u'0' && c <= u'9')
            accumulated = accumulated * 10 + static_cast<uint64_t>(c - u'0');
        ++count;
    }
    value = static_cast<int64_t>(accumulated);
    return count;
}

template <typename A, typename B>
int32_t CompareNaturalCore(A a, B b, int32_t n)
{
    int32_t i = 0;
    int32_t j = 0;
    while (n > 0)
    {
        if (IsNumberCharacter(a[i]) && IsNumberCharacter(b[j]))
        {
            int64_t valueA = 0;
            int64_t valueB = 0;
            int32_t advanceA = ReadNumberRun(a, i, n, valueA);
            int32_t advanceB = ReadNumberRun(b, j, n, valueB);
            if (valueA != valueB)
                return valueA < valueB ? -1 : 1;
            const char16_t afterA = a[i + advanceA];
            const char16_t afterB = b[j + advanceB];
            if (afterA == 0)
                return afterB == 0 ? 0 : -int32_t(afterB);
            if (afterB == 0)
                return 1;
            // One blank or control character after a number is skipped on either side.
            advanceA += afterA < 33 ? 1 : 0;
            advanceB += afterB < 33 ? 1 : 0;
            i += advanceA;
            j += advanceB;
            n -= std::min(advanceA, advanceB);
            continue;
        }
        for (;;)
        {
            // Equal characters above the blank are equal folded too: passed without folding
            // (names in one folder mostly share their starts).
            while (n > 0 && a[i] == b[j] && a[i] > 32)
            {
                ++i;
                ++j;
                --n;
            }
            if (n <= 0)
                return 0;
            const char16_t x = Fold(a[i], true);
            const char16_t y = Fold(b[j], true);
            if (x != y)
                return int32_t(x) - int32_t(y);
            if (x == 0)
                return 0;
            const char16_t passed = a[i];
            ++i;
            ++j;
            --n;
            if (passed <= 32)
                break; // a number may start after a blank or control character
        }
    }
    return 0;
}

// Calls compare with the readers that fit the storage of the two views.
template <typename Compare>
int32_t Dispatch(const YTextView& a, const YTextView& b, Compare compare)
{
    if (a.Wide)
        return b.Wide ? compare(Reader<char16_t>{a.Text16(), a.Length}, Reader<char16_t>{b.Text16(), b.Length})
                      : compare(Reader<char16_t>{a.Text16(), a.Length}, Reader<char>{b.Text8(), b.Length});
    return b.Wide ? compare(Reader<char>{a.Text8(), a.Length}, Reader<char16_t>{b.Text16(), b.Length})
                  : compare(Reader<char>{a.Text8(), a.Length}, Reader<char>{b.Text8(), b.Length});
}
} // namespace

int32_t CompareNoCase_8_8(const char* a, const char* b, int32_t n) { return CompareCore(Unbounded(a), Unbounded(b), n, true); }
int32_t CompareNoCase_8_16(const char* a, const char16_t* b, int32_t n) { return CompareCore(Unbounded(a), Unbounded(b), n, true); }
int32_t CompareNoCase_16_8(const char16_t* a, const char* b, int32_t n) { return CompareCore(Unbounded(a), Unbounded(b), n, true); }
int32_t CompareNoCase_16_16(const char16_t* a, const char16_t* b, int32_t n) { return CompareCore(Unbounded(a), Unbounded(b), n, true); }
int32_t CompareFolded_8_8(const char* a, const char* b, int32_t n) { return CompareCore(Unbounded(a), Unbounded(b), n, false); }
int32_t CompareFolded_8_16(const char* a, const char16_t* b, int32_t n) { return CompareCore(Unbounded(a), Unbounded(b), n, false); }
int32_t CompareFolded_16_8(const char16_t* a, const char* b, int32_t n) { return CompareCore(Unbounded(a), Unbounded(b), n, false); }
int32_t CompareFolded_16_16(const char16_t* a, const char16_t* b, int32_t n) { return CompareCore(Unbounded(a), Unbounded(b), n, false); }
int32_t CompareNatural_8_8(const char* a, const char* b, int32_t n) { return CompareNaturalCore(Unbounded(a), Unbounded(b), n); }
int32_t CompareNatural_8_16(const char* a, const char16_t* b, int32_t n) { return CompareNaturalCore(Unbounded(a), Unbounded(b), n); }
int32_t CompareNatural_16_8(const char16_t* a, const char* b, int32_t n) { return CompareNaturalCore(Unbounded(a), Unbounded(b), n); }
int32_t CompareNatural_16_16(const char16_t* a, const char16_t* b, int32_t n) { return CompareNaturalCore(Unbounded(a), Unbounded(b), n); }

int32_t CompareNoCase(const YTextView& a, const YTextView& b, int32_t n)
{
    return Dispatch(a, b, [n](auto x, auto y) { return CompareCore(x, y, n, true); });
}

int32_t CompareFolded(const YTextView& a, const YTextView& b, int32_t n)
{
    return Dispatch(a, b, [n](auto x, auto y) { return CompareCore(x, y, n, false); });
}

int32_t CompareNatural(const YTextView& a, const YTextView& b, int32_t n)
{
    return Dispatch(a, b, [n](auto x, auto y) { return CompareNaturalCore(x, y, n); });
}

namespace
{
constexpr size_t TextBytes = sizeof(YString);
// Below this count the merge scratch lives on the stack (2 KB); larger sorts take it
// from the heap, since a host's threads may have small stacks.
constexpr int32_t StackScratchLimit = 16;

const YString& At(const unsigned char* storage, int32_t index)
{
    return *reinterpret_cast<const YString*>(storage + static_cast<size_t>(index) * TextBytes);
}

// Stable bottom-up merge sort; the texts are moved as raw bytes between the two storages.
void MergeSort(unsigned char* items, unsigned char* scratch, int32_t count, YTextComparison compare)
{
    unsigned char* source = items;
    unsigned char* target = scratch;
    for (int32_t width = 1; width < count; width *= 2)
    {
        for (int32_t start = 0; start < count; start += 2 * width)
        {
            const int32_t middle = std::min(start + width, count);
            const int32_t end = std::min(start + 2 * width, count);
            int32_t left = start;
            int32_t right = middle;
            for (int32_t out = start; out < end; ++out)
            {
                const bool takeRight =
                    left >= middle ||
                    (right < end && compare(At(source, left).View(), At(source, right).View()) > 0);
                const int32_t from = takeRight ? right++ : left++;
                std::memcpy(target + static_cast<size_t>(out) * TextBytes, source + static_cast<size_t>(from) * TextBytes,
                            TextBytes);
            }
        }
        std::swap(source, target);
    }
    if (source != items)
        std::memcpy(items, source, static_cast<size_t>(count) * TextBytes);
}
} // namespace

void SortTexts(YString* items, int32_t count, YTextComparison compare)
{
    if (count < 2)
        return;
    auto* bytes = reinterpret_cast<unsigned char*>(items);
    if (count < StackScratchLimit)
    {
        alignas(YString) unsigned char scratch[StackScratchLimit * TextBytes];
        MergeSort(bytes, scratch, count, compare);
        return;
    }
    const std::unique_ptr<unsigned char[]> scratch(new unsigned char[static_cast<size_t>(count) * TextBytes]);
    MergeSort(bytes, scratch.get(), count, compare);
}

void SortNoCase(YString* items, int32_t count)
{
    SortTexts(items, count, [](const YTextView& a, const YTextView& b) { return CompareNoCase(a, b, YCompareAll); });
}
