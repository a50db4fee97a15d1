// The waveshaper's plain and threshold kernels of every curve group, with the even-harmonics
// term, at 64, 1,024 and 65,536 samples: each copy, the kernel the process selects, a
// plain scalar loop of the same formula and that loop vectorised by the compiler at -O3.
// scripts/bench-table.sh turns the results into one table.
#include "YWaveshaperBench/ReferenceShapes.h"
#include "dsp/YAlignedBuffer.h"
#include "dsp/YWaveShaper.h"
#include "platform/YKernel.h"
#include "simd/waveshaper/YWaveshaperCopies.h"

#include "SimdBenchSupport.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace
{
const char* const kGroupNames[7] = {"Soft1", "Soft2", "Soft3", "Soft4", "Clip1", "Clip2", "Clip3"};
const int kSizes[] = {64, 1024, 65536};

// Samples over the whole curve and a little beyond, in 32-byte aligned blocks.
struct Signal
{
    explicit Signal(int n)
    {
        std::mt19937 random(1);
        std::uniform_real_distribution<float> value(-1.2f, 1.2f);
        input.Resize(n);
        output.Resize(n);
        for (float& sample : input)
            sample = value(random);
    }
    YAlignedBuffer input, output;
};

YWaveShaper Shaper(int type, bool threshold)
{
    YWaveShaper shaper;
    shaper.ShapeType = type;
    shaper.Antialiased = 0;
    shaper.FillCoefficients(threshold ? 0.3 : 0.0);
    shaper.Mix = 0.8f;
    shaper.EvenHarmonics = 0.3f;
    return shaper;
}

template <typename Run>
void Register(const std::string& kernel, const char* variant, bool runnable, int type, bool threshold, Run run)
{
    const YWaveShaper shaper = Shaper(type, threshold);
    RegisterSizedBenchmarks<Signal>(kernel, variant, runnable, kSizes, [=](Signal& signal, int n) {
        run(shaper, signal.input.GetData(), signal.output.GetData(), n);
    });
}

void RegisterKernel(int type, bool threshold)
{
    const std::string kernel = std::string(kGroupNames[type]) + (threshold ? "Threshold" : "");
    auto reference = [](ReferenceShape shape) {
        return [shape](const YWaveShaper& shaper, const float* input, float* output, int n) { shape(shaper, input, output, n); };
    };
    const ReferenceShape scalar = threshold ? ScalarShapes().threshold[type] : ScalarShapes().plain[type];
    const ReferenceShape vectorised = threshold ? AutoVectorisedShapes().threshold[type] : AutoVectorisedShapes().plain[type];
    Register(kernel, "scalar", true, type, threshold, reference(scalar));
    Register(kernel, "O3", true, type, threshold, reference(vectorised));
    const struct
    {
        const char* name;
        YSimdBody body;
        WaveshaperKernel (*select)(uint8_t, uint8_t, uint8_t, int32_t);
    } copies[] = {{"sse2", YSimdBody::Sse2, SelectWaveshaperSse2},
                  {"avx2", YSimdBody::Avx2, SelectWaveshaperAvx2},
                  {"avx512", YSimdBody::Avx512, SelectWaveshaperAvx512},
                  {"dispatched", YSimdBody::Sse2, SelectWaveshaper}};
    for (const auto& copy : copies)
    {
        // A copy's table may only be asked on a processor that runs the copy.
        const bool runnable = SimdBodyRunnable(copy.body);
        const WaveshaperKernel body = runnable ? copy.select(0, threshold, 0, type) : nullptr;
        Register(kernel, copy.name, runnable, type, threshold,
                 [body](const YWaveShaper& shaper, const float* input, float* output, int n) {
                     body(&shaper, nullptr, input, output, n);
                 });
    }
}

int RegisterAll()
{
    benchmark::AddCustomContext("simd_level", std::to_string(DetectInstructionSet()));
    for (int type = 0; type < 7; ++type)
        for (bool threshold : {false, true})
            RegisterKernel(type, threshold);
    return 0;
}

const int kRegistered = RegisterAll();
} // namespace
