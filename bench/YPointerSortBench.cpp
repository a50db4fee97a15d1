#include "core/YPointerArray.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

// Sorting 25,600 pointers by their objects' keys (a control's children, a list's rows)
// against std::stable_sort on the same data. Each round first restores the unsorted
// order, which both benchmarks pay alike. The argument is the number of distinct keys:
// random keys, and long runs of equal ones.
namespace
{
constexpr int32_t Count = 25600;

struct Item
{
    int key;
};

struct SortData
{
    explicit SortData(int keys)
    {
        std::mt19937 random(7);
        items.resize(Count);
        for (Item& item : items)
            item.key = int(random() % uint32_t(keys));
        for (Item& item : items)
            unsorted.push_back(&item);
        std::shuffle(unsorted.begin(), unsorted.end(), random);
    }
    std::vector<Item> items;
    std::vector<Item*> unsorted;
};
} // namespace

static void PointerArraySort(benchmark::State& state)
{
    const SortData data(int(state.range(0)));
    YPointerArray<Item> array;
    for (Item* item : data.unsorted)
        array.Add(item);
    for (auto _ : state)
    {
        std::memcpy(array.GetData(), data.unsorted.data(), sizeof(Item*) * Count);
        array.Sort([](const Item* a, const Item* b) { return a->key - b->key; });
        benchmark::DoNotOptimize(array.GetData());
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(PointerArraySort)->Arg(1 << 30)->Arg(16);

static void StdStableSort(benchmark::State& state)
{
    const SortData data(int(state.range(0)));
    std::vector<Item*> array = data.unsorted;
    for (auto _ : state)
    {
        std::memcpy(array.data(), data.unsorted.data(), sizeof(Item*) * Count);
        std::stable_sort(array.begin(), array.end(), [](const Item* a, const Item* b) { return a->key < b->key; });
        benchmark::DoNotOptimize(array.data());
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(StdStableSort)->Arg(1 << 30)->Arg(16);
