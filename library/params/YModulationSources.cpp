#include "params/YModulationSources.h"

int32_t YModulationSources::IndexOf(const YTextView& name) const
{
    const int32_t count = GetCount();
    for (int32_t i = 0; i < count; ++i)
        if (GetName(i).Equals(name))
            return i;
    return -1;
}

int32_t YModulationSources::FindSource(const YString& name) const
{
    const int32_t index = IndexOf(name);
    if (index >= 0 || name.GetLength() <= 5 || name.CompareNoCase(0, YTextView("Note "), 0, 5) != 0)
        return index;
    const YTextView rest = name.View().From(5);
    const char16_t first = rest[0];
    YString shortened;
    shortened.Append(first >= u'a' && first <= u'z' ? static_cast<char16_t>(first - 32) : first);
    shortened.Append(rest.From(1));
    return IndexOf(shortened);
}
