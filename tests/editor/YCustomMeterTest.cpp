#include "editor/elements/YCustomMeter.h"

#include "core/YException.h"
#include "params/YNumericParameter.h"
#include "styles/YStyleMetrics.h"

#include "ElementFixture.h"

#include <gtest/gtest.h>

namespace
{
// The software drawer with opaque colours 1 and 2 (the zone bases) and bars at full alpha.
struct MeterDrawer : YDrawerToYBitmap
{
    explicit MeterDrawer(YBitmap& target) : YDrawerToYBitmap(&target, nullptr, nullptr) {}
    YColor GetStdColor(int32_t index) override { return index == 1 || index == 2 ? YColor(0xFFFFFFFFu) : YColor(); }
    int32_t GetMetric(int32_t index) override
    {
        return index == YStyleMetrics::BarMeterAlpha ? 255
               : index == YStyleMetrics::BarMeterBackgroundAlpha ? 1
                                                                  : 0;
    }
};

struct Meter : ElementFixture
{
    YCustomMeter& MakeMeter(std::vector<std::pair<const char*, const char*>> more = {})
    {
        more.insert(more.end(), {{"size", "101,10"}, {"color1", "FF0000FF"}, {"color2", "00FF00"}});
        YCustomMeter& meter = Make<YCustomMeter>(more, amount);
        meter.SetSize(101, 10);
        meter.UpdateGeometry();
        return meter;
    }
    static YBitmap PaintMeter(YCustomMeter& meter)
    {
        YBitmap target;
        target.SetSize(101, 10);
        target.Fill(YColor::FromRGBA(0, 0, 0));
        MeterDrawer drawer(target);
        meter.PaintContents(drawer);
        return target;
    }

    YDoubleParameter<> amount{25.0, 0.0, 100.0};
};
} // namespace

// The bar follows the parameter's normalised value, in color1 up to the threshold and
// color2 above it.
TEST_F(Meter, TheBarShowsTheParametersValue)
{
    YCustomMeter& meter = MakeMeter();
    EXPECT_EQ(meter.GetBar().OverrideColor1, YColor::FromRGBA(255, 0, 0));
    EXPECT_EQ(meter.GetBar().OverrideColor2, YColor::FromRGBA(0, 255, 0));
    const YBitmap painted = PaintMeter(meter);
    EXPECT_EQ(painted.GetPixel(20, 5), YColor::FromRGBA(255, 0, 0));
    EXPECT_EQ(painted.GetPixel(30, 5), YColor::FromRGBA(0, 0, 0));

    amount.SetNormalized(0.75);
    meter.Actualise();
    const YBitmap later = PaintMeter(meter);
    EXPECT_EQ(later.GetPixel(40, 5), YColor::FromRGBA(255, 0, 0));
    EXPECT_EQ(later.GetPixel(60, 5), YColor::FromRGBA(0, 255, 0));
    EXPECT_EQ(later.GetPixel(80, 5), YColor::FromRGBA(0, 0, 0));
}

// "linesize" segments the bar; "size" is required.
TEST_F(Meter, LineSizeAndRequiredSize)
{
    YCustomMeter& meter = MakeMeter({{"linesize", "3"}});
    EXPECT_EQ(meter.SegmentSize, 3);
    auto* element = new YCustomMeter(&editor, YString("m"), amount);
    EXPECT_THROW(element->Load(description.AddControl({{"color1", "FF0000FF"}}), &library), YException);
    YCustomMeter* made = CreateMeterElement(editor, YString("made"), amount,
                                            description.AddControl({{"size", "50,8"}, {"linesize", "2"}}), &library);
    EXPECT_EQ(made->GetParent(), &editor);
    EXPECT_EQ(made->SegmentSize, 2);
    EXPECT_EQ(made->GetBar().OverrideColor1, YColor::FromRGBA(0, 0, 0)); // "000000FF"
}
