#pragma once

#include "core/YCriticalSection.h"

#include <cstdint>

class YModulePart;
template <class T>
class YLibraryObject;

// The process-wide pool of 32-byte aligned scratch memory for signal processing. Code on
// the audio path takes a block of at least the bytes it needs for one call and gives it
// back; idle blocks stay for reuse, so once warmed up the pool allocates nothing.
//
// Five fixed size classes of 256, 1,024, 4,096, 16,384 and 65,536 bytes (a factor of
// four apart) and one large class for bigger requests, each an idle list (most recently
// released first) under its own lock. A call holds exactly one class lock and takes no
// other lock meanwhile. Block contents are undefined when taken.
class YBufferPool
{
public:
    static constexpr int FixedClassCount = 5;
    static constexpr int LargeClass = -1;
    static constexpr int Alignment = 32;
    static constexpr int LargestFixedBytes = 256 << (2 * (FixedClassCount - 1));

    struct Block
    {
        Block* previous = nullptr; // links, used only while idle
        Block* next = nullptr;
        void* data = nullptr;
        int32_t sizeClass = 0; // 0 to 4, or LargeClass
        int32_t capacity = 0;  // usable bytes
    };

    // Holds a block for one scope and gives it back when the scope ends, also when an
    // exception passes.
    class Holder
    {
    public:
        explicit Holder(int bytes) : block(Acquire(bytes)) {}
        ~Holder() { Release(block); }
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;

        template <typename T = void>
        T* GetData() const
        {
            return static_cast<T*>(block->data);
        }
        int GetCapacity() const { return block->capacity; }

    private:
        Block* block;
    };

    // A block of at least the given bytes (0 or less takes the smallest class); never
    // null. Throws std::bad_alloc when the memory cannot be had.
    static Block* Acquire(int bytes);
    // Gives a block back to its class; null is ignored. The caller must not use it after.
    static void Release(Block* block);
    // Frees every idle block of every class, one class lock at a time. Blocks out in
    // use are not touched and may still be released afterwards.
    static void PurgeAll();

    // The class that serves a request: 0 to 4, or LargeClass above 65,536 bytes.
    static int ClassFor(int bytes);
    static int ClassCapacity(int sizeClass) { return 256 << (2 * sizeClass); }
    static int GetIdleCount(int sizeClass);

private:
    struct SizeClass
    {
        void Push(Block* block);
        Block* Unlink(Block* block);
        void Clear();
        ~SizeClass() { Clear(); }

        Block* head = nullptr;
        Block* tail = nullptr;
        int32_t idleCount = 0;
        YCriticalSection lock;
    };

    friend class YLibraryObject<YBufferPool>;
    YBufferPool() = default;
    static YBufferPool& Instance();
    SizeClass& ClassOf(int sizeClass)
    {
        return sizeClass >= 0 && sizeClass < FixedClassCount ? fixed[sizeClass] : large;
    }

    SizeClass fixed[FixedClassCount];
    SizeClass large;
};

// Gives the idle blocks back at each module's end (RegisterDSPModuleParts).
extern const YModulePart BufferPoolPart;
