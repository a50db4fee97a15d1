/*
 * Times the text classes at copying, growing, comparing and sorting. Each benchmark prepares its
 * input before the loop and passes its result to DoNotOptimize, which keeps the compiler from
 * dropping the work. The benchmarks share no state, so they can run in any order or alone.
 */
#include "core/YHashedString.h"
#include "core/YString.h"
#include "core/YStringCompare.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Copying a long text costs one atomic increment, a short one a small inline copy.
static void CopyLongText(benchmark::State& state)
{
    const YString text(std::string(200, 'x').c_str());
    for (auto _ : state)
    {
        YString copy(text);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(CopyLongText);

static void CopyShortText(benchmark::State& state)
{
    const YString text("Output Gain");
    for (auto _ : state)
    {
        YString copy(text);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(CopyShortText);

// Repeated appends reallocate only at powers of two.
static void AppendCharacters(benchmark::State& state)
{
    for (auto _ : state)
    {
        // A new text on every pass makes the growth from empty part of the measurement.
        YString text;
        for (int64_t i = 0; i < state.range(0); ++i)
            text.Append(u'a');
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AppendCharacters)->Arg(64)->Arg(4096);

static void HashedKeyLookupCompare(benchmark::State& state)
{
    // The two keys differ only in letter case.
    const YHashedString key("OutputGain"), other("outputgain");
    for (auto _ : state)
        benchmark::DoNotOptimize(key.Compare(other));
}
BENCHMARK(HashedKeyLookupCompare);

static void SortFileNames(benchmark::State& state)
{
    std::vector<YString> names;
    // 7919 shares no factor with 1000 or 10000, so the names are distinct and out of order: for
    // 1000 names, the numbers start 0, 919, 838.
    for (int64_t i = 0; i < state.range(0); ++i)
        names.emplace_back(("Preset " + std::to_string((i * 7919) % state.range(0))).c_str());
    for (auto _ : state)
    {
        // The sort works in place, so each pass needs a fresh unsorted copy, made while the clock
        // is stopped.
        state.PauseTiming();
        std::vector<YString> items(names);
        state.ResumeTiming();
        SortNoCase(items.data(), static_cast<int32_t>(items.size()));
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(SortFileNames)->Arg(1000)->Arg(10000);
