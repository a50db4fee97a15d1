#pragma once

#include "core/YArray.h"
#include "core/YMergeSort.h"

#include <memory>

// An array of pointers without inline room. Removing an entry never deletes the object
// it points to; only Truncate without keepObjects does.
template <typename T>
class YPointerArray : public YArray<T*, 0, YHeapKind::Plain>
{
    using Base = YArray<T*, 0, YHeapKind::Plain>;

public:
    using Base::Base;

    // Cuts the array down to newCount entries (below 0 counts as 0; a larger count does
    // nothing). The cut entries are nulled; without keepObjects their objects are
    // deleted first. The capacity then follows the new count.
    void Truncate(int32_t newCount, bool keepObjects)
    {
        if (newCount > this->GetCount())
            return;
        if (newCount < 0)
            newCount = 0;
        for (int32_t i = newCount; i < this->GetCount(); ++i)
        {
            T*& entry = (*this)[i];
            if (!keepObjects)
                delete entry;
            entry = nullptr;
        }
        this->DropTail(newCount);
        this->Shrink();
    }

    // Frees the storage: data null, capacity 0, count 0. The objects are not touched.
    void Clear() { this->Free(); }

    // Sorts the pointers stably so that compare(a, b) is not above 0 for neighbours a, b
    // (compare takes two pointers and returns an int). The array keeps its storage; a
    // throwing comparison leaves every pointer in it once.
    template <typename Compare>
    void Sort(Compare compare)
    {
        const int32_t count = this->GetCount();
        if (count < 2)
            return;
        if (count <= StackScratchLimit)
        {
            T* scratch[StackScratchLimit];
            YMergeSort(this->GetData(), scratch, count, compare);
            return;
        }
        const std::unique_ptr<T*[]> scratch(new T*[size_t(count)]);
        YMergeSort(this->GetData(), scratch.get(), count, compare);
    }

    // Sorts up to this many pointers with scratch on the stack (2 KB); larger sorts take
    // it from the heap, since a host's GUI thread may have a small stack.
    static constexpr int32_t StackScratchLimit = 256;
};

// An array that owns the polymorphic objects it points to and deletes them with itself.
// Declaring one needs only a declaration of T; destroying or deleting from it, T itself.
template <typename T>
class YOwnedPtrArray : public YPointerArray<T>
{
public:
    YOwnedPtrArray() = default;
    YOwnedPtrArray(const YOwnedPtrArray&) = delete;
    YOwnedPtrArray& operator=(const YOwnedPtrArray&) = delete;
    ~YOwnedPtrArray() { DeleteAll(); }

    // Removes one entry ("Index out of range." outside the array); its object is deleted
    // unless detachOnly. With shrink the capacity follows the new count.
    void RemoveAt(int32_t index, bool detachOnly = false, bool shrink = true)
    {
        if (index >= 0 && index < this->GetCount() && !detachOnly)
        {
            Delete((*this)[index]);
            (*this)[index] = nullptr;
        }
        YPointerArray<T>::RemoveAt(index, false, shrink);
    }

    // Deletes every object and empties the array.
    void DeleteAll()
    {
        for (T*& entry : *this)
        {
            Delete(entry);
            entry = nullptr;
        }
        this->Free();
    }

private:
    static void Delete(T* object)
    {
        static_assert(std::has_virtual_destructor_v<T>, "owned objects are deleted through their virtual destructor");
        delete object;
    }
};
