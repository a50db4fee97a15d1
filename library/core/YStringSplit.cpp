// Splitting a text into an array of fields or words, and shortening names from their words.
#include "core/YString.h"

#include "core/YIntegerList.h"
#include "core/YStringArray.h"

#include <algorithm>
#include <climits>

namespace
{
// An optional '-' and decimal digits up to the first other character; no digit gives 0.
// Values beyond the int32 range saturate.
int32_t ParseFieldInt(const YTextView& text, int32_t start, int32_t end)
{
    const bool negative = start < end && text[start] == u'-';
    int64_t value = 0;
    for (int32_t i = start + (negative ? 1 : 0); i < end && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - u'0'), int64_t(INT32_MAX) + 1);
    value = negative ? -value : value;
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Appends the fields of text to out: fields end at characters for which isSeparator is
// true; every separator that does not directly end a field yields one filler, and a
// separator at the very end adds nothing.
template <typename IsSeparator>
void SplitInto(const YString& text, YStringArray& out, const YString& filler, IsSeparator isSeparator)
{
    const YTextView view = text.View();
    int32_t p = 0;
    while (p < view.Length)
    {
        while (isSeparator(view[p]))
        {
            out.Add(filler);
            if (++p == view.Length)
                return;
        }
        int32_t j = p + 1;
        while (j < view.Length && !isSeparator(view[j]))
            ++j;
        out.Add(text.Mid(p, j - p));
        p = j + 1;
    }
}
}

template <int N>
void YStringT<N>::Split(const char16_t& separator, YStringArray& out, const YStringT& filler) const
{
    const char16_t s = separator;
    SplitInto(*this, out, filler, [s](char16_t c) { return c == s; });
}

template <int N>
void YStringT<N>::SplitWords(YStringArray& out, const YStringT& filler) const
{
    SplitInto(*this, out, filler, [](char16_t c) { return c <= 32; });
}

template <int N>
void YStringT<N>::SplitIntegers(char16_t separator, YIntegerList& out, int32_t defaultValue) const
{
    const YTextView text = View();
    int32_t start = 0;
    while (start < length)
    {
        int32_t end = start;
        while (end < length && text[end] != separator)
            ++end;
        out.Add(end == start ? defaultValue : ParseFieldInt(text, start, end));
        start = end + 1;
    }
}

template <int N>
YStringT<N> YStringT<N>::Abbreviate(int32_t maximum) const
{
    if (maximum >= length)
        return *this;
    YStringArray words;
    SplitWords(words, YStringT());
    int32_t sum = 0, longest = 0;
    for (YString& word : words)
    {
        word.MakePrivate();
        const char16_t first = word[0];
        if (first >= 'a' && first <= 'z')
            word.GetBuffer()[0] = char16_t(first - 32);
        sum += word.GetLength();
        longest = word.GetLength() > longest ? word.GetLength() : longest;
    }
    // Shorten every word to the longest prefix length that lets them all fit.
    int32_t keep = longest;
    while (sum > maximum && keep > 1)
    {
        --keep;
        sum = 0;
        for (const YString& word : words)
            sum += word.GetLength() < keep ? word.GetLength() : keep;
    }
    YStringT result;
    for (const YString& word : words)
        result.Append(word.Mid(0, keep).View());
    if (result.GetLength() > maximum)
        result = result.Mid(0, maximum);
    return result;
}

template void YStringT<60>::Split(const char16_t&, YStringArray&, const YStringT<60>&) const;
template void YStringT<60>::SplitWords(YStringArray&, const YStringT<60>&) const;
template void YStringT<60>::SplitIntegers(char16_t, YIntegerList&, int32_t) const;
template YStringT<60> YStringT<60>::Abbreviate(int32_t) const;
