#pragma once
// Forms of one call timed in turn on the same object and data. Where a call's time moves
// from one run to the next by more than the forms differ (the machine's load, where the
// process's data fell), timing each form in a benchmark of its own compares runs made at
// other times; timed in turn, in samples of a few calls, each form first in turn, the
// fastest samples compare the forms at the same times and places.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <limits>

// Runs the benchmark's loop over `forms`, each sample `calls` calls of one form, and answers
// each form's fastest sample in ns per call.
template <size_t N>
std::array<double, N> FastestInTurn(benchmark::State& state, const std::array<std::function<void()>, N>& forms,
                                    int calls)
{
    std::array<double, N> fastest;
    fastest.fill(std::numeric_limits<double>::infinity());
    size_t first = 0;
    for (auto _ : state)
    {
        first = (first + 1) % N;
        for (size_t turn = 0; turn < N; ++turn)
        {
            const size_t f = (first + turn) % N;
            const auto start = std::chrono::steady_clock::now();
            for (int call = 0; call < calls; ++call)
                forms[f]();
            const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
            fastest[f] = std::min(fastest[f], took.count() / calls);
        }
    }
    return fastest;
}
