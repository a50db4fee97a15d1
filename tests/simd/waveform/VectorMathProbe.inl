// The probe loops, compiled per instruction set (see VectorMathProbe.h).
#include "VectorMathProbe.h"
#include "simd/segments/YVectorApproximations.h"

#pragma GCC diagnostic ignored "-Wignored-attributes"

namespace
{
template <typename V>
V LoadV(const float* p)
{
    V v;
    __builtin_memcpy(&v, p, sizeof(V));
    return v;
}

template <typename V>
void StoreV(float* p, V v)
{
    __builtin_memcpy(p, &v, sizeof(V));
}

template <typename V>
constexpr int kLanes = int(sizeof(V) / sizeof(float));

template <typename V>
constexpr YVectorMathProbe MakeMathProbe(const char* name)
{
    return {
        name,
        kLanes<V>,
        [](const float* x, float* out, int count) {
            for (int i = 0; i < count; i += kLanes<V>)
                StoreV(out + i, ApproximateExp(LoadV<V>(x + i)));
        },
        [](const float* x, float* out, int count) {
            for (int i = 0; i < count; i += kLanes<V>)
                StoreV(out + i, ApproximateLog(LoadV<V>(x + i)));
        },
        [](const float* h, const float* k, float* out, int count) {
            for (int i = 0; i < count; i += kLanes<V>)
                StoreV(out + i, ApproximatePower(LoadV<V>(h + i), LoadV<V>(k + i)));
        },
        [](float lnBase, float log2Base, const float* u, float* out, int count) {
            for (int i = 0; i < count; i += kLanes<V>)
                StoreV(out + i, VectorConstPow(lnBase, log2Base, LoadV<V>(u + i)));
        },
        [](const float* x, float* out, int count) {
            for (int i = 0; i < count; i += kLanes<V>)
                StoreV(out + i, VectorSine(LoadV<V>(x + i)));
        },
        [](const float* x, float* out, int count) {
            for (int i = 0; i < count; i += kLanes<V>)
                StoreV(out + i, VectorCos(LoadV<V>(x + i)));
        },
    };
}
} // namespace
