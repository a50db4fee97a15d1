#pragma once

#include "core/YArray.h"
#include "core/YException.h"

#include <algorithm>
#include <cstdint>

// The pointer array of small tables (the grid layout's cells, one per position, row after
// row): the first 64 pointers live inside the object, more in a 32-byte aligned heap
// block, so tables of up to 64 cells allocate nothing. Capacities follow YArray's growth
// rule: exact up to 64, then the smallest power of two that holds the cells; a table
// holds fewer than MaxCells cells. A failed heap block throws std::bad_alloc and leaves
// the array as it was.
template <typename T>
class YSmallPointerArray : public YArray<T*, 64, YHeapKind::Aligned>
{
    using Base = YArray<T*, 64, YHeapKind::Aligned>;

public:
    static constexpr int32_t InlineSlots = 64;
    static constexpr int64_t MaxCells = int64_t(1) << 28;

    // The capacity for the given number of cells (none below 0); throws YException when
    // the table would reach MaxCells cells.
    static int32_t CapacityForCells(int64_t cells)
    {
        if (cells >= MaxCells)
            throw YException(YString("A table of ") + YString::FromInt(cells) + YString(" cells is too large."));
        return Base::CapacityFor(int32_t(std::max<int64_t>(cells, 0)));
    }

    // Appends n empty cells, growing the capacity by the rule when they do not fit.
    void AddNone(int32_t n)
    {
        CapacityForCells(int64_t(this->GetCount()) + std::max(n, 0));
        this->AddCopies(n, nullptr);
    }

    // Makes the array hold the given number of cells, all empty: the capacity becomes the
    // rule's value for them whenever it differs, so the array also shrinks back into the
    // inline slots or to no storage.
    void SetAllNone(int64_t cells)
    {
        const int32_t wanted = CapacityForCells(cells);
        if (wanted != this->GetCapacity())
            this->SetCapacity(wanted); // a failed block leaves the cells as they were
        this->DropTail(0);
        this->AddCopies(int32_t(std::max<int64_t>(cells, 0)), nullptr);
    }
};
