#pragma once

#include "graphics/YColor.h"

#include <atomic>
#include <cstdint>
#include <type_traits>

class YBarMeterInterface;
class YDrawer;

// A value that a level bar reads: its own, or an outside double linked in. Changed
// tells the bar's meter to read it again. The processing may write the value while the
// GUI reads it, so both sides go through whole (atomic) loads and stores.
class YLinkedValue
{
public:
    double Get() const { return std::atomic_ref<double>(const_cast<double&>(Target())).load(std::memory_order_relaxed); }
    // Writes the value and marks it changed.
    void Set(double value)
    {
        std::atomic_ref<double>(Target()).store(value, std::memory_order_relaxed);
        Changed = true;
    }
    // The same, but only when the value differs.
    void Update(double value)
    {
        if (Get() != value)
            Set(value);
    }
    // Null: back to the own value.
    void Link(double* value) { link = value; }

    bool Changed = true;

private:
    double& Target() { return link ? *link : own; }
    const double& Target() const { return link ? *link : own; }

    alignas(8) double own = 0.0;
    double* link = nullptr;
};

// A level bar: the stretch from Low to High of a bar meter, painted in colour zones.
// Update reads both ends from their sources; the meter reads every bar it lists before
// it paints any, so one paint shows one moment per bar.
class YLevelBar
{
public:
    // No pointer into itself: arrays may move bars by their bytes.
    using IsTriviallyRelocatable = std::true_type;

    virtual ~YLevelBar() = default;

    virtual void Paint(YBarMeterInterface& meter, YDrawer& drawer) = 0;
    virtual void Update()
    {
        Low = LowSource.Get();
        High = HighSource.Get();
    }

    // The colour of a zone: the meter's bar colour for index 1, else the drawer's
    // standard colour of that number; an override with alpha replaces red, green and
    // blue and weights the base alpha.
    static YColor GetZoneColor(YBarMeterInterface& meter, YDrawer& drawer, int32_t index, YColor overrideColor);

    // A disabled bar is neither updated nor painted.
    bool Enabled = true;
    double Low = 0.0;
    double High = 0.0;
    YLinkedValue LowSource, HighSource;
};

// Two zones split at a threshold.
class YLevelBarColors : public YLevelBar
{
public:
    // Low up to the threshold in zone 1, the rest above it in zone 2.
    void Paint(YBarMeterInterface& meter, YDrawer& drawer) override;

    int32_t ColorIndex1 = 1;
    int32_t ColorIndex2 = 2;
    // Used only while their alpha is not 0.
    YColor OverrideColor1{0x00FFFFFFu};
    YColor OverrideColor2{0x00FFFFFFu};
    double Threshold = 0.5;
};

// Three zones split at two thresholds.
class YLevelBarColors3 : public YLevelBar
{
public:
    void Paint(YBarMeterInterface& meter, YDrawer& drawer) override;

    int32_t ColorIndex1 = 1;
    int32_t ColorIndex2 = 1;
    int32_t ColorIndex3 = 2;
    YColor OverrideColor1{0x00FFFFFFu};
    YColor OverrideColor2{0x00FFFFFFu};
    YColor OverrideColor3{0x00FFFFFFu};
    double Threshold1 = 1.0 / 3.0;
    double Threshold2 = 2.0 / 3.0;
};
