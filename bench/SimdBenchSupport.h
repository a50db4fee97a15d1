#pragma once

// Registration shared by the SIMD benchmarks: one benchmark a size, named
// "row/variant/size", so that the table scripts can put the variants side by side.
#include "platform/YInstructionSet.h"
#include "platform/YKernel.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// Whether this processor can run a body of the given instruction set at all.
inline bool SimdBodyRunnable(YSimdBody body)
{
    return int(body) <= int(SimdBodyForLevel(YInstructionSetDetector::Compute(YHardwareProbe())));
}

// For each size n: a Fixture made from n, then step(fixture, n) timed per iteration and
// counted as items(n) items. A variant the processor cannot run stays in the list as
// skipped, so the table shows why its cell is empty.
template <typename Fixture, typename Step, typename Items>
void RegisterSizedBenchmarks(const std::string& row, const char* variant, bool runnable, std::span<const int> sizes,
                             Step step, Items items)
{
    for (int n : sizes)
    {
        const std::string name = row + "/" + variant + "/" + std::to_string(n);
        benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
            if (!runnable)
            {
                state.SkipWithError("the processor lacks this instruction set");
                return;
            }
            auto fixture = std::make_unique<Fixture>(n);
            for (auto _ : state)
            {
                step(*fixture, n);
                benchmark::ClobberMemory();
            }
            state.SetItemsProcessed(int64_t(state.iterations()) * items(n));
        });
    }
}

// The same with n items a run.
template <typename Fixture, typename Step>
void RegisterSizedBenchmarks(const std::string& row, const char* variant, bool runnable, std::span<const int> sizes,
                             Step step)
{
    RegisterSizedBenchmarks<Fixture>(row, variant, runnable, sizes, step, [](int n) { return int64_t(n); });
}
