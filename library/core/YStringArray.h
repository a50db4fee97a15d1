#pragma once

#include "core/YArray.h"
#include "core/YString.h"
#include "core/YStringCompare.h"

// The growable array of texts: no inline room, capacities 1, 2, 4, 8, ... Texts are
// moved as raw bytes, so shifting and growing never touch reference counts. RemoveAt's
// keep flag says that the caller has moved the text out.
class YStringArray : public YArray<YString, 0, YHeapKind::Plain>
{
public:
    using YArray::YArray;

    // All elements joined in order, without separator.
    void Concatenate(YString& out) const;

    // How well the candidate's words match this list of words (higher is better); the
    // host-name lookup takes the parameter whose name scores highest. A candidate that
    // holds every word of this list (or whose words this list holds) scores near the
    // int32 maximum, the closer in size the higher; otherwise runs of equal words
    // (ignoring case and accents) weigh (128 * run)^2 and other pairs the characters
    // their beginnings share. An empty candidate scores 0 against a non-empty list.
    int32_t MatchScore(const YStringArray& candidate) const;

    // Sorts the texts in place by the comparison, stably.
    void SortBy(YTextComparison compare) { SortTexts(GetData(), GetCount(), compare); }
    // Sorts the texts in place by CompareNoCase, stably.
    void SortNoCase() { ::SortNoCase(GetData(), GetCount()); }
    // The index of a text in first..last (inclusive) equal to the key by CompareNoCase
    // over whole texts, or -1. The range must be sorted by the same comparison.
    int32_t BinarySearchNoCase(int32_t first, int32_t last, const YTextView& key) const;
};

// The texts in order with the separator between each two; no texts give the empty text.
YString JoinStrings(const YStringArray& texts, const YTextView& separator);
