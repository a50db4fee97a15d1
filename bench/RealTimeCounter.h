#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

// The "realtime" counter of an audio benchmark: how many times faster than real time one
// iteration of `samples` samples at `rate` runs (CPU time, as the benchmarks report).
inline void SetRealTime(benchmark::State& state, int32_t samples, double rate)
{
    state.counters["realtime"] =
        benchmark::Counter(double(samples) / rate, benchmark::Counter::kIsIterationInvariantRate);
}
