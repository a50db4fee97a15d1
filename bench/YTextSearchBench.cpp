#include "core/YKeywordSets.h"
#include "core/YSearchTermGroups.h"
#include "core/YSubstringSearch.h"

#include <benchmark/benchmark.h>

#include <string>

// The preset browser filters every preset name through the user's search terms.
static void SearchTermsOverNames(benchmark::State& state)
{
    YSearchTermGroups groups;
    groups.Set(YString(u"bass&clean|guitar&cr\u00E8me"));
    const YString names[] = {YString("Clean Bass DI"), YString("Crunchy Guitar"), YString(u"Cr\u00E8me Guitar Lead"),
                             YString("Mixing Bus Glue"), YString("Default")};
    for (auto _ : state)
        for (const YString& name : names)
            benchmark::DoNotOptimize(groups.Matches(name));
}
BENCHMARK(SearchTermsOverNames);

// Quick Search skips ahead by the shift table on long texts.
static void SubstringSearchLongText(benchmark::State& state)
{
    std::u16string text(4000, u'a');
    text += u"needle";
    const YString haystack(text.c_str());
    const YSubstringSearch search(YString("NEEDLE"), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(search.Find(haystack, 0));
}
BENCHMARK(SubstringSearchLongText);

// Loading a setting turns its stored name back into an index without allocating.
static void KeywordLookup(benchmark::State& state)
{
    const YString name("Straight & Triplets (16)");
    const auto& set = YKeywordSets::ADSRTempoSync();
    for (auto _ : state)
        benchmark::DoNotOptimize(set.IndexOf(name));
}
BENCHMARK(KeywordLookup);
