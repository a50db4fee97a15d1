#pragma once

#include "core/YString.h"
#include "graphics/YColor.h"
#include "graphics/YListItem.h"

#include <cstdint>

struct YStoreContext;

// A named frequency range drawn as a coloured bar over an equaliser graph: Min and Max in
// log10 Hz, colour, flags (bit 0 enabled), row and height in rows.
class YFrequencyArea : public YListItem
{
public:
    static constexpr double MinimumValue = 1.3010299956639813; // 20 Hz
    static constexpr double MaximumValue = 4.301029995663981;  // 20000 Hz
    static constexpr double DefaultValue = 2.6434526764861874; // 440 Hz

    YFrequencyArea();

    bool IsEnabled() const override { return (Flags & 1) != 0; }
    YString GetText() const override { return Name; }
    YItemContentRef GetContent(YControl* list, int32_t& state) override;
    // Saves or loads the area as an "Item" element.
    void Store(YStoreContext& context);

    double Min = DefaultValue;
    double Max = DefaultValue;
    YColor Color;
    uint8_t Flags = 1;
    int32_t Row = 0;
    int32_t Height = 1;
    YString Name;
};
