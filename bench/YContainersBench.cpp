#include "core/YDoubleArray.h"
#include "core/YPointerArray.h"
#include "core/YStringMap.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

// Appending stays amortised constant: the capacity doubles.
static void ArrayAppend(benchmark::State& state)
{
    for (auto _ : state)
    {
        YArray<int, 4> array;
        for (int64_t i = 0; i < state.range(0); ++i)
            array.Add(int(i));
        benchmark::DoNotOptimize(array.GetData());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ArrayAppend)->Arg(4)->Arg(1024)->Arg(1 << 16);

// Lookups in a map of n names (the registries and text tables hold tens to thousands).
static void StringMapFind(benchmark::State& state)
{
    YStringMap<int> map;
    std::vector<YString> keys;
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        keys.push_back(YString("Parameter Name ") + YString::FromInt(i));
        map.Add(keys.back(), int(i));
    }
    size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(map.Find(keys[next]));
        next = (next + 1) % keys.size();
    }
}
BENCHMARK(StringMapFind)->Arg(32)->Arg(1024)->Arg(16384);

// The tolerant merge sort, on the stack below 25,600 values and on the heap above.
static void DoubleArraySort(benchmark::State& state)
{
    std::mt19937 random(1);
    YDoubleArray values;
    for (int64_t i = 0; i < state.range(0); ++i)
        values.Add(double(random()) / 1024.0);
    for (auto _ : state)
    {
        state.PauseTiming();
        YDoubleArray array(values);
        state.ResumeTiming();
        array.Sort();
        benchmark::DoNotOptimize(array.GetData());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DoubleArraySort)->Arg(1000)->Arg(25599)->Arg(100000);
