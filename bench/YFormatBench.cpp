// Composing short texts is on the path of every parameter display and should need no
// heap memory: the formatter and texts up to 59 characters live on the stack.
#include "core/YFormat.h"

#include <benchmark/benchmark.h>

static void ParameterValueText(benchmark::State& state)
{
    double value = -3.25;
    for (auto _ : state)
    {
        YFormat formatter("{+0.2} dB");
        formatter.ArgDouble(value);
        benchmark::DoNotOptimize(formatter.GetText().GetLength());
        value += 0.01;
    }
}
BENCHMARK(ParameterValueText);

static void DateText(benchmark::State& state)
{
    for (auto _ : state)
    {
        YFormat formatter("{0:04}-{1:02}-{2:02}");
        formatter.ArgInt(2024).ArgInt(5).ArgInt(17);
        benchmark::DoNotOptimize(formatter.GetText().GetLength());
    }
}
BENCHMARK(DateText);
