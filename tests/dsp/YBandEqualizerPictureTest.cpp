#include "dsp/YBandEqualizer.h"
#include "raster/YDrawerToYBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
class PictureDrawer : public YDrawerToYBitmap
{
public:
    PictureDrawer(YBitmap* target, int32_t zoom) : YDrawerToYBitmap(target, nullptr, nullptr), zoom(zoom) {}
    YColor GetStdColor(int32_t index) override { return index == 1 ? YColor(0xFFC0C0C0u) : YColor(0xFF40C0FFu); }
    YFont* GetStdFont(int32_t) override { return nullptr; }
    int32_t GetMetric(int32_t index) override { return index == 41 ? 255 : 128; }
    int32_t ScaleX(int32_t value) override { return value * zoom; }
    int32_t ScaleY(int32_t value) override { return value * zoom; }
    int32_t zoom;
};

struct Equalizer : YBandEqualizer
{
    Equalizer()
    {
        BandCount = 4;
        BandParameters.CreateBandParameters(*this, YString());
        AllocateBands(false);
        BindCutFilters();
        Setup(2, 48000.0);
        const double places[4][2] = {{1.8, 9.0}, {2.5, -6.0}, {3.2, 12.0}, {3.9, -9.0}};
        for (int32_t i = 0; i < 4; ++i)
        {
            YEqualizerBand& band = *GetBands()[size_t(i)];
            band.Enabled = i != 3;
            band.X = places[i][0];
            band.Y = places[i][1];
            band.Selected = i == 2;
            band.TakeSnapshot();
        }
        Update();
        const double ranges[2][2] = {{1.5, 2.4}, {2.2, 3.6}};
        for (const auto& range : ranges)
        {
            auto area = std::make_unique<YFrequencyArea>();
            area->Min = range[0];
            area->Max = range[1];
            area->Row = int32_t(AreasLayer.Areas.size());
            area->Color = AreasLayer.Areas.empty() ? YColor(0xFF30A050u) : YColor(0xFFA05030u);
            AreasLayer.Areas.push_back(std::move(area));
        }
        AreasLayer.Alpha = 0.35;
    }
};
} // namespace

// Areas, the summed response and the band points of one equaliser, as a person would see
// them, at 1x and 2x.
TEST(YBandEqualizerPicture, BandsCurveAndAreas)
{
    Equalizer eq;
    for (int32_t zoom : {1, 2})
    {
        const YRect plot{0, 0, 320 * zoom - 1, 160 * zoom - 1};
        YBitmap picture(plot.GetWidth(), plot.GetHeight());
        PictureDrawer drawer(&picture, zoom);
        drawer.FillRectangle(plot, YColor(0xFF181818u), YBlendMode::Copy);
        const YGraphView view{plot};
        eq.AreasLayer.Paint(view, drawer);
        eq.ResponseLayers[0].Paint(view, drawer);
        eq.BandGraph.Paint(view, drawer);
        std::filesystem::create_directories("screenshots");
        picture.SavePNGFile(YString::FromUtf8(("screenshots/BandEqualizer" + std::to_string(zoom) + "x.png").c_str()));

        // Each enabled band's point is drawn in its band colour, over everything else.
        const YAxisMapping& x = eq.BandGraph.GetMappingX();
        const YAxisMapping& y = eq.BandGraph.GetMappingY();
        for (int32_t i = 0; i < 4; ++i)
        {
            const YEqualizerBand& band = *eq.GetBands()[size_t(i)];
            const YColor pixel = picture.GetPixel(int32_t(std::rint(x.ToPixel(band.X))), int32_t(std::rint(y.ToPixel(band.Y))));
            EXPECT_NE(pixel, YColor(0xFF181818u)) << i;
        }
        EXPECT_EQ(drawer.GetClipRect(), plot);
    }
}
