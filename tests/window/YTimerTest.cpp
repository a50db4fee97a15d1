#include "platform/YClock.h"
#include "window/YTimer.h"

#include <gtest/gtest.h>

namespace
{
uint32_t g_now = 0;
}

TEST(YTimer, PumpRunsTimersWhosePeriodPassed)
{
    YClock::SetSource([] { return g_now; });
    int32_t fast = 0, slow = 0;
    YTimer a([&] { ++fast; });
    YTimer b([&] { ++slow; });
    a.Start(100);
    b.Start(250);
    g_now += 99;
    EXPECT_EQ(YTimer::Pump(), 0);
    g_now += 1;
    YTimer::Pump();
    g_now += 150;
    YTimer::Pump();
    EXPECT_EQ(fast, 2);
    EXPECT_EQ(slow, 1);
    b.Stop();
    g_now += 300;
    YTimer::Pump();
    EXPECT_EQ(slow, 1);
    EXPECT_EQ(fast, 3);
    YClock::SetSource(nullptr);
}
