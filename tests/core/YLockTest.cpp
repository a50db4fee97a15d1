#include "core/YCriticalSection.h"
#include "core/YException.h"
#include "core/YGlobalLock.h"
#include "core/YMessageLoopGuard.h"
#include "core/YReadWriteLock.h"
#include "core/YScopedLock.h"
#include "core/YSemaphore.h"
#include "platform/YThreadId.h"

#include "support/LockWaitCounter.h"
#include "support/YTestThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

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

// TryLockAs, as the block path calls it with the id it read once for all its locks: through
// the interface, a critical section and a reader/writer lock re-enter for the holding
// thread, refuse another thread while held and let it in once every entry is released.
TEST(YLock, TryLockAsTriesOnceForTheCallingThread)
{
    YCriticalSection section;
    YReadWriteLock readWrite;
    for (YLock* lock : {static_cast<YLock*>(&section), static_cast<YLock*>(&readWrite)})
    {
        const auto tryOnOtherThread = [lock] {
            return OnOtherThread([lock] {
                const bool entered = lock->TryLockAs(YThreadId::GetCurrent(), true);
                if (entered)
                    lock->Unlock(true);
                return entered;
            });
        };
        const uint64_t self = YThreadId::GetCurrent();
        ASSERT_TRUE(lock->TryLockAs(self, false));
        ASSERT_TRUE(lock->TryLockAs(self, false));
        EXPECT_FALSE(tryOnOtherThread());
        lock->Unlock(false);
        EXPECT_FALSE(tryOnOtherThread());
        lock->Unlock(false);
        EXPECT_TRUE(tryOnOtherThread());
    }
}

// Runs the threads with state of their own that outlives the test, so that a lock that
// never wakes a waiter fails the test instead of hanging it; false past the deadline.
template <typename State>
bool FinishBefore(const std::shared_ptr<State>& state, int32_t threads, void (*body)(State&),
                  std::chrono::seconds deadline)
{
    auto finished = std::make_shared<std::atomic<int32_t>>(0);
    for (int32_t t = 0; t < threads; ++t)
        std::thread([state, finished, body] {
            body(*state);
            finished->fetch_add(1);
        }).detach();
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (int32_t seen = finished->load(); seen < threads; seen = finished->load())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

struct ContendedSection
{
    YCriticalSection Section;
    int32_t Inside = 0, Total = 0;
    std::atomic<bool> Overlapped{false};
};

// Four threads contend: those that wait sleep and are woken as the holder leaves, every
// entry (re-entered ones too) is exclusive, none is lost, and the lock ends up free.
TEST(YCriticalSection, WakesWaitersAndKeepsEntriesExclusive)
{
    auto state = std::make_shared<ContendedSection>();
    constexpr int32_t threads = 4, rounds = 20000;
    ASSERT_TRUE(FinishBefore<ContendedSection>(state, threads,
                                               [](ContendedSection& s) {
                                                   for (int32_t i = 0; i < rounds; ++i)
                                                   {
                                                       s.Section.Lock();
                                                       s.Section.Lock(false);
                                                       if (++s.Inside != 1)
                                                           s.Overlapped = true;
                                                       ++s.Total;
                                                       if (i % 64 == 0) // others find it held, also on one core
                                                           std::this_thread::yield();
                                                       --s.Inside;
                                                       s.Section.Unlock();
                                                       s.Section.Unlock();
                                                   }
                                               },
                                               std::chrono::seconds(60)))
        << "contending threads never finished";
    EXPECT_FALSE(state->Overlapped);
    EXPECT_EQ(state->Total, threads * rounds);
    EXPECT_TRUE(OnOtherThread([&] {
        const bool entered = state->Section.Lock(false);
        if (entered)
            state->Section.Unlock();
        return entered;
    }));
}

struct TriedSection
{
    YCriticalSection Section;
    std::atomic<int32_t> Roles{0};
    std::atomic<bool> WaiterDone{false};
    int32_t Inside = 0, WaiterEntries = 0, TrierEntries = 0;
    std::atomic<bool> Overlapped{false};

    void Enter()
    {
        if (++Inside != 1)
            Overlapped = true;
        --Inside;
    }
    // As a block does: tries the lock and releases it inline, until the waiter is done.
    void TryEveryBlock()
    {
        const uint64_t self = YThreadId::GetCurrent();
        while (!WaiterDone)
            if (Section.TryEnter(self))
            {
                Enter();
                // Held long enough now and then for the waiter to come and sleep.
                if (++TrierEntries % 8 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                Section.Leave();
            }
            else
                std::this_thread::yield();
    }
    void WaitNowAndThen(int32_t waits)
    {
        for (int32_t i = 0; i < waits; ++i)
        {
            Section.Lock();
            Enter();
            ++WaiterEntries;
            Section.Unlock();
            std::this_thread::yield();
        }
        WaiterDone = true;
    }
};

// The audio path's pattern: one thread tries the lock every block and releases it inline,
// another waits for it now and then. Each of the waiter's entries ends, although the
// trier gives way while it waits: a release that missed the sleeping waiter would leave it
// asleep, with the lock free and the trier refused, until the deadline.
TEST(YCriticalSection, ReleasesOfTheTryingThreadWakeTheWaitingOne)
{
    constexpr int32_t waits = 2000;
    auto state = std::make_shared<TriedSection>();
    ASSERT_TRUE(FinishBefore<TriedSection>(state, 2,
                                           [](TriedSection& s) {
                                               if (s.Roles.fetch_add(1) == 0)
                                                   s.TryEveryBlock();
                                               else
                                                   s.WaitNowAndThen(waits);
                                           },
                                           std::chrono::seconds(60)))
        << "the waiting thread was not woken";
    EXPECT_FALSE(state->Overlapped);
    EXPECT_EQ(state->WaiterEntries, waits);
    EXPECT_GT(state->TrierEntries, 0);
}

// The audio-thread tests count waits with LockWaitCounter: it must see a wait for a
// critical section, which sleeps on a futex of its own and not in the C library's mutex.
// The holder lets go once the other thread is about to lock; a round in which that thread
// came too late counts nothing, so rounds repeat until one counts (none ever counts more).
TEST(LockWaitCounter, CountsAWaitForACriticalSectionHeldElsewhere)
{
    if (!LockWaitCounter::IsAvailable())
        GTEST_SKIP() << "the sanitizer's runtime owns the lock functions";
    YCriticalSection section;
    int64_t counted = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (counted == 0 && std::chrono::steady_clock::now() < end)
    {
        ASSERT_TRUE(section.Lock());
        std::atomic<bool> locking{false};
        std::future<int64_t> waiter = std::async(std::launch::async, [&] {
            const LockWaitCounter counter;
            locking = true;
            section.Lock();
            section.Unlock();
            return counter.GetWaits();
        });
        while (!locking)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        section.Unlock();
        counted = waiter.get();
        ASSERT_LE(counted, 1);
    }
    EXPECT_EQ(counted, 1) << "no wait for a critical section was counted";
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
