#include "core/YComplex.h"
#include "core/YCriticalSection.h"
#include "core/YException.h"
#include "dsp/EqShapeGraph.h"
#include "dsp/YBandEqualizer.h"
#include "graphics/RecordingDrawer.h"
#include "raster/YDrawerToYBitmap.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <numbers>
#include <thread>
#include <vector>

namespace
{
constexpr double Rate = 48000.0;
const YRect kPlot{10, 10, 209, 109};

struct Equalizer : YBandEqualizer
{
    Equalizer()
    {
        BandCount = 6;
        BandParameters.CreateBandParameters(*this, YString());
        AllocateBands(false);
        BindCutFilters();
        Setup(2, Rate);
        for (auto& band : GetBands())
            band->Enabled = false;
    }
    YEqualizerBand& Band(int32_t i, double x, double gain, int32_t type = YEqualizerBand::Peak)
    {
        YEqualizerBand& band = *GetBands()[size_t(i)];
        band.Enabled = true;
        band.X = x;
        band.Y = gain;
        band.BandType = type;
        band.TakeSnapshot();
        Update(); // as the audio thread does before its next block
        return band;
    }
};

std::complex<double> H(const YBiquad& s, double logHertz)
{
    const std::complex<double> z = std::polar(1.0, -2 * std::numbers::pi * std::pow(10.0, logHertz) / Rate);
    return (s.B0 + s.B1 * z + s.B2 * z * z) / (1.0 - s.F1 * z - s.F2 * z * z);
}

// The response worked out directly from the equaliser's live sections.
double SeriesDb(const YBandEqualizer& eq, double x, const YEqualizerBand* only = nullptr, int32_t graph = 0)
{
    double m = 1.0;
    for (int32_t i = 0; i < eq.GetSectionCount(); ++i)
    {
        const YBandSection& s = eq.GetSection(i);
        if (s.Band && !s.Band->Mute && (!only || s.Band == only) && s.ShownInGraph[graph])
            m *= std::abs(H(s.Filter, x));
    }
    if (!only && eq.IsLowCutActive())
        for (int32_t i = 0; i < eq.GetLowCutCount(); ++i)
            m *= std::abs(H(eq.GetLowCutSection(i), x));
    return 20 * std::log10(m);
}

class WidthDrawer : public RecordingDrawer
{
public:
    using RecordingDrawer::RecordingDrawer;
    int32_t ScaleX(int32_t value) override { return value * scale; }
    void PaintHorizontalPolyLine(const YPointArray& points, YLinePaint paint, YPoint offset) override
    {
        lineWidth = paint.width;
        lineColour = paint.colour;
        RecordingDrawer::PaintHorizontalPolyLine(points, paint, offset);
    }
    int32_t scale = 1;
    int32_t lineWidth = 0;
    YColor lineColour;
};
} // namespace

TEST(YComplex, DivisionAndProduct)
{
    const struct
    {
        YComplex a, b, quotient;
    } cases[] = {{{1, 0}, {0, 1}, {0, -1}}, {{3, 4}, {1, 2}, {2.2, -0.4}}, {{3, 4}, {2, 1}, {2, 1}},
                 {{-1, 5}, {1e200, 1e200}, {2e-200, 3e-200}}};
    for (const auto& c : cases)
    {
        const YComplex q = c.a / c.b;
        EXPECT_NEAR(q.Re, c.quotient.Re, 1e-12 * std::abs(c.quotient.Re) + 1e-300) << c.a.Re << "," << c.a.Im;
        EXPECT_NEAR(q.Im, c.quotient.Im, 1e-12 * std::abs(c.quotient.Im) + 1e-300) << c.a.Re << "," << c.a.Im;
        const YComplex back = q * c.b;
        EXPECT_NEAR(back.Re, c.a.Re, 1e-9);
        EXPECT_NEAR(back.Im, c.a.Im, 1e-9);
    }
    for (const YComplex& zero : {YComplex{0, 0}, YComplex{NAN, 0}, YComplex{0, NAN}})
    {
        try
        {
            YComplex one{1, 0};
            one /= zero;
            ADD_FAILURE() << "no exception";
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.GetMessage().ToUtf8(), "Complex division by zero.");
            EXPECT_EQ(e.GetCode(), 0);
        }
    }
}

TEST(EqShapeGraph, SummedResponseFollowsTheSections)
{
    Equalizer eq;
    eq.Band(3, 3.0, 6.0);
    eq.Band(1, 2.3, -4.0);
    eq.LowCut->Frequency = std::log10(60.0);
    eq.Update();
    EqShapeGraph& layer = eq.ResponseLayers[0];
    layer.Refresh();
    ASSERT_GT(eq.GetSectionCount(), 0);
    ASSERT_TRUE(eq.IsLowCutActive());
    EXPECT_EQ(layer.GetSectionCount(), eq.GetSectionCount());
    for (double x : {1.4, 2.0, 2.3, 3.0, 3.7, 4.3})
        EXPECT_NEAR(layer.GetResponseDb(x), SeriesDb(eq, x), 1e-9) << x;
    EXPECT_GT(layer.GetResponseDb(3.0), 5.0);
    // At and above the Nyquist frequency.
    EXPECT_EQ(layer.GetResponseDb(std::log10(Rate / 2)), -200.0);
    EXPECT_EQ(layer.GetResponseDb(5.0), -200.0);
    // A muted band drops out of the next copy.
    eq.GetBands()[1]->Mute = true;
    layer.Refresh();
    EXPECT_NEAR(layer.GetResponseDb(2.3), SeriesDb(eq, 2.3), 1e-9);
}

TEST(EqShapeGraph, SingleBandShowsItsOwnSections)
{
    Equalizer eq;
    YEqualizerBand& shown = eq.Band(2, 2.5, 9.0);
    eq.Band(4, 3.5, -9.0);
    EqShapeGraph& layer = shown.ResponseLayer;
    layer.Refresh();
    for (double x : {2.0, 2.5, 3.5})
        EXPECT_NEAR(layer.GetResponseDb(x), SeriesDb(eq, x, &shown), 1e-9) << x;
    for (const char* what : {"disabled", "muted"})
    {
        shown.Enabled = std::string(what) == "muted";
        shown.Mute = std::string(what) == "muted";
        eq.Update();
        layer.Refresh();
        EXPECT_EQ(layer.GetSectionCount(), 0) << what;
        EXPECT_EQ(layer.GetResponseDb(2.5), 0.0) << what;
    }
}

TEST(EqShapeGraph, ParallelSumCountsHiddenSectionsAsUnity)
{
    Equalizer eq;
    eq.parallelBands = true;
    eq.combineMode = 1;
    YEqualizerBand* bands[] = {&eq.Band(1, 2.0, 6.0), &eq.Band(3, 3.0, -6.0), &eq.Band(4, 3.6, 3.0)};
    bands[2]->R = false;
    bands[2]->TakeSnapshot();
    eq.Update();
    EqShapeGraph& layer = eq.ResponseLayers[1];
    ASSERT_EQ(layer.GraphIndex, 1);
    layer.Refresh();
    ASSERT_EQ(eq.GetSectionCount(), 3);
    ASSERT_FALSE(eq.GetSection(2).ShownInGraph[1]);
    for (int32_t mode : {1, 2})
    {
        eq.combineMode = mode;
        layer.Refresh();
        for (double x : {2.0, 3.0, 3.6})
        {
            const std::complex<double> sum =
                H(eq.GetSection(0).Filter, x) + H(eq.GetSection(1).Filter, x) + std::complex<double>(1.0, 0.0);
            const double expected = 20 * std::log10(std::abs(sum) / (mode == 2 ? 1.0 : 3.0));
            EXPECT_NEAR(layer.GetResponseDb(x), expected, 1e-9) << mode << " " << x;
        }
    }
    // No section at all: unity gain, never a number divided by zero.
    for (YEqualizerBand* band : bands)
        band->Enabled = false;
    eq.combineMode = 1;
    eq.Update();
    layer.Refresh();
    EXPECT_EQ(layer.GetSectionCount(), 0);
    EXPECT_EQ(layer.GetResponseDb(3.0), 0.0);
}

TEST(EqShapeGraph, RateBelowOneKeepsThePreviousCopy)
{
    Equalizer eq;
    eq.Band(3, 3.0, 6.0);
    EqShapeGraph& layer = eq.ResponseLayers[0];
    EXPECT_EQ(layer.GetSectionCount(), 0);
    layer.Refresh();
    const int32_t copied = layer.GetSectionCount();
    ASSERT_GT(copied, 0);
    eq.Setup(2, 0.5);
    eq.Band(1, 2.0, 3.0);
    layer.Refresh();
    EXPECT_EQ(layer.GetSectionCount(), copied);
    EXPECT_EQ(layer.GetSampleRate(), Rate);
    EXPECT_NEAR(layer.GetResponseDb(3.0), 6.0, 0.1);
}

TEST(EqShapeGraph, SteadyRefreshAllocatesNothing)
{
    Equalizer eq;
    eq.Band(3, 3.0, 6.0);
    eq.Band(1, 2.0, 6.0);
    EqShapeGraph& layer = eq.ResponseLayers[0];
    layer.Refresh();
    const int64_t before = CountedAllocations();
    layer.Refresh();
    layer.GetResponseDb(3.0);
    EXPECT_EQ(CountedAllocations(), before);
}

// Two +24 dB peaks at 1 kHz make +48 dB, drawn at the top of the +-24 dB plot.
TEST(EqShapeCurveGraph, CurveClampedFilledAndClipped)
{
    Equalizer eq;
    eq.Band(3, 3.0, 24.0);
    eq.Band(2, 3.0, 24.0);
    EqShapeCurveGraph& layer = eq.ResponseLayers[0];
    WidthDrawer drawer(300, 200);
    drawer.colours[1] = YColor(0xFF40C0FFu);
    layer.Paint(YGraphView{kPlot}, drawer);
    const YPointArray& curve = layer.GetCurve();
    ASSERT_EQ(curve.GetCount(), kPlot.GetWidth());
    double top = 1e9;
    for (int32_t i = 0; i < curve.GetCount(); ++i)
    {
        EXPECT_EQ(curve[i].x, kPlot.left + i);
        EXPECT_GE(curve[i].y, kPlot.top - 1e-9);
        EXPECT_LE(curve[i].y, kPlot.bottom + 1e-9);
        top = std::min(top, curve[i].y);
    }
    EXPECT_NEAR(top, kPlot.top, 1e-9);
    // The 0 dB row is 109 - 24 x 99 / 48 = 59.5, rounded to the even 60.
    const std::vector<std::string> expected = {"SetClipRect 10,10,209,109", "PaintHorizontalGraph 200 60 1 offset 0,0",
                                               "PaintHorizontalPolyLine 200 1 offset 0,0",
                                               "SetClipRect 0,0,299,199"};
    EXPECT_EQ(drawer.Take(), expected);
    EXPECT_EQ(drawer.lineWidth, 2);
    EXPECT_EQ(drawer.lineColour, YColor(0xFF40C0FFu));

    // Only the clipped columns are evaluated; the line width follows the zoom.
    drawer.clip = YRect{50, 0, 99, 199};
    drawer.scale = 2;
    layer.LineAlpha = 0.5f;
    layer.Paint(YGraphView{kPlot}, drawer);
    ASSERT_EQ(curve.GetCount(), 50);
    EXPECT_EQ(curve[0].x, 50.0);
    EXPECT_EQ(drawer.lineWidth, 4);
    EXPECT_EQ(drawer.lineColour.GetAlpha(), 127);
    // Nothing visible: no call at all.
    drawer.Take();
    drawer.clip = YRect{220, 0, 299, 199};
    layer.Paint(YGraphView{kPlot}, drawer);
    EXPECT_TRUE(drawer.Take().empty());
}

namespace
{
class PictureDrawer : public YDrawerToYBitmap
{
public:
    PictureDrawer(YBitmap* target, int32_t zoom) : YDrawerToYBitmap(target, nullptr, nullptr), zoom(zoom) {}
    YColor GetStdColor(int32_t) override { return YColor(0xFF40C0FFu); }
    int32_t ScaleX(int32_t value) override { return value * zoom; }
    int32_t zoom;
};
} // namespace

// A boost fills down to 0 dB, a cut up to it; written as pictures at 1x and 2x.
TEST(EqShapeCurveGraph, SoftwareDrawerPictures)
{
    Equalizer eq;
    eq.Band(1, 2.0, 12.0);
    eq.Band(4, 3.6, -12.0);
    for (int32_t zoom : {1, 2})
    {
        const YRect plot{0, 0, 200 * zoom - 1, 100 * zoom - 1};
        YBitmap picture(plot.GetWidth(), plot.GetHeight());
        PictureDrawer drawer(&picture, zoom);
        drawer.FillRectangle(plot, YColor(0xFF000000u), YBlendMode::Copy);
        EqShapeCurveGraph& layer = eq.ResponseLayers[0];
        layer.Paint(YGraphView{plot}, drawer);
        std::filesystem::create_directories("screenshots");
        picture.SavePNGFile(YString(zoom == 1 ? "screenshots/EqShapeCurveGraph.png" : "screenshots/EqShapeCurveGraph@2x.png"));

        const YAxisMapping& x = layer.GetMappingX();
        const YAxisMapping& y = layer.GetMappingY();
        const int32_t zero = int32_t(std::rint(y.ToPixel(0.0)));
        const int32_t boost = int32_t(std::lround(x.ToPixel(2.0)));
        const int32_t cut = int32_t(std::lround(x.ToPixel(3.6)));
        const YColor black(0xFF000000u);
        // Between the curve and 0 dB it is tinted, beyond the curve it stays black.
        EXPECT_NE(picture.GetPixel(boost, zero - 20 * zoom), black);
        EXPECT_EQ(picture.GetPixel(boost, int32_t(y.ToPixel(20.0))), black);
        EXPECT_NE(picture.GetPixel(cut, zero + 20 * zoom), black);
        EXPECT_EQ(picture.GetPixel(cut, int32_t(y.ToPixel(-20.0))), black);
        EXPECT_EQ(picture.GetPixel(boost, zero + 20 * zoom), black);
    }
}

// The audio thread rebuilds and runs the sections while the GUI thread copies them under
// the equaliser's lock and evaluates its copy.
TEST(EqShapeGraph, RefreshWhileTheAudioThreadUpdates)
{
    Equalizer eq;
    YCriticalSection lock;
    eq.Lock = &lock;
    eq.Band(3, 3.0, 6.0);
    YEqualizerChannelState state;
    eq.PrepareChannel(state);
    std::atomic<bool> done{false};
    std::thread audio([&] {
        const std::vector<float> input(256, 0.1f);
        std::vector<float> output(256);
        while (!done)
        {
            if (eq.sectionsDirty.exchange(false))
                eq.Update();
            eq.ProcessBlock(0, state, input.data(), output.data(), 256);
        }
    });
    EqShapeGraph& layer = eq.ResponseLayers[0];
    bool finite = true;
    for (int32_t i = 0; i < 300; ++i)
    {
        YEqualizerBand& band = *eq.GetBands()[size_t(1 + i % 3)];
        band.Enabled = i % 2 == 0;
        band.X = 2.0 + (i % 10) * 0.2;
        band.Y = (i % 7) - 3.0;
        band.TakeSnapshot();
        eq.sectionsDirty = true;
        layer.Refresh();
        finite = finite && std::isfinite(layer.GetResponseDb(3.0));
    }
    done = true;
    audio.join();
    EXPECT_TRUE(finite);
}
