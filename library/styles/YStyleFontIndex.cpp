#include "styles/YStyleFontIndex.h"

#include "data/YDataNode.h"

namespace
{
const char* const FontNames[StyleFontNameCount] = {"normal", "bold",   "italic", "small",
                                                   "large1", "large2", "large3", "large4"};
}

int32_t ReadStyleFontIndex(YDataNode& node, const YHashedString& key, int32_t defaultIndex)
{
    if (!node.HasAttribute(key))
        return defaultIndex;
    const YString name = node.GetAttribute().ToText();
    for (int32_t index = 0; index < StyleFontNameCount; ++index)
    {
        const YTextView candidate(FontNames[index]);
        if (name.GetLength() == candidate.Length && CompareNoCase(name.View(), candidate, candidate.Length) == 0)
            return index;
    }
    return 0;
}
