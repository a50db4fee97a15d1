/*
 * Scores a typed text against a candidate in two stages. Whole containment in either direction
 * counts first; only without it are the best beginnings of the candidate's words added up.
 */
#include "params/YTextMatch.h"

namespace
{
char16_t LowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

bool IsAsciiAlphanumeric(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The summed length of the occurrences of needle in text (an empty needle adds nothing).
int32_t OccurrenceLength(const YString& text, const YString& needle)
{
    if (needle.IsEmpty())
        return 0;
    int32_t sum = 0;
    // The search resumes one character further, so overlaps count: "aa" in "aaaa" is found at 0, 1
    // and 2 and adds 6.
    for (int32_t found = text.FindNoCase(needle, 0); found >= 0; found = text.FindNoCase(needle, found + 1))
        sum += needle.GetLength();
    return sum;
}
}

int32_t LongestPrefixMatch(const YString& candidate, int32_t start, const YString& typed, int32_t length)
{
    int32_t best = 0;
    if (length < 1)
        return 0;
    // Tries every start in the typed text and keeps the longest run: "piano" against "grand pia"
    // gives 3.
    for (int32_t i = 0; i < typed.GetLength(); ++i)
    {
        int32_t j = 0;
        while (j < length && i + j < typed.GetLength() && start + j < candidate.GetLength() &&
               LowerAscii(candidate[start + j]) == LowerAscii(typed[i + j]))
            ++j;
        if (j > best)
            best = j;
    }
    return best;
}

int32_t TextMatchScore(const YString& candidate, const YString& typed)
{
    // Equal texts count in both directions: "bass" with "bass" scores 8 x 1000 - 8 = 7992, while
    // "bass" in "bass 1" scores 4000 - 10 = 3990.
    const int32_t sum = OccurrenceLength(candidate, typed) + OccurrenceLength(typed, candidate);
    if (sum >= 1)
        return sum * 1000 - typed.GetLength() - candidate.GetLength();
    int32_t score = 0;
    const int32_t length = candidate.GetLength();
    // Word order does not matter here: "Warm Pad" against "pad warm" adds 4 and 3 for a score of
    // 7.
    for (int32_t p = 0; p < length;)
    {
        if (!IsAsciiAlphanumeric(candidate[p]))
        {
            ++p;
            continue;
        }
        int32_t end = p;
        while (end < length && IsAsciiAlphanumeric(candidate[end]))
            ++end;
        score += LongestPrefixMatch(candidate, p, typed, end - p);
        p = end;
    }
    return score;
}
