#pragma once

#include "platform/YInstructionSet.h"
#include "platform/YSimdBody.h"

#include <atomic>
#include <type_traits>

// The dispatch rule: a level above 8 runs the AVX-512 body, exactly 8 the AVX2 body,
// anything lower the SSE2 body (so a processor with AVX but not AVX2 runs SSE2).
constexpr YSimdBody SimdBodyForLevel(int level)
{
    if (level > YLevelAvx2)
        return YSimdBody::Avx512;
    return level == YLevelAvx2 ? YSimdBody::Avx2 : YSimdBody::Sse2;
}

// The body of the running process (processor level, lowered by YLIB_SIMD_LEVEL).
inline YSimdBody CurrentSimdBody()
{
    return SimdBodyForLevel(DetectInstructionSet());
}

// The bodies of one kernel, a constant of the program image:
//   inline constexpr YKernelBodies<void(float*, int)> kNegateBodies{NegateSse2, NegateAvx2, NegateAvx512};
// Bodies for AVX2 and AVX-512 live in files ending _avx2.cpp and _avx512.cpp, which are
// compiled for those instruction sets; two levels may share one body.
template <typename Signature>
struct YKernelBodies;

template <typename R, typename... A>
struct YKernelBodies<R(A...)>
{
    using Signature = R(A...);
    using Body = R (*)(A...);

    Body sse2;
    Body avx2;
    Body avx512;

    constexpr Body For(YSimdBody which) const
    {
        switch (which)
        {
        case YSimdBody::Avx512:
            return avx512;
        case YSimdBody::Avx2:
            return avx2;
        default:
            return sse2;
        }
    }
};

// A kernel: one process-wide pointer that starts at the kernel's dispatcher. The first
// call picks the body for the processor level, stores it in the pointer and forwards the
// call; every later call goes straight to the body. The pointer is never reset. Two
// threads making the first call together both store a body that suits the processor.
//   using NegateSamples = YKernel<kNegateBodies>;
//   NegateSamples::Call(samples, count);
template <const auto& Bodies, typename Signature = typename std::remove_cvref_t<decltype(Bodies)>::Signature>
class YKernel;

template <const auto& Bodies, typename R, typename... A>
class YKernel<Bodies, R(A...)>
{
public:
    using Body = R (*)(A...);

    static R Call(A... args) { return pointer.load(std::memory_order_relaxed)(args...); }

    // What the pointer holds now: the dispatcher until the first call, then a body.
    static Body Current() { return pointer.load(std::memory_order_relaxed); }
    static bool IsDispatched() { return Current() != &Dispatch; }

private:
    static R Dispatch(A... args)
    {
        const Body body = Bodies.For(CurrentSimdBody());
        pointer.store(body, std::memory_order_relaxed);
        return body(args...);
    }

    static constinit inline std::atomic<Body> pointer{&Dispatch};
};
