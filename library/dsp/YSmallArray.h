#pragma once

#include "core/YArray.h"

// The growable arrays of the DSP objects: the first N elements live inside the owner
// (two for per-channel arrays, so mono and stereo allocate nothing; eight for short
// rings), more move to a heap block. Capacities follow YArray's rule: exact up to
// max(N, 2), then powers of two; raised only when too small, and set to the rule's value
// when the count goes down.
template <typename T, int N, YHeapKind Heap>
class YSmallArray : public YArray<T, N, Heap>
{
    using Base = YArray<T, N, Heap>;

public:
    // Sets the count (0 at least): new elements are value-initialised (zero for numbers
    // and plain records, empty for arrays), removed ones are released.
    void Resize(int32_t n)
    {
        const int32_t count = this->GetCount();
        if (n > count)
            Append(n - count, T{});
        else if (n < count)
        {
            for (int32_t i = count; i > n && i > 0; --i)
                this->RemoveAt(i - 1, false, false);
            this->Shrink();
        }
    }

    // Appends n copies of the value.
    void Append(int32_t n, const T& value) { this->AddCopies(n, value); }
};

// Four-byte elements (floats, int32) with eight inline: moving-sum rings, compiled curve
// buffers, envelope data.
template <typename T>
using YAlignedArray8 = YSmallArray<T, 8, YHeapKind::Aligned>;
// Eight-byte elements with eight inline: pointer and value lists.
template <typename T>
using YSmallArray8 = YSmallArray<T, 8, YHeapKind::Aligned>;
// Eight-byte elements (pointers) with two inline: channel pointer lists.
template <typename T>
using YSmallArray2 = YSmallArray<T, 2, YHeapKind::Aligned>;
// Records with two inline in a plain heap block: per-channel delay lines, filter records.
template <typename T>
using YInlineArray2 = YSmallArray<T, 2, YHeapKind::Plain>;
