#pragma once

#include "core/YArray.h"
#include "core/YSubstringSearch.h"

// A user's search text as alternatives of required terms: '|' separates alternatives,
// '&' the terms of one alternative (no quoting, escaping or wildcards). A text matches
// when every term of some alternative occurs in it, without regard to case ('A'-'Z')
// and accents. An empty term occurs everywhere; no alternatives at all match every text.
class YSearchTermGroups
{
public:
    void Set(const YString& search);
    bool Matches(const YString& text) const;
    void Clear() { groups.Free(); }
    int32_t GetGroupCount() const { return groups.GetCount(); }

private:
    using Group = YArray<YSubstringSearch>;
    YArray<Group> groups;
};
