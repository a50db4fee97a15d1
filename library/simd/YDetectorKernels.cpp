// The detector step's kernels: the SSE2 bodies and the dispatched entry points.
#include "simd/YDetectorKernelBodies.inl"

#include "platform/YKernel.h"

namespace
{
// The tables are constexpr because each is a template argument of YKernel, so an entry point's
// candidate bodies are fixed at compile time.
constexpr auto kDetectorLawDoubleBodies = YSIMD_BODY_TABLE(DetectorLawDouble);
constexpr auto kSelectLessDoubleBodies = YSIMD_BODY_TABLE(SelectLessDouble);
constexpr auto kLogStepDoubleBodies = YSIMD_BODY_TABLE(LogStepDouble);
constexpr auto kMovingMeansBodies = YSIMD_BODY_TABLE(MovingMeans);
constexpr auto kStoreKeptStepsBodies = YSIMD_BODY_TABLE(StoreKeptSteps);
} // namespace

void DetectorLawDouble(double* out, const double* e, const double* x, const double* c, const double* y,
                       int32_t count, YDetectorLaw law)
{
    // What out means depends on law: with c = 0.9, Steady writes the factor 0.1, which is the k
    // that LogStepDouble takes, while Linear writes an envelope.
    YKernel<kDetectorLawDoubleBodies>::Call(out, e, x, c, y, count, law);
}

void SelectLessDouble(double* dst, const double* a, const double* b, const double* ifLess, const double* otherwise,
                      int32_t count)
{
    // A tie or a NaN in a or b fails the comparison and takes otherwise.
    YKernel<kSelectLessDoubleBodies>::Call(dst, a, b, ifLess, otherwise, count);
}

void LogStepDouble(double* out, const double* e, const double* x, const double* k, int32_t count, double offset)
{
    // With offset 0, e = 1, x = 4 and k = 0.5 the step lands on 2, the geometric middle; k = 0
    // stays at e.
    YKernel<kLogStepDoubleBodies>::Call(out, e, x, k, count, offset);
}

double MovingMeans(float* dst, const float* src, float* ring, int32_t n, double sum, float factor, bool root)
{
    // The ring is indexed straight from 0 to n - 1 without wrapping, so a run must end where the
    // ring does. The returned sum goes into the next run: sum 4, ring 1, sample 3 and factor 0.5
    // give sum 6 and output 3.
    return YKernel<kMovingMeansBodies>::Call(dst, src, ring, n, sum, factor, root);
}

int32_t StoreKeptSteps(float* x, const double* e, int32_t m, bool attack)
{
    return YKernel<kStoreKeptStepsBodies>::Call(x, e, m, attack);
}
