#include "core/YException.h"
#include "core/YReadWriteLock.h"
#include "core/YScopedLock.h"
#include "platform/YThreadId.h"

#include "support/YTestThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <latch>
#include <thread>
#include <vector>

namespace
{
// Waits (yielding) until the lock reports the number of waiting writers.
void AwaitWaitingWriters(const YReadWriteLock& lock, int32_t count)
{
    while (lock.GetWaitingWriters() != count)
        std::this_thread::yield();
}

std::string MessageOf(const YException& e)
{
    return e.GetMessage().ToUtf8();
}
} // namespace

TEST(YScopedLock, ReleasesOnUnlockAndDestruction)
{
    YReadWriteLock lock;
    {
        YScopedLock holder(lock, true, true);
        EXPECT_NE(lock.GetWriterThread(), 0u);
        holder.Unlock();
        EXPECT_EQ(lock.GetWriterThread(), 0u);
        holder.Unlock(); // nothing more to release
    }
    {
        YScopedLock holder(lock, true, false);
        EXPECT_EQ(lock.GetReaderCount(), 1);
    }
    EXPECT_EQ(lock.GetReaderCount(), 0);

    YScopedLock nothing(static_cast<YLock*>(nullptr), false, true);
    nothing.Unlock();
}

TEST(YReadWriteLock, WriterReentersAndMustUnlockAsOften)
{
    YReadWriteLock lock;
    ASSERT_TRUE(lock.Lock(true, true));
    ASSERT_TRUE(lock.Lock(false, true));
    lock.Unlock(true);
    EXPECT_FALSE(OnOtherThread([&] { return lock.Lock(false, true); }));
    EXPECT_FALSE(OnOtherThread([&] { return lock.Lock(false, false); }));
    lock.Unlock(true);
    EXPECT_TRUE(OnOtherThread([&] {
        const bool acquired = lock.Lock(false, true);
        if (acquired)
            lock.Unlock(true);
        return acquired;
    }));
}

TEST(YReadWriteLock, WriterMayReadEvenWhileWritersWaitAndKeepsReadingAfterward)
{
    YReadWriteLock lock;
    ASSERT_TRUE(lock.Lock(true, true));
    auto writer = std::async(std::launch::async, [&] {
        lock.Lock(true, true);
        lock.Unlock(true);
    });
    AwaitWaitingWriters(lock, 1);
    EXPECT_TRUE(lock.Lock(false, false));
    lock.Unlock(true);
    EXPECT_EQ(lock.GetReadCount(YThreadId::GetCurrent()), 1);
    EXPECT_EQ(lock.GetWaitingWriters(), 1); // still kept out by the read
    lock.Unlock(false);
    writer.get();
    EXPECT_EQ(lock.GetWaitingWriters(), 0);
}

TEST(YReadWriteLock, OnlyReaderMayUpgradeButNotBesideAnotherReader)
{
    YReadWriteLock lock;
    ASSERT_TRUE(lock.Lock(true, false));
    EXPECT_TRUE(lock.Lock(false, true)); // the only reader
    lock.Unlock(true);

    std::latch reading(1), done(1);
    std::thread other([&] {
        lock.Lock(true, false);
        reading.count_down();
        done.wait();
        lock.Unlock(false);
    });
    reading.wait();
    EXPECT_FALSE(lock.Lock(false, true));
    EXPECT_EQ(lock.GetWaitingWriters(), 0);
    done.count_down();
    other.join();
    EXPECT_TRUE(lock.Lock(true, true)); // now alone again
    lock.Unlock(true);
    lock.Unlock(false);
    EXPECT_EQ(lock.GetReaderCount(), 0);
}

TEST(YReadWriteLock, NewReaderWithoutWaitDefersToWaitingWriter)
{
    YReadWriteLock lock;
    std::latch reading(1), release(1);
    std::thread holder([&] {
        lock.Lock(true, false);
        reading.count_down();
        release.wait();
        lock.Unlock(false);
    });
    reading.wait();
    auto writer = std::async(std::launch::async, [&] {
        lock.Lock(true, true);
        lock.Unlock(true);
    });
    AwaitWaitingWriters(lock, 1);

    // A thread that reads already re-enters; a new reader is refused ...
    EXPECT_FALSE(lock.Lock(false, false));
    // ... unless priority readers are announced.
    lock.PriorityReaders.fetch_add(1);
    EXPECT_TRUE(lock.Lock(false, false));
    lock.PriorityReaders.fetch_sub(1);
    EXPECT_TRUE(lock.Lock(false, false)); // it reads already
    lock.Unlock(false);
    lock.Unlock(false);

    // A waiting reader gets in while the writer keeps waiting (the 8-of-16 rule).
    EXPECT_TRUE(lock.Lock(true, false));
    EXPECT_EQ(lock.GetWaitingWriters(), 1);
    lock.Unlock(false);

    release.count_down();
    holder.join();
    writer.get();
}

TEST(YReadWriteLock, UnlockWithoutAccessChangesNothing)
{
    YReadWriteLock lock;
    lock.Unlock(false);
    EXPECT_EQ(lock.GetReaderCount(), 0);

    ASSERT_TRUE(lock.Lock(true, true));
    // Neither a shared unlock nor a foreign exclusive unlock releases the writer.
    OnOtherThread([&] {
        lock.Unlock(false);
        lock.Unlock(true);
        return 0;
    });
    EXPECT_EQ(lock.GetWriterThread(), YThreadId::GetCurrent());
    EXPECT_FALSE(OnOtherThread([&] { return lock.Lock(false, true); }));
    lock.Unlock(true);
    EXPECT_EQ(lock.GetWriterThread(), 0u);
}

TEST(YReadWriteLock, ReaderTableMovesToHeapBeyond32AndBack)
{
    constexpr int kReaders = 33;
    YReadWriteLock lock;
    std::latch entered(kReaders);
    std::vector<std::unique_ptr<std::latch>> leave;
    for (int i = 0; i < kReaders; ++i)
        leave.push_back(std::make_unique<std::latch>(1));
    std::atomic<int> gone{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < kReaders; ++i)
    {
        readers.emplace_back([&, i] {
            lock.Lock(true, false);
            entered.count_down();
            leave[i]->wait();
            lock.Unlock(false);
            gone.fetch_add(1);
        });
    }
    entered.wait();
    EXPECT_EQ(lock.GetReaderCount(), 33);
    EXPECT_FALSE(lock.IsReaderTableInline());
    // The table returns inside once well under its heap capacity (16 of 64).
    for (int i = 0; i < 17; ++i)
    {
        leave[i]->count_down();
        readers[i].join();
    }
    EXPECT_EQ(lock.GetReaderCount(), 16);
    EXPECT_TRUE(lock.IsReaderTableInline());
    for (int i = 17; i < kReaders; ++i)
        leave[i]->count_down();
    for (int i = 17; i < kReaders; ++i)
        readers[i].join();
    EXPECT_EQ(lock.GetReaderCount(), 0);
}

TEST(YReadWriteLock, SecondUpgradingReaderIsRefusedInsteadOfDeadlocking)
{
    YReadWriteLock lock;
    std::latch bothRead(2);
    std::atomic<int> upgraded{0}, refused{0};
    auto reader = [&] {
        YScopedLock read(lock, true, false);
        bothRead.arrive_and_wait();
        try
        {
            YScopedLock write(lock, true, true);
            upgraded.fetch_add(1);
        }
        catch (const YException& e)
        {
            EXPECT_EQ(MessageOf(e), "Could not acquire lock.");
            refused.fetch_add(1);
        }
    };
    std::thread a(reader), b(reader);
    a.join();
    b.join();
    EXPECT_EQ(upgraded.load(), 1);
    EXPECT_EQ(refused.load(), 1);
    EXPECT_EQ(lock.GetReaderCount(), 0);
    EXPECT_EQ(lock.GetWaitingWriters(), 0);
}

// Readers, writers and upgrading readers on several threads: writers are alone, readers
// never see a half-written state, and every write is counted.
TEST(YReadWriteLock, ExcludesWritersUnderContention)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 400;
    YReadWriteLock lock;
    int64_t shared[2] = {0, 0}; // written together under exclusive access
    std::atomic<int> activeWriters{0}, activeReaders{0};
    std::atomic<int> writes{0}, violations{0};

    auto write = [&] {
        if (activeWriters.fetch_add(1) != 0 || activeReaders.load() != 0)
            violations.fetch_add(1);
        ++shared[0];
        ++shared[1];
        writes.fetch_add(1);
        activeWriters.fetch_sub(1);
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round)
            {
                switch ((t + round) % 4)
                {
                case 0: { // plain writer, re-entering once
                    YScopedLock outer(lock, true, true);
                    YScopedLock inner(lock, true, true);
                    write();
                    break;
                }
                case 1:
                case 2: { // reader, re-entering once
                    YScopedLock outer(lock, true, false);
                    activeReaders.fetch_add(1);
                    YScopedLock inner(lock, true, false);
                    if (shared[0] != shared[1] || activeWriters.load() != 0)
                        violations.fetch_add(1);
                    activeReaders.fetch_sub(1);
                    break;
                }
                default: { // reader that upgrades; a refused upgrade retries as a writer
                    bool done = false;
                    {
                        YScopedLock read(lock, true, false);
                        if (lock.Lock(true, true, (round & 1) != 0))
                        {
                            write();
                            lock.Unlock(true);
                            done = true;
                        }
                    }
                    if (!done)
                    {
                        YScopedLock again(lock, true, true);
                        write();
                    }
                }
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(violations.load(), 0);
    EXPECT_EQ(shared[0], writes.load());
    EXPECT_EQ(writes.load(), kThreads * kRounds / 2);
    EXPECT_EQ(lock.GetReaderCount(), 0);
    EXPECT_EQ(lock.GetWriterThread(), 0u);
}
