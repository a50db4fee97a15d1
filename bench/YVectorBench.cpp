// The main vector functions at 64, 1,024 and 65,536 floats: each SIMD body, the body the
// process dispatches to, a plain scalar loop and the same loop vectorised by the
// compiler at -O3; at 65,536 also those forms side by side on one set of arrays
// (Bandwidth/...). scripts/bench-table.sh turns the results into one table.
#include "YVectorBench/ReferenceLoops.h"
#include "dsp/YAlignedBuffer.h"
#include "platform/YKernel.h"
#include "platform/YVector.h"
#include "platform/YVectorBodies.h"

#include "SimdBenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Three arrays of random samples in the framework's 32-byte aligned blocks, as the audio
// path has them.
struct Arrays
{
    explicit Arrays(int n)
    {
        std::mt19937 random(1);
        std::uniform_real_distribution<float> value(-1.0f, 1.0f);
        for (YAlignedBuffer* buffer : {&a, &b, &dst})
        {
            buffer->Resize(n);
            for (float& sample : *buffer)
                sample = value(random);
        }
    }
    YAlignedBuffer a, b, dst;
};

const int kSizes[] = {64, 1024, 65536};

template <typename Fn, typename Invoke>
void RegisterVariant(const std::string& row, const char* variant, bool runnable, Fn fn, Invoke invoke)
{
    RegisterSizedBenchmarks<Arrays>(row, variant, runnable, kSizes,
                                    [=](Arrays& arrays, int n) { invoke(fn, arrays, n); });
}

// Where the arrays exceed the L2 cache, how fast a form runs depends on where its arrays
// fall in memory (which cache sets their pages take: one form gains where another loses,
// by up to a tenth, from one set of arrays to the next) and on what else the machine does
// at that moment, as much as on its code. "Bandwidth/function/n" therefore runs the -O3
// loop and the bodies in turn on several sets of arrays, in samples of a few calls each,
// each form first in turn after a change of set, and gives each form's fastest sample (ns
// per call) as a counter: the bandwidth each form reaches, measured at the same times on
// the same arrays.
constexpr int kBandwidthSize = 65536;
constexpr int kCallsPerSample = 4;
constexpr int kPlacements = 4;

struct TimedForm
{
    std::string name;
    std::function<void(Arrays&, int)> run;
};

void RegisterBandwidth(const std::string& function, std::vector<TimedForm> forms)
{
    const std::string name = "Bandwidth/" + function + "/" + std::to_string(kBandwidthSize);
    benchmark::RegisterBenchmark(name.c_str(), [forms](benchmark::State& state) {
        std::vector<std::unique_ptr<Arrays>> placements;
        for (int p = 0; p < kPlacements; ++p)
            placements.push_back(std::make_unique<Arrays>(kBandwidthSize));
        std::vector<double> fastest(forms.size(), std::numeric_limits<double>::infinity());
        size_t first = 0;
        for (auto _ : state)
            for (const std::unique_ptr<Arrays>& arrays : placements)
            {
                // Untimed: the set's arrays into the caches, the last set's writes out of them.
                forms[0].run(*arrays, kBandwidthSize);
                benchmark::ClobberMemory();
                // Each form in turn comes first after the untimed call.
                first = (first + 1) % forms.size();
                for (size_t turn = 0; turn < forms.size(); ++turn)
                {
                    const size_t f = (first + turn) % forms.size();
                    const auto start = std::chrono::steady_clock::now();
                    for (int call = 0; call < kCallsPerSample; ++call)
                    {
                        forms[f].run(*arrays, kBandwidthSize);
                        benchmark::ClobberMemory();
                    }
                    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
                    fastest[f] = std::min(fastest[f], took.count() / kCallsPerSample);
                }
            }
        for (size_t f = 0; f < forms.size(); ++f)
            state.counters[forms[f].name] = fastest[f];
    });
}

// Registers one function in all its forms; member names the function in both tables.
template <typename ReferenceFn, typename BodyFn, typename DispatchedFn, typename Invoke>
void RegisterFunction(const std::string& function, ReferenceFn ReferenceLoops::*reference, BodyFn YVectorBodies::*body,
                      DispatchedFn dispatched, Invoke invoke)
{
    RegisterVariant(function, "scalar", true, ScalarLoops().*reference, invoke);
    RegisterVariant(function, "O3", true, AutoVectorisedLoops().*reference, invoke);
    const auto timed = [invoke](const char* form, auto fn) {
        return TimedForm{form, [invoke, fn](Arrays& arrays, int n) { invoke(fn, arrays, n); }};
    };
    std::vector<TimedForm> forms = {timed("O3", AutoVectorisedLoops().*reference)};
    const struct
    {
        const char* name;
        YSimdBody body;
    } levels[] = {{"sse2", YSimdBody::Sse2}, {"avx2", YSimdBody::Avx2}, {"avx512", YSimdBody::Avx512}};
    for (const auto& level : levels)
    {
        const bool runnable = SimdBodyRunnable(level.body);
        RegisterVariant(function, level.name, runnable, YVectorBodies::For(level.body).*body, invoke);
        if (runnable)
            forms.push_back(timed(level.name, YVectorBodies::For(level.body).*body));
    }
    RegisterVariant(function, "dispatched", true, dispatched, invoke);
    forms.push_back(timed("dispatched", dispatched));
    RegisterBandwidth(function, std::move(forms));
}

const auto kBinary = [](auto fn, Arrays& x, int n) { fn(x.a.GetData(), x.b.GetData(), x.dst.GetData(), n); };
const auto kReduce = [](auto fn, Arrays& x, int n) { benchmark::DoNotOptimize(fn(x.a.GetData(), n)); };

int Register()
{
    benchmark::AddCustomContext("simd_level", std::to_string(DetectInstructionSet()));
    RegisterFunction("Add", &ReferenceLoops::add, &YVectorBodies::add,
                     static_cast<void (*)(const float*, const float*, float*, int)>(YVector::Add), kBinary);
    RegisterFunction("Multiply", &ReferenceLoops::multiply, &YVectorBodies::multiply,
                     static_cast<void (*)(const float*, const float*, float*, int)>(YVector::Multiply), kBinary);
    RegisterFunction("AddProduct", &ReferenceLoops::addProduct, &YVectorBodies::addProduct,
                     YVector::AddProduct, kBinary);
    RegisterFunction(
        "MultiplyByConstant", &ReferenceLoops::multiplyByConstant, &YVectorBodies::multiplyByConstant,
        static_cast<void (*)(const float*, float, float*, int)>(YVector::MultiplyByConstant),
        [](auto fn, Arrays& x, int n) { fn(x.a.GetData(), 0.7f, x.dst.GetData(), n); });
    RegisterFunction(
        "ThresholdBelow", &ReferenceLoops::thresholdBelow, &YVectorBodies::thresholdBelow,
        YVector::ThresholdBelow,
        [](auto fn, Arrays& x, int n) { fn(x.a.GetData(), x.dst.GetData(), n, 0.1f); });
    RegisterFunction(
        "Clamp", &ReferenceLoops::clamp, &YVectorBodies::clamp,
        YVector::Clamp,
        [](auto fn, Arrays& x, int n) { fn(x.a.GetData(), x.dst.GetData(), n, -0.5f, 0.5f); });
    RegisterFunction("SumAccurate", &ReferenceLoops::sumAccurate, &YVectorBodies::sumAccurate,
                     YVector::SumAccurate, kReduce);
    RegisterFunction(
        "DotProduct", &ReferenceLoops::dotProduct, &YVectorBodies::dotProduct,
        YVector::DotProduct,
        [](auto fn, Arrays& x, int n) { benchmark::DoNotOptimize(fn(x.a.GetData(), x.b.GetData(), n)); });
    RegisterFunction("Max", &ReferenceLoops::max, &YVectorBodies::max,
                     YVector::Max, kReduce);
    RegisterFunction("MaxAbs", &ReferenceLoops::maxAbs, &YVectorBodies::maxAbs,
                     YVector::MaxAbs, kReduce);
    return 0;
}

const int kRegistered = Register();
} // namespace
