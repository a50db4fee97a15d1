/*
 * Swaps the clock's source for a fixed function, then passes null to leave it, so later tests do
 * not inherit the fixed time.
 */
#include "platform/YClock.h"

#include <gtest/gtest.h>

namespace
{
uint32_t FixedTime() { return 123456u; }
}

TEST(YClock, ReplaceableSourceAndRestore)
{
    YClock::SetSource(&FixedTime);
    EXPECT_EQ(YClock::Milliseconds(), 123456u);
    YClock::SetSource(nullptr);
    const uint32_t first = YClock::Milliseconds();
    const uint32_t second = YClock::Milliseconds();
    EXPECT_NE(first, 123456u);
    EXPECT_LE(second - first, 1000u); // monotonic: never runs backwards
}
