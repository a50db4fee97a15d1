/*
 * Checks that a guard object turns denormal flushing on for its scope and puts the calling
 * thread's own MXCSR flush bits back when it ends, also when guards nest. The control register
 * belongs to a thread, so the bodies run on short-lived threads.
 */
#include "platform/YDenormalFlushGuard.h"

#include <gtest/gtest.h>

#include <thread>
#include <xmmintrin.h>

namespace
{
constexpr unsigned kFlushBits = 0x8040;

// Runs on a fresh thread so the test runner's own mode stays untouched.
template <typename F>
void OnOwnThread(F body)
{
    std::thread(body).join();
}

float Tiny()
{
    // Volatile makes the multiplication happen at run time, under the guard's mode, instead of
    // being folded by the compiler.
    volatile float smallest = 1.17549435e-38f; // the smallest normal float
    return smallest;
}
} // namespace

TEST(YDenormalFlushGuard, FlushesInsideAndRestoresTheCallersBits)
{
    // Neither bit, both, and either one alone: a guard that simply cleared the bits on exit would
    // fail three of these.
    for (const unsigned callerBits : {0u, kFlushBits, 0x8000u, 0x0040u})
    {
        SCOPED_TRACE(callerBits);
        OnOwnThread([callerBits] {
            _mm_setcsr((_mm_getcsr() & ~kFlushBits) | callerBits);
            {
                YDenormalFlushGuard guard;
                EXPECT_TRUE(YDenormalFlushGuard::IsFlushEnabled());
                volatile float half = 0.5f;
                EXPECT_EQ(Tiny() * half, 0.0f); // a denormal result is flushed
                {
                    YDenormalFlushGuard nested;
                    EXPECT_TRUE(YDenormalFlushGuard::IsFlushEnabled());
                }
                EXPECT_TRUE(YDenormalFlushGuard::IsFlushEnabled());
            }
            EXPECT_EQ(_mm_getcsr() & kFlushBits, callerBits);
        });
    }
}

TEST(YDenormalFlushGuard, KeepsTheCallersOtherControlBits)
{
    OnOwnThread([] {
        constexpr unsigned kRoundingDown = 0x2000;
        // The two bits of 0x6000 select the rounding mode; a non-default mode shows whether the
        // guard overwrites the whole register.
        _mm_setcsr((_mm_getcsr() & ~(kFlushBits | 0x6000u)) | kRoundingDown);
        {
            YDenormalFlushGuard guard;
            EXPECT_EQ(_mm_getcsr() & 0x6000u, kRoundingDown);
        }
        EXPECT_EQ(_mm_getcsr() & (kFlushBits | 0x6000u), kRoundingDown);
    });
}
