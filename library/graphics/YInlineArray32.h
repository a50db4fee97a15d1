#pragma once

#include "graphics/YGeometry.h"

#include <cstdint>

// The integer point list of the polygon and polyline operations: room for 32 points
// inside the object, a 32-byte aligned heap block beyond that. Its users keep the count
// and size the storage with SetCount.
class YInlineArray32
{
public:
    YInlineArray32() = default;
    YInlineArray32(const YInlineArray32&) = delete;
    YInlineArray32& operator=(const YInlineArray32&) = delete;
    ~YInlineArray32() { SetCount(0); }

    static constexpr int32_t InlineCapacity = 32;

    // Room for exactly n points: 0 frees a heap block and leaves no storage; up to 32
    // the inline room (the first n points move back from a heap block); above 32 a heap
    // block holding the points so far.
    void SetCount(int32_t n);
    void Add(YPoint point);

    int32_t GetCount() const { return count; }
    int32_t GetCapacity() const { return capacity; }
    bool UsesInlineRoom() const { return data == inlinePoints; }
    YPoint* GetData() { return data; }
    const YPoint* GetData() const { return data; }
    YPoint& operator[](int32_t index) { return data[index]; }
    const YPoint& operator[](int32_t index) const { return data[index]; }

    int32_t count = 0;

private:
    YPoint* data = nullptr;
    int32_t capacity = 0;
    YPoint inlinePoints[InlineCapacity];
};
