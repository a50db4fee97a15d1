/*
 * Counts the presets below a folder by author and returns the result as text. One walk through the
 * tree sorts each preset element into the undefined count or into a map keyed by author; the map
 * is then turned into lines, sorted and put after the totals.
 */
#include "presets/YPresetAuthors.h"

#include "core/YFormat.h"
#include "core/YStringArray.h"
#include "core/YStringMap.h"
#include "data/YDataNode.h"
#include "presets/YPresetDatabase.h"

namespace
{
constexpr YHashedString InfoKey = YHashedString::Constant("info");
// Must match the length of the text searched for below, as the name starts right behind it.
constexpr int32_t MarkerLength = 8; // "Author: "
}

YString GetPresetAuthorReport(const YDataNode& folder)
{
    int32_t total = 0;
    int32_t undefined = 0;
    YStringMap<int32_t> counts;
    YDataNode::TreeIterator walk;
    walk.Begin(const_cast<YDataNode*>(&folder));
    walk.Next(); // the folder itself
    while (walk.Next())
    {
        const YDataNode& preset = *walk.GetCurrent();
        if (!IsPresetElement(preset))
            continue;
        ++total;
        const YString info = preset.GetAttributeText(InfoKey, YString());
        const int32_t marker = info.FindNoCase(YString::Literal("Author: "), 0);
        // Only a missing marker counts as undefined; a marker with nothing after it counts under
        // an empty name.
        if (marker < 0)
        {
            ++undefined;
            continue;
        }
        const int32_t start = marker + MarkerLength;
        int32_t end = start;
        // The name also ends with the text, so a last line needs no line feed.
        while (end < info.GetLength() && info[end] != u'\n')
            ++end;
        const YString author = info.Mid(start, end - start);
        if (int32_t* count = counts.Find(author))
            ++*count;
        else
            counts.Add(author, 1);
    }
    YStringArray lines;
    for (int32_t b = 0; b < counts.GetBucketCount(); ++b)
        for (const auto& entry : counts.GetBucket(b))
            lines.Add(entry.Key + YString::Literal(": ") + YString::FromInt(entry.Value));
    // The lines were collected in bucket order, which says nothing about the names.
    lines.SortNoCase();
    return YFormat("Total: {0}\nUndefined: {1}\n").ArgInt(total).ArgInt(undefined).GetText() +
           YString::Literal("\n") + JoinStrings(lines, YTextView("\n"));
}
