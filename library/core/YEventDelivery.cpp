#include "core/YEventDelivery.h"

#include "platform/YLibraryObject.h"
#include "platform/YThreadId.h"

#include <atomic>
#include <chrono>
#include <pthread.h>
#include <thread>

// One thread's deliveries in progress, outermost first: up to LevelCount of them; deeper
// ones go on in the thread's next row. Only the owner writes a row; threads that wait
// for a delivery read its events and targets.
struct YEventDeliveryRow
{
    static constexpr int32_t LevelCount = 16;

    std::atomic<uint64_t> Owner{0}; // the thread, 0 while the row is free
    std::atomic<const YEventBase*> Events[LevelCount]{};
    std::atomic<const YEventSubscriber*> Targets[LevelCount]{};
    // The owner's own: its records and how many levels they use, its next row.
    YEventDelivery* Deliveries[LevelCount]{};
    int32_t Used = 0;
    YEventDeliveryRow* Deeper = nullptr;
    // The table's next row: set before the row is listed, never changed.
    YEventDeliveryRow* Next = nullptr;
};

namespace
{
// The table: rows made with the program (enough for the threads a host runs us on), then
// rows added when more threads deliver at once. Rows are never freed; a thread's rows are
// free again when it ends.
constexpr int32_t PooledRows = 64;
YEventDeliveryRow g_pool[PooledRows];
std::atomic<YEventDeliveryRow*> g_added{nullptr};
// How many of the pool's rows claims have reached, in pool order. The rows past it have
// never listed anything, so the waits, which run for every subscriber and event that goes
// away, read only the rows before it. A claim raises it before it takes a row, so a wait
// that reads it afterwards reads that row.
std::atomic<int32_t> g_poolReached{0};

void RaisePoolReached(int32_t count)
{
    int32_t reached = g_poolReached.load(std::memory_order_seq_cst);
    while (reached < count && !g_poolReached.compare_exchange_weak(reached, count, std::memory_order_seq_cst))
    {
    }
}

template <typename Visit>
bool AnyRow(Visit visit)
{
    const int32_t reached = g_poolReached.load(std::memory_order_seq_cst);
    for (int32_t index = 0; index < reached; ++index)
        if (visit(g_pool[index]))
            return true;
    for (YEventDeliveryRow* row = g_added.load(std::memory_order_acquire); row; row = row->Next)
        if (visit(*row))
            return true;
    return false;
}

bool Claim(YEventDeliveryRow& row, uint64_t self)
{
    uint64_t free = 0;
    return row.Owner.compare_exchange_strong(free, self, std::memory_order_acq_rel);
}

YEventDeliveryRow* ClaimRow()
{
    const uint64_t self = YThreadId::GetCurrent();
    for (int32_t index = 0; index < PooledRows; ++index)
    {
        RaisePoolReached(index + 1);
        if (Claim(g_pool[index], self))
            return &g_pool[index];
    }
    for (YEventDeliveryRow* row = g_added.load(std::memory_order_acquire); row; row = row->Next)
        if (Claim(*row, self))
            return row;
    auto* row = new YEventDeliveryRow;
    row->Owner.store(self, std::memory_order_relaxed);
    row->Next = g_added.load(std::memory_order_relaxed);
    while (!g_added.compare_exchange_weak(row->Next, row, std::memory_order_release, std::memory_order_relaxed))
    {
    }
    return row;
}

// Frees the rows of a thread that ends.
void ReleaseRows(void* first)
{
    for (auto* row = static_cast<YEventDeliveryRow*>(first); row;)
    {
        YEventDeliveryRow* deeper = row->Deeper;
        row->Deeper = nullptr;
        row->Used = 0;
        row->Owner.store(0, std::memory_order_release);
        row = deeper;
    }
}

// The key whose destructor frees the rows of a thread that ends. It is deleted at the
// library's end: a thread that ends after the library was unloaded must not call into its
// unmapped code (its rows went with the library's memory).
class RowKey
{
public:
    RowKey() : made(pthread_key_create(&key, &ReleaseRows) == 0) {}
    ~RowKey()
    {
        if (made)
            pthread_key_delete(key);
    }
    RowKey(const RowKey&) = delete;
    RowKey& operator=(const RowKey&) = delete;

    void Set(YEventDeliveryRow* first)
    {
        if (made)
            pthread_setspecific(key, first);
    }

private:
    pthread_key_t key{};
    bool made;
};

RowKey& TheRowKey()
{
    // Made on first use (at load, below), freed at the library's end.
    static constinit YLibraryObject<RowKey> rowKey;
    return rowKey.Get();
}

// Made at load, so that no thread's first delivery allocates or locks to make it: the
// first thread to deliver may be a host's audio thread.
[[maybe_unused]] RowKey& g_RowKeyAtLoad = TheRowKey();

thread_local YEventDeliveryRow* t_firstRow = nullptr;

YEventDeliveryRow* FirstRowOfThisThread()
{
    if (!t_firstRow)
    {
        t_firstRow = ClaimRow();
        TheRowKey().Set(t_firstRow);
    }
    return t_firstRow;
}

// Waits until the test fails: a few yields, then short sleeps.
template <typename Test>
void AwaitNo(Test test)
{
    for (int32_t round = 0; AnyRow(test); ++round)
    {
        if (round < 64)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

// Waits until no other thread's row lists the entry in the column (its events or targets).
template <typename Entry>
void AwaitUnlistedElsewhere(std::atomic<const Entry*> (YEventDeliveryRow::*column)[YEventDeliveryRow::LevelCount],
                            const Entry* entry)
{
    const uint64_t self = YThreadId::GetCurrent();
    AwaitNo([&](const YEventDeliveryRow& row) {
        if (row.Owner.load(std::memory_order_acquire) == self)
            return false;
        for (const auto& listed : row.*column)
            if (listed.load(std::memory_order_seq_cst) == entry)
                return true;
        return false;
    });
}
} // namespace

YEventDelivery::YEventDelivery(const YEventBase* event)
{
    YEventDeliveryRow* row = FirstRowOfThisThread();
    while (row->Used == YEventDeliveryRow::LevelCount)
    {
        if (!row->Deeper)
            row->Deeper = ClaimRow();
        row = row->Deeper;
    }
    m_Row = row;
    m_Level = row->Used++;
    row->Deliveries[m_Level] = this;
    row->Events[m_Level].store(event, std::memory_order_seq_cst);
}

YEventDelivery::~YEventDelivery()
{
    m_Row->Targets[m_Level].store(nullptr, std::memory_order_release);
    m_Row->Events[m_Level].store(nullptr, std::memory_order_release);
    m_Row->Deliveries[m_Level] = nullptr;
    m_Row->Used = m_Level;
}

void YEventDelivery::SetTarget(const YEventSubscriber* target)
{
    // Sequentially consistent with the waiting thread's reads: either it sees the target
    // here, or this thread sees afterwards that the handler was removed.
    m_Row->Targets[m_Level].store(target, std::memory_order_seq_cst);
}

void YEventDelivery::AwaitTargetCalls(const YEventSubscriber* target)
{
    AwaitUnlistedElsewhere(&YEventDeliveryRow::Targets, target);
}

void YEventDelivery::CloseEvent(const YEventBase* event)
{
    for (YEventDeliveryRow* row = t_firstRow; row; row = row->Deeper)
        for (int32_t level = 0; level < row->Used; ++level)
            if (row->Events[level].load(std::memory_order_relaxed) == event)
                row->Deliveries[level]->m_EventGone = true;
    AwaitUnlistedElsewhere(&YEventDeliveryRow::Events, event);
}
