#include "core/YStringArray.h"

#include "core/YStringCompare.h"

void YStringArray::Concatenate(YString& out) const
{
    // Characters are staged in pieces so the result grows once per piece, not per element.
    constexpr int32_t StageSize = 255;
    char16_t stage[StageSize];
    int32_t staged = 0;
    out = YString();
    auto flush = [&] {
        out.Append(YTextView(stage, staged, true));
        staged = 0;
    };
    for (const YString& element : *this)
    {
        const YTextView view = element.View();
        for (int32_t i = 0; i < view.Length; ++i)
        {
            if (staged == StageSize)
                flush();
            stage[staged++] = view[i];
        }
    }
    if (staged > 0)
        flush();
}

namespace
{
// The number of leading characters two texts share exactly.
int32_t SharedPrefix(const YTextView& a, const YTextView& b)
{
    const int32_t n = a.Length < b.Length ? a.Length : b.Length;
    int32_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

bool EqualNoCase(const YString& a, const YString& b)
{
    return CompareNoCase(a.View(), b.View()) == 0;
}
}

int32_t YStringArray::MatchScore(const YStringArray& candidate) const
{
    const YStringArray& a = *this;
    const YStringArray& b = candidate;
    const int32_t countA = a.GetCount(), countB = b.GetCount();

    // An unnamed candidate shares no word with a name; it must not outrank a partial match.
    if (countB == 0 && countA > 0)
        return 0;

    // Containment: how many words of a occur in b (accents folded, case counts).
    int32_t contained = 0;
    for (const YString& word : a)
        for (const YString& other : b)
            if (CompareFolded(word.View(), other.View()) == 0)
            {
                ++contained;
                break;
            }
    if (contained == countA || contained == countB)
    {
        const int32_t extraA = countA - contained, extraB = countB - contained;
        return 2147483647 - (extraA > extraB ? extraA : extraB);
    }

    // Otherwise runs of equal words weigh (128 * run)^2, and other pairs the characters
    // their beginnings share. The sum wraps in 32 bits.
    uint32_t sum = 0;
    for (int32_t h = 0; h < countA; ++h)
        for (int32_t index = 0; index < countB;)
        {
            if (EqualNoCase(a[h], b[index]))
            {
                int32_t run = 1;
                while (h + run < countA && index + run < countB && EqualNoCase(a[h + run], b[index + run]))
                    ++run;
                const uint32_t weight = 128u * static_cast<uint32_t>(run);
                sum += weight * weight;
                index += run;
            }
            else
            {
                sum += static_cast<uint32_t>(SharedPrefix(a[h].View(), b[index].View()));
                ++index;
            }
        }
    return static_cast<int32_t>(sum);
}

int32_t YStringArray::BinarySearchNoCase(int32_t first, int32_t last, const YTextView& key) const
{
    while (first <= last)
    {
        const int32_t middle = first + (last - first) / 2;
        const int32_t order = CompareNoCase((*this)[middle].View(), key);
        if (order == 0)
            return middle;
        if (order < 0)
            first = middle + 1;
        else
            last = middle - 1;
    }
    return -1;
}

YString JoinStrings(const YStringArray& texts, const YTextView& separator)
{
    int32_t length = 0;
    for (const YString& text : texts)
        length += text.GetLength() + separator.Length;
    YString result;
    result.Reserve(length);
    for (int32_t i = 0; i < texts.GetCount(); ++i)
    {
        if (i > 0)
            result.Append(separator);
        result.Append(texts[i].View());
    }
    return result;
}
