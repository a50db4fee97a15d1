/*
 * Runs vector operations over float and double arrays, either through a table of routines picked
 * for the processor or through plain loops and standard library calls here. A table-backed
 * function fetches the table through Bodies(), which picks it on first use, so no set-up call is
 * needed. Float arithmetic, reductions and complex products go through the table; copies,
 * conversions, logarithms, powers and windows are done in place. The table pointer is the one
 * piece of state kept between calls.
 */
#include "platform/YVector.h"

#include "platform/YVectorBodies.h"

#include "platform/YKernel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>


namespace
{
// The table this process runs: null until the first call chooses it by the processor
// level. Every thread that races on the first call stores the same table.
std::atomic<const YVectorBodies*> chosenBodies{nullptr};

const YVectorBodies& ChooseBodies()
{
    // The address is kept for the rest of the process, so For must return a table that is never
    // destroyed.
    const YVectorBodies& bodies = YVectorBodies::For(CurrentSimdBody());
    // Relaxed order carries just the pointer to other threads. A table filled in lazily would need
    // release here and acquire in Bodies().
    chosenBodies.store(&bodies, std::memory_order_relaxed);
    return bodies;
}

inline const YVectorBodies& Bodies()
{
    const YVectorBodies* bodies = chosenBodies.load(std::memory_order_relaxed);
    // The pointer never goes back to null, so after the first call this costs one load and a
    // well-predicted branch.
    return __builtin_expect(bodies != nullptr, 1) ? *bodies : ChooseBodies();
}

template <typename T>
void ZeroArray(T* dst, int n)
{
    // Without the test a negative n would turn into a huge size_t and memset would run far past
    // the array.
    if (n > 0)
        std::memset(dst, 0, size_t(n) * sizeof(T));
}

template <typename T>
void CopyArray(const T* src, T* dst, int n)
{
    // memcpy is undefined when its ranges overlap, even for identical pointers, so copying an
    // array onto itself is skipped.
    if (n > 0 && src != dst)
        std::memcpy(dst, src, size_t(n) * sizeof(T));
}

template <typename From, typename To, typename Op>
void Map(const From* src, To* dst, int n, Op op)
{
    // Element i is read before it is written and no other element is touched, which lets src and
    // dst be the same array.
    for (int i = 0; i < n; ++i)
        dst[i] = op(src[i]);
}

// Multiplies the points by a window given as a function of the phase x = i / (n - 1),
// computed in double.
template <typename Shape>
void ApplyWindow(float* data, int n, Shape shape)
{
    // With one point n - 1 is 0, the step would be infinite and the phase 0 * infinity a NaN.
    if (n < 2)
        return;
    const double step = 1.0 / double(n - 1);
    // Each phase is multiplied out from i instead of summed up, so rounding errors do not build
    // up. For n = 5 the phases are 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i < n; ++i)
        data[i] = float(double(data[i]) * shape(double(i) * step, i));
}
} // namespace

const YVectorBodies& YVectorBodies::Current()
{
    return Bodies();
}

void YVector::Set(float value, float* dst, int n)
{
    Bodies().set(value, dst, n);
}

void YVector::Set(double value, double* dst, int n)
{
    if (n > 0)
        std::fill_n(dst, n, value);
}

void YVector::Zero(float* dst, int n)
{
    ZeroArray(dst, n);
}

void YVector::Zero(double* dst, int n)
{
    ZeroArray(dst, n);
}

void YVector::Copy(const float* src, float* dst, int n)
{
    CopyArray(src, dst, n);
}

void YVector::Copy(const double* src, double* dst, int n)
{
    CopyArray(src, dst, n);
}

void YVector::Move(const float* src, float* dst, int n)
{
    if (n > 0)
        std::memmove(dst, src, size_t(n) * sizeof(float));
}

void YVector::Reverse(float* data, int n)
{
    // The indices meet in the middle: n = 5 swaps 0 with 4 and 1 with 3, leaving 2 alone. For n =
    // 0, j starts at -1 and nothing runs.
    for (int i = 0, j = n - 1; i < j; ++i, --j)
    {
        const float t = data[i];
        data[i] = data[j];
        data[j] = t;
    }
}

void YVector::ReverseCopy(const float* src, float* dst, int n)
{
    // In place, the loop below would read elements it had already overwritten: {1, 2, 3} would
    // become {3, 2, 3}.
    if (src == dst)
        return Reverse(dst, n);
    for (int i = 0; i < n; ++i)
        dst[i] = src[n - 1 - i];
}

void YVector::Convert(const float* src, double* dst, int n)
{
    Map(src, dst, n, [](float x) { return double(x); });
}

void YVector::Convert(const double* src, float* dst, int n)
{
    Map(src, dst, n, [](double x) { return float(x); });
}

void YVector::Add(const float* src, float* srcDst, int n)
{
    // The two-array forms pass srcDst as both first operand and destination, so table routines
    // must accept a destination identical to a source.
    Bodies().add(srcDst, src, srcDst, n);
}

void YVector::Add(const float* a, const float* b, float* dst, int n)
{
    Bodies().add(a, b, dst, n);
}

void YVector::Subtract(const float* a, const float* b, float* dst, int n)
{
    Bodies().subtract(a, b, dst, n);
}

void YVector::Multiply(const float* src, float* srcDst, int n)
{
    Bodies().multiply(srcDst, src, srcDst, n);
}

void YVector::Multiply(const float* a, const float* b, float* dst, int n)
{
    Bodies().multiply(a, b, dst, n);
}

void YVector::Divide(const float* a, const float* b, float* dst, int n)
{
    Bodies().divide(a, b, dst, n);
}

void YVector::AddConstant(float k, float* srcDst, int n)
{
    Bodies().addConstant(srcDst, k, srcDst, n);
}

void YVector::AddConstant(const float* src, float k, float* dst, int n)
{
    Bodies().addConstant(src, k, dst, n);
}

void YVector::MultiplyByConstant(float k, float* srcDst, int n)
{
    Bodies().multiplyByConstant(srcDst, k, srcDst, n);
}

void YVector::MultiplyByConstant(const float* src, float k, float* dst, int n)
{
    Bodies().multiplyByConstant(src, k, dst, n);
}

void YVector::AddProduct(const float* a, const float* b, float* srcDst, int n)
{
    Bodies().addProduct(a, b, srcDst, n);
}

void YVector::MaxEvery(const float* src, float* srcDst, int n)
{
    Bodies().maxEvery(srcDst, src, srcDst, n);
}

void YVector::Square(const float* src, float* dst, int n)
{
    Bodies().square(src, dst, n);
}

void YVector::Square(double* data, int n)
{
    Map(data, data, n, [](double x) { return x * x; });
}

void YVector::SquareRoot(const float* src, float* dst, int n)
{
    Bodies().squareRoot(src, dst, n);
}

void YVector::Abs(const float* src, float* dst, int n)
{
    Bodies().abs(src, dst, n);
}

void YVector::Ln(const float* src, float* dst, int n)
{
    // Inputs are not clamped: 0 gives minus infinity and a negative value gives NaN.
    Map(src, dst, n, [](float x) { return std::log(x); });
}

void YVector::Ln(const double* src, double* dst, int n)
{
    Map(src, dst, n, [](double x) { return std::log(x); });
}

void YVector::Exp(const float* src, float* dst, int n)
{
    Map(src, dst, n, [](float x) { return std::exp(x); });
}

void YVector::Exp(const double* src, double* dst, int n)
{
    Map(src, dst, n, [](double x) { return std::exp(x); });
}

void YVector::Power(const float* src, float exponent, float* dst, int n)
{
    // A negative base with a fractional exponent gives NaN, while an exponent of 0 gives 1 for
    // every input.
    Map(src, dst, n, [exponent](float x) { return std::pow(x, exponent); });
}

void YVector::ThresholdBelow(const float* src, float* dst, int n, float level)
{
    Bodies().thresholdBelow(src, dst, n, level);
}

void YVector::Clamp(const float* src, float* dst, int n, float low, float high)
{
    Bodies().clamp(src, dst, n, low, high);
}

float YVector::Sum(const float* src, int n)
{
    return n > 0 ? Bodies().sum(src, n) : 0.0f;
}

float YVector::SumAccurate(const float* src, int n)
{
    // Narrowing to float happens once, on the finished total. Added left to right, 1e8, 1, -1e8
    // gives 1 in double but 0 in float.
    return n > 0 ? float(Bodies().sumAccurate(src, n)) : 0.0f;
}

float YVector::DotProduct(const float* a, const float* b, int n)
{
    return n > 0 ? float(Bodies().dotProduct(a, b, n)) : 0.0f;
}

float YVector::Max(const float* src, int n)
{
    return Bodies().max(src, n);
}

float YVector::Min(const float* src, int n)
{
    return Bodies().min(src, n);
}

float YVector::MaxAbs(const float* src, int n)
{
    return n > 0 ? Bodies().maxAbs(src, n) : 0.0f;
}

void YVector::MinMax(const float* src, int n, float* min, float* max)
{
    Bodies().minMax(src, n, min, max);
}

// Takes two passes: the first finds the value, the second searches for it, so {3, 7, 7} gives 7
// and index 1. The value is stored before the search, so max must not point into src.
void YVector::MaxIndex(const float* src, int n, float* max, int* index)
{
    *max = Max(src, n);
    *index = Bodies().indexOf(src, n, *max);
}

void YVector::MinMaxIndex(const float* src, int n, float* min, int* minIndex, float* max, int* maxIndex)
{
    // Both values are stored before the searches read them back, so min and max must be distinct
    // and lie outside src.
    MinMax(src, n, min, max);
    *minIndex = Bodies().indexOf(src, n, *min);
    *maxIndex = Bodies().indexOf(src, n, *max);
}

void YVector::Magnitude(const float* pairs, float* dst, int n)
{
    Bodies().magnitude(pairs, dst, n);
}

void YVector::Phase(const float* pairs, float* dst, int n)
{
    Bodies().phase(pairs, dst, n);
}

void YVector::CartToPolar(const float* pairs, float* magnitude, float* phase, int n)
{
    // The second pass reads pairs again, so magnitude must not share its storage.
    Magnitude(pairs, magnitude, n);
    Phase(pairs, phase, n);
}

void YVector::PolarToCart(const float* magnitude, const float* phase, float* pairs, int n)
{
    for (int i = 0; i < n; ++i)
    {
        // Each step reads one element per input but writes two floats, so pairs needs room for 2 *
        // n and must not overlap the inputs: writing pair 0 would already destroy element 1.
        const float m = magnitude[i], p = phase[i];
        pairs[2 * i] = m * std::cos(p);
        pairs[2 * i + 1] = m * std::sin(p);
    }
}

void YVector::MultiplyComplex(const float* a, const float* b, float* dst, int n)
{
    Bodies().multiplyComplex(a, b, dst, n);
}

void YVector::AddComplexProduct(const float* a, const float* b, float* srcDst, int n)
{
    Bodies().addComplexProduct(a, b, srcDst, n);
}

void YVector::MultiplyPerm(const float* src, float* srcDst, int n)
{
    if (n < 2)
    {
        if (n == 1)
            srcDst[0] *= src[0];
        return;
    }
    srcDst[0] *= src[0];
    srcDst[1] *= src[1];
    // The two reals fill slots 0 and 1, and pairs start at slot 2: n = 8 leaves (8 - 2) / 2 = 3
    // pairs. The count assumes an even n, as the division drops a leftover float.
    MultiplyComplex(srcDst + 2, src + 2, srcDst + 2, (n - 2) / 2);
}

void YVector::ApplyHannWindow(float* data, int n)
{
    ApplyWindow(data, n, [](double x, int) { return 0.5 - 0.5 * std::cos(2 * std::numbers::pi * x); });
}

void YVector::ApplyBlackmanWindow(float* data, int n)
{
    // The terms cancel at both ends, 0.42 - 0.5 + 0.08 = 0, and add up to 1 at x = 0.5, apart from
    // rounding.
    ApplyWindow(data, n, [](double x, int) {
        return 0.42 - 0.5 * std::cos(2 * std::numbers::pi * x) + 0.08 * std::cos(4 * std::numbers::pi * x);
    });
}

void YVector::ApplyBartlettWindow(float* data, int n)
{
    // The side is chosen by index, so rounding in x cannot move the switch. For n = 5, half is 2
    // and the weights are 0, 0.5, 1, 0.5, 0; for n = 6 the two middle points both get 0.8.
    const int half = (n - 1) / 2;
    ApplyWindow(data, n, [half](double x, int i) { return i <= half ? 2 * x : 2 - 2 * x; });
}
