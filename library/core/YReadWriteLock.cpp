#include "core/YReadWriteLock.h"

#include "core/YBackoff.h"
#include "platform/YThreadId.h"

#include <mutex>

bool YReadWriteLock::Lock(bool wait, bool exclusive, bool spin)
{
    return exclusive ? LockExclusive(wait, spin) : LockShared(wait, spin);
}

bool YReadWriteLock::LockExclusive(bool wait, bool spin)
{
    const uint64_t self = YThreadId::GetCurrent();
    if (m_WriterThread.load(std::memory_order_relaxed) == self)
    {
        m_WriterDepth.fetch_add(1);
        return true;
    }

    m_WaitingWriters.fetch_add(1);
    for (;;)
    {
        {
            std::lock_guard lock(m_Mutex);
            if (CanWrite(self))
            {
                if (m_UpgradingThread == self)
                    m_UpgradingThread = 0;
                m_WaitingWriters.fetch_sub(1);
                m_WriterDepth.store(1);
                m_WriterThread.store(self);
                return true;
            }
            if (wait && ReadCountOf(self) > 0)
            {
                // A reader that waits to write waits for the other readers to leave; a
                // second such reader would wait for the first one, which never leaves.
                if (m_UpgradingThread != 0 && m_UpgradingThread != self)
                    wait = false;
                else
                    m_UpgradingThread = self;
            }
            if (!wait)
            {
                m_WaitingWriters.fetch_sub(1);
                return false;
            }
        }
        YBackoff::Wait(
            [&] {
                if (m_WriterThread.load() != 0)
                    return false;
                std::lock_guard lock(m_Mutex);
                return CanWrite(self);
            },
            spin);
    }
}

bool YReadWriteLock::LockShared(bool wait, bool spin)
{
    const uint64_t self = YThreadId::GetCurrent();
    if (m_WriterThread.load(std::memory_order_relaxed) == self)
    {
        std::lock_guard lock(m_Mutex);
        AddRead(self);
        return true;
    }

    if (!wait)
    {
        std::lock_guard lock(m_Mutex);
        if (m_WriterThread.load() != 0)
            return false;
        if (PriorityReaders.load() > 0 || m_WaitingWriters.load() == 0 || ReadCountOf(self) > 0)
        {
            AddRead(self);
            return true;
        }
        return false;
    }

    int32_t checkCounter = 0;
    for (;;)
    {
        {
            std::lock_guard lock(m_Mutex);
            if (ReaderMayEnter(self, checkCounter))
            {
                AddRead(self);
                return true;
            }
        }
        YBackoff::Wait(
            [&] {
                ++checkCounter;
                if (m_WriterThread.load() != 0)
                    return false;
                if (checkCounter % 16 >= 8 || PriorityReaders.load() > 0 || m_WaitingWriters.load() == 0)
                    return true;
                std::lock_guard lock(m_Mutex);
                return ReadCountOf(self) > 0;
            },
            spin);
    }
}

void YReadWriteLock::Unlock(bool exclusive)
{
    const uint64_t self = YThreadId::GetCurrent();
    std::lock_guard lock(m_Mutex);
    if (exclusive)
    {
        if (m_WriterThread.load() != self)
            return;
        if (m_WriterDepth.fetch_sub(1) - 1 <= 0)
        {
            m_WriterDepth.store(0);
            m_WriterThread.store(0);
        }
        return;
    }
    for (int32_t i = 0; i < m_Readers.GetCount(); ++i)
    {
        if (m_Readers[i].ThreadId != self)
            continue;
        if (--m_Readers[i].Count <= 0)
            m_Readers.RemoveAt(i);
        return;
    }
}

bool YReadWriteLock::CanWrite(uint64_t self) const
{
    if (m_WriterThread.load() != 0)
        return false;
    const int32_t readers = m_Readers.GetCount();
    return readers == 0 || (readers == 1 && m_Readers[0].ThreadId == self);
}

int32_t YReadWriteLock::ReadCountOf(uint64_t self) const
{
    for (const ReaderEntry& entry : m_Readers)
        if (entry.ThreadId == self)
            return entry.Count;
    return 0;
}

void YReadWriteLock::AddRead(uint64_t self)
{
    for (ReaderEntry& entry : m_Readers)
    {
        if (entry.ThreadId == self)
        {
            ++entry.Count;
            return;
        }
    }
    m_Readers.Add(ReaderEntry{self, 1});
}

bool YReadWriteLock::ReaderMayEnter(uint64_t self, int32_t checkCounter) const
{
    if (m_WriterThread.load() != 0)
        return false;
    return checkCounter % 16 >= 8 || PriorityReaders.load() > 0 || m_WaitingWriters.load() == 0 ||
           ReadCountOf(self) > 0;
}

int32_t YReadWriteLock::GetReaderCount()
{
    std::lock_guard lock(m_Mutex);
    return m_Readers.GetCount();
}

int32_t YReadWriteLock::GetReadCount(uint64_t threadId)
{
    std::lock_guard lock(m_Mutex);
    return ReadCountOf(threadId);
}

bool YReadWriteLock::IsReaderTableInline()
{
    std::lock_guard lock(m_Mutex);
    return m_Readers.GetCapacity() <= 32;
}
