#pragma once
// A bounded first-in first-out queue between threads that must never wait (the audio
// thread pushes) and threads that take the items later (a GUI timer pops): no lock, and
// no allocation after construction. Every cell carries a turn number that tells a pusher
// whether the cell is free and a popper whether it is filled; a push or pop claims its
// position with one compare-and-exchange, so any number of threads may push and pop. A
// full queue refuses the push.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>

template <typename T>
class YLockFreeQueue
{
public:
    // Room for at least `capacity` items (a power of two, at least 2).
    explicit YLockFreeQueue(uint32_t capacity)
        : mask(std::bit_ceil(std::max(capacity, 2u)) - 1), cells(new Cell[size_t(mask) + 1])
    {
        for (uint32_t i = 0; i <= mask; ++i)
            cells[i].Turn.store(i, std::memory_order_relaxed);
    }
    YLockFreeQueue(const YLockFreeQueue&) = delete;
    YLockFreeQueue& operator=(const YLockFreeQueue&) = delete;

    uint32_t GetCapacity() const { return mask + 1; }

    // Appends the item; false, and nothing queued, when the queue is full.
    bool TryPush(const T& item)
    {
        uint32_t position = tail.load(std::memory_order_relaxed);
        for (;;)
        {
            Cell& cell = cells[position & mask];
            const int32_t wait = int32_t(cell.Turn.load(std::memory_order_acquire) - position);
            if (wait < 0)
                return false; // the cell still holds an item from one lap earlier
            if (wait > 0)
                position = tail.load(std::memory_order_relaxed); // another pusher took it
            else if (tail.compare_exchange_weak(position, position + 1, std::memory_order_relaxed))
            {
                cell.Item = item;
                cell.Turn.store(position + 1, std::memory_order_release);
                return true;
            }
        }
    }

    // Takes the oldest item; false when the queue is empty.
    bool TryPop(T& item)
    {
        uint32_t position = head.load(std::memory_order_relaxed);
        for (;;)
        {
            Cell& cell = cells[position & mask];
            const int32_t wait = int32_t(cell.Turn.load(std::memory_order_acquire) - (position + 1));
            if (wait < 0)
                return false; // not filled yet
            if (wait > 0)
                position = head.load(std::memory_order_relaxed); // another popper took it
            else if (head.compare_exchange_weak(position, position + 1, std::memory_order_relaxed))
            {
                item = cell.Item;
                cell.Turn.store(position + mask + 1, std::memory_order_release);
                return true;
            }
        }
    }

private:
    struct Cell
    {
        // position + 1 when filled for that position; position + capacity when free for
        // the push one lap later.
        std::atomic<uint32_t> Turn;
        T Item{};
    };

    const uint32_t mask;
    std::unique_ptr<Cell[]> cells;
    alignas(64) std::atomic<uint32_t> tail{0};
    alignas(64) std::atomic<uint32_t> head{0};
};
