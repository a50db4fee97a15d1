#include "params/YExpression.h"
#include "params/YTargetExpression.h"

#include <benchmark/benchmark.h>

// Target expressions are compiled when their text changes and evaluated once per target
// in every multiparameter update on the audio thread. Items are evaluations.
namespace
{
constexpr const char* TypicalText = "limit(fromdb(todb(x)*0.5)+mp1*0.25-(p2>0.5?0.1:0),0,1)";

void BM_CompileTargetExpression(benchmark::State& state)
{
    YTargetExpression expression;
    for (auto _ : state)
    {
        expression.Reset();
        expression.Compile(TypicalText);
        benchmark::DoNotOptimize(expression.IsIdentity());
    }
}
BENCHMARK(BM_CompileTargetExpression);

void BM_EvaluateTargetExpression(benchmark::State& state)
{
    YTargetExpression expression;
    expression.Compile(TypicalText);
    double x = 0;
    for (auto _ : state)
    {
        x = x < 1 ? x + 1e-3 : 0;
        benchmark::DoNotOptimize(expression.Evaluate(x));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateTargetExpression);
} // namespace
