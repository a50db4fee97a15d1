#include "core/YSearchTermGroups.h"

#include "core/YStringArray.h"

void YSearchTermGroups::Set(const YString& search)
{
    Clear();
    YStringArray alternatives;
    search.Split(u'|', alternatives, YString());
    for (const YString& alternative : alternatives)
    {
        if (alternative.IsEmpty())
            continue;
        YStringArray terms;
        alternative.Split(u'&', terms, YString());
        Group group;
        for (const YString& term : terms)
            group.Add(YSubstringSearch(term, false));
        groups.Add(std::move(group));
    }
}

bool YSearchTermGroups::Matches(const YString& text) const
{
    if (groups.IsEmpty())
        return true;
    for (const Group& group : groups)
    {
        bool all = true;
        for (const YSubstringSearch& term : group)
            if (term.Find(text, 0) < 0)
            {
                all = false;
                break;
            }
        if (all)
            return true;
    }
    return false;
}
