#include "core/YCriticalSection.h"
#include "core/YException.h"
#include "core/YGlobalLock.h"
#include "core/YMessageLoopGuard.h"
#include "core/YScopedLock.h"
#include "core/YSemaphore.h"
#include "platform/YThreadId.h"

#include "support/YTestThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <latch>
#include <thread>

namespace
{
std::string MessageOf(const YException& e)
{
    return e.GetMessage().ToUtf8();
}
} // namespace

TEST(YThreadId, IsNonZeroAndDiffersBetweenThreads)
{
    const uint64_t here = YThreadId::GetCurrent();
    EXPECT_NE(here, 0u);
    EXPECT_EQ(here, YThreadId::GetCurrent());
    EXPECT_NE(here, OnOtherThread([] { return YThreadId::GetCurrent(); }));
}

TEST(YCriticalSection, IsRecursiveAndExcludesOtherThreads)
{
    YCriticalSection section;
    ASSERT_TRUE(section.Lock());
    ASSERT_TRUE(section.Lock(false));
    EXPECT_FALSE(OnOtherThread([&] { return section.Lock(false); }));
    section.Unlock();
    EXPECT_FALSE(OnOtherThread([&] { return section.Lock(false); }));
    section.Unlock();
    EXPECT_TRUE(OnOtherThread([&] {
        const bool entered = section.Lock(false);
        if (entered)
            section.Unlock();
        return entered;
    }));
}

TEST(YSemaphore, CountsUnitsUpToItsMaximum)
{
    YSemaphore semaphore;
    EXPECT_FALSE(semaphore.Lock(false));
    semaphore.Unlock();
    semaphore.Unlock();
    EXPECT_TRUE(semaphore.Lock(false));
    EXPECT_TRUE(semaphore.Lock(true));
    EXPECT_FALSE(semaphore.Lock(false));

    for (int32_t i = 0; i < YSemaphore::kMaximum + 10; ++i)
        semaphore.Unlock();
    int32_t taken = 0;
    while (semaphore.Lock(false))
        ++taken;
    EXPECT_EQ(taken, YSemaphore::kMaximum);
}

TEST(YSemaphore, WaitingLockWakesOnRelease)
{
    YSemaphore semaphore;
    auto waiter = std::async(std::launch::async, [&] { return semaphore.Lock(true); });
    semaphore.Unlock();
    EXPECT_TRUE(waiter.get());
    EXPECT_FALSE(semaphore.Lock(false));
}

TEST(YScopedLock, RefusedLockThrowsAndHoldsNothing)
{
    YCriticalSection section;
    section.Lock();
    const std::string message = OnOtherThread([&]() -> std::string {
        try
        {
            YScopedLock holder(section, false, true);
            return "acquired";
        }
        catch (const YException& e)
        {
            return MessageOf(e);
        }
    });
    EXPECT_EQ(message, "Could not acquire lock.");
    section.Unlock();
}

TEST(YGlobalLock, EntersOnlyWhileTheFrameworkIsStarted)
{
    ASSERT_FALSE(YGlobalLock::IsFrameworkStarted());
    {
        YGlobalLock guard;
        EXPECT_FALSE(guard.HasEntered());
        EXPECT_TRUE(OnOtherThread([] {
            const bool free = YGlobalLock::GetEventLock().Lock(false);
            if (free)
                YGlobalLock::GetEventLock().Unlock();
            return free;
        }));
    }
    YGlobalLock::SetFrameworkStarted(true);
    {
        YGlobalLock guard;
        YGlobalLock nested;
        EXPECT_TRUE(guard.HasEntered());
        EXPECT_FALSE(OnOtherThread([] { return YGlobalLock::GetEventLock().Lock(false); }));
        // Stopping while held: the guards still leave what they entered.
        YGlobalLock::SetFrameworkStarted(false);
    }
    EXPECT_TRUE(OnOtherThread([] {
        const bool free = YGlobalLock::GetEventLock().Lock(false);
        if (free)
            YGlobalLock::GetEventLock().Unlock();
        return free;
    }));
}

TEST(YMessageLoopGuard, CheckingFailsOnlyWhileAnotherThreadCounts)
{
    YMessageLoopRecord record;
    auto checkOnOtherThread = [&] {
        return OnOtherThread([&]() -> std::string {
            try
            {
                YMessageLoopGuard check(&record, YMessageLoopGuard::Checking);
                return "passed";
            }
            catch (const YException& e)
            {
                return MessageOf(e);
            }
        });
    };
    {
        YMessageLoopGuard counting(&record, YMessageLoopGuard::Counting);
        EXPECT_EQ(record.Count, 1);
        EXPECT_NO_THROW(YMessageLoopGuard(&record, YMessageLoopGuard::Checking));
        EXPECT_EQ(checkOnOtherThread(), "MessageLoopCounter not available.");
    }
    EXPECT_EQ(record.Count, 0);
    EXPECT_EQ(checkOnOtherThread(), "passed");
}
