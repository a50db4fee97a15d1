#pragma once

#include "core/YException.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// Whether objects of T may be moved by copying their bytes to a new place and forgetting
// the old ones: trivially copyable types, and classes that declare
//     using IsTriviallyRelocatable = std::true_type;
// because they hold no pointer into themselves and nothing else records their address.
template <typename T, typename = void>
struct YIsTriviallyRelocatable : std::is_trivially_copyable<T>
{
};
template <typename T>
struct YIsTriviallyRelocatable<T, std::void_t<typename T::IsTriviallyRelocatable>> : T::IsTriviallyRelocatable
{
};

// Where an array keeps elements that do not fit its inline room.
enum class YHeapKind
{
    Plain,  // ordinary heap blocks
    Aligned // 32-byte aligned blocks, for code that reads them with vector instructions
};

// Heap blocks of the two kinds. Reallocate keeps the first keepBytes bytes.
template <YHeapKind Kind>
struct YArrayHeap;

template <>
struct YArrayHeap<YHeapKind::Plain>
{
    static void* Allocate(size_t bytes)
    {
        void* block = std::malloc(bytes);
        if (!block)
            throw std::bad_alloc();
        return block;
    }
    static void* Reallocate(void* block, size_t, size_t bytes)
    {
        void* moved = std::realloc(block, bytes);
        if (!moved)
            throw std::bad_alloc();
        return moved;
    }
    static void Release(void* block) { std::free(block); }
};

template <>
struct YArrayHeap<YHeapKind::Aligned>
{
    static constexpr std::align_val_t Alignment{32};

    static void* Allocate(size_t bytes) { return ::operator new(bytes, Alignment); }
    static void* Reallocate(void* block, size_t keepBytes, size_t bytes)
    {
        void* moved = Allocate(bytes);
        if (block)
        {
            std::memcpy(moved, block, keepBytes < bytes ? keepBytes : bytes);
            Release(block);
        }
        return moved;
    }
    static void Release(void* block) { ::operator delete(block, Alignment); }
};

// Room for N elements inside the array object; nothing at all when N is 0.
template <typename T, int N>
struct YInlineRoom
{
    T* Get() { return reinterpret_cast<T*>(bytes); }
    alignas(T) unsigned char bytes[N * sizeof(T)];
};

template <typename T>
struct YInlineRoom<T, 0>
{
    T* Get() { return nullptr; }
};

// The growable array: the first N elements live inside the object, more move to a heap
// block of the given kind.
//  - capacity 0: no storage, data null;
//  - capacity 1..N: data points at the inline room;
//  - capacity above N: data points at a heap block of exactly capacity elements.
// Growth follows one rule (CapacityFor): exact up to max(N, 2), then powers of two.
// Removal shrinks only once the count has fallen to a quarter of the capacity, so adding
// and removing around a boundary does not reallocate each time. Elements are relocated
// by copying their bytes, so T must be trivially relocatable (checked when compiling).
// The array does not lock.
template <typename T, int N = 0, YHeapKind Heap = YHeapKind::Plain>
class YArray
{
    static_assert(N >= 0, "inline count must not be negative");
    static_assert(YIsTriviallyRelocatable<T>::value, "elements are moved by copying their bytes: T must be trivially relocatable");
    static_assert(std::is_nothrow_move_constructible_v<T>, "elements are moved into place without failing");
    static_assert(Heap == YHeapKind::Aligned || alignof(T) <= alignof(std::max_align_t), "over-aligned elements need the aligned heap");
    static_assert(alignof(T) <= 32, "heap blocks are aligned to at most 32 bytes");

public:
    // Without inline room the object holds only a pointer to its heap block.
    using IsTriviallyRelocatable = std::bool_constant<N == 0>;

    YArray() noexcept = default;
    YArray(const YArray& other) { CopyFrom(other); }
    YArray(YArray&& other) noexcept { TakeFrom(other); }
    ~YArray() { Free(); }

    YArray& operator=(const YArray& other)
    {
        if (this != &other)
        {
            Free();
            CopyFrom(other);
        }
        return *this;
    }
    YArray& operator=(YArray&& other) noexcept
    {
        if (this != &other)
        {
            Free();
            TakeFrom(other);
        }
        return *this;
    }

    int32_t GetCount() const { return count; }
    int32_t GetCapacity() const { return capacity; }
    bool IsEmpty() const { return count == 0; }
    bool UsesInlineRoom() const { return capacity >= 1 && capacity <= N; }
    T* GetData() { return data; }
    const T* GetData() const { return data; }
    T& operator[](int32_t index) { return data[index]; }
    const T& operator[](int32_t index) const { return data[index]; }
    T* begin() { return data; }
    T* end() { return data + count; }
    const T* begin() const { return data; }
    const T* end() const { return data + count; }

    // The capacity for m elements: m up to max(N, 2), otherwise the smallest power of
    // two that is at least m.
    static int32_t CapacityFor(int32_t m)
    {
        constexpr int32_t exactLimit = N > 2 ? N : 2;
        if (m <= exactLimit)
            return m < 0 ? 0 : m;
        if (m > (1 << 30))
            throw std::bad_array_new_length();
        int32_t result = 1;
        while (result < m)
            result <<= 1;
        return result;
    }

    // Changes the capacity to n, keeping the first n elements. Callers keep n at or
    // above the count; elements beyond a smaller n are released and the count cut.
    void SetCapacity(int32_t n)
    {
        if (n < 0)
            n = 0;
        if (n < count)
        {
            DestroyRange(n, count);
            count = n;
        }
        if (n == capacity)
            return;
        if (n == 0)
        {
            ReleaseHeapBlock();
            data = nullptr;
        }
        else if (n <= N)
        {
            T* room = inlineRoom.Get();
            if (capacity > N)
            {
                Relocate(room, data, n);
                ReleaseHeapBlock();
            }
            data = room;
        }
        else if (capacity >= 1 && capacity <= N)
        {
            T* block = static_cast<T*>(YArrayHeap<Heap>::Allocate(Bytes(n)));
            Relocate(block, data, capacity);
            data = block;
        }
        else
        {
            data = static_cast<T*>(YArrayHeap<Heap>::Reallocate(data, Bytes(count), Bytes(n)));
        }
        capacity = n;
    }

    // Appends a copy of the element.
    void Add(const T& element) { InsertAt(count, element); }
    // Appends n copies of the element, raising the capacity once by the growth rule.
    void AddCopies(int32_t n, const T& element)
    {
        if (n <= 0)
            return;
        const T copy(element);
        if (CapacityFor(count + n) > capacity)
            SetCapacity(CapacityFor(count + n));
        std::uninitialized_fill_n(data + count, n, copy);
        count += n;
    }
    void Add(T&& element) { InsertAt(count, std::move(element)); }

    // Inserts at the index clamped to 0..count and returns the index used.
    // The copy is made first: the element may live in this array, and a failing copy
    // leaves the array unchanged.
    int32_t InsertAt(int32_t index, const T& element) { return InsertAt(index, T(element)); }
    int32_t InsertAt(int32_t index, T&& element)
    {
        if (CapacityFor(count + 1) > capacity)
            SetCapacity(CapacityFor(count + 1));
        if (index < 0)
            index = 0;
        if (index > count)
            index = count;
        Relocate(data + index + 1, data + index, count - index);
        ::new (static_cast<void*>(data + index)) T(std::move(element));
        ++count;
        return index;
    }

    // Removes one element. Unless keep is set the element is released first; keep says
    // that the caller has already taken its bytes over. With shrink, a count that fell
    // to a quarter of a heap capacity or less lets the capacity follow it.
    void RemoveAt(int32_t index, bool keep = false, bool shrink = true)
    {
        if (index < 0 || index >= count)
            throw YException(YString(), YString("Index out of range."), 0);
        if (!keep)
            data[index].~T();
        --count;
        Relocate(data + index, data + index + 1, count - index);
        if (shrink)
            ShrinkWellUnderCapacity();
    }

    // Releases every element and keeps the storage for the next ones.
    void Clear()
    {
        DestroyRange(0, count);
        count = 0;
    }

    // Releases every element and the storage: data null, capacity 0, count 0.
    void Free()
    {
        DestroyRange(0, count);
        count = 0;
        ReleaseHeapBlock();
        data = nullptr;
        capacity = 0;
    }

    // After the array object itself was moved byte-wise, re-points data at the new
    // inline room (heap storage needs nothing).
    void RepointInlineRoom()
    {
        if (UsesInlineRoom())
            data = inlineRoom.Get();
    }

protected:
    // Sets the capacity to the one for the count when the two differ.
    void Shrink()
    {
        const int32_t wanted = CapacityFor(count);
        if (wanted != capacity)
            SetCapacity(wanted);
    }

    // After a removal: Shrink once the count has fallen to a quarter of a heap capacity.
    void ShrinkWellUnderCapacity()
    {
        if (capacity > N && count <= capacity / 4)
            Shrink();
    }

    // Forgets elements [newCount, count) without releasing them.
    void DropTail(int32_t newCount) { count = newCount; }

private:
    static size_t Bytes(int32_t elements) { return size_t(elements) * sizeof(T); }
    static void Relocate(T* target, T* source, int32_t elements)
    {
        if (elements > 0)
            std::memmove(static_cast<void*>(target), static_cast<const void*>(source), Bytes(elements));
    }

    void DestroyRange(int32_t from, int32_t to)
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (int32_t i = from; i < to; ++i)
                data[i].~T();
    }

    void ReleaseHeapBlock()
    {
        if (capacity > N)
            YArrayHeap<Heap>::Release(data);
    }

    void CopyFrom(const YArray& other)
    {
        SetCapacity(CapacityFor(other.count));
        for (const T& element : other)
            ::new (static_cast<void*>(data + count++)) T(element);
    }

    void TakeFrom(YArray& other) noexcept
    {
        capacity = other.capacity;
        count = other.count;
        if (other.UsesInlineRoom())
        {
            data = inlineRoom.Get();
            Relocate(data, other.data, count);
        }
        else
        {
            data = other.data;
        }
        other.data = nullptr;
        other.capacity = 0;
        other.count = 0;
    }

    T* data = nullptr;
    int32_t capacity = 0;
    int32_t count = 0;
    [[no_unique_address]] YInlineRoom<T, N> inlineRoom;
};
