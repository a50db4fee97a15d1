// The segment evaluators (one per family, float arrays of 64, 1,024 and 65,536 positions)
// and the biquad cascades (one section, four, the resampler's ten paired ones, over
// 1,024 samples): each SIMD body, the dispatched kernel, a plain scalar loop and the same
// loop vectorised by the compiler at -O3. scripts/bench-table.sh turns the results into
// its tables.
#include "YSegmentBiquadBench/ReferenceLoops.h"
#include "dsp/YAlignedBuffer.h"
#include "platform/YKernel.h"
#include "simd/biquad/YBiquadKernelBodies.h"
#include "simd/segments/YSegmentKernelBodies.h"

#include "SimdBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
using namespace SegmentBenchShapes;

const int kSizes[] = {64, 1024, 65536};
constexpr int kCascadeLength = 1024;

// Indexed by the same level as the arrays BODIES builds, so the order here and in that macro must
// stay the same, or a body would run under another's name and processor check.
const struct
{
    const char* name;
    YSimdBody body;
} kLevels[] = {{"sse2", YSimdBody::Sse2}, {"avx2", YSimdBody::Avx2}, {"avx512", YSimdBody::Avx512}};

// Positions inside every benchmark shape's segment (0.25 to 0.58).
struct Positions
{
    explicit Positions(int n)
    {
        // The fixed seed gives each variant of a size the same input. The input buffer is filled
        // first, so its values do not depend on the output's.
        std::mt19937 random(1);
        std::uniform_real_distribution<float> value(0.25f, 0.58f);
        for (YAlignedBuffer* buffer : {&in, &out})
        {
            buffer->Resize(n);
            for (float& x : *buffer)
                x = value(random);
        }
    }
    YAlignedBuffer in, out;
};

// run(out, in, n) for each size, as "family/variant/n".
template <typename Run>
void RegisterVariant(const std::string& family, const char* variant, bool runnable, Run run)
{
    // The closure copies run, so it holds nothing that belongs to this call's frame.
    RegisterSizedBenchmarks<Positions>(family, variant, runnable, kSizes,
                                       [=](Positions& p, int n) { run(p.out.GetData(), p.in.GetData(), n); });
}

// One array evaluator family: the reference loops, the three bodies and the kernel.
template <typename Record>
void RegisterArray(const std::string& family, void (*SegmentReferenceLoops::*loop)(float*, const float*, int),
                   const Record& record, void (*const (&bodies)[3])(const Record*, float*, const float*, int32_t),
                   void (*dispatched)(const Record*, float*, const float*, int32_t))
{
    const auto scalar = ScalarSegmentLoops().*loop, o3 = AutoVectorisedSegmentLoops().*loop;
    RegisterVariant(family, "scalar", true, [=](float* out, const float* in, int n) { scalar(out, in, n); });
    RegisterVariant(family, "O3", true, [=](float* out, const float* in, int n) { o3(out, in, n); });
    for (int level = 0; level < 3; ++level)
    {
        const auto body = bodies[level];
        // Capturing the record by copy copies the object behind the reference, so &record is the
        // address of the closure's own copy and stays valid after this function returns.
        RegisterVariant(family, kLevels[level].name, SimdBodyRunnable(kLevels[level].body),
                        [=](float* out, const float* in, int n) { body(&record, out, in, n); });
    }
    RegisterVariant(family, "dispatched", true,
                    [=](float* out, const float* in, int n) { dispatched(&record, out, in, n); });
}

// Pastes the suffixes onto the name and yields a braced list, usable only as an initialiser. A new
// level needs an entry here and in kLevels, and the array sizes and loop bounds of 3 changed with
// them.
#define BODIES(name) {name##Sse2, name##Avx2, name##Avx512}

void RegisterSegments()
{
    // The braces fill the records of this function by position, so their order has to follow each
    // record's own.
    static const YQuadraticCoefficients quadratic{kA, kB, kC};
    static void (*const quadraticBodies[3])(const YQuadraticCoefficients*, float*, const float*, int32_t) =
        BODIES(EvalQuadraticArray);
    RegisterArray("Quadratic", &SegmentReferenceLoops::quadratic, quadratic, quadraticBodies, EvalQuadraticArray);

    // Filled field by field in a lambda called on the spot, which lets the finished record be
    // const.
    static const YRootQuadraticCoefficients root = [] {
        YRootQuadraticCoefficients r;
        r.A = kA;
        r.B = kB;
        r.C = kC;
        r.G = kK;
        r.V = kD;
        r.InverseG = kH;
        r.O = kX0;
        return r;
    }();
    static void (*const rootBodies[3])(const YRootQuadraticCoefficients*, float*, const float*, int32_t) =
        BODIES(EvalRootQuadraticArray);
    RegisterArray("RootQuadratic", &SegmentReferenceLoops::rootQuadratic, root, rootBodies, EvalRootQuadraticArray);

    static const YCubicCoefficients cubic{kD, kA, kB, kC};
    static void (*const cubicBodies[3])(const YCubicCoefficients*, float*, const float*, int32_t) =
        BODIES(EvalCubicArray);
    RegisterArray("Cubic", &SegmentReferenceLoops::cubic, cubic, cubicBodies, EvalCubicArray);

    static const YQuarticCoefficients quartic{-kX0, kD, kA, kB, kC, kY0};
    static void (*const quarticBodies[3])(const YQuarticCoefficients*, float*, const float*, int32_t) =
        BODIES(EvalQuarticArray);
    RegisterArray("Quartic", &SegmentReferenceLoops::quartic, quartic, quarticBodies, EvalQuarticArray);

    static const YPowerCurveCoefficients power{-kX0, kK, kY0, kH, kP, kQ};
    static void (*const powerBodies[3])(const YPowerCurveCoefficients*, float*, const float*, int32_t) =
        BODIES(EvalPowerCurveArray);
    RegisterArray("PowerCurve", &SegmentReferenceLoops::powerCurve, power, powerBodies, EvalPowerCurveArray);

    static const YStairsCoefficients stairs{kX0, kY0, 1 / kK, kK, kH};
    static void (*const stairsBodies[3])(const YStairsCoefficients*, float*, const float*, int32_t) =
        BODIES(EvalStairsArray);
    RegisterArray("Stairs", &SegmentReferenceLoops::stairs, stairs, stairsBodies, EvalStairsArray);

    // Takes 1 / kK and kK like the stairs, but after kH instead of before it; the two lists are
    // not interchangeable.
    static const YPulsesCoefficients pulses{kX0, kY0, kH, 1 / kK, kK};
    static void (*const pulsesBodies[3])(const YPulsesCoefficients*, float*, const float*, int32_t) =
        BODIES(EvalPulsesArray);
    RegisterArray("Pulses", &SegmentReferenceLoops::pulses, pulses, pulsesBodies, EvalPulsesArray);

    static const YSawCoefficients saw{kX0, kY0, kH, kK};
    static void (*const sawBodies[3])(const YSawCoefficients*, float*, const float*, int32_t) = BODIES(EvalSawArray);
    RegisterArray("Saw", &SegmentReferenceLoops::saw, saw, sawBodies, EvalSawArray);

    static const YTrianglesCoefficients triangles{kX0, kY0, kH, kK};
    static void (*const trianglesBodies[3])(const YTrianglesCoefficients*, float*, const float*, int32_t) =
        BODIES(EvalTrianglesArray);
    RegisterArray("Triangles", &SegmentReferenceLoops::triangles, triangles, trianglesBodies, EvalTrianglesArray);

    static const YSinesCoefficients sines{kX0, kY0, kH, kW};
    static void (*const sinesBodies[3])(const YSinesCoefficients*, float*, const float*, int32_t) =
        BODIES(EvalSinesArray);
    RegisterArray("Sines", &SegmentReferenceLoops::sines, sines, sinesBodies, EvalSinesArray);

    // The linear ramp: positions formed inside.
    static const YLinearCoefficients linear{kY0, kK};
    // Fits a ramp function to the run(out, in, n) signature and ignores the input array. With
    // start 0.25 and step 1 / n the range hardly depends on the size: 64 points end at 0.25 + 63 /
    // 64 = 1.234. The lambdas use linear without capturing it, which works only because it is
    // static.
    const auto ramp = [](void (*fn)(const YLinearCoefficients*, float*, double, double, int32_t)) {
        return [fn](float* out, const float*, int n) { fn(&linear, out, 0.25, 1.0 / n, n); };
    };
    const auto scalar = ScalarSegmentLoops().linearRamp, o3 = AutoVectorisedSegmentLoops().linearRamp;
    RegisterVariant("LinearRamp", "scalar", true, [=](float* out, const float*, int n) { scalar(out, 0.25, 1.0 / n, n); });
    RegisterVariant("LinearRamp", "O3", true, [=](float* out, const float*, int n) { o3(out, 0.25, 1.0 / n, n); });
    static void (*const linearBodies[3])(const YLinearCoefficients*, float*, double, double, int32_t) =
        BODIES(EvalLinearRamp);
    for (int level = 0; level < 3; ++level)
        RegisterVariant("LinearRamp", kLevels[level].name, SimdBodyRunnable(kLevels[level].body), ramp(linearBodies[level]));
    RegisterVariant("LinearRamp", "dispatched", true, ramp(EvalLinearRamp));
}

// A cascade of textbook low-pass sections; the resampler's is ten paired ones at 8x.
std::vector<YBiquad> LowPassCascade(int count, bool paired)
{
    std::vector<YBiquad> sections(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
    {
        // The angle of the cosine stays below a quarter turn for every k < count, so q is finite
        // and positive. One section gets q = 0.707; four get q from 0.51 at k = 0 to 2.56 at k =
        // 3, the Butterworth spread for an eighth-order low-pass.
        const double w = 2 * 3.14159265358979 * 19800.0 / 352800.0, q = 1 / (2 * std::cos((2 * k + 1) * 3.14159265 / (4 * count)));
        const double cs = std::cos(w), al = std::sin(w) / (2 * q), a0 = 1 + al;
        YBiquad& s = sections[size_t(k)];
        // Everything is divided by a0, and F1 and F2 carry the opposite sign to the textbook
        // denominator, so the feedback is added. At zero frequency the gain is (B0 + B1 + B2) / (1
        // - F1 - F2) = 1, whatever q is.
        s.B0 = s.B2 = (1 - cs) / 2 / a0;
        s.B1 = (1 - cs) / a0;
        s.F1 = 2 * cs / a0;
        s.F2 = -(1 - al) / a0;
    }
    // Only the first section is given the flag, and count must be at least 1 for it to exist.
    sections[0].Paired = paired;
    return sections;
}

void RegisterCascade(const std::string& name, int sectionCount, bool paired)
{
    using Cascade = void (*)(YBiquad*, YBiquadState*, int32_t, const float*, float*, int32_t, bool);
    const Cascade bodies[3] = BODIES(ProcessBiquadCascade);
    const auto add = [&](const char* variant, bool runnable, auto run) {
        const std::string full = name + "/" + variant + "/" + std::to_string(kCascadeLength);
        // The inner lambda copies what it uses because it runs after RegisterCascade has returned;
        // add itself may capture by reference, being called only in here.
        benchmark::RegisterBenchmark(full.c_str(), [=](benchmark::State& state) {
            // Tested when the benchmark runs, so an unsupported body still shows up in the
            // results, as skipped, and its instructions are never reached.
            if (!runnable)
            {
                state.SkipWithError("the processor lacks this instruction set");
                return;
            }
            // Built afresh for each run, outside the timed loop. Within a run the filter states
            // carry over from one iteration to the next, and the signal is filtered in place, so
            // each pass takes the previous one's output.
            std::vector<YBiquad> sections = LowPassCascade(sectionCount, paired);
            std::vector<YBiquadState> states(sections.size());
            Positions p(kCascadeLength);
            for (auto _ : state)
            {
                run(sections, states, p.in.GetData());
                benchmark::ClobberMemory();
            }
            // Counts samples times sections, so the rates of cascades of different lengths
            // compare: ten sections make 10,240 items per pass.
            state.SetItemsProcessed(int64_t(state.iterations()) * kCascadeLength * sectionCount);
        });
    };
    for (const auto* loops : {&ScalarSegmentLoops(), &AutoVectorisedSegmentLoops()})
    {
        const auto loop = loops->cascade;
        // Tells the tables apart by address, which relies on the accessor returning the same
        // object each time.
        add(loops == &ScalarSegmentLoops() ? "scalar" : "O3", true,
            [loop](std::vector<YBiquad>& sections, std::vector<YBiquadState>& states, float* signal) {
                // Room for ten sections of five values, the longest cascade registered below; a
                // longer one needs a larger array.
                double coefficients[5 * 10];
                for (size_t s = 0; s < sections.size(); ++s)
                {
                    const YBiquad& b = sections[s];
                    // The reference loop takes its coefficients interleaved, feedback between
                    // feedforward, and not by field name. This packing is part of the timed call.
                    const double c[5] = {b.B0, b.F1, b.B1, b.F2, b.B2};
                    std::copy(c, c + 5, coefficients + 5 * s);
                }
                // Only the address of the first state's Y1 is passed, so the loop reaches the
                // other sections through the memory layout of YBiquadState.
                loop(coefficients, &states[0].Y1, int(sections.size()), signal, kCascadeLength);
            });
    }
    for (int level = 0; level < 3; ++level)
    {
        const Cascade body = bodies[level];
        add(kLevels[level].name, SimdBodyRunnable(kLevels[level].body),
            [body](std::vector<YBiquad>& sections, std::vector<YBiquadState>& states, float* signal) {
                // The signal is both input and output, as in the dispatched call below, so the
                // rows measure the same work.
                body(sections.data(), states.data(), int32_t(sections.size()), signal, signal, kCascadeLength, true);
            });
    }
    add("dispatched", true, [](std::vector<YBiquad>& sections, std::vector<YBiquadState>& states, float* signal) {
        ProcessBiquadCascade(sections.data(), states.data(), int32_t(sections.size()), signal, signal, kCascadeLength,
                             true);
    });
}

// Returns a value only so that it can initialise a constant.
int Register()
{
    benchmark::AddCustomContext("simd_level", std::to_string(DetectInstructionSet()));
    RegisterSegments();
    RegisterCascade("Biquad1", 1, false);
    RegisterCascade("Biquad4", 4, false);
    RegisterCascade("Biquad10Paired", 10, true);
    return 0;
}

// Initialising this registers the benchmarks before main runs. It stays at the end, after the
// tables that Register reads.
const int kRegistered = Register();
} // namespace
