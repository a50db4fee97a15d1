#include "dsp/YMeterScales.h"

#include "dsp/YTableScale.h"

namespace
{
std::unique_ptr<YGraphScale> MakeScale(int32_t type)
{
    switch (type)
    {
    case 1:
    case 2:
    {
        auto scale = std::make_unique<YTableScale>();
        scale->SetPercentRange(type == 1 ? 0 : -100, 100, 20);
        return scale;
    }
    case 3: return std::make_unique<YTableScale>(YTableScale::Decibels{0});
    case 4: return std::make_unique<YGraphScale>(-48.0, 48.0, 6, YString("dB"));
    case 5: return std::make_unique<YGraphScale>(-80.0, 0.0, 10, YString("dB"));
    case 6: return std::make_unique<YGraphScale>(-40.0, 0.0, 10, YString("dB"));
    case 7: return std::make_unique<YGraphScale>(-18.0, 9.0, 3, YString("LU"));
    case 8: return std::make_unique<YGraphScale>(-36.0, 18.0, 6, YString("LU"));
    default: return std::make_unique<YGraphScale>(-54.0, 27.0, 9, YString("LU"));
    }
}
} // namespace

YMeterScales::YMeterScales() = default;

YMeterScales::~YMeterScales()
{
    // The last type goes first.
    for (auto it = scales.rbegin(); it != scales.rend(); ++it)
        it->reset();
}

YGraphScale* YMeterScales::GetScale(int32_t scaleType)
{
    if (scaleType < 1 || scaleType > TypeCount)
        return nullptr;
    std::unique_ptr<YGraphScale>& slot = scales[size_t(scaleType - 1)];
    if (!slot)
        slot = MakeScale(scaleType);
    return slot.get();
}

bool YMeterScales::PaintLabels(YDrawer& drawer, const YRect& axisRect, int32_t orientation, YScaleLabelLayout& layout,
                               const YScaleLabelOptions& options, double viewStart, double viewEnd, int32_t font)
{
    YGraphScale* scale = GetScale(type);
    return scale && scale->PaintLabels(drawer, axisRect, orientation, layout, options, viewStart, viewEnd, font);
}
