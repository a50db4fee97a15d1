#include "core/YNameTexts.h"

#include "core/YCharFilter.h"
#include "core/YStringCompare.h"

namespace
{
// Above this many entries SortedInsert bisects.
constexpr int32_t LinearInsertLimit = 7;
} // namespace

void StringKeepAlphanumeric(YString& text) { text.Filter(YCharFilter::Alphanumeric); }

int32_t InsertTextAt(YStringArray& texts, int32_t index, const YString& text) { return texts.InsertAt(index, text); }

int32_t FindInsertPosition(int32_t first, int32_t last, const YStringArray& texts, const YString& text, bool after)
{
    if (last < first)
        return -1;
    if (first == last || CompareNoCase(text, texts[first]) <= 0)
        return first;
    if (CompareNoCase(text, texts[last]) >= 0)
        return last;
    while (last > first + 1)
    {
        const int32_t middle = first + (last - first) / 2;
        const int32_t order = CompareNoCase(text, texts[middle]);
        if (order == 0)
            return middle;
        (order < 0 ? last : first) = middle;
    }
    return after ? last : first;
}

int32_t SortedInsert(YStringArray& texts, const YString& text)
{
    const int32_t count = texts.GetCount();
    if (count > LinearInsertLimit)
    {
        if (CompareNoCase(texts[count - 1], text) > 0)
            return InsertTextAt(texts, FindInsertPosition(0, count - 1, texts, text, true), text);
        return InsertTextAt(texts, count, text);
    }
    int32_t index = 0;
    while (index < count && CompareNoCase(texts[index], text) < 0)
        ++index;
    return InsertTextAt(texts, index, text);
}
