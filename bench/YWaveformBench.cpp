// The waveform kernels at 256, 1,024 and 8,192 samples: the reads, the cubic oscillator,
// the phase ramp and warp types 2, 6, 7, 19, 24 and 29 (linear read, one parameter per
// sample), each body, the kernel the process selects, a plain scalar loop with the math
// library and that loop vectorised by the compiler at -O3. scripts/bench-table.sh turns
// the results into one table.
#include "YWaveformBench/ReferenceLoops.h"
#include "platform/YKernel.h"
#include "simd/waveform/YWaveformKernels.h"

#include "SimdBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// Each kernel becomes a benchmark row whose variants all end in a lambda taking a Fixture and a
// sample count, so the forms of one kernel work on equally built data and differ only in the code
// called. RegisterReads, RegisterAccumulatorKernels and RegisterWarp gather the function pointers
// for a row and pass them through Register. Initialising kRegistered at the end of the file sets
// all of this off.
const int kSizes[] = {256, 1024, 8192};

// A rich table, phases of one cycle and a parameter ramp over 0 to 1.
struct Fixture
{
    explicit Fixture(int n) : phases(n), parameters(n), output(n)
    {
        // The second term is the seventh harmonic of the first, as 14 is 7 times 2, so one cycle
        // spans 8192 entries with amplitudes 0.7 and 0.3.
        for (int j = 0; j < kWaveformEntries; ++j)
            table.Entries()[j] = float(0.7 * std::sin(2 * M_PI * j / 8192) + 0.3 * std::sin(14 * M_PI * j / 8192));
        table.SetGuards();
        for (int i = 0; i < n; ++i)
        {
            // Phases stop short of 1 while parameters reach it: at n = 256 the last phase is
            // 255/256 = 0.99609375 and the last parameter 255/255 = 1. The second division needs n
            // of at least 2, since n = 1 would give 0/0.
            phases[i] = float(i) / float(n);
            parameters[i] = float(i) / float(n - 1);
        }
    }
    YWaveformTable table;
    // Kernels take phases and parameters through const pointers and write to output, so repeated
    // calls on one Fixture see the same input.
    std::vector<float> phases, parameters, output;
};

using Run = std::function<void(Fixture&, int)>;
void Register(const std::string& kernel, const char* variant, bool runnable, const Run& run)
{
    RegisterSizedBenchmarks<Fixture>(kernel, variant, runnable, kSizes, run);
}

struct Variant
{
    const char* name;
    YSimdBody body;
};
const Variant kBodies[] = {{"sse2", YSimdBody::Sse2}, {"avx2", YSimdBody::Avx2}, {"avx512", YSimdBody::Avx512}};

// The warp type is a template argument because the SIMD bodies are instantiated per type. index is
// its position in ReferenceLoops::warp and has to agree with kBenchWarpTypes, as with type 19 at
// index 3; otherwise the row would compare two different warps.
template <int WarpType>
void RegisterWarp(int index)
{
    const std::string kernel = "Warp" + std::to_string(WarpType);
    for (const ReferenceLoops* loops : {&ScalarLoops(), &AutoVectorisedLoops()})
    {
        // The pointer is copied out so that the lambda, which outlives this function, holds no
        // reference to its locals.
        auto loop = loops->warp[index];
        Register(kernel, loops == &ScalarLoops() ? "scalar" : "O3", true, [loop](Fixture& f, int n) {
            loop(f.table.Entries(), f.output.data(), f.phases.data(), f.parameters.data(), n);
        });
    }
    constexpr YKernelBodies<void(WaveformTableHolder, float*, const float*, const float*, int32_t, int32_t, int32_t)>
        bodies{RenderWarpBody<YSimdBody::Sse2, WarpType>, RenderWarpBody<YSimdBody::Avx2, WarpType>,
               RenderWarpBody<YSimdBody::Avx512, WarpType>};
    for (const Variant& variant : kBodies)
    {
        auto body = bodies.For(variant.body);
        // All three bodies are compiled in whatever the machine, so the runnable flag has to go
        // with each variant.
        Register(kernel, variant.name, SimdBodyRunnable(variant.body), [body](Fixture& f, int n) {
            body(f.table.Holder(), f.output.data(), f.phases.data(), f.parameters.data(), 0, n, 0);
        });
    }
    // The kernel is looked up inside the lambda, on each call, whereas the body pointers above are
    // resolved once at registration.
    Register(kernel, "dispatched", true, [](Fixture& f, int n) {
        WarpKernelForType(WarpType)(f.table.Holder(), f.output.data(), f.phases.data(), f.parameters.data(), 0, n, 0);
    });
}

void RegisterReads()
{
    for (bool cubic : {false, true})
    {
        const std::string kernel = cubic ? "ReadCubic" : "ReadLinear";
        for (const ReferenceLoops* loops : {&ScalarLoops(), &AutoVectorisedLoops()})
        {
            auto loop = cubic ? loops->readCubic : loops->readLinear;
            Register(kernel, loops == &ScalarLoops() ? "scalar" : "O3", true,
                     [loop](Fixture& f, int n) { loop(f.table.Entries(), f.output.data(), f.phases.data(), n); });
        }
        constexpr YKernelBodies<void(WaveformTableHolder, float*, const float*, int32_t)> linear{
            ReadWavetableLinearBody<YSimdBody::Sse2>, ReadWavetableLinearBody<YSimdBody::Avx2>,
            ReadWavetableLinearBody<YSimdBody::Avx512>};
        constexpr YKernelBodies<void(WaveformTableHolder, float*, const float*, int32_t)> cubicBodies{
            ReadWavetableCubicBody<YSimdBody::Sse2>, ReadWavetableCubicBody<YSimdBody::Avx2>,
            ReadWavetableCubicBody<YSimdBody::Avx512>};
        for (const Variant& variant : kBodies)
        {
            auto body = cubic ? cubicBodies.For(variant.body) : linear.For(variant.body);
            Register(kernel, variant.name, SimdBodyRunnable(variant.body),
                     [body](Fixture& f, int n) { body(f.table.Holder(), f.output.data(), f.phases.data(), n); });
        }
        // Both functions share one signature, so the conditional yields a single pointer type and
        // one lambda serves both reads.
        auto dispatched = cubic ? ReadWavetableCubic : ReadWavetableLinear;
        Register(kernel, "dispatched", true,
                 [dispatched](Fixture& f, int n) { dispatched(f.table.Holder(), f.output.data(), f.phases.data(), n); });
    }
}

void RegisterAccumulatorKernels()
{
    // These kernels work out phase from a start and an increment and leave the Fixture's phases
    // unused.
    for (const ReferenceLoops* loops : {&ScalarLoops(), &AutoVectorisedLoops()})
    {
        const char* variant = loops == &ScalarLoops() ? "scalar" : "O3";
        auto oscillator = loops->oscillatorCubic;
        auto ramp = loops->phaseRamp;
        // Dividing by n keeps the distance travelled the same at each size: the phase goes from
        // 0.1 towards 3.1, passing 1, 2 and 3. At n = 256 the step is 0.01171875.
        Register("OscillatorCubic", variant, true,
                 [oscillator](Fixture& f, int n) { oscillator(f.table.Entries(), f.output.data(), 0.1, 3.0 / n, n); });
        // The ramp covers a distance of one, from 0.1 towards 1.1, so it passes 1 once at each
        // size.
        Register("FillPhaseRamp", variant, true, [ramp](Fixture& f, int n) { ramp(f.output.data(), 0.1, 1.0 / n, n); });
    }
    constexpr YKernelBodies<double(WaveformTableHolder, float*, double, double, int32_t)> oscillators{
        RenderWavetableCubicBody<YSimdBody::Sse2>, RenderWavetableCubicBody<YSimdBody::Avx2>,
        RenderWavetableCubicBody<YSimdBody::Avx512>};
    constexpr YKernelBodies<double(float*, double, double, int32_t)> ramps{
        FillPhaseRampBody<YSimdBody::Sse2>, FillPhaseRampBody<YSimdBody::Avx2>, FillPhaseRampBody<YSimdBody::Avx512>};
    for (const Variant& variant : kBodies)
    {
        auto oscillator = oscillators.For(variant.body);
        auto ramp = ramps.For(variant.body);
        // The bodies return a double, which the lambda drops, as the reference loops return
        // nothing.
        Register("OscillatorCubic", variant.name, SimdBodyRunnable(variant.body),
                 [oscillator](Fixture& f, int n) { oscillator(f.table.Holder(), f.output.data(), 0.1, 3.0 / n, n); });
        Register("FillPhaseRamp", variant.name, SimdBodyRunnable(variant.body),
                 [ramp](Fixture& f, int n) { ramp(f.output.data(), 0.1, 1.0 / n, n); });
    }
    Register("OscillatorCubic", "dispatched", true,
             [](Fixture& f, int n) { RenderWavetableCubic(f.table.Holder(), f.output.data(), 0.1, 3.0 / n, n); });
    Register("FillPhaseRamp", "dispatched", true,
             [](Fixture& f, int n) { FillPhaseRamp(f.output.data(), 0.1, 1.0 / n, n); });
}

int RegisterAll()
{
    benchmark::AddCustomContext("simd_level", std::to_string(DetectInstructionSet()));
    RegisterReads();
    RegisterAccumulatorKernels();
    // Each argument is the type's position in kBenchWarpTypes.
    RegisterWarp<2>(0);
    RegisterWarp<6>(1);
    RegisterWarp<7>(2);
    RegisterWarp<19>(3);
    RegisterWarp<24>(4);
    RegisterWarp<29>(5);
    return 0;
}

// Registration runs during static initialisation, and the returned 0 only gives this constant a
// value. kSizes and kBodies are defined above it in the same file, so they are ready by then.
const int kRegistered = RegisterAll();
} // namespace
