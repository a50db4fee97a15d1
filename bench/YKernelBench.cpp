// The busiest kernel of each SIMD family at 64, 1,024 and 65,536 elements: each body, the
// body the process dispatches to, a plain scalar loop and the same loop vectorised by the
// compiler at -O3. scripts/bench-table.sh turns the results into one table.
#include "YKernelBench/KernelLoops.h"
#include "dsp/YAlignedBuffer.h"
#include "platform/YKernel.h"
#include "simd/YChannelKernelBodies.h"
#include "simd/YDoubleKernelBodies.h"
#include "simd/YFloatKernelBodies.h"
#include "simd/YLayoutKernelBodies.h"
#include "simd/YModulationKernelBodies.h"
#include "simd/YPanoramaBodies.h"
#include "simd/YSpectralTiltBodies.h"
#include "simd/YTableKernelBodies.h"

#include "AudioFloatingPoint.h"
#include "SimdBenchSupport.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace
{
// Random samples in the framework's 32-byte aligned blocks, as the audio path has them:
// three float arrays of n (the strided source twice that), doubles, and a table of n + 4
// samples behind a guard slot.
struct Arrays
{
    explicit Arrays(int n) : doubles(size_t(n)), doubleDst(size_t(n))
    {
        std::mt19937 random(1);
        std::uniform_real_distribution<float> value(-1.0f, 1.0f);
        const int sizes[] = {n, n, n, 2 * n, n + 5};
        YAlignedBuffer* buffers[] = {&a, &b, &dst, &wide, &table};
        for (int k = 0; k < 5; ++k)
        {
            buffers[k]->Resize(sizes[k]);
            for (float& sample : *buffers[k])
                sample = value(random);
        }
        for (double& x : doubles)
            x = value(random);
        channels[0] = a.GetData();
        channels[1] = b.GetData();
    }
    YAlignedBuffer a, b, dst, wide, table;
    std::vector<double> doubles, doubleDst;
    const float* channels[2];
};

const int kSizes[] = {64, 1024, 65536};

template <typename Fn, typename Invoke>
void RegisterVariant(const std::string& row, const char* variant, bool runnable, Fn fn, Invoke invoke)
{
    RegisterSizedBenchmarks<Arrays>(row, variant, runnable, kSizes,
                                    [=](Arrays& arrays, int n) { invoke(fn, arrays, n); });
}

// Registers one kernel in all its forms: the reference loops, the three bodies and the
// dispatched entry point.
template <typename Fn, typename Invoke>
void RegisterKernel(const std::string& family, Fn KernelLoops::*loop, Fn sse2, Fn avx2, Fn avx512, Fn dispatched,
                    Invoke invoke)
{
    RegisterVariant(family, "scalar", true, ScalarKernelLoops().*loop, invoke);
    RegisterVariant(family, "O3", true, AutoVectorisedKernelLoops().*loop, invoke);
    RegisterVariant(family, "sse2", true, sse2, invoke);
    RegisterVariant(family, "avx2", SimdBodyRunnable(YSimdBody::Avx2), avx2, invoke);
    RegisterVariant(family, "avx512", SimdBodyRunnable(YSimdBody::Avx512), avx512, invoke);
    RegisterVariant(family, "dispatched", true, dispatched, invoke);
}

#define Y_KERNEL_FORMS(Name) YSimdSse2::Name, YSimdAvx2::Name, YSimdAvx512::Name, &::Name

int Register()
{
    // As on the audio path: denormals flushed to zero (the kernels that work in place
    // would otherwise decay into them over the iterations).
    SetAudioFloatingPointMode();
    benchmark::AddCustomContext("simd_level", std::to_string(DetectInstructionSet()));
    RegisterKernel("AddScaled", &KernelLoops::addScaled, Y_KERNEL_FORMS(AddScaled),
                   [](auto fn, Arrays& x, int n) { fn(x.dst.GetData(), x.a.GetData(), n, 0.7f); });
    RegisterKernel("SumChannelPowersScaled", &KernelLoops::sumChannelPowersScaled, Y_KERNEL_FORMS(SumChannelPowersScaled),
                   [](auto fn, Arrays& x, int n) { fn(x.dst.GetData(), x.channels, 2, n, 0.5f); });
    RegisterKernel("GatherStrided", &KernelLoops::gatherStrided, Y_KERNEL_FORMS(GatherStrided),
                   [](auto fn, Arrays& x, int n) { fn(x.dst.GetData(), x.wide.GetData(), n, 2); });
    RegisterKernel("PanStereo", &KernelLoops::panStereo, Y_KERNEL_FORMS(PanStereo), [](auto fn, Arrays& x, int n) {
        fn(x.dst.GetData(), x.wide.GetData(), x.a.GetData(), x.b.GetData(), n, 1.0f, 0.3f, false, nullptr);
    });
    RegisterKernel("CombineMultiply", &KernelLoops::combineMultiply, Y_KERNEL_FORMS(CombineMultiply),
                   [](auto fn, Arrays& x, int n) { fn(x.dst.GetData(), x.a.GetData(), n, 0.5f); });
    RegisterKernel("ScaleThenOffsetDouble", &KernelLoops::scaleThenOffsetDouble, Y_KERNEL_FORMS(ScaleThenOffsetDouble),
                   [](auto fn, Arrays& x, int n) { fn(x.doubleDst.data(), x.doubles.data(), n, 0.7, 0.1); });
    RegisterKernel("InterpolateAtIndexRamp", &KernelLoops::interpolateAtIndexRamp,
                   Y_KERNEL_FORMS(InterpolateAtIndexRamp), [](auto fn, Arrays& x, int n) {
                       fn(x.dst.GetData(), n, x.table.GetData() + 1, n + 2, 1.0, 0.9993);
                   });
    RegisterKernel("ApplySpectralTilt", &KernelLoops::applySpectralTilt, Y_KERNEL_FORMS(ApplySpectralTilt),
                   [](auto fn, Arrays& x, int n) { fn(x.dst.GetData(), x.a.GetData(), n, 4.5, 48000.0); });
    return 0;
}

const int kRegistered = Register();
} // namespace
