// The main vector functions at 64, 1,024 and 65,536 floats: each SIMD body, the body the
// process dispatches to, a plain scalar loop and the same loop vectorised by the
// compiler at -O3. scripts/bench-table.sh turns the results into one table.
#include "YVectorBench/ReferenceLoops.h"
#include "dsp/YAlignedBuffer.h"
#include "platform/YKernel.h"
#include "platform/YVector.h"
#include "platform/YVectorBodies.h"

#include "SimdBenchSupport.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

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

// Registers one function in all its forms; member names the function in both tables.
template <typename ReferenceFn, typename BodyFn, typename DispatchedFn, typename Invoke>
void RegisterFunction(const std::string& function, ReferenceFn ReferenceLoops::*reference, BodyFn YVectorBodies::*body,
                      DispatchedFn dispatched, Invoke invoke)
{
    RegisterVariant(function, "scalar", true, ScalarLoops().*reference, invoke);
    RegisterVariant(function, "O3", true, AutoVectorisedLoops().*reference, invoke);
    const struct
    {
        const char* name;
        YSimdBody body;
    } levels[] = {{"sse2", YSimdBody::Sse2}, {"avx2", YSimdBody::Avx2}, {"avx512", YSimdBody::Avx512}};
    for (const auto& level : levels)
        RegisterVariant(function, level.name, SimdBodyRunnable(level.body), YVectorBodies::For(level.body).*body, invoke);
    RegisterVariant(function, "dispatched", true, dispatched, invoke);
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
