/*
 * Checks that a kernel picks one of three bodies by the detected instruction set level on its
 * first call and keeps that choice. The probe bodies compute the same result but write a different
 * number through a pointer, which shows the body that ran. Separate kernels serve the
 * single-threaded and the racing test, and the last test checks a level forced from outside.
 */
#include "platform/YKernel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
// A kernel whose bodies tell which of them ran: out = in * 2 + body number.
float Sse2Body(float in, int* ran)
{
    *ran = 0;
    return in * 2;
}
float Avx2Body(float in, int* ran)
{
    *ran = 1;
    return in * 2;
}
float Avx512Body(float in, int* ran)
{
    *ran = 2;
    return in * 2;
}

inline constexpr YKernelBodies<float(float, int*)> kProbeBodies{Sse2Body, Avx2Body, Avx512Body};
using ProbeKernel = YKernel<kProbeBodies>;

inline constexpr YKernelBodies<float(float, int*)> kRaceBodies{Sse2Body, Avx2Body, Avx512Body};
using RaceKernel = YKernel<kRaceBodies>;

int ExpectedBody()
{
    // This relies on the enumerators having the values 0, 1 and 2 that the bodies write.
    return static_cast<int>(SimdBodyForLevel(DetectInstructionSet()));
}
} // namespace

TEST(YKernel, LevelsMapToThreeBodies)
{
    // Indexed by level: 0 to 7 share the SSE2 body, 8 takes AVX2 and 9 takes AVX-512.
    const YSimdBody expected[] = {YSimdBody::Sse2, YSimdBody::Sse2, YSimdBody::Sse2, YSimdBody::Sse2,
                                  YSimdBody::Sse2, YSimdBody::Sse2, YSimdBody::Sse2, YSimdBody::Sse2,
                                  YSimdBody::Avx2, YSimdBody::Avx512};
    for (int level = 0; level <= 9; ++level)
        EXPECT_EQ(SimdBodyForLevel(level), expected[level]) << "level " << level;
}

TEST(YKernel, FirstCallDispatchesAndLaterCallsGoStraightToTheBody)
{
    // A process dispatches a kernel once: a repeated run (--gtest_repeat) finds it done.
    static int runs = 0;
    if (runs++ > 0)
        GTEST_SKIP() << "the probe kernel's first call was in an earlier repetition";
    ASSERT_FALSE(ProbeKernel::IsDispatched());
    int ran = -1;
    EXPECT_EQ(ProbeKernel::Call(1.5f, &ran), 3.0f);
    EXPECT_EQ(ran, ExpectedBody());
    ASSERT_TRUE(ProbeKernel::IsDispatched());
    const ProbeKernel::Body body = ProbeKernel::Current();
    EXPECT_EQ(body, kProbeBodies.For(SimdBodyForLevel(DetectInstructionSet())));

    // Resetting the marker proves that the second call ran a body too, instead of leaving the
    // earlier number in place.
    ran = -1;
    EXPECT_EQ(ProbeKernel::Call(-4.0f, &ran), -8.0f);
    EXPECT_EQ(ran, ExpectedBody());
    EXPECT_EQ(ProbeKernel::Current(), body);
}

TEST(YKernel, ThreadsRacingOnTheFirstCallAllGetTheRightResult)
{
    std::vector<std::thread> threads;
    std::vector<int> ran(8, -1);
    std::vector<float> results(8);
    // Each thread writes its own element of the two vectors, and they are read after the joins, so
    // the kernel's dispatch is the contested part.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { results[i] = RaceKernel::Call(float(i), &ran[i]); });
    for (std::thread& t : threads)
        t.join();
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(results[i], 2.0f * i);
        EXPECT_EQ(ran[i], ExpectedBody());
    }
}

// Under a forced level (YLIB_SIMD_LEVEL, set by the test runs of each level) the named
// body runs, as long as the processor has it.
TEST(YKernel, ForcedLevelIsHonoured)
{
    const char* forced = std::getenv("YLIB_SIMD_LEVEL");
    if (!forced)
        GTEST_SKIP() << "no level forced";
    // Starting from the top level gives the level the name itself asks for, before the processor's
    // limit is considered.
    const int wanted = LimitInstructionSet(YLevelAvx512, forced);
    const int hardware = YInstructionSetDetector::Compute(YHardwareProbe());
    if (wanted > hardware)
        GTEST_SKIP() << "this processor lacks " << forced;
    EXPECT_EQ(DetectInstructionSet(), wanted);
    EXPECT_EQ(SimdBodyForLevel(DetectInstructionSet()), SimdBodyForLevel(wanted));
}
