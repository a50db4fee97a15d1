#pragma once

#include "core/YArray.h"
#include "core/YLock.h"

#include <atomic>
#include <cstdint>
#include <shared_mutex>

// A reader/writer lock that is re-entrant per thread in both modes: a writer may lock
// again and may also read, and the only reader may also write (upgrade). Waiting threads
// spin in stages before they yield the processor. A waiting reader defers to waiting
// writers for 8 of every 16 checks, so neither side can starve the other for good.
//
// Two readers that both ask to write would wait for each other for ever; the second of
// them is refused instead (Lock returns false, even with wait), so it can release its read
// access and let the first one through. Only the writing thread can release exclusive access.
class YReadWriteLock final : public YLock
{
public:
    YReadWriteLock() = default;
    ~YReadWriteLock() = default;

    bool Lock(bool wait = true, bool exclusive = true, bool spin = false) override;
    void Unlock(bool exclusive = true) override;

    // While above 0, shared requests ignore waiting writers. Users raise it around a
    // shared Lock/Unlock pair that must get ahead of writers.
    std::atomic<int32_t> PriorityReaders{0};

    // Inspection for diagnostics and tests.
    int32_t GetReaderCount();
    int32_t GetReadCount(uint64_t threadId);
    bool IsReaderTableInline();
    int32_t GetWaitingWriters() const { return m_WaitingWriters.load(); }
    uint64_t GetWriterThread() const { return m_WriterThread.load(); }

private:
    struct ReaderEntry
    {
        uint64_t ThreadId;
        int32_t Count;
    };

    bool LockExclusive(bool wait, bool spin);
    bool LockShared(bool wait, bool spin);
    // Under the internal mutex: whether the caller could write now.
    bool CanWrite(uint64_t self) const;
    // Under the internal mutex: the read count of a thread (0 without an entry).
    int32_t ReadCountOf(uint64_t self) const;
    // Under the internal mutex: adds one read for the thread.
    void AddRead(uint64_t self);
    bool ReaderMayEnter(uint64_t self, int32_t checkCounter) const;

    std::shared_mutex m_Mutex; // guards the fields below for short moments; used exclusively
    YArray<ReaderEntry, 32, YHeapKind::Aligned> m_Readers;
    std::atomic<int32_t> m_WriterDepth{0};
    std::atomic<int32_t> m_WaitingWriters{0};
    std::atomic<uint64_t> m_WriterThread{0};
    uint64_t m_UpgradingThread = 0; // a reader waiting to write, 0 when none
};
