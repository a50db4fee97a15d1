/*
 * Finds rows of a host parameter table by name, by parameter object or by shared words. Each
 * lookup fills its own list on first use and then searches that list, so Clear has to run before
 * the rows or their names change. The name list keeps pointers to the rows' texts, which must
 * outlive it.
 */
#include "plugin/YHostParameterIndex.h"

#include "plugin/YHostParameter.h"
#include "plugin/YParameterNameRules.h"

#include <algorithm>
#include <cstring>

namespace
{
// The sort and the search must both use this order, or the binary search misses entries.
bool NameBefore(uint32_t hashA, const char* a, uint32_t hashB, const char* b)
{
    return hashA != hashB ? hashA < hashB : std::strcmp(a, b) < 0;
}
}

int32_t YHostParameterIndex::FindName(const Rows& rows, const std::string& name)
{
    if (names.empty())
    {
        names.reserve(size_t(rows.GetCount()));
        for (int32_t i = 0; i < rows.GetCount(); ++i)
            names.push_back({YParameterNameRules::Hash(rows[i]->GetName()), rows[i]->GetName(), i});
        // Stable, so equal names stay in table order and the search finds the lowest row: of rows
        // 2 and 5 with one name, 2.
        std::stable_sort(names.begin(), names.end(), [](const NameEntry& a, const NameEntry& b) {
            return NameBefore(a.Hash, a.Name, b.Hash, b.Name);
        });
    }
    // A name with an embedded zero byte matches no row.
    if (name.find('\0') != std::string::npos)
        return -1;
    const uint32_t hash = YParameterNameRules::Hash(name.c_str());
    const auto found = std::lower_bound(names.begin(), names.end(), hash, [&](const NameEntry& entry, uint32_t) {
        return NameBefore(entry.Hash, entry.Name, hash, name.c_str());
    });
    // The search stops at the first entry not before the name, which may be a different one.
    // "gain" and "Gain" share a hash but differ in bytes, so they do not match.
    if (found == names.end() || found->Hash != hash || name != found->Name)
        return -1;
    return found->Row;
}

int32_t YHostParameterIndex::FindParameter(const Rows& rows, const YParameterBase* parameter)
{
    if (parameters.empty())
    {
        parameters.reserve(size_t(rows.GetCount()));
        for (int32_t i = 0; i < rows.GetCount(); ++i)
            parameters.push_back({rows[i]->GetParameter(), i});
        std::stable_sort(parameters.begin(), parameters.end(), [](const ParameterEntry& a, const ParameterEntry& b) {
            // std::less orders pointers to unrelated objects, which a plain < does not guarantee.
            return std::less<const YParameterBase*>()(a.Parameter, b.Parameter);
        });
    }
    const auto found =
        std::lower_bound(parameters.begin(), parameters.end(), parameter, [](const ParameterEntry& entry, auto key) {
            return std::less<const YParameterBase*>()(entry.Parameter, key);
        });
    return found != parameters.end() && found->Parameter == parameter ? found->Row : -1;
}

int32_t YHostParameterIndex::FindMostSimilar(const Rows& rows, const std::string& name)
{
    if (wordSets.empty())
    {
        wordSets.reserve(size_t(rows.GetCount()));
        for (int32_t i = 0; i < rows.GetCount(); ++i)
            wordSets.push_back(YParameterNameRules::SplitWords(rows[i]->GetName()));
    }
    const std::vector<std::string> words = YParameterNameRules::SplitWords(name);
    int32_t best = -1;
    int32_t bestCount = 0;
    for (size_t row = 0; row < wordSets.size(); ++row)
    {
        const std::vector<std::string>& rowWords = wordSets[row];
        // A word repeated in the searched name counts each time it occurs.
        int32_t shared = 0;
        for (const std::string& word : words)
            if (std::find(rowWords.begin(), rowWords.end(), word) != rowWords.end())
                ++shared;
        // Strictly greater, so the first row wins a tie: shared counts of 1, 2, 2 give row 1, and
        // all zeros leave -1.
        if (shared > bestCount)
        {
            best = int32_t(row);
            bestCount = shared;
        }
    }
    return best;
}

void YHostParameterIndex::Clear()
{
    // An empty list is the sign for the next lookup to rebuild it.
    names = {};
    parameters = {};
    wordSets = {};
}
