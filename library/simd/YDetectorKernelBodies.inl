// The detector step's loops, written once over a pack and compiled for SSE2
// (YDetectorKernels.cpp), AVX2 (_avx2.cpp) and AVX-512 (_avx512.cpp).

#include "platform/YSimdPack.inl"
#include "simd/YDetectorKernelBodies.h"
#include "simd/segments/YVectorApproximations.h"

namespace
{
// The laws' operations on packs and on the single values of the loops' tails, with
// std::min's and std::max's choice on a tie or a NaN (the first operand), which the
// instructions give when the operands are swapped.
struct PackLawOps
{
    template <typename T>
    static T Min(T a, T b)
    {
        return ::Min(b, a);
    }
    template <typename T>
    static T Max(T a, T b)
    {
        return ::Max(b, a);
    }
    template <typename T>
    static T Sqrt(T a)
    {
        return ::Sqrt(a);
    }
    template <typename T>
    static T Splat(T like, double v)
    {
        return ::Splat(like, v);
    }
};
} // namespace

namespace YSIMD_BODIES
{
void DetectorLawDouble(double* out, const double* e, const double* x, const double* c, const double* y,
                       int32_t count, YDetectorLaw law)
{
    WithDetectorLaw(law, [=]<YDetectorLaw Law>() {
        ForEachDouble(count, [=](int32_t i, auto shape) {
            using T = decltype(shape);
            Store(out + i, DetectorLaw<Law, T, PackLawOps>(Load(shape, e + i), Load(shape, x + i), Load(shape, c + i),
                                                           Load(shape, y + i)));
        });
    });
}

void SelectLessDouble(double* dst, const double* a, const double* b, const double* ifLess, const double* otherwise,
                      int32_t count)
{
    ForEachDouble(count, [=](int32_t i, auto shape) {
        Store(dst + i, SelectLess(Load(shape, a + i), Load(shape, b + i), Load(shape, ifLess + i),
                                  Load(shape, otherwise + i)));
    });
}

void LogStepDouble(double* out, const double* e, const double* x, const double* k, int32_t count, double offset)
{
    int32_t i = 0;
#if defined(__FMA__)
    const DoublePack o = SplatDouble(offset);
    for (; i + kDoubleLanes <= count; i += kDoubleLanes)
    {
        const DoublePack shifted = Load(e + i) + o;
        const DoublePack ratio = (Load(x + i) + o) / shifted;
        Store(out + i, shifted * ApproximateExpDouble(Load(k + i) * ApproximateLogDouble(ratio)));
    }
#endif
    for (; i < count; ++i)
    {
        const double shifted = e[i] + offset;
        out[i] = shifted * __builtin_exp(k[i] * __builtin_log((x[i] + offset) / shifted));
    }
}
} // namespace YSIMD_BODIES
