#pragma once

#include "core/YArray.h"
#include "dsp/YAlignedBuffer.h"
#include "simd/biquad/YBiquad.h"

#include <cstdint>

// The crossover filter state of one audio channel. Each band b of a layout of M bands
// owns four rows of M slots from slot 4 b M on (slot (4 b + r) M + j is row r, column j):
//   row 0: the band's high-pass passes (first pass column 0, second pass column 1);
//   row 1: the all-pass of crossover j in column j;
//   row 2, row 3: the first and second pass of the low-pass of crossover j in column j.
// The first-order slopes keep band b's low-pass in its row 2, column 0, and the high-pass
// that forms band b's remainder in band b - 1's row 0, column 0. Section i of a filter
// always runs with state i of its slot, so the bands of a channel never share a state.
// Six bands need 144 slots, all inside the object: no heap for up to six bands.
//
// The chain buffer carries a signal from one band's call to the next within a block; it
// is sized beforehand (Reserve) so that the band split allocates nothing.
class YCrossoverState
{
public:
    struct Slot
    {
        YBiquadState States[5];
    };
    static constexpr int32_t InlineSlots = 144;

    // Lays the slots out for m bands, zeroing every state, unless they already are.
    void SetBandCount(int32_t m);
    // Zeroes every filter state, keeping the layout.
    void ZeroStates();
    // Zeroes and releases the slots and forgets the layout, so the next SetBandCount lays
    // them out anew.
    void Clear();
    // Makes the chain buffer hold blocks of up to maxCount samples.
    void Reserve(int32_t maxCount);

    int32_t GetLayoutBandCount() const { return layoutBandCount; }
    int32_t GetSlotCount() const { return slots.GetCount(); }
    // Slot (4 b + row) M + column of the current layout M.
    Slot& GetSlot(int32_t band, int32_t row, int32_t column)
    {
        return slots[(4 * band + row) * layoutBandCount + column];
    }
    bool UsesInlineRoom() const { return slots.GetCount() == 0 || slots.UsesInlineRoom(); }

    // The chain buffer, at least count samples long (grown when a caller did not reserve).
    float* GetChainBuffer(int32_t count);

private:
    YArray<Slot, InlineSlots> slots;
    int32_t layoutBandCount = 0;
    YAlignedBuffer chainBuffer;
};
