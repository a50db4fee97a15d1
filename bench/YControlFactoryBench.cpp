// Looking element names up in the process's element registry: every registered name in
// turn, as written and in upper case (the hash and the comparison fold the case).
#include "controls/YControlCreators.h"
#include "gui/YControlFactory.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <string>
#include <vector>

namespace
{
std::vector<YString> RegisteredNames(bool upperCase)
{
    std::vector<YString> names;
    const YControlFactory& registry = YControlFactory::Get();
    for (int32_t bucket = 0; bucket < YControlFactory::ElementBucketCount; ++bucket)
        for (const YString& name : registry.GetElementNames(bucket))
        {
            std::string text = name.ToUtf8();
            if (upperCase)
                for (char& c : text)
                    c = char(std::toupper(static_cast<unsigned char>(c)));
            names.push_back(YString(text.c_str()));
        }
    return names;
}

void LookUp(benchmark::State& state, bool upperCase)
{
    YControlFactory::InstallRegistration(&RegisterControlCreators);
    const std::vector<YString> names = RegisteredNames(upperCase);
    const YControlFactory& registry = YControlFactory::Get();
    for (auto _ : state)
        for (const YString& name : names)
            benchmark::DoNotOptimize(registry.FindCreator(name));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(names.size()));
    state.counters["names"] = double(names.size());
    state.counters["ns_per_lookup"] =
        benchmark::Counter(double(state.iterations()) * double(names.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FindCreator(benchmark::State& state) { LookUp(state, false); }
void BM_FindCreatorUpperCase(benchmark::State& state) { LookUp(state, true); }
} // namespace

BENCHMARK(BM_FindCreator);
BENCHMARK(BM_FindCreatorUpperCase);
