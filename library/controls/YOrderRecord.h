#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class YLock;

// The order of up to 12 items kept in one number: order[p] is the item shown at position
// p, and the permutation is numbered in the factorial number system (index 0 is the
// order 0, 1, ..., n - 1). A normalised value holds the index as index / (12! - 1), so a
// single automatable parameter can hold any order; with fewer items the values stay
// close to 0, and 1.0 is the reversed order for every count.
//
// The count is always 0 .. 12 and the first count entries of the order always hold each
// of 0 .. count - 1 once. Decoding, encoding, moving and setting the count take the
// record's lock (none: nothing is taken).
class YOrderRecord
{
public:
    static constexpr int32_t MaxItems = 12;
    // 12! - 1, the largest index, and the scale of the stored value.
    static constexpr int32_t MaxIndex = 479001599;

    int32_t GetCount() const { return count; }
    int32_t GetIndex() const { return index; }
    // The item shown at the position (below the count).
    int32_t GetItem(int32_t position) const { return order[size_t(position)]; }
    YLock* GetLock() const { return lock; }
    void SetLock(YLock* newLock) { lock = newLock; }

    // count := n, index := 0 and the order 0, 1, ..., n - 1. Throws YException for a count
    // outside 0 .. 12, leaving the record as it was.
    void SetItemCount(int32_t n);
    // Takes an index without decoding it; held to 0 .. MaxIndex.
    void SetIndex(int32_t newIndex);
    // The order from the index; an index of n! or more decodes like index mod n!.
    void DecodeOrder();
    // The index from the order, in 0 .. n! - 1.
    void EncodeOrder();
    // Takes the item at position from out and puts it in at position to, the items between
    // moving one place towards from; then encodes. False, nothing changed, for a position
    // outside 0 .. count - 1.
    bool MoveItem(int32_t from, int32_t to);

    // The index from a stored value: trunc(value x MaxIndex + 0.5), the value held to
    // 0 .. 1 (not a number: 0); then decoded.
    void SetFromValue(double value);
    // The stored value of the index: index x 1 / MaxIndex, held to 0 .. 1.
    double GetValue() const;

private:
    int32_t count = 0;
    int32_t index = 0;
    std::array<int32_t, MaxItems> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    YLock* lock = nullptr;
};
