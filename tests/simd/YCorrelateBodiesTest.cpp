#include "simd/YFloatKernelBodies.h"

#include "YKernelReference.h"
#include "support/PlainCorrelation.h"

#include <limits>
#include <string>

using namespace kernel_reference;

namespace
{
constexpr int kGuard = 5;

// Every body the processor runs, called directly, whatever level the process dispatches to.
struct CorrelateBody
{
    const char* name;
    YSimdBody body;
    decltype(&::Correlate) correlate;
};
const CorrelateBody kBodies[] = {{"SSE2", YSimdBody::Sse2, YSimdSse2::Correlate},
                        {"AVX2", YSimdBody::Avx2, YSimdAvx2::Correlate},
                        {"AVX-512", YSimdBody::Avx512, YSimdAvx512::Correlate}};

bool Runnable(YSimdBody body)
{
    return int(body) <= int(SimdBodyForLevel(YInstructionSetDetector::Compute(YHardwareProbe())));
}

// The same sums taken from the last tap down: inputs that tell the orders apart.
std::vector<float> ReversedSums(const std::vector<float>& w, int count, const std::vector<float>& c)
{
    std::vector<float> y(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
    {
        float sum = c.back() * w[size_t(k) + c.size() - 1];
        for (size_t j = c.size() - 1; j-- > 0;)
            sum = sum + c[j] * w[size_t(k) + j];
        y[size_t(k)] = sum;
    }
    return y;
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Inputs: random values, and every `every`-th one replaced by the values in turn; the
// coefficients random from tapLow up to 0.3.
struct Inputs
{
    const char* name;
    float low, high;
    std::vector<float> sprinkled;
    int every;
    float tapLow;
    bool ordersDiffer; // whether a sum in another order comes out different
};
const Inputs kInputs[] = {
    {"finite", -2.0f, 2.0f, {}, 1, -0.3f, true},
    {"negative zeros and positive taps: sums of -0", 0.0f, 0.0f, {-0.0f}, 1, 0.0f, false},
    {"signed zeros", 0.0f, 0.0f, {-0.0f, 0.0f, -0.0f, -0.0f}, 1, -0.3f, false},
    {"denormals", -1e-38f, 1e-38f, {1e-45f, -3e-42f}, 5, -0.3f, false},
    {"huge", -3e38f, 3e38f, {3.4e38f, -3.4e38f}, 7, -0.3f, false},
    {"infinities and NaNs", -2.0f, 2.0f, {kInf, kNaN, -kInf}, 97, -0.3f, false},
};

std::vector<float> MakeInputs(const Inputs& inputs, int n, uint32_t seed)
{
    std::vector<float> w = RandomSamples(n, seed, inputs.low, inputs.high);
    for (size_t i = 0, s = 0; !inputs.sprinkled.empty() && i < w.size(); i += size_t(inputs.every), ++s)
        w[i] = inputs.sprinkled[s % inputs.sprinkled.size()];
    return w;
}

// Coefficients: random, or a symmetric kernel (c[j] == c[taps - 1 - j]) as the smoothers use.
std::vector<float> MakeCoefficients(int taps, float low, bool symmetric, uint32_t seed)
{
    std::vector<float> c = RandomSamples(taps, seed, low, 0.3f);
    if (symmetric)
        for (int j = 0; j < taps / 2; ++j)
            c[size_t(taps - 1 - j)] = c[size_t(j)];
    return c;
}
} // namespace

// Each body gives the plain loop's sums bit for bit (a NaN matching any NaN) for short
// kernels, kernels about the longest that run tap by tap and the shortest that are walked
// input by input at every body's width, the smoothers' 105 taps, and the walk's longest
// and one past it; for output counts about the edges of the bodies' blocks (32, 64 and
// 128 outputs) and their packs; for symmetric and other coefficients and inputs that hold
// signed zeros, denormals, huge values, infinities and NaNs. Where the inputs tell the orders
// apart, a sum taken the other way round differs, so a body that summed otherwise would fail.
TEST(CorrelateBodies, EveryBodySumsItsTapsInTheLoopsOrder)
{
    const int counts[] = {0, 1, 7, 31, 32, 33, 63, 64, 65, 127, 128, 129, 200, 257, 1024};
    const int tapCounts[] = {1, 2, 5, 24, 25, 48, 49, 56, 57, 96, 97, 105, 112, 113, 256, 257};
    for (const CorrelateBody& body : kBodies)
    {
        if (!Runnable(body.body))
            continue;
        for (const Inputs& inputs : kInputs)
            for (int taps : tapCounts)
                for (bool symmetric : {true, false})
                    for (int count : counts)
                    {
                        const std::string where = std::string(body.name) + ", " + inputs.name + ", taps " +
                                                  std::to_string(taps) + (symmetric ? " symmetric" : "") +
                                                  ", count " + std::to_string(count);
                        const uint32_t seed = uint32_t(taps * 7 + count);
                        const std::vector<float> w = MakeInputs(inputs, count + taps - 1, seed);
                        const std::vector<float> c = MakeCoefficients(taps, inputs.tapLow, symmetric, seed + 1);
                        std::vector<float> y = RandomSamples(count + kGuard, seed + 2);
                        std::vector<float> expected = y;
                        const std::vector<float> sums = PlainCorrelation(w, c, count);
                        std::copy(sums.begin(), sums.end(), expected.begin());
                        body.correlate(y.data(), w.data(), count, c.data(), taps);
                        EXPECT_TRUE(SameBits(y, expected)) << where;
                        if (inputs.ordersDiffer && taps > 2 && count >= 32)
                        {
                            EXPECT_FALSE(SameBits(ReversedSums(w, count, c), sums)) << where;
                        }
                    }
    }
}
