#pragma once

#include "dsp/YLabelScale.h"

#include <array>
#include <cstdint>
#include <memory>

class YGraphScale;

// The scale set of level and loudness meters: one scale per meter scale type 1..9, made
// on first use, of which the selected type answers the layout. Any other type shows no
// labels. One painting thread at a time.
class YMeterScales : public YLabelScale
{
public:
    static constexpr int32_t TypeCount = 9;

    YMeterScales();
    ~YMeterScales() override;

    int32_t GetType() const { return type; }
    void SetType(int32_t newType) { type = newType; }
    // The scale of the type, made now if needed; null outside 1..9.
    YGraphScale* GetScale(int32_t scaleType);

    bool PaintLabels(YDrawer& drawer, const YRect& axisRect, int32_t orientation, YScaleLabelLayout& layout,
                     const YScaleLabelOptions& options, double viewStart, double viewEnd, int32_t font) override;
    bool PaintScale(YDrawer& drawer, const YRect& axisRect, int32_t orientation, YScaleLabelLayout& layout,
                    const YScaleLabelOptions& options, double viewStart, double viewEnd, int32_t font)
    {
        return PaintLabels(drawer, axisRect, orientation, layout, options, viewStart, viewEnd, font);
    }

private:
    std::array<std::unique_ptr<YGraphScale>, TypeCount> scales;
    int32_t type = 0;
};
